#pragma once

#include "game/minigames/MinigameRecord.h"

#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace CellarDoors
{
// "/minigames/cellar_doors/_config.xml" and the root element of the minigame's part of it.
extern const char* const configPath;
extern const char* const configRoot;
// The scene names no more syllable objects than this ("syllable_00" to "syllable_19").
const std::size_t maxSyllables = 20;

// The cellar doors between their visits: the syllables written on the door, the word they must be
// clicked in, whether the ash has uncovered them, and the syllables the player has clicked so far.
class Minigame : public MinigameRecord
{
public:
    // The defaults, then the configuration read.
    Minigame();

    // Reads the configuration; `loaded` tells whether it succeeded. Refused besides a missing or
    // unconvertible value: syllables out of index order, none or more than the scene has, a word that
    // names no syllable and no wrong-word sound. A changed number of syllables or a word of another
    // length drops the attempt. Never throws.
    void readConfiguration();

    // entered, solved, skipProgress, lettersRevealed, attempt, syllableUsed. A loaded attempt that does
    // not fit the syllables (an index beyond them, flags of another count, or flags that disagree with
    // the attempt) is dropped; the reveal is kept.
    void serialize(SerializeArchive& archive) override;

    // The first syllable with exactly this text.
    boost::optional<std::uint32_t> findSyllable(const std::string& text) const;
    // Appends the syllable to the attempt and flags it, without asking whether it was chosen before.
    void addToAttempt(std::uint32_t syllable);
    // No syllable chosen; one flag per syllable.
    void resetAttempt();
    // The letters uncovered and the word chosen, as the right word leaves the door.
    void spellWord();
    // The attempt spells the word.
    bool attemptIsWord() const { return joinSyllables(attempt) == joinSyllables(word); }
    // The syllables' texts joined by "-": the word as the player reads it.
    std::string joinSyllables(const std::vector<std::uint32_t>& syllables) const;
    // Every syllable of the attempt is configured and flagged, and every flagged one is in the attempt.
    bool attemptFits() const;

    std::vector<std::string> syllableNames;
    // Resolved against the configuration file, one per syllable.
    std::vector<std::string> syllableSounds;
    std::vector<std::uint32_t> word;
    std::vector<std::string> incorrectWordSounds;
    // Saved.
    bool lettersRevealed = false;
    std::vector<std::uint32_t> attempt;
    std::vector<bool> syllableUsed;
    // Seconds from a wrong word to its hint and the highlights' fade.
    double incorrectWordFadeDelay = 0.0;
};
}
}
}
}
