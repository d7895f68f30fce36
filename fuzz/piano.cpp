// The piano's configuration ("/minigames/piano/_config.xml"), read from its place in the tree by the
// frame's reading for the top state (the scripts, the auto-play timeout and the reward) and by the
// record, whose rounds must keep within the scene's keys and sheets; then, every round counted as
// repeated, the file is read again, which must leave that progress alone.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/piano/PianoRecord.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstdlib>
#include <string>

MW_FUZZ_TARGET(piano)
{
    namespace Piano = Gamecore::Minigames::Puzzles::Piano;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/piano/_config.xml", data, size);

    // As the minigame frame reads the file for its top state.
    try
    {
        const MinigameConfig config(Piano::configPath, Piano::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
        Piano::readAutoPlayTimeout(config);
        Piano::readRewardItem(config);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    Piano::Minigame record;
    if (record.loaded)
    {
        if (record.keysMax <= record.keysMin || record.rounds.empty() || record.rounds.size() > Piano::maxRounds)
            std::abort();
        for (const Piano::Round& round : record.rounds)
        {
            if (round.empty())
                std::abort();
            for (std::uint32_t key : round)
                if (key >= Piano::maxKeys)
                    std::abort();
        }
        record.solvedRounds = static_cast<std::uint32_t>(record.rounds.size());
        record.loadConfig();
        if (record.solvedRounds != record.rounds.size())
            std::abort();
    }
    FuzzRig::clearScratch();
}
