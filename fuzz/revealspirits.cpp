// The reveal-spirits mode's configuration ("/minigames/reveal_spirits/config.xml"), read from its place in
// the tree as the mode reads it on entry and on a reload (over the first reading), then half-shown
// spirits faded out at the configured vanishing speed as the mode's exit fades them, played to the end.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/FileRead.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/screens/location/RevealSpirits.h"

MW_FUZZ_TARGET(revealspirits)
{
    using FsmStates::LocationStates::RevealSpirits;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/reveal_spirits/config.xml", data, size);
    RevealSpirits::Config config;
    for (int reading = 0; reading < 2; ++reading)
    {
        const std::unique_ptr<char[]> text = readFileText(RevealSpirits::configPath);
        if (text)
            RevealSpirits::readConfigText(text.get(), config);
    }
    {
        SceneGame scene(FuzzRig::window(), "fuzz_reveal_spirits", true);
        for (const float alpha : {0.5f, 0.001f, 0.999f})
        {
            SceneObject2d* spirit = SceneObject2d::create(&scene, Name<SceneNode>("spirit"));
            scene.getRoot()->addChild(spirit);
            spirit->setAlpha(alpha);
            spirit->setAlphaRecursive(alpha);
            RevealSpirits::fadeOut(*spirit, config.vanishAlphaPerSecond);
        }
        for (const double seconds : {0.0, 0.1, 1.0, 10.0, 1000.0})
            scene.update(seconds);
    }
    FuzzRig::clearScratch();
}
