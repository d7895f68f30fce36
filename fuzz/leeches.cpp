// The leeches' configuration ("/minigames/leeches/_config.xml"), read from its place in the tree by the
// frame's reading for the top state (the scripts) and by the record; then a delay is drawn for every
// leech from extreme draws, the leeches are thrown one by one and the record saved and loaded back.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/leeches/LeechesRecord.h"
#include "game/minigames/puzzles/frame/CountSetFlags.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstdlib>

MW_FUZZ_TARGET(leeches)
{
    namespace Leeches = Gamecore::Minigames::Puzzles::Leeches;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/leeches/_config.xml", data, size);

    // As the minigame frame reads the file for its top state.
    try
    {
        const MinigameConfig config(Leeches::configPath, Leeches::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    Leeches::Minigame record;
    if (record.thrown.size() > Leeches::maxLeeches)
        std::abort();
    for (unsigned int draw : {0u, 1u, 32767u, 4294967295u})
    {
        const std::uint32_t ms = record.appearDelayMs(draw);
        if (ms < record.appearIntervalMin ||
            (record.appearIntervalMax > record.appearIntervalMin && ms >= record.appearIntervalMax))
            std::abort();
    }
    for (std::size_t i = 0; i < record.thrown.size(); ++i)
    {
        record.thrown[i] = true;
        if (Gamecore::Minigames::Puzzles::countSetFlags(record.thrown) != i + 1)
            std::abort();
    }

    // Loaded back over the same configuration, the load's check keeps the flags as they were.
    Leeches::Minigame again;
    FuzzRig::saveAndLoad(record, again);
    if (again.thrown != record.thrown)
        std::abort();
    record.loadConfig();
    FuzzRig::clearScratch();
}
