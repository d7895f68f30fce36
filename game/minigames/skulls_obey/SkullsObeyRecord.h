#pragma once

#include "game/minigames/MinigameRecord.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace SkullsObey
{
// "/minigames/skulls_obey/_config.xml" and its root element.
extern const char* const configPath;
extern const char* const configRoot;
// The wheel carries at most this many skulls: the scene has no more skull objects.
const std::size_t maxSkulls = 10;

// The value of one item of the sequence text as the C library's atoi reads it: leading white space and
// a sign, then the digits up to the first other character; 0 without digits. A value beyond the range
// of an int comes back as INT_MAX (or INT_MIN), never as an overflow.
int sequenceItemValue(const std::string& item);

// The skulls-obey wheel between its visits: whether the lid has opened and the skull the wheel points
// at, with the skulls' sounds and angles, the sequence that opens the lid and the timings read from the
// configuration.
class Minigame : public MinigameRecord
{
public:
    // Reads the configuration; `loaded` tells whether it succeeded.
    Minigame();

    // Reads the configuration again, the three lists emptied first. A failure (a missing or malformed
    // item, a skull out of order, a skull count other than "quantity" or above the scene's skulls, a
    // sequence index outside the skulls, fewer than two sequence items, a wheel speed not above 0)
    // clears `loaded` and keeps what was read before it; nothing is thrown.
    void load();

    // entered, solved, skip progress, opened, current skull. A loaded current skull that is not below
    // the configured skulls is put back on skull 0.
    void serialize(SerializeArchive& archive) override;

    // The entries from `start` on are a beginning of the sequence (none left counts as one).
    bool matchesSequenceFrom(std::size_t start, const std::vector<unsigned>& entered) const;

    unsigned skullCount() const { return static_cast<unsigned>(skullSounds.size()); }

    // The phrase was completed (or the puzzle skipped) and the lid opened. Saved.
    bool opened = false;
    // The skull the wheel points at. Saved.
    unsigned currentSkull = 0;
    // Per skull: the path of its sound and the wheel angle that selects it (radians).
    std::vector<std::string> skullSounds;
    std::vector<double> skullAngles;
    // The skull indices to select in order; at least two once loaded.
    std::vector<unsigned> sequence;
    // Radians per second, above 0 once loaded.
    double wheelSpeed = 0.0;
    // Seconds.
    double lidFadeTime = 1.0;
    double phraseDelayBefore = 0.0;
    double phraseDelayAfterStart = 0.0;
};
}
}
}
}
