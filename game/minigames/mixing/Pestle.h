#pragma once

#include "game/minigames/mixing/Config.h"

#include <vector>

// The geometry and the circle detector of the pestle, on plain values: the mixing states feed them the
// pointer and act on their answers.
namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
namespace Pestle
{
struct Point
{
    int x;
    int y;
};

// The mortar centre: the middle of the rectangle, by integer division.
Point mortarCentre(const Config::Rect& mortar);
// The distance of each focus of the mortar's ellipse from its centre, truncated.
int focusDistance(const Config::Rect& mortar);
// The point pulled towards c = centre + grabOffset in 5 % steps until it lies inside the ellipse of the
// mortar around c (a point inside stays where it is).
Point constrainToMortar(Point point, const Config::Rect& mortar, Point grabOffset);
// Whole degrees 0..359 of the point about centre + grabOffset: 0 up, growing clockwise on the screen.
// The centre itself is at 0.
int angleOf(Point point, Point centre, Point grabOffset);
// Eight sectors of 45 degrees; an angle outside 0..359 counts as 359.
unsigned int sectorOf(int angle);

// Whether a mixing failure counts: not during the grace after a change of direction, and only once the
// pestle has been held long enough.
bool failureCounts(double switchGrace, double holdTime, double minTimeBeforeFirstFailure);

// The number of equal circles from the current one on (1 and more); 0 past the last one.
unsigned int equalGesturesAhead(const std::vector<EMixDirection>& gestures, unsigned int index);

// One circle: it succeeds when the pestle passes through every sector one step at a time in the asked
// direction and comes back into its start sector; any other change of sector fails it.
class GestureDetector
{
public:
    enum class Outcome
    {
        None,
        Success,
        Failure,
    };

    explicit GestureDetector(EMixDirection direction) : direction(direction) {}

    // The pestle was taken (or the previous circle ended) at the angle.
    void pestleTaken(int angle);
    Outcome pestleMoved(int angle);
    // The direction a failure is reported with: the opposite of the asked one.
    EMixDirection failureDirection() const;

    EMixDirection direction;
    unsigned int startSector = 0;
    unsigned int currentSector = 0;
    int lastAngle = 0;
    bool done = false;
};
}
}
}
}
