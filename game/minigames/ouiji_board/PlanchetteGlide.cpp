/*
 * Works out the planchette's glide to a clicked target, with start and end position and rotation,
 * and a duration that comes from the distance and the configured speed.
 */
#include "game/minigames/ouiji_board/PlanchetteGlide.h"

#include "engine/scene/SceneObject2d.h"

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace OuijiBoard
{
PlanchetteGlide planPlanchetteGlide(const SceneObject2d& planchette, const SceneObject2d& target, double speed)
{
    const Math::Quaternion& turn = target.getRotation();
    // The half size is rotated with the target, so a turned target still gets its true centre, not
    // the corner offset by the unrotated half size.
    const Math::Vector3 centre =
        target.getPosition() + turn.rotate(Math::Vector3(target.getWidth() / 2.0f, target.getHeight() / 2.0f, 0.0f));
    Math::Vector3 to =
        centre + turn.rotate(Math::Vector3(-planchette.getWidth() / 2.0f, -planchette.getHeight() / 2.0f, 0.0f));
    // Only x and y move; the planchette keeps its own depth and draw order.
    to.z = planchette.getPosition().z;
    PlanchetteGlide glide;
    glide.from = planchette.getPosition();
    glide.to = to;
    glide.fromRotation = planchette.getRotation();
    glide.toRotation = turn;
    glide.seconds = static_cast<double>(Math::length(to - glide.from)) / speed;
    return glide;
}
}
}
}
}
