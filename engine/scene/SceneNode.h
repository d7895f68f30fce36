#pragma once

#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/Name.h"
#include "engine/scene/SceneNodeAccess4Scene.h"
#include "engine/scene/SceneNodeCopyList.h"
#include "platform/math/Matrix44.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <string>
#include <vector>

class Scene;
class SceneNodeComponent;

// A node of the scene graph: a local transform relative to its parent with a cached world
// transform, an enabled flag, a name with a per-name instance number, and the ordered lists of its
// children, components and animation-set slots. A node owns its children and components.
class SceneNode : public SceneNodeAccess4Scene
{
public:
    typedef std::vector<SceneNode*> ChildList;
    typedef std::vector<SceneNodeComponent*> ComponentList;

    // Takes the index of the name and the next instance number of that name.
    SceneNode(Scene* owner, const Name<SceneNode>& name);
    ~SceneNode() override;
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // A free-standing plain node; its onCreated hook has run.
    static SceneNode* create(Scene* owner, const Name<SceneNode>& name);

    void updateTransform(double seconds) override;
    void updateComponents(double seconds) override;
    void onUpdate(double seconds) override;
    bool isTransformDirty() const override;

    // A new node of the same class copied into the target scene, without children.
    virtual SceneNode* clone(Scene* target) const;
    // Lets a copy point at the copies of source nodes it refers to.
    virtual void remapReferences(const SceneNodeCopyList& copies);
    virtual void onTransformUpdated();
    virtual void setParent(SceneNode* node);
    virtual void clearParent();
    virtual void onCreated();
    // Brings what the node draws up to date with changes made to it since its last update (an alpha,
    // a picture, a size), no time passing; cameras run it before they draw a node that has not moved.
    virtual void refreshDrawing();

    // Deleted at the start of the scene's next update; a free-standing node is deleted at once. A scene's
    // root ignores the mark: the scene owns it.
    void markForDeletion();
    bool isMarkedForDeletion() const { return deleteFlag; }

    const Math::Vector3& getPosition() const { return position; }
    void setPosition(const Math::Vector3& value);
    const Math::Quaternion& getRotation() const { return rotation; }
    void setRotation(const Math::Quaternion& value);
    // For callers that change several things and mark the node once.
    void setTransformDirty() { transformDirty = true; }

    // Per-frame offsets written by animation; reset by every transform update.
    const Math::Vector3& getAnimationPositionDelta() const { return animationPositionDelta; }
    void setAnimationPositionDelta(const Math::Vector3& value) { animationPositionDelta = value; }
    const Math::Quaternion& getAnimationRotationDelta() const { return animationRotationDelta; }
    void setAnimationRotationDelta(const Math::Quaternion& value) { animationRotationDelta = value; }

    // Valid after the node's last transform update.
    const Math::Quaternion& getWorldRotation() const { return worldRotation; }
    const Math::Vector3& getWorldPosition() const { return worldPosition; }
    const Math::Matrix44& getWorldMatrix() const { return worldMatrix; }

    bool isEnabled() const { return enabled; }
    void setEnabled(bool on);

    Scene* getOwnerScene() const { return ownerScene; }
    SceneNode* getParent() const { return parent; }
    Name<SceneNode> getName() const { return Name<SceneNode>(nameIndex, instanceNumber); }
    const std::string& getNameText() const { return getName().str(); }
    // Renames the node; the instance number is taken as given (a negative one matches any lookup).
    void setName(const Name<SceneNode>& name);

    // Appends the child and makes this node its parent; the child must be free-standing.
    void addChild(SceneNode* child);
    // Takes the node out of its parent's children; the caller owns it. The node must have a parent.
    SceneNode* detach();
    const ChildList& getChildren() const { return children; }

    // Pre-order search of the subtree, this node first. A negative instance on either side
    // matches any instance of the name.
    SceneNode* findChild(const Name<SceneNode>& name);
    void findAll(const Name<SceneNode>& name, std::vector<SceneNode*>& found);
    std::size_t countNodes() const;
    // Deep copy of the subtree into the target scene; the copy has no parent.
    SceneNode* cloneTree(Scene* target) const;

    // Appends the component and attaches it to this node.
    void addComponent(SceneNodeComponent* component);
    // Takes the component off the list and detaches it; the caller owns it.
    SceneNodeComponent* removeComponentAt(std::size_t index);
    // The same for a component found by pointer; nothing when it is not in the list.
    void removeComponent(SceneNodeComponent* component);
    const ComponentList& getComponents() const { return components; }

    // Animation sets of the subtree by set name. The counts are the nodes that have the set.
    unsigned int startAnimationSet(const std::string& setName, bool looped, bool forward);
    unsigned int stopAnimationSet(const std::string& setName);
    unsigned int setAnimationSetTime(const std::string& setName, double seconds);
    bool isAnimationSetPlaying(const std::string& setName);
    AnimationSetSlotList& getAnimationSetSlots() { return animationSetSlots; }

    // Every renderable component of the subtree takes this alpha.
    void setAlphaRecursive(float alpha);

    // One frame of an enabled node and its subtree: transform, components, hook, then the
    // children in order. A disabled node is skipped with its subtree.
    static void update(SceneNode* node, double seconds);
    // Deletes the nodes of the subtree marked for deletion; true when the node itself was.
    static bool deleteMarked(SceneNode* node);

protected:
    // The copy into another scene: local transform, enabled flag, name with a new instance
    // number, cloned components and fresh animation-set slots; no parent and no children.
    SceneNode(Scene* target, const SceneNode& source);

    bool isSceneRoot(const SceneNode* node) const;

    Scene* ownerScene;
    SceneNode* parent = nullptr;
    Math::Quaternion rotation;
    Math::Quaternion animationRotationDelta;
    Math::Vector3 position;
    Math::Vector3 animationPositionDelta;
    Math::Quaternion worldRotation;
    Math::Vector3 worldPosition;
    Math::Matrix44 worldMatrix = Math::Matrix44::identity();
    bool transformDirty = true;
    bool enabled = true;
    bool deleteFlag = false;
    int nameIndex;
    int instanceNumber;
    ChildList children;
    ComponentList components;
    AnimationSetSlotList animationSetSlots;
};
