// The skulls-obey configuration ("/minigames/skulls_obey/_config.xml"), read from its place in the tree by
// the frame's reading for the top state (the scripts) and by the record; then every entry of skulls is
// matched against the sequence as the wheel's turns append them, and the file is read again.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/skulls_obey/SkullsObeyRecord.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cmath>
#include <cstdlib>
#include <vector>

MW_FUZZ_TARGET(skullsobey)
{
    namespace SkullsObey = Gamecore::Minigames::Puzzles::SkullsObey;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/skulls_obey/_config.xml", data, size);

    // As the minigame frame reads the file for its top state.
    try
    {
        const MinigameConfig config(SkullsObey::configPath, SkullsObey::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    SkullsObey::Minigame record;
    if (record.loaded)
    {
        if (record.skullCount() == 0 || record.skullCount() > SkullsObey::maxSkulls ||
            record.skullAngles.size() != record.skullCount() || record.sequence.size() < 2 ||
            !(record.wheelSpeed > 0.0) || !std::isfinite(record.wheelSpeed))
            std::abort();
        for (unsigned skull : record.sequence)
            if (skull >= record.skullCount())
                std::abort();
        // Every skull once after the sequence's first, as the wheel's stops append them; the kept tail
        // always begins the sequence.
        std::vector<unsigned> entered;
        for (unsigned skull = 0; skull < record.skullCount(); ++skull)
            for (unsigned step : {record.sequence[0], skull})
            {
                entered.push_back(step);
                std::size_t k = 0;
                while (k < entered.size() && !record.matchesSequenceFrom(k, entered))
                    ++k;
                entered.erase(entered.begin(), entered.begin() + static_cast<std::ptrdiff_t>(k));
                if (!record.matchesSequenceFrom(0, entered))
                    std::abort();
            }
        record.load();
    }
    FuzzRig::clearScratch();
}
