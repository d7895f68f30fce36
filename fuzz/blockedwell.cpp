// The blocked well's configuration ("/minigames/blocked_well/_config.xml"), read from its place in the
// tree by the frame's reading for the top state (the scripts) and by the record; then every name is
// looked up, told known and spelled, and the record saved and loaded back.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/blocked_well/BlockedWellRecord.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstdlib>

MW_FUZZ_TARGET(blockedwell)
{
    namespace BlockedWell = Gamecore::Minigames::Puzzles::BlockedWell;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/blocked_well/_config.xml", data, size);

    // As the minigame frame reads the file for its top state.
    try
    {
        const MinigameConfig config(BlockedWell::configPath, BlockedWell::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    BlockedWell::Minigame record;
    if (record.loaded)
    {
        if (record.names.empty() || record.names.size() > BlockedWell::maxNames ||
            record.namePositions.size() != record.names.size() || record.known.size() != record.names.size())
            std::abort();
        for (const std::string& name : record.names)
        {
            const boost::optional<std::uint32_t> index = record.findName(name);
            if (!index || record.findKnownName(name))
                std::abort();
            record.setNameKnown(*index);
            if (!record.isNameFound(*index))
                record.spelled.push_back(*index);
        }
        if (!record.areAllNamesKnown() || record.spelled.size() != record.names.size())
            std::abort();

        // Loaded back over the same configuration, the load's checks keep the lists as they were.
        BlockedWell::Minigame again;
        FuzzRig::saveAndLoad(record, again);
        if (again.spelled != record.spelled || again.known != record.known)
            std::abort();
        record.loadConfig();
    }
    FuzzRig::clearScratch();
}
