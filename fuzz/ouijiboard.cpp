// The ouija board's configuration ("/minigames/ouiji_board/_config.xml"), read from its place in the tree
// by the record (phrase, alphabet and speed) and by the frame's reading for the top state (the scripts
// and the alphabet), then the prefix rule run on texts made from what loaded and the planchette sent
// from symbol to symbol at the configured speed.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/ouiji_board/OuijiBoardRecord.h"
#include "game/minigames/ouiji_board/PlanchetteGlide.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cmath>
#include <string>

MW_FUZZ_TARGET(ouijiboard)
{
    namespace OuijiBoard = Gamecore::Minigames::Puzzles::OuijiBoard;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/ouiji_board/_config.xml", data, size);

    // As the minigame frame reads the file for its top state.
    std::string alphabet;
    try
    {
        const MinigameConfig config(OuijiBoard::configPath, OuijiBoard::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
        alphabet = OuijiBoard::readAlphabet(config);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    OuijiBoard::Minigame record;
    if (record.loaded)
    {
        const std::string& phrase = record.phrase;
        record.commonPrefix("");
        record.commonPrefix(phrase);
        record.commonPrefix(phrase + phrase);
        record.commonPrefix(phrase.substr(0, phrase.size() / 2) + alphabet);
        record.isPrefixOfPhrase(alphabet);

        SceneGame scene(FuzzRig::window(), "scene_pz03", true);
        SceneObject2d* planchette = SceneObject2d::create(&scene, Name<SceneNode>("planchette"));
        SceneObject2d* symbol = SceneObject2d::create(&scene, Name<SceneNode>("smb001"));
        scene.getRoot()->addChild(planchette);
        scene.getRoot()->addChild(symbol);
        planchette->setSize(72.0f, 72.0f);
        symbol->setSize(50.0f, 50.0f);
        for (int step = 0; step < 20; ++step)
        {
            symbol->setPosition(Math::Vector3(static_cast<float>((step * 137) % 1024),
                                              static_cast<float>((step * 71) % 768), 0.0f));
            const float angle = static_cast<float>(step) * 0.3f;
            symbol->setRotation(Math::Quaternion(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f)));
            const OuijiBoard::PlanchetteGlide glide =
                OuijiBoard::planPlanchetteGlide(*planchette, *symbol, record.planchetteSpeed);
            planchette->setPosition(glide.to);
            planchette->setRotation(glide.toRotation);
        }
        scene.update(0.1);
    }
    FuzzRig::clearScratch();
}
