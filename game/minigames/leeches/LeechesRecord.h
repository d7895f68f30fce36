#pragma once

#include "game/minigames/MinigameRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace Leeches
{
// "/minigames/leeches/_config.xml" and its root element.
extern const char* const configPath;
extern const char* const configRoot;
// The scene has no more leech objects than this.
const std::size_t maxLeeches = 10;

// The leeches between their visits: which leeches were thrown into the swamp, whether the roll was
// clicked after the last one (finished), and from the configuration how many leeches there are and
// how long each waits before it comes up.
class Minigame : public MinigameRecord
{
public:
    // Reads the configuration; `loaded` tells whether it succeeded.
    Minigame();

    // Reads the configuration again: every leech back on the tablecloth. A failure clears `loaded` and
    // keeps what was read before it.
    void loadConfig();

    // The delay before a leech comes up, in milliseconds, for one draw of the generator: from the
    // minimum up to below the maximum; the minimum when the maximum is not above it.
    std::uint32_t appearDelayMs(unsigned int draw) const;

    // entered, solved, finished, skipProgress, thrown. A loaded thrown list of another length than the
    // configured leeches is reset to none thrown; the flags stay.
    void serialize(SerializeArchive& archive) override;

    // The roll was clicked after solving, or the puzzle was skipped.
    bool finished = false;
    // Milliseconds before a leech comes up: from min up to below max.
    std::uint32_t appearIntervalMin = 0;
    std::uint32_t appearIntervalMax = 0;
    // One flag per leech: thrown into the swamp.
    std::vector<bool> thrown;

private:
    // The configured number of leeches, for checking a loaded list.
    std::size_t quantity = 0;
};
}
}
}
}
