#include "game/minigames/window_cleaning/SpongeScale.h"

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace WindowCleaning
{
float drawSpeedFactor(const SpeedFactor& range, int random)
{
    return range.min + static_cast<float>(random % 100) * 0.01f * (range.max - range.min);
}

int scaleSpongeCoordinate(int position, int last, float factor)
{
    const float scaled = static_cast<float>(position - last) * factor + static_cast<float>(last);
    // Out-of-range floats would make the conversion undefined; the screen is far inside these bounds.
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 1.0e9f)
        return 1000000000;
    return static_cast<int>(scaled);
}
}
}
}
}
