/*
 * Base behaviour of node components: the update, transform and remap hooks do nothing, both casts
 * answer null, attach and detach only set the owner, and destroying an attached component removes
 * it from its node.
 */
#include "engine/scene/SceneNodeComponent.h"

#include "engine/scene/SceneNode.h"

SceneNodeComponent::~SceneNodeComponent()
{
    if (owner)
        owner->removeComponent(this);
}

void SceneNodeComponent::update(double)
{
}

void SceneNodeComponent::attach(SceneNode* node)
{
    owner = node;
}

void SceneNodeComponent::detach()
{
    owner = nullptr;
}

void SceneNodeComponent::onTransformUpdated()
{
}

MeshComponent* SceneNodeComponent::asMeshComponent()
{
    return nullptr;
}

RenderableComponent* SceneNodeComponent::asRenderable()
{
    return nullptr;
}

void SceneNodeComponent::remapReferences(const SceneNodeCopyList&)
{
}
