#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class SceneObject2d;

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace OuijiBoard
{
// The planchette's way to what was clicked: from where it lies to the place that centres it on the
// target, turned as the target is, at the record's speed.
struct PlanchetteGlide
{
    Math::Vector3 from;
    Math::Vector3 to;
    Math::Quaternion fromRotation;
    Math::Quaternion toRotation;
    // Distance over speed; 0 when the planchette lies there already.
    double seconds;
};

// The target's centre (its half size turned by its rotation, from its position) less the
// planchette's half size turned the same way, at the planchette's own depth. `speed` is in pixels per
// second and above 0.
PlanchetteGlide planPlanchetteGlide(const SceneObject2d& planchette, const SceneObject2d& target, double speed);
}
}
}
}
