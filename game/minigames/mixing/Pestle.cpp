/*
 * Turns pointer positions into pestle movement for the mixing states. constrainToMortar keeps the
 * pestle inside the mortar's ellipse, and angleOf and sectorOf reduce its position to one of eight
 * 45-degree sectors about the grab centre. GestureDetector follows those sectors through one
 * circle: it needs pestleTaken before the moves, and once it reports Success or Failure it stays
 * done and answers None.
 */
#include "game/minigames/mixing/Pestle.h"

#include <algorithm>
#include <cmath>

namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
namespace Pestle
{
Point mortarCentre(const Config::Rect& mortar)
{
    return Point{(mortar.left + mortar.right) / 2, (mortar.top + mortar.bottom) / 2};
}

int focusDistance(const Config::Rect& mortar)
{
    const double a = (mortar.right - mortar.left) * 0.5;
    const double b = (mortar.bottom - mortar.top) * 0.5;
    const double f2 = a * a - b * b;
    // Gives √(a² − b²), the focus of an ellipse lying along x, or 0 when the mortar is taller than
    // wide. E.g. 200 by 100: a = 100, b = 50, √7500 ≈ 86.6, truncated to 86.
    return static_cast<int>(a * (std::sqrt(f2 >= 0.0 ? f2 : 0.0) / a));
}

Point constrainToMortar(Point point, const Config::Rect& mortar, Point grabOffset)
{
    const double a = (mortar.right - mortar.left) * 0.5;
    const Point centre = mortarCentre(mortar);
    const double cx = centre.x + grabOffset.x;
    const double cy = centre.y + grabOffset.y;
    double x = point.x;
    double y = point.y;
    // A configuration with an empty rectangle is refused, so a > 0 and every step gets 5 % closer.
    if (!(a > 0.0))
        return point;
    for (;;)
    {
        // For that 200 by 100 mortar, a point 150 right of c has d1 + d2 = 64 + 236 = 300 > 200.
        // Eight steps of 0.95 bring it to about 99.5, inside the ellipse, which truncates to 99.
        const int f = focusDistance(mortar);
        const double d1 = std::hypot(x - (cx + f), y - cy);
        const double d2 = std::hypot(x - (cx - f), y - cy);
        if (!(d1 + d2 > 2.0 * a))
            break;
        // Single-precision steps, as the pestle has always moved.
        const float dx = static_cast<float>(x - cx) * 0.95f;
        const float dy = static_cast<float>(y - cy) * 0.95f;
        x = cx + dx;
        y = cy + dy;
    }
    return Point{static_cast<int>(x), static_cast<int>(y)};
}

int angleOf(Point point, Point centre, Point grabOffset)
{
    const int dx = point.x - (centre.x + grabOffset.x);
    const int dy = point.y - (centre.y + grabOffset.y);
    const long long sum = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
    const double r = std::sqrt(static_cast<double>(std::max(sum, 0LL)));
    // The centre has no direction; it counts as straight up.
    if (r == 0.0)
        return 0;
    const double cosine = std::max(-1.0, std::min(1.0, -dy / r));
    // The arc cosine gives degrees from straight up, 0..180, and the sign of dx picks the side.
    // E.g. dx 10, dy 0 gives 90; dx −10 gives −90, returned as 270; straight below with dx 0 gives
    // −180, returned as 180.
    const int e = static_cast<int>(std::acos(cosine) * 57.29577951308232);
    const int angle = dx <= 0 ? -e : e;
    return angle < 0 ? angle + 360 : angle;
}

unsigned int sectorOf(int angle)
{
    // E.g. 90 is sector 2 and 359 is sector 7.
    return static_cast<unsigned int>(angle >= 0 && angle < 360 ? angle : 359) / 45u;
}

bool failureCounts(double switchGrace, double holdTime, double minTimeBeforeFirstFailure)
{
    return switchGrace == 0.0 && holdTime >= minTimeBeforeFirstFailure;
}

unsigned int equalGesturesAhead(const std::vector<EMixDirection>& gestures, unsigned int index)
{
    if (index >= gestures.size())
        return 0;
    unsigned int count = 1;
    // E.g. {Cw, Cw, Ccw} gives 2 from index 0 and 1 from index 2.
    while (index + count < gestures.size() && gestures[index + count] == gestures[index])
        ++count;
    return count;
}

void GestureDetector::pestleTaken(int angle)
{
    if (done)
        return;
    lastAngle = angle;
    startSector = currentSector = sectorOf(angle);
}

GestureDetector::Outcome GestureDetector::pestleMoved(int angle)
{
    if (done)
        return Outcome::None;
    lastAngle = angle;
    const unsigned int sector = sectorOf(angle);
    if (sector == currentSector)
        return Outcome::None;
    // The clockwise neighbour is one sector on. The counter-clockwise one is seven on, which is
    // one back modulo 8, so from 0 it is 7.
    const unsigned int expected = (currentSector + (direction == EMixDirection::Cw ? 1u : 7u)) % 8u;
    // A change of sector ends the circle unless done is cleared below: a jump or a reversal fails,
    // and reaching the start sector again succeeds. Starting in 0 clockwise, the moves 1, 2, …, 7,
    // 0 give Success, and going from 2 to 4 gives Failure.
    done = true;
    if (sector != expected)
        return Outcome::Failure;
    currentSector = sector;
    if (sector == startSector)
        return Outcome::Success;
    done = false;
    return Outcome::None;
}

EMixDirection GestureDetector::failureDirection() const
{
    return direction == EMixDirection::Cw ? EMixDirection::Ccw : EMixDirection::Cw;
}
}
}
}
}
