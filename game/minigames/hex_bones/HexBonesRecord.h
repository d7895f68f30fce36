#pragma once

#include "game/minigames/MinigameRecord.h"

#include <cstdint>
#include <set>
#include <string>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace HexBones
{
// "/minigames/hex_bones/_config.xml" and the root element of the minigame's part of it.
extern const char* const configPath;
extern const char* const configRoot;
// The most bones the scene can name ("b001" to "b100").
const std::size_t maxBones = 100;
// The finest arc a swap is cut into: each swap builds this many keys per bone.
const std::uint32_t maxArcSegments = 1000;

// Lower-cases every character with the C library's single-byte lower-casing.
std::string lowerCased(std::string text);

// The hex bones minigame between its visits: the phrase its bones spell, the letters as they lie on
// the board's slots (arrangement[s] is the letter of the bone in slot s), whether the bones have been
// thrown, and the scramble's and the swap's settings read from the configuration.
class Minigame : public MinigameRecord
{
public:
    // The defaults, then the configuration read.
    Minigame();

    // Reads the configuration; `loaded` tells whether it succeeded. Refused besides a missing or
    // unconvertible value: an empty alphabet or phrase, more letters than the scene has bones, a
    // locked bone outside the phrase, more correct slots wanted than there are, and fewer than two
    // bones that the scramble may move. Never throws.
    void readConfiguration();

    // Entered, started, solved, skip progress, arrangement. After a load an arrangement that does not
    // hold exactly the phrase's letters starts the play afresh (entered, solved and the meter kept).
    void serialize(SerializeArchive& archive) override;

    bool isSlotCorrect(std::size_t slot) const;
    std::size_t countCorrectSlots() const;
    bool isArrangementSolved() const { return arrangement == phrase; }
    // The number of slots the scramble leaves correct: the locked bones and the random ones.
    std::size_t targetCorrectSlots() const { return lockedBones.size() + numRandomLockedBones; }
    bool isLocked(std::uint32_t bone) const { return lockedBones.count(bone) != 0; }

    bool started = false;
    std::string phrase;
    std::string arrangement;
    std::set<std::uint32_t> lockedBones;
    std::uint32_t numRandomLockedBones = 0;
    double swapTime = 5.0;
    double arcDeviation = 0.0;
    std::uint32_t arcSegments = 1;

private:
    // A saved arrangement that is not the phrase's letters in some order puts the play back to its start.
    void checkArrangement();
};
}
}
}
}
