// The configuration of the hidden-object rounds' screen ("hobs/_config.xml"), read at its place in the tree
// (so that its pictures and particle layouts resolve against the sample game's) onto an overlay, as the
// screen reads it: the panel, the fade sheet and the hint pointer built on the way, then the twelve item
// texts laid out in the configured columns and font, a strike line through each, and a frame's update.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/PathUtil.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/screens/hob/HobScreenConfig.h"

#include <cmath>

MW_FUZZ_TARGET(hobscreen)
{
    FuzzRig::start();
    FuzzRig::writeInputAt("hobs/_config.xml", data, size);
    {
        SceneGame overlay(FuzzRig::window(), "fuzz_hobscreen", true);
        const HobScreenConfig config = HobScreenConfig::read(overlay, "hobs/_config.xml");
        boost::intrusive_ptr<Font> font = config.font.empty() ? nullptr : fontMan->get(config.font);
        if (!font)
            font = fontMan->getDefaultResource();
        const unsigned int perColumn = config.columnObjects > 0 ? static_cast<unsigned int>(config.columnObjects) : 12;
        for (unsigned int i = 0; i < 12; ++i)
        {
            SceneText* text = SceneText::create(&overlay, Name<SceneNode>(""));
            overlay.getRoot()->addChild(text);
            text->setFont(font.get());
            text->setPosition(Math::Vector3(std::floor(static_cast<float>(i / perColumn) * config.strideX + config.left),
                                            std::floor(static_cast<float>(i % perColumn) * config.strideY + config.top),
                                            -10.0f));
            text->setTextAndColor("item", i % 2 ? config.hiddenColor : config.color);
            if (!config.strikethrough)
                continue;
            SceneObject2d* line = SceneObject2d::create(&overlay, Name<SceneNode>(""));
            text->addChild(line);
            if (boost::intrusive_ptr<Texture> picture = textureMan->get(config.strikethrough->picture))
                line->setPicture(createTextureInst(picture));
            line->setPosition(Math::Vector3(config.strikethrough->offsetX, config.strikethrough->offsetY, 0.0f));
            line->setHeight(static_cast<float>(config.strikethrough->thickness));
            line->setWidth(text->getWidth() + static_cast<float>(config.strikethrough->extraLength));
        }
        if (config.panel)
            config.panel->hitTest(512.0f, 20.0f);
        overlay.update(0.1);
    }
    FuzzRig::clearScratch();
}
