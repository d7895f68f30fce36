/*
 * Scene-node appliers that write an animated value either straight into a node property (absolute)
 * or into the node's per-frame delta (relative). Each applier is one shared object returned by its
 * instance method. The position and both rotation appliers follow the same delta logic; the 2D
 * rotation first converts degrees into a quaternion about z.
 */
#include "engine/anim/SceneNodeAnimationAppliers.h"

#include "engine/core/NeverDestroyed.h"
#include "engine/scene/SceneNode.h"

#include <cmath>

namespace
{
void composeRotationDelta(SceneNode& node, const Math::Quaternion& value)
{
    // The value is multiplied on the right, so relative tracks compose in the order they are
    // applied. The transform is marked dirty only when the delta really changes, so an identity
    // value costs no recompute.
    const Math::Quaternion delta = node.getAnimationRotationDelta() * value;
    if (delta != node.getAnimationRotationDelta())
    {
        node.setAnimationRotationDelta(delta);
        node.setTransformDirty();
    }
}

void applyRotation(SceneNode& node, const Math::Quaternion& value, bool absolute)
{
    if (absolute)
        node.setRotation(value);
    else
        composeRotationDelta(node, value);
}
}

SceneNodePositionAnimationApplier& SceneNodePositionAnimationApplier::instance()
{
    // A function-local static, built on the first call and shared by every caller afterwards.
    static NeverDestroyed<SceneNodePositionAnimationApplier> shared;
    return shared.get();
}

void SceneNodePositionAnimationApplier::apply(SceneNode& node, const Math::Vector3& value, bool absolute) const
{
    if (absolute)
    {
        node.setPosition(value);
        return;
    }
    const Math::Vector3 delta = node.getAnimationPositionDelta() + value;
    if (delta != node.getAnimationPositionDelta())
    {
        node.setAnimationPositionDelta(delta);
        node.setTransformDirty();
    }
}

SceneNodeRotationAnimationApplier& SceneNodeRotationAnimationApplier::instance()
{
    static NeverDestroyed<SceneNodeRotationAnimationApplier> shared;
    return shared.get();
}

void SceneNodeRotationAnimationApplier::apply(SceneNode& node, const Math::Quaternion& value, bool absolute) const
{
    applyRotation(node, value, absolute);
}

SceneObject2dRotationApplier& SceneObject2dRotationApplier::instance()
{
    static NeverDestroyed<SceneObject2dRotationApplier> shared;
    return shared.get();
}

void SceneObject2dRotationApplier::apply(SceneNode& node, const float& degrees, bool absolute) const
{
    // Converts degrees to radians, then builds a unit quaternion about z from half the angle: 90
    // degrees gives (0, 0, about 0.7071, about 0.7071).
    const float radians = degrees * 0.017453292f;
    applyRotation(node, Math::Quaternion(0.0f, 0.0f, std::sin(radians / 2.0f), std::cos(radians / 2.0f)), absolute);
}

SceneObject2dEnabledApplier& SceneObject2dEnabledApplier::instance()
{
    static NeverDestroyed<SceneObject2dEnabledApplier> shared;
    return shared.get();
}

void SceneObject2dEnabledApplier::apply(SceneNode& node, const float& value, bool) const
{
    node.setEnabled(value > 0.0f);
}

SceneNodeRecursiveAlphaApplier& SceneNodeRecursiveAlphaApplier::instance()
{
    static NeverDestroyed<SceneNodeRecursiveAlphaApplier> shared;
    return shared.get();
}

void SceneNodeRecursiveAlphaApplier::apply(SceneNode& node, const float& value, bool) const
{
    node.setAlphaRecursive(value);
}
