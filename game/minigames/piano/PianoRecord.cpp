/*
 * Reads and keeps the piano's configuration and progress. The constructor reads the key range and
 * the rounds, each round a list of key indices counted from 0. serialize stores the progress and
 * caps a loaded count of repeated rounds at the configured number. The two free readers serve the
 * top state's own values.
 */
#include "game/minigames/piano/PianoRecord.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

#include <algorithm>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace Piano
{
const char* const configPath = "/minigames/piano/_config.xml";
const char* const configRoot = "piano_puzzle";

double readAutoPlayTimeout(const MinigameConfig& config)
{
    // The file gives milliseconds: ms="2500" becomes 2.5 seconds.
    return TiXmlExt::attribute<double>(TiXmlExt::childElement(config.root(), "auto_play_timeout"), "ms") / 1000.0;
}

std::string readRewardItem(const MinigameConfig& config)
{
    return TiXmlExt::attribute<std::string>(TiXmlExt::childElement(config.root(), "reward"), "inventory_item");
}

Minigame::Minigame()
{
    loadConfig();
}

void Minigame::loadConfig()
{
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        const TiXmlElement* root = config.root();
        const TiXmlElement* keys = TiXmlExt::childElement(root, "keys");
        keysMin = TiXmlExt::attribute<unsigned int>(keys, "min");
        keysMax = TiXmlExt::attribute<unsigned int>(keys, "max");
        // Equal bounds are rejected too: max must exceed min.
        if (keysMax <= keysMin)
            throw MinigameConfig::InvalidValue("keys", "max");

        const TiXmlElement* list = TiXmlExt::childElement(root, "rounds");
        // Cleared first, so a second reading replaces the rounds instead of adding to them.
        rounds.clear();
        for (const TiXmlElement* element = list->FirstChildElement("round"); element;
             element = element->NextSiblingElement("round"))
        {
            // The scene has no sheet of notes for a further round.
            if (rounds.size() >= maxRounds)
                throw MinigameConfig::InvalidValue("round", "");
            rounds.emplace_back();
            for (const TiXmlElement* key = element->FirstChildElement("key"); key; key = key->NextSiblingElement("key"))
            {
                const unsigned int index = TiXmlExt::attribute<unsigned int>(key, "index");
                // Counted from 1; the scene has no key object beyond the last.
                if (index == 0 || index > maxKeys)
                    throw MinigameConfig::InvalidValue("key", "index");
                // Stored from 0: index="1" is key 0, index="100" is key 99.
                rounds.back().push_back(index - 1);
            }
            // A round with no key would give the player nothing to repeat.
            if (rounds.back().empty())
                throw MinigameConfig::InvalidValue("round", "");
        }
        if (rounds.empty())
            throw MinigameConfig::InvalidValue("rounds", "");
    });
}

void Minigame::serialize(SerializeArchive& archive)
{
    // The archive works on the local unsigned int, so the count is copied out before saving and
    // copied back after loading.
    unsigned int repeated = solvedRounds;
    archive % entered % skipProgress % solved % rewardTaken % repeated;
    if (!archive.isLoading())
        return;
    solvedRounds = repeated;
    // Capped only when the rounds are known: saved 7 with 5 configured rounds loads as 5.
    if (loaded && solvedRounds > rounds.size())
        solvedRounds = static_cast<std::uint32_t>(rounds.size());
}
}
}
}
}
