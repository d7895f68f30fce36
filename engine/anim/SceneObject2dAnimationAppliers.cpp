/*
 * Appliers for 2D-object properties. Each first downcasts the node and returns silently when it is
 * not a 2D object. At absolute priority, alpha and scale are set outright; at relative priority
 * they multiply a per-frame factor. Visibility and picture ignore the priority.
 */
#include "engine/anim/SceneObject2dAnimationAppliers.h"

#include "engine/core/NeverDestroyed.h"
#include "engine/scene/SceneObject2d.h"

SceneObject2dAlphaApplier& SceneObject2dAlphaApplier::instance()
{
    static NeverDestroyed<SceneObject2dAlphaApplier> shared;
    return shared.get();
}

void SceneObject2dAlphaApplier::apply(SceneNode& node, const float& value, bool absolute) const
{
    SceneObject2d* object = dynamic_cast<SceneObject2d*>(&node);
    if (!object)
        return;
    if (absolute)
        object->setAlpha(value);
    else
        object->setInheritedAlpha(object->getInheritedAlpha() * value);
}

SceneObject2dScaleApplier& SceneObject2dScaleApplier::instance()
{
    static NeverDestroyed<SceneObject2dScaleApplier> shared;
    return shared.get();
}

void SceneObject2dScaleApplier::apply(SceneNode& node, const float& value, bool absolute) const
{
    SceneObject2d* object = dynamic_cast<SceneObject2d*>(&node);
    if (!object)
        return;
    if (absolute)
        object->setScale(value);
    else
        object->setFrameScale(object->getFrameScale() * value);
}

SceneObject2dVisibleApplier& SceneObject2dVisibleApplier::instance()
{
    static NeverDestroyed<SceneObject2dVisibleApplier> shared;
    return shared.get();
}

void SceneObject2dVisibleApplier::apply(SceneNode& node, const float& value, bool) const
{
    if (SceneObject2d* object = dynamic_cast<SceneObject2d*>(&node))
        object->setVisible(value > 0.0f);
}

SceneObject2dPictureApplier& SceneObject2dPictureApplier::instance()
{
    static NeverDestroyed<SceneObject2dPictureApplier> shared;
    return shared.get();
}

void SceneObject2dPictureApplier::apply(SceneNode& node, TextureInst* const& value, bool) const
{
    if (SceneObject2d* object = dynamic_cast<SceneObject2d*>(&node))
        object->setPicture(AnimationPicture(value));
}

void resetAnimatedAlphaFactor(SceneNode& node)
{
    if (SceneObject2d* object = dynamic_cast<SceneObject2d*>(&node))
        object->setInheritedAlpha(1.0f);
}
