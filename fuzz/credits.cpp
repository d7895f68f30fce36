// The credits ("credits/config.xml" and "credits/credits.txt"): one input read as both, the
// configuration at its place in the tree (so its font names resolve against the sample game's fonts)
// and the text split into lines, each laid out as the credits screen lays it out, in its kind's font.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/RenderWnd.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneText.h"
#include "game/screens/menu/CreditsText.h"

#include <string>

MW_FUZZ_TARGET(credits)
{
    FuzzRig::start();
    FuzzRig::writeInputAt("credits/config.xml", data, size);
    const CreditsConfig config = CreditsConfig::read("/credits/config.xml");
    boost::intrusive_ptr<Font> fonts[3];
    for (int kind = 0; kind < 3; ++kind)
    {
        try
        {
            if (!config.styles[kind].font.empty())
                fonts[kind] = fontMan->get(config.styles[kind].font);
        }
        catch (const TiXmlExt::Exception&)
        {
        }
        if (!fonts[kind])
            fonts[kind] = fontMan->getDefaultResource();
    }

    SceneGame scene(FuzzRig::window(), "fuzz_credits", true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const CreditsLine& line : splitCreditsLines(text))
    {
        SceneText* shown = SceneText::create(&scene, Name<SceneNode>(""));
        scene.getRoot()->addChild(shown);
        shown->setFont(fonts[line.kind].get());
        shown->setWidth(1024.0f);
        shown->setAlignment(1, 0);
        shown->setTextAndColor(line.text, config.styles[line.kind].colour);
        shown->getHeight();
    }
    scene.update(0.1);
    FuzzRig::clearScratch();
}
