// The dove cote's configuration ("/minigames/dove_cote/_config.xml"), read from its place in the tree by
// the frame's reading (the scripts) and by the record, then the rope tests run on ropes built from the
// configured rolls: the sequence itself, the lock pairs threaded between its rings, and every roll once.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/dove_cote/DoveCoteRecord.h"

#include <cstdint>
#include <vector>

namespace
{
void runRopeTests(const Gamecore::Minigames::Puzzles::DoveCote::Minigame& record)
{
    record.isRopeSecuredOnBothRings();
    record.isRopeCorrect();
    record.areAllDoorsClosed();
    for (std::uint32_t roll = 0; roll <= record.rollCount; ++roll)
        record.countRollUses(roll);
}
}

MW_FUZZ_TARGET(dovecote)
{
    namespace DoveCote = Gamecore::Minigames::Puzzles::DoveCote;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/dove_cote/_config.xml", data, size);

    try
    {
        const MinigameConfig config(DoveCote::configPath, DoveCote::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
    }
    catch (const TiXmlExt::Exception&)
    {
    }

    DoveCote::Minigame record;
    record.rope = record.correctSequence;
    runRopeTests(record);
    if (!record.correctSequence.empty())
    {
        record.rope.assign(1, record.correctSequence.front());
        for (const DoveCote::Minigame::LockPair& pair : record.locks)
        {
            record.rope.push_back(pair.first);
            record.rope.push_back(pair.second);
        }
        record.rope.push_back(record.correctSequence.back());
        runRopeTests(record);
    }
    record.rope.clear();
    for (std::uint32_t roll = 0; roll < record.rollCount; ++roll)
        record.rope.push_back(roll);
    runRopeTests(record);
    for (std::size_t k = 0; k < record.locks.size(); ++k)
        record.setDoorClosed(k, true);
    runRopeTests(record);
}
