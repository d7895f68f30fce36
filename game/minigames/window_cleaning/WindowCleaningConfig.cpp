/*
 * Reads the minigame's configuration. The effect offset comes from the top state's configuration,
 * which is already loaded. The rubbing parameters are read by readMinigameConfig from a path, and
 * each field is assigned as soon as its element is read, so a failure keeps the fields read before
 * it. Speed factors go through readSpeedFactor's checks.
 */
#include "game/minigames/window_cleaning/WindowCleaningConfig.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"

#include <tinyxml.h>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace WindowCleaning
{
const char* const configPath = "/minigames/window_cleaning/_config.xml";
const char* const layoutPath = "/minigames/window_cleaning/layout.xml";
const char* const configRoot = "window_cleaning";

namespace
{
// NaN fails every comparison below and is refused with them.
SpeedFactor readSpeedFactor(const TiXmlElement* element, bool minAboveZero)
{
    const SpeedFactor factor{TiXmlExt::attribute<float>(element, "min"), TiXmlExt::attribute<float>(element, "max")};
    // The checks run in this order: for example, min 2 with max 1 passes the first check and is
    // reported as "min".
    if (!(factor.max > 0.0f))
        throw MinigameConfig::InvalidValue(element->ValueStr(), "max");
    if (!(factor.max >= factor.min))
        throw MinigameConfig::InvalidValue(element->ValueStr(), "min");
    // Only the y factor requires min above 0.
    if (minAboveZero && !(factor.min > 0.0f))
        throw MinigameConfig::InvalidValue(element->ValueStr(), "min");
    return factor;
}
}

CorrectFxOffset readCorrectFxOffset(const MinigameConfig& config)
{
    const TiXmlElement* offset =
        TiXmlExt::childElement(TiXmlExt::childElement(config.root(), "cleaning"), "correct_fx_offset");
    CorrectFxOffset result;
    result.x = TiXmlExt::attribute<float>(offset, "x");
    result.y = TiXmlExt::attribute<float>(offset, "y");
    return result;
}

bool readCleaningParameters(const std::string& path, CleaningParameters& parameters)
{
    return readMinigameConfig(path, configRoot, [&parameters](const MinigameConfig& config) {
        // The prefix every element path below is built on.
        const std::string cleaning = "//window_cleaning/cleaning/";
        parameters.successTime = MinigameConfig::duration(config.select(cleaning + "timer_success"), "ms", false);
        parameters.failureTime = MinigameConfig::duration(config.select(cleaning + "timer_failure"), "ms", false);
        // Only the remove-fx timer takes true, and it alone may be 0.
        parameters.removeFxTime = MinigameConfig::duration(config.select(cleaning + "timer_remove_fx"), "ms", true);
        parameters.speedFactorX = readSpeedFactor(config.select(cleaning + "sponge_speed_factor_x"), false);
        parameters.speedFactorY = readSpeedFactor(config.select(cleaning + "sponge_speed_factor_y"), true);
        parameters.minMouseMoveInterval =
            MinigameConfig::duration(config.select(cleaning + "min_mouse_move_frequency"), "ms", false);
    });
}
}
}
}
}
