// Minigame configurations ("_config.xml"): the file, and every checked read of its root's children.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

MW_FUZZ_TARGET(minigameconfig)
{
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInput("input_config.xml", data, size);
    // Each read inside this callback has its own try block, so a TiXmlExt exception from one
    // script tag or one child stops only that read and the rest still run.
    Gamecore::Minigames::readMinigameConfig("/input_config.xml", "config", [](const MinigameConfig& config) {
        for (const char* tag : {"onEnter", "onExit", "onFinish"})
        {
            try
            {
                config.script(tag);
            }
            catch (const TiXmlExt::Exception&)
            {
            }
        }
        // Every child element of the root, whatever its tag, is offered to both the range read and
        // the "time_ms" duration read.
        for (const TiXmlElement* child = config.root()->FirstChildElement(); child;
             child = child->NextSiblingElement())
        {
            try
            {
                MinigameConfig::range(child);
            }
            catch (const TiXmlExt::Exception&)
            {
            }
            try
            {
                MinigameConfig::duration(child, "time_ms", true);
            }
            catch (const TiXmlExt::Exception&)
            {
            }
        }
        // The selection's result is unused; only the reading itself is exercised.
        config.select("//item");
    });
}
