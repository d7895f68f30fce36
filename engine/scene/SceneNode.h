#pragma once

#include "platform/math/Matrix44.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <vector>

class Scene;
class SceneNodeComponent;

// A node of the scene graph: its owner scene, its components and the world transform its
// components read. The node owns its components and deletes them with itself.
class SceneNode
{
public:
    explicit SceneNode(Scene* owner);
    virtual ~SceneNode();
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // Appends the component and attaches it to this node.
    void addComponent(SceneNodeComponent* component);
    // Takes the component off the list and detaches it; the caller owns it.
    SceneNodeComponent* removeComponentAt(std::size_t index);
    // The same for a component found by pointer; nothing when it is not in the list.
    void removeComponent(SceneNodeComponent* component);
    const std::vector<SceneNodeComponent*>& getComponents() const { return components; }

    Scene* getOwnerScene() const { return ownerScene; }
    const Math::Quaternion& getWorldRotation() const { return worldRotation; }
    const Math::Vector3& getWorldPosition() const { return worldPosition; }
    const Math::Matrix44& getWorldMatrix() const { return worldMatrix; }

protected:
    Scene* ownerScene;
    Math::Quaternion worldRotation;
    Math::Vector3 worldPosition;
    Math::Matrix44 worldMatrix = Math::Matrix44::identity();
    std::vector<SceneNodeComponent*> components;
};
