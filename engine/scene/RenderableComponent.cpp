#include "engine/scene/RenderableComponent.h"

#include "engine/scene/SceneNode.h"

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
