#include "engine/scene/SceneNode.h"

#include "engine/scene/SceneNodeComponent.h"

#include <algorithm>

SceneNode::SceneNode(Scene* owner) : ownerScene(owner)
{
}

SceneNode::~SceneNode()
{
    while (!components.empty())
        delete removeComponentAt(components.size() - 1);
}

void SceneNode::addComponent(SceneNodeComponent* component)
{
    components.push_back(component);
    component->attach(this);
}

SceneNodeComponent* SceneNode::removeComponentAt(std::size_t index)
{
    SceneNodeComponent* component = components[index];
    components.erase(components.begin() + static_cast<std::ptrdiff_t>(index));
    component->detach();
    return component;
}

void SceneNode::removeComponent(SceneNodeComponent* component)
{
    const auto found = std::find(components.begin(), components.end(), component);
    if (found != components.end())
        removeComponentAt(static_cast<std::size_t>(found - components.begin()));
}
