#pragma once

#include "engine/anim/AnimationApplier.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// The appliers that work on any scene node. Each is one shared, stateless object.

// Position; relative priorities add to the node's per-frame position delta.
class SceneNodePositionAnimationApplier : public AnimationApplierTyped<SceneNode, Math::Vector3>
{
public:
    static SceneNodePositionAnimationApplier& instance();
    void apply(SceneNode& node, const Math::Vector3& value, bool absolute) const override;
};

// Rotation; relative priorities compose onto the node's per-frame rotation delta.
class SceneNodeRotationAnimationApplier : public AnimationApplierTyped<SceneNode, Math::Quaternion>
{
public:
    static SceneNodeRotationAnimationApplier& instance();
    void apply(SceneNode& node, const Math::Quaternion& value, bool absolute) const override;
};

// Rotation about the z axis in degrees, as the rotation applier does it.
class SceneObject2dRotationApplier : public AnimationApplierTyped<SceneNode, float>
{
public:
    static SceneObject2dRotationApplier& instance();
    void apply(SceneNode& node, const float& degrees, bool absolute) const override;
};

// The enabled flag: on for values above 0 (not a number counts as off), at every priority.
class SceneObject2dEnabledApplier : public AnimationApplierTyped<SceneNode, float>
{
public:
    static SceneObject2dEnabledApplier& instance();
    void apply(SceneNode& node, const float& value, bool absolute) const override;
};

// The alpha of every renderable of the subtree, at every priority.
class SceneNodeRecursiveAlphaApplier : public AnimationApplierTyped<SceneNode, float>
{
public:
    static SceneNodeRecursiveAlphaApplier& instance();
    void apply(SceneNode& node, const float& value, bool absolute) const override;
};
