#pragma once

#include "engine/anim/AnimationApplier.h"
#include "engine/anim/AnimationPicture.h"

// The appliers that write 2D-object properties. On a node that is not a 2D object they do nothing.

// Alpha; relative priorities multiply the inherited alpha, which starts from 1 every frame.
class SceneObject2dAlphaApplier : public AnimationApplierTyped<SceneNode, float>
{
public:
    static SceneObject2dAlphaApplier& instance();
    void apply(SceneNode& node, const float& value, bool absolute) const override;
};

// Scale; relative priorities multiply the per-frame scale factor.
class SceneObject2dScaleApplier : public AnimationApplierTyped<SceneNode, float>
{
public:
    static SceneObject2dScaleApplier& instance();
    void apply(SceneNode& node, const float& value, bool absolute) const override;
};

// Visibility: shown for values above 0 (not a number hides), at every priority.
class SceneObject2dVisibleApplier : public AnimationApplierTyped<SceneNode, float>
{
public:
    static SceneObject2dVisibleApplier& instance();
    void apply(SceneNode& node, const float& value, bool absolute) const override;
};

// The picture, at every priority.
class SceneObject2dPictureApplier : public AnimationApplierTyped<SceneNode, AnimationPicture>
{
public:
    static SceneObject2dPictureApplier& instance();
    void apply(SceneNode& node, TextureInst* const& value, bool absolute) const override;
};

// Puts the factor that relative alpha tracks multiply back to 1 before a node's tracks are applied,
// so that it acts per frame instead of compounding.
void resetAnimatedAlphaFactor(SceneNode& node);
