// The rats minigame's configuration ("/minigames/rats/_config.xml"), read from its place in the tree by
// the frame's reading (the scripts) and by the record, then the light traced over every arrangement of
// the mirrors that a few clicks reach.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/rats/RatsRecord.h"
#include "game/minigames/rats/RatsTrace.h"

MW_FUZZ_TARGET(rats)
{
    namespace Rats = Gamecore::Minigames::Puzzles::Rats;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/rats/_config.xml", data, size);

    try
    {
        const MinigameConfig config(Rats::configPath, Rats::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
    }
    catch (const TiXmlExt::Exception&)
    {
    }

    Rats::Minigame record;
    Rats::traceLight(record);
    // Each mirror in turn clicked a few times, the light traced after every click.
    for (Rats::Mirror& mirror : record.mirrors)
        for (int click = 0; click < 6; ++click)
        {
            mirror.turn();
            Rats::traceLight(record);
        }
}
