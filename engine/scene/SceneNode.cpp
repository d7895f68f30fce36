/*
 * Implements the scene tree node: ownership of children and components, local-to-world transform
 * propagation, the per-frame update, deferred deletion, tree copies, and name and animation-set
 * operations over subtrees. A node deletes its children and its components with itself. Each
 * frame, update walks enabled nodes in pre-order. For each node it recomputes the world matrix if
 * the node is dirty, runs its components and then prunes the finished ones, and calls the onUpdate
 * hook. A recomputed node marks its children dirty, so changes flow down the tree. cloneTree
 * copies in two passes: first every node and component, then every copy remaps its references
 * using the full original-to-copy list.
 */
#include "engine/scene/SceneNode.h"

#include "engine/render/DrawnChange.h"
#include "engine/scene/RenderableComponent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNodeComponent.h"

#include <algorithm>
#include <cassert>

namespace
{
// Builds a rotation and translation matrix in row-vector layout, with the position in row 3. The
// result is a pure rotation only for a unit quaternion, because nothing here normalises it.
Math::Matrix44 matrixFrom(const Math::Quaternion& q, const Math::Vector3& position)
{
    Math::Matrix44 m = Math::Matrix44::identity();
    m.m[0][0] = 1.0f - 2.0f * q.y * q.y - 2.0f * q.z * q.z;
    m.m[0][1] = 2.0f * q.x * q.y + 2.0f * q.z * q.w;
    m.m[0][2] = 2.0f * q.x * q.z - 2.0f * q.y * q.w;
    m.m[1][0] = 2.0f * q.x * q.y - 2.0f * q.z * q.w;
    m.m[1][1] = 1.0f - 2.0f * q.z * q.z - 2.0f * q.x * q.x;
    m.m[1][2] = 2.0f * q.y * q.z + 2.0f * q.x * q.w;
    m.m[2][0] = 2.0f * q.x * q.z + 2.0f * q.y * q.w;
    m.m[2][1] = 2.0f * q.y * q.z - 2.0f * q.x * q.w;
    m.m[2][2] = 1.0f - 2.0f * q.x * q.x - 2.0f * q.y * q.y;
    m.setRow(3, position);
    return m;
}

// Copies in pre-order, recording each original and copy pair before the children, so the list
// follows a pre-order walk of the tree.
SceneNode* copyRecursive(const SceneNode& node, Scene* target, SceneNodeCopyList& copies)
{
    SceneNode* copy = node.clone(target);
    copies.emplace_back(const_cast<SceneNode*>(&node), copy);
    for (SceneNode* child : node.getChildren())
        copy->addChild(copyRecursive(*child, target, copies));
    return copy;
}

// Runs only once every copy exists, so a reference to any node in the copied tree, including a
// later sibling, can be resolved.
void remapRecursive(SceneNode& copy, const SceneNodeCopyList& copies)
{
    copy.remapReferences(copies);
    for (SceneNodeComponent* component : copy.getComponents())
        component->remapReferences(copies);
    for (SceneNode* child : copy.getChildren())
        remapRecursive(*child, copies);
}
}

// Each construction draws the next instance number from the name's group, so nodes that share a
// name get different instance numbers.
SceneNode::SceneNode(Scene* owner, const Name<SceneNode>& name)
    : ownerScene(owner), nameIndex(name.index), instanceNumber(name.group().nextInstance())
{
}

// Parent and children are not taken from the source; copyRecursive adds the children. Components
// are cloned one by one, and the copy draws a fresh instance number instead of reusing the
// source's.
SceneNode::SceneNode(Scene* target, const SceneNode& source)
    : ownerScene(target),
      rotation(source.rotation),
      animationRotationDelta(source.animationRotationDelta),
      position(source.position),
      animationPositionDelta(source.animationPositionDelta),
      enabled(source.enabled),
      nameIndex(source.nameIndex),
      instanceNumber(source.getName().group().nextInstance()),
      animationSetSlots(copyAnimationSetSlots(source.animationSetSlots))
{
    for (const SceneNodeComponent* component : source.components)
        addComponent(component->clone());
}

// Each child is detached before it is deleted, which removes it from the list and ends the loop.
// This node then leaves its parent, and components are removed from the back and deleted.
SceneNode::~SceneNode()
{
    while (!children.empty())
        delete children.back()->detach();
    if (parent)
        detach();
    while (!components.empty())
        delete removeComponentAt(components.size() - 1);
}

SceneNode* SceneNode::create(Scene* owner, const Name<SceneNode>& name)
{
    SceneNode* node = new SceneNode(owner, name);
    node->onCreated();
    return node;
}

// Animation deltas are cleared on every call. A delta left over from the last frame marks the node
// dirty, so the pose is recomputed even if no animation writes a delta again.
void SceneNode::updateTransform(double seconds)
{
    if (animationPositionDelta != Math::Vector3())
        transformDirty = true;
    animationPositionDelta = Math::Vector3();
    if (animationRotationDelta != Math::Quaternion())
        transformDirty = true;
    animationRotationDelta = Math::Quaternion();

    // The slots advance and are applied after the clearing, so the deltas used below are this
    // frame's only.
    updateAnimationSlots(seconds, animationSetSlots);
    applyAnimationSlots(animationSetSlots, *this);

    // A clean node keeps its world transform and does not notify its components or children.
    if (!transformDirty)
        return;

    const Math::Quaternion localRotation = rotation * animationRotationDelta;
    const Math::Vector3 localPosition = position + animationPositionDelta;
    // Example: a parent at world (10, 0, 0) with identity rotation and a child at local (1, 2, 0)
    // put the child at world (11, 2, 0).
    if (parent && !isSceneRoot(parent))
    {
        worldRotation = parent->worldRotation * localRotation;
        worldPosition = parent->worldPosition + parent->worldRotation.rotate(localPosition);
    }
    else
    {
        // The root's own transform deliberately never reaches its children.
        worldRotation = localRotation;
        worldPosition = localPosition;
    }
    // A drawn change is noted only if the matrix really differs, so re-marking an unchanged node
    // causes no redraw notice.
    const Math::Matrix44 previous = worldMatrix;
    worldMatrix = matrixFrom(worldRotation, worldPosition);
    if (worldMatrix != previous)
        noteDrawnChange();

    for (SceneNodeComponent* component : components)
        component->onTransformUpdated();
    onTransformUpdated();
    // Children become dirty so that they recompute against the new parent transform when the walk
    // reaches them after this node.
    for (SceneNode* child : children)
        child->transformDirty = true;
    transformDirty = false;
}

// Components update forward by index, and the bound is re-read, so one added during the loop is
// updated in the same pass. Finished ones are then removed in reverse order, so an erase never
// shifts an index still to be checked, and they are deleted here.
void SceneNode::updateComponents(double seconds)
{
    for (std::size_t i = 0; i < components.size(); ++i)
        components[i]->update(seconds);
    for (std::size_t i = components.size(); i-- > 0;)
        if (components[i]->isFinished())
            delete removeComponentAt(i);
}

void SceneNode::onUpdate(double)
{
}

bool SceneNode::isTransformDirty() const
{
    return transformDirty;
}

SceneNode* SceneNode::clone(Scene* target) const
{
    return new SceneNode(target, *this);
}

void SceneNode::remapReferences(const SceneNodeCopyList&)
{
}

void SceneNode::onTransformUpdated()
{
}

void SceneNode::setParent(SceneNode* node)
{
    parent = node;
}

void SceneNode::clearParent()
{
    parent = nullptr;
}

void SceneNode::onCreated()
{
}

void SceneNode::refreshDrawing()
{
}

// Takes the given instance number as it is, unlike the constructors, which draw a new one, so two
// nodes can end up with the same name and instance.
void SceneNode::setName(const Name<SceneNode>& name)
{
    nameIndex = name.index;
    instanceNumber = name.instance;
}

// A node with a parent is only flagged and is freed by the next deleteMarked pass. A node without
// a parent is deleted at once, so the caller must not touch it after this call.
void SceneNode::markForDeletion()
{
    // The scene owns its root and frees it with itself.
    if (isSceneRoot(this))
        return;
    deleteFlag = true;
    if (!parent)
        delete this;
}

void SceneNode::setPosition(const Math::Vector3& value)
{
    // The transform becomes dirty even for an equal value, but only a real change notes a drawn
    // change.
    if (value != position)
        noteDrawnChange();
    position = value;
    transformDirty = true;
}

void SceneNode::setRotation(const Math::Quaternion& value)
{
    if (value != rotation)
        noteDrawnChange();
    rotation = value;
    transformDirty = true;
}

void SceneNode::setEnabled(bool on)
{
    // Children are left as they are; update and pick skip the whole disabled subtree instead.
    if (on != enabled)
        noteDrawnChange();
    enabled = on;
}

void SceneNode::addChild(SceneNode* child)
{
    // A child must not already have a parent; to move a node, detach it first.
    assert(!child->parent);
    children.push_back(child);
    child->setParent(this);
    noteDrawnChange();
}

// Returns this, so that a caller can delete or re-add the node in one expression, as the
// destructor does.
SceneNode* SceneNode::detach()
{
    assert(parent);
    ChildList& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    clearParent();
    noteDrawnChange();
    return this;
}

// Depth-first pre-order search that includes this node; the first match wins.
SceneNode* SceneNode::findChild(const Name<SceneNode>& name)
{
    if (getName().matches(name))
        return this;
    for (SceneNode* child : children)
        if (SceneNode* found = child->findChild(name))
            return found;
    return nullptr;
}

void SceneNode::findAll(const Name<SceneNode>& name, std::vector<SceneNode*>& found)
{
    if (getName().matches(name))
        found.push_back(this);
    for (SceneNode* child : children)
        child->findAll(name, found);
}

std::size_t SceneNode::countNodes() const
{
    std::size_t count = 1;
    for (const SceneNode* child : children)
        count += child->countNodes();
    return count;
}

SceneNode* SceneNode::cloneTree(Scene* target) const
{
    SceneNodeCopyList copies;
    // Reserving the full node count keeps the list from reallocating while the copy runs.
    copies.reserve(countNodes());
    SceneNode* copy = copyRecursive(*this, target, copies);
    remapRecursive(*copy, copies);
    return copy;
}

// The node takes ownership: the node's destructor, or updateComponents once the component is
// finished, deletes it.
void SceneNode::addComponent(SceneNodeComponent* component)
{
    components.push_back(component);
    component->attach(this);
    noteDrawnChange();
}

SceneNodeComponent* SceneNode::removeComponentAt(std::size_t index)
{
    assert(index < components.size());
    SceneNodeComponent* component = components[index];
    components.erase(components.begin() + static_cast<std::ptrdiff_t>(index));
    component->detach();
    noteDrawnChange();
    return component;
}

// An unknown component is ignored. A found one is detached but not deleted, so ownership stays
// with the caller.
void SceneNode::removeComponent(SceneNodeComponent* component)
{
    const auto found = std::find(components.begin(), components.end(), component);
    if (found != components.end())
        removeComponentAt(static_cast<std::size_t>(found - components.begin()));
}

// Returns how many nodes in the subtree started the set: for example, a node and two of its
// children for which the start succeeds give 3.
unsigned int SceneNode::startAnimationSet(const std::string& setName, bool looped, bool forward)
{
    unsigned int count = startAnimationSetInst(animationSetSlots, setName, forward, looped) ? 1 : 0;
    for (SceneNode* child : children)
        count += child->startAnimationSet(setName, looped, forward);
    return count;
}

unsigned int SceneNode::stopAnimationSet(const std::string& setName)
{
    unsigned int count = stopAnimationSetInst(animationSetSlots, setName) ? 1 : 0;
    for (SceneNode* child : children)
        count += child->stopAnimationSet(setName);
    return count;
}

unsigned int SceneNode::setAnimationSetTime(const std::string& setName, double seconds)
{
    unsigned int count = setAnimationSetInstTime(animationSetSlots, setName, seconds) ? 1 : 0;
    for (SceneNode* child : children)
        count += child->setAnimationSetTime(setName, seconds);
    return count;
}

// Stops at the first playing node found in pre-order.
bool SceneNode::isAnimationSetPlaying(const std::string& setName)
{
    if (isAnimationSetInstPlaying(animationSetSlots, setName))
        return true;
    for (SceneNode* child : children)
        if (child->isAnimationSetPlaying(setName))
            return true;
    return false;
}

// Puts the same alpha on every renderable in the subtree, replacing the existing alphas rather
// than multiplying them.
void SceneNode::setAlphaRecursive(float alpha)
{
    for (SceneNodeComponent* component : components)
        if (RenderableComponent* renderable = component->asRenderable())
            renderable->setAlpha(alpha);
    for (SceneNode* child : children)
        child->setAlphaRecursive(alpha);
}

void SceneNode::update(SceneNode* node, double seconds)
{
    // A disabled node skips its own update and its whole subtree.
    if (!node->enabled)
        return;
    node->updateTransform(seconds);
    node->updateComponents(seconds);
    node->onUpdate(seconds);
    // Component or hook code may detach children while the loop runs: the bound follows the list.
    const std::size_t count = node->children.size();
    // Children appended during the walk wait for the next frame, because the loop stops at the
    // count taken before it.
    for (std::size_t i = 0; i < count && i < node->children.size(); ++i)
        update(node->children[i], seconds);
}

// Returns true when the node was deleted. The caller's index must then stay put: the deletion
// removed the node from its parent's list, and the next sibling moved into the same slot.
bool SceneNode::deleteMarked(SceneNode* node)
{
    if (node->deleteFlag && !node->isSceneRoot(node))
    {
        delete node;
        return true;
    }
    std::size_t i = 0;
    while (i < node->children.size())
        if (!deleteMarked(node->children[i]))
            ++i;
    return false;
}

bool SceneNode::isSceneRoot(const SceneNode* node) const
{
    // False for a node without an owner scene.
    return ownerScene && ownerScene->getRoot() == node;
}
