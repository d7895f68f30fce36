/*
 * Keeps the visibility and alpha shared by renderable components and places their items with the
 * owner node's world matrix. Both setters note a drawn change only when the value really changes.
 */
#include "engine/scene/RenderableComponent.h"

#include "engine/render/DrawnChange.h"
#include "engine/scene/SceneNode.h"

// Carries visibility and alpha over to clones, together with the base component state.
RenderableComponent::RenderableComponent(const RenderableComponent& other)
    : SceneNodeComponent(other), visible(other.visible), alpha(other.alpha)
{
}

RenderableComponent* RenderableComponent::asRenderable()
{
    return this;
}

const Math::Matrix44& RenderableComponent::getWorldMatrix() const
{
    return getOwner()->getWorldMatrix();
}

void RenderableComponent::setVisible(bool on)
{
    if (on != visible)
        noteDrawnChange();
    visible = on;
}

void RenderableComponent::setAlpha(float value)
{
    if (value != alpha)
        noteDrawnChange();
    alpha = value;
}
