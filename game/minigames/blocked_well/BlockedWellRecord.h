#pragma once

#include "game/minigames/MinigameRecord.h"
#include "platform/math/Vector3.h"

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
namespace BlockedWell
{
// "/minigames/blocked_well/_config.xml" and its root element.
extern const char* const configPath;
extern const char* const configRoot;
// The scene has plaques for no more names than this.
const std::size_t maxNames = 20;

// The blocked well between its visits: which names the player has come to know (set by location
// scripts) and which were spelled, in spelling order; from the configuration the letters of the
// scene, the names, where the spelled names stand, and the look and timing of the words and plaques.
class Minigame : public MinigameRecord
{
public:
    // Reads the configuration; `loaded` tells whether it succeeded.
    Minigame();

    // Reads the configuration again. A failure clears `loaded` and keeps what was read before it.
    void loadConfig();

    // The index of the name the word is, compared in upper case; none when it is no name.
    boost::optional<std::uint32_t> findName(const std::string& word) const;
    // The index of findName when the player knows that name; none otherwise.
    boost::optional<std::uint32_t> findKnownName(const std::string& word) const;
    // The index must be below the number of names.
    bool isNameKnown(std::uint32_t index) const { return known[index]; }
    void setNameKnown(std::uint32_t index) { known[index] = true; }
    // The name was spelled.
    bool isNameFound(std::uint32_t index) const;
    bool areAllNamesKnown() const;

    // entered, solved, skipProgress, spelled, known. A loaded record whose lists do not fit the
    // configured names (another number of known flags, a spelled index out of range or twice) starts the
    // names afresh and keeps its flags.
    void serialize(SerializeArchive& archive) override;

    // Upper case; character k belongs to the letter object with id k + 2.
    std::string alphabet;
    boost::optional<std::string> font;
    // ARGB: the word being spelled, and the names on their plaques.
    std::uint32_t colour = 0xFFFFFFFFu;
    std::uint32_t correctColour = 0xFFFFFFFFu;
    // Upper case, unique, in file order.
    std::vector<std::string> names;
    // Position i holds the i-th name spelled.
    std::vector<Math::Vector3> namePositions;
    std::uint32_t plaqueWidth = 0;
    // One flag per name.
    std::vector<bool> known;
    // Seconds.
    double newLetterTime = 0.0;
    double invalidNameTime = 0.0;
    double correctNameTime = 0.0;
    double progressTime = 0.0;
    // Name indices in spelling order.
    std::vector<std::uint32_t> spelled;
};
}
}
}
}
