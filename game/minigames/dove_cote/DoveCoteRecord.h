#pragma once

#include "game/minigames/MinigameRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace DoveCote
{
// "/minigames/dove_cote/_config.xml" and its root element.
extern const char* const configPath;
extern const char* const configRoot;
// The scene has no more rolls and no more doors (lock pairs) than these.
const std::uint32_t maxRolls = 20;
const std::size_t maxLocks = 10;

// The dove cote between its visits: whether the dove sits in the cote, the rope threaded over the rolls
// and which doors are closed; from the configuration the rolls, the sequence whose first and last roll
// are the two rings, the lock pairs (each a door with its pipe) and the dove's delay. Rolls count from 0.
class Minigame : public MinigameRecord
{
public:
    typedef std::pair<std::uint32_t, std::uint32_t> LockPair;

    // Reads the configuration; `loaded` tells whether it succeeded.
    Minigame();
    explicit Minigame(const std::string& path);

    // Empties the rope, the lock pairs and the doors, then reads the file. A failure clears `loaded`
    // and keeps what was read before it.
    void readConfiguration(const std::string& path = configPath);

    // entered, solved, skipProgress, doveInside, the rope, ropeHelpShown, the doors. A loaded rope that
    // names a roll the configuration lacks is emptied, and doors of another count are resized (the new
    // ones open); the other fields stay.
    void serialize(SerializeArchive& archive) override;

    std::uint32_t countRollUses(std::uint32_t roll) const;
    bool isLockPair(std::uint32_t a, std::uint32_t b) const;
    // The pair is a lock pair and the rope runs directly between its two rolls, either way.
    bool isPipeLocked(std::uint32_t a, std::uint32_t b) const;
    bool areAllDoorsClosed() const;
    // Two rolls at least, starting and ending on the sequence's two ends, in either orientation.
    bool isRopeSecuredOnBothRings() const;
    // Secured on both rings and locking every pair: the puzzle is won.
    bool isRopeCorrect() const;
    void setDoorClosed(std::size_t k, bool closed);

    bool doveInside = false;
    std::uint32_t rollCount = 0;
    std::vector<std::uint32_t> correctSequence;
    std::vector<std::uint32_t> rope;
    bool ropeHelpShown = false;
    std::vector<LockPair> locks;
    std::vector<bool> doorClosed;
    // Seconds between the seeds put on the feeder and the dove's arrival.
    double doveFlyInsideDelay = 0.0;

private:
    // A save made with another configuration: its rope and doors fitted to this one.
    void fitProgress();
};
}
}
}
}
