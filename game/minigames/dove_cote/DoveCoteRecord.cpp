/*
 * Holds the dove cote's configuration and saved progress, and answers the rope questions the
 * states ask. readConfiguration turns the rolls element into a roll count, the correct sequence
 * and the lock pairs, each converted from the file's 1-based numbers to 0-based indices. serialize
 * stores the progress and, on loading, fitProgress trims it to the configuration just read. The
 * rope is a list of roll indices in threading order: isPipeLocked looks for two neighbours in it,
 * isRopeSecuredOnBothRings compares its two ends with the sequence's two ends, and isRopeCorrect,
 * the win test, needs both.
 */
#include "game/minigames/dove_cote/DoveCoteRecord.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace DoveCote
{
const char* const configPath = "/minigames/dove_cote/_config.xml";
const char* const configRoot = "dove_cote";

namespace
{
// The pieces of the text between the separators; empty pieces are left out.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The loop runs once past the last separator so the tail after it is kept; "1,,3" gives "1"
    // and "3", and an empty text gives no pieces.
    while (start <= text.size())
    {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// A roll number as written (from 1) turned into a roll index, as atoi reads it; none outside the rolls.
bool rollIndex(const std::string& text, std::uint32_t rollCount, std::uint32_t& index)
{
    // strtol reads the leading digits and gives 0 when there are none, so "abc" is refused like
    // "0"; with five rolls, "3" becomes index 2 and "6" is refused.
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (number < 1 || number > static_cast<long>(rollCount))
        return false;
    index = static_cast<std::uint32_t>(number - 1);
    return true;
}
}

Minigame::Minigame() : Minigame(configPath) {}

Minigame::Minigame(const std::string& path)
{
    readConfiguration(path);
}

void Minigame::readConfiguration(const std::string& path)
{
    // Emptied first so a second read does not add to the first; the rope's progress is dropped
    // with it.
    correctSequence.clear();
    rope.clear();
    locks.clear();
    doorClosed.clear();
    loaded = readMinigameConfig(path, configRoot, [this](const MinigameConfig& config) {
        const TiXmlElement* rolls = TiXmlExt::childElement(config.root(), "rolls");
        // The scene has twenty rolls. A refused count is never kept: the rope tests walk every roll.
        const unsigned int quantity = TiXmlExt::attribute<unsigned int>(rolls, "quantity");
        if (quantity < 2 || quantity > maxRolls)
            throw MinigameConfig::InvalidValue("rolls", "quantity");
        rollCount = quantity;

        // Sequence numbers outside the rolls are dropped silently, and the sequence is refused
        // only if fewer than two rolls are left.
        for (const std::string& piece : split(TiXmlExt::attribute<std::string>(rolls, "correct_sequence"), ','))
        {
            std::uint32_t roll = 0;
            if (rollIndex(piece, rollCount, roll))
                correctSequence.push_back(roll);
        }
        if (correctSequence.size() < 2)
            throw MinigameConfig::InvalidValue("rolls", "correct_sequence");

        // Unlike the sequence, any bad pair ends the read. With five rolls, "3,1;2,5" gives (0,2)
        // and (1,4), each stored smallest first so isLockPair can find it in either order.
        for (const std::string& piece : split(TiXmlExt::attribute<std::string>(rolls, "locks"), ';'))
        {
            const std::size_t comma = piece.find(',');
            std::uint32_t a = 0;
            std::uint32_t b = 0;
            // The scene has ten doors.
            if (comma == std::string::npos || !rollIndex(piece.substr(0, comma), rollCount, a) ||
                !rollIndex(piece.substr(comma + 1), rollCount, b) || a == b || locks.size() >= maxLocks)
                throw MinigameConfig::InvalidValue("rolls", "locks");
            locks.push_back(LockPair(std::min(a, b), std::max(a, b)));
        }
        if (locks.empty())
            throw MinigameConfig::InvalidValue("rolls", "locks");
        // One door per lock pair, all open.
        doorClosed.assign(locks.size(), false);

        const TiXmlElement* fly = TiXmlExt::childElement(config.root(), "dove_fly_inside");
        // delay_ms 1500 gives 1.5 seconds.
        doveFlyInsideDelay = TiXmlExt::attribute<unsigned int>(fly, "delay_ms") * 0.001;
    });
}

void Minigame::serialize(SerializeArchive& archive)
{
    // Loading and saving run through the same fields in the same order, so this order is the
    // save's layout.
    archive % entered % solved % skipProgress % doveInside;
    serializePlainContainer(archive, rope);
    archive % ropeHelpShown;
    serializePlainContainer(archive, doorClosed);
    if (archive.isLoading())
        fitProgress();
}

void Minigame::fitProgress()
{
    // Any out-of-range roll drops the whole rope, because removing a single entry would join two
    // rolls that were never neighbours.
    for (std::uint32_t roll : rope)
        if (roll >= rollCount)
        {
            rope.clear();
            break;
        }
    if (doorClosed.size() != locks.size())
        doorClosed.resize(locks.size(), false);
}

std::uint32_t Minigame::countRollUses(std::uint32_t roll) const
{
    return static_cast<std::uint32_t>(std::count(rope.begin(), rope.end(), roll));
}

bool Minigame::isLockPair(std::uint32_t a, std::uint32_t b) const
{
    return std::find(locks.begin(), locks.end(), LockPair(std::min(a, b), std::max(a, b))) != locks.end();
}

bool Minigame::isPipeLocked(std::uint32_t a, std::uint32_t b) const
{
    if (!isLockPair(a, b))
        return false;
    // With the rope [0, 2, 4], the pair (4, 2) is locked because 2 and 4 are neighbours in it; (0,
    // 4) is not.
    for (std::size_t i = 1; i < rope.size(); ++i)
        if ((rope[i - 1] == a && rope[i] == b) || (rope[i - 1] == b && rope[i] == a))
            return true;
    return false;
}

bool Minigame::areAllDoorsClosed() const
{
    return std::find(doorClosed.begin(), doorClosed.end(), false) == doorClosed.end();
}

bool Minigame::isRopeSecuredOnBothRings() const
{
    if (rope.size() < 2 || correctSequence.size() < 2)
        return false;
    const std::uint32_t first = correctSequence.front();
    const std::uint32_t last = correctSequence.back();
    // With the sequence [3, 5, 7], the ropes [3, 1, 7] and [7, 3] both count as secured.
    return (rope.front() == first && rope.back() == last) || (rope.front() == last && rope.back() == first);
}

bool Minigame::isRopeCorrect() const
{
    if (!isRopeSecuredOnBothRings())
        return false;
    for (const LockPair& pair : locks)
        if (!isPipeLocked(pair.first, pair.second))
            return false;
    return true;
}

void Minigame::setDoorClosed(std::size_t k, bool closed)
{
    // An index past the doors is ignored.
    if (k < doorClosed.size())
        doorClosed[k] = closed;
}
}
}
}
}
