#include "game/minigames/sail/DotOfDifferences2d.h"

float dotOfDifferences2d(const Math::Vector2& a, const Math::Vector2& b, const Math::Vector2& c,
                         const Math::Vector2& d)
{
    // Each step is stored in a float of its own, so no wider intermediate survives between them.
    const float abY = a.y - b.y;
    const float cdY = c.y - d.y;
    const float cdX = c.x - d.x;
    const float abX = a.x - b.x;
    const float first = abY * cdY;
    const float second = cdX * abX;
    const float sum = first + second;
    return sum;
}
