// The window-cleaning minigame's configuration ("/minigames/window_cleaning/_config.xml"), read from its
// place in the tree by the frame's reading (the scripts and the effect offset, the top state's own
// value) and by the rubbing's reading of its parameters, then the sponge moved over the window with
// speed factors drawn from the configured ranges and the effect placed at the configured offset.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/window_cleaning/SpongeScale.h"
#include "game/minigames/window_cleaning/WindowCleaningConfig.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

MW_FUZZ_TARGET(windowcleaning)
{
    namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/window_cleaning/_config.xml", data, size);

    // As the minigame frame reads the file for its top state.
    WindowCleaning::CorrectFxOffset offset;
    try
    {
        const MinigameConfig config(WindowCleaning::configPath, WindowCleaning::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
        offset = WindowCleaning::readCorrectFxOffset(config);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    WindowCleaning::CleaningParameters parameters;
    WindowCleaning::readCleaningParameters(WindowCleaning::configPath, parameters);
    {
        SceneGame scene(FuzzRig::window(), "scene_pz01", true);
        SceneObject2d* sponge = SceneObject2d::create(&scene, Name<SceneNode>("sponge_wet"));
        SceneObject2d* sparkle = SceneObject2d::create(&scene, Name<SceneNode>("correct_fx"));
        scene.getRoot()->addChild(sponge);
        scene.getRoot()->addChild(sparkle);
        int lastX = 400;
        int lastY = 300;
        for (int move = 0; move < 100; ++move)
        {
            const int x = WindowCleaning::scaleSpongeCoordinate(
                (move * 37) % 1024, lastX, WindowCleaning::drawSpeedFactor(parameters.speedFactorX, move));
            const int y = WindowCleaning::scaleSpongeCoordinate(
                (move * 53) % 768, lastY, WindowCleaning::drawSpeedFactor(parameters.speedFactorY, 99 - move));
            const float left = static_cast<float>(x) - 32.0f;
            const float top = static_cast<float>(y) - 24.0f;
            sparkle->setPosition(Math::Vector3(left + offset.x, top + offset.y, -5.0f));
            sparkle->setTransformDirty();
            sponge->setPosition(Math::Vector3(left, top, -10.0f));
            sponge->setTransformDirty();
            lastX = x;
            lastY = y;
        }
        scene.update(0.1);
    }
    FuzzRig::clearScratch();
}
