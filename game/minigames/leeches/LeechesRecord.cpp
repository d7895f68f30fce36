/*
 * Keeps the leeches puzzle's saved progress and its configuration. The constructor reads the
 * configuration, which sets how many thrown flags there are and the span the appear delays are
 * drawn from. Serialization then checks loaded flags against that configured count.
 */
#include "game/minigames/leeches/LeechesRecord.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace Leeches
{
const char* const configPath = "/minigames/leeches/_config.xml";
const char* const configRoot = "leeches_puzzle";

Minigame::Minigame()
{
    loadConfig();
}

void Minigame::loadConfig()
{
    // Emptied before reading so that a read which throws before the count is accepted leaves no
    // leeches at all rather than stale ones.
    thrown.clear();
    quantity = 0;
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        const TiXmlElement* leeches = TiXmlExt::childElement(config.root(), "leeches");
        const unsigned int count = TiXmlExt::attribute<unsigned int>(leeches, "quantity");
        // The scene has no objects for more.
        if (count > maxLeeches)
            throw MinigameConfig::InvalidValue("leeches", "quantity");
        // All flags start false, and quantity gets the same count, so a later load can tell a save
        // made with another number of leeches.
        thrown.assign(count, false);
        quantity = count;
        appearIntervalMin = TiXmlExt::attribute<unsigned int>(leeches, "appear_interval_min_ms");
        appearIntervalMax = TiXmlExt::attribute<unsigned int>(leeches, "appear_interval_max_ms");
    });
}

std::uint32_t Minigame::appearDelayMs(unsigned int draw) const
{
    if (appearIntervalMax <= appearIntervalMin)
        return appearIntervalMin;
    // Worked example: min 2000, max 5000, draw 7001 gives 2000 + 7001 % 3000 = 3001 ms. The result
    // is always at least min and below max.
    return appearIntervalMin + draw % (appearIntervalMax - appearIntervalMin);
}

void Minigame::serialize(SerializeArchive& archive)
{
    // This order is the save format: writing and reading both pass through this line, so fields
    // must not be reordered.
    archive % entered % solved % finished % skipProgress;
    serializePlainContainer(archive, thrown);
    // Saved with another number of leeches: the saved flags mean nothing here.
    if (archive.isLoading() && thrown.size() != quantity)
        thrown.assign(quantity, false);
}
}
}
}
}
