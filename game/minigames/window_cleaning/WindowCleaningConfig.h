#pragma once

#include <string>

namespace Gamecore
{
namespace Minigames
{
class MinigameConfig;

namespace Puzzles
{
namespace WindowCleaning
{
// The minigame's folder and its configuration file.
extern const char* const configPath;
extern const char* const layoutPath;
// The root element of the minigame's part of "_config.xml".
extern const char* const configRoot;

// Where "correct_fx" is drawn from the sponge's top-left corner.
struct CorrectFxOffset
{
    float x = 0.0f;
    float y = 0.0f;
};

// The top state's own value: "cleaning" / "correct_fx_offset" {x, y}, both required. Throws as the
// configuration's reads do.
CorrectFxOffset readCorrectFxOffset(const MinigameConfig& config);

// A range the rubbing draws a sponge speed factor from.
struct SpeedFactor
{
    float min = 1.0f;
    float max = 1.0f;
};

// The rubbing's parameters, in milliseconds where they are times; the defaults stand until a read
// succeeds.
struct CleaningParameters
{
    double successTime = 1500.0;
    double failureTime = 500.0;
    double removeFxTime = 800.0;
    SpeedFactor speedFactorX;
    SpeedFactor speedFactorY;
    double minMouseMoveInterval = 200.0;
};

// Reads the six elements under "//window_cleaning/cleaning/" of the file, each checked as it is read:
// the three timers (success and failure above 0, remove-fx 0 or more), the x factor ("max" above 0
// and not below "min"), the y factor (besides, "min" above 0) and the mouse interval (above 0). True
// when all were read; false when the file or a value fails, with the values read before kept.
bool readCleaningParameters(const std::string& path, CleaningParameters& parameters);
}
}
}
}
