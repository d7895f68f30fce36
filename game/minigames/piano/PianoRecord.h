#pragma once

#include "game/minigames/MinigameRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
class MinigameConfig;

namespace Puzzles
{
namespace Piano
{
// "/minigames/piano/_config.xml" and its root element.
extern const char* const configPath;
extern const char* const configRoot;
// The scene has a key object for each of these keys and a sheet of notes for each of these rounds.
const std::uint32_t maxKeys = 100;
const std::size_t maxRounds = 10;

// The top state's own values of the configuration, each required: the seconds before an idle piano
// plays by itself ("auto_play_timeout" "ms" / 1000, any number) and the inventory object the reward
// gives ("reward" "inventory_item"). Each throws as the configuration's reads do.
double readAutoPlayTimeout(const MinigameConfig& config);
std::string readRewardItem(const MinigameConfig& config);

// One melody: the key indices (counted from 0) in playing order.
typedef std::vector<std::uint32_t> Round;

// The piano between its visits: how many of the configured rounds the player has repeated, whether the
// lid opened and whether its reward was taken; from the configuration the rounds and the key range.
class Minigame : public MinigameRecord
{
public:
    // Reads the configuration; `loaded` tells whether it succeeded.
    Minigame();

    // Reads the key range and the rounds again; the progress stays. A failure clears `loaded` and keeps
    // what was read before it.
    void loadConfig();

    // entered, skip progress, solved, reward taken, solved rounds. A saved count of solved rounds above
    // the configured rounds loads as the number of rounds: the final playback comes next.
    void serialize(SerializeArchive& archive) override;

    bool rewardTaken = false;
    std::uint32_t keysMin = 0;
    std::uint32_t keysMax = 0;
    std::vector<Round> rounds;
    // The rounds repeated so far, which is also the round the piano plays next.
    std::uint32_t solvedRounds = 0;
};
}
}
}
}
