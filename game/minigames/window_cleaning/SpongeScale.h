#pragma once

#include "game/minigames/window_cleaning/WindowCleaningConfig.h"

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace WindowCleaning
{
// The sponge does not follow the hand exactly: each move's step is scaled by a factor drawn per axis.

// min + (random % 100) * 0.01 * (max - min), in single precision.
float drawSpeedFactor(const SpeedFactor& range, int random);
// The coordinate the sponge moves to: the step from the last point scaled by the factor, truncated;
// never below 0.
int scaleSpongeCoordinate(int position, int last, float factor);
}
}
}
}
