/*
 * Owns a scene's root node and runs its per-frame order: marked nodes are deleted first, then the
 * enabled tree is updated. Cameras call refreshTransforms before drawing, and pick walks the tree
 * depth-first for the nearest 2D object that passes its hit test.
 */
#include "engine/scene/Scene.h"

#include "engine/render/DrawnChange.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject2d.h"

namespace
{
// The <= test lets a later node in pre-order win a tie in z. A disabled node returns before its
// children are visited.
void pickBelow(SceneNode& node, float x, float y, SceneObject2d*& best)
{
    if (!node.isEnabled())
        return;
    SceneObject2d* object = dynamic_cast<SceneObject2d*>(&node);
    if (object && object->hitTest(x, y) && (!best || object->getWorldPosition().z <= best->getWorldPosition().z))
        best = object;
    for (SceneNode* child : node.getChildren())
        pickBelow(*child, x, y, best);
}
}

Scene::Scene(const std::string& name) : name(name), root(SceneNode::create(this, Name<SceneNode>("WORLD")))
{
}

Scene::~Scene()
{
    root.reset();
    noteDrawnChange();
}

void Scene::update(double seconds)
{
    // Deletion runs before the update, so a node marked during one frame is freed at the start of
    // the next and is not updated again.
    SceneNode::deleteMarked(root.get());
    SceneNode::update(root.get(), seconds);
}

void Scene::refreshTransforms(SceneNode* node)
{
    if (node->isTransformDirty())
    {
        // A dirty node gets a full update, which also walks its children, so its subtree is not
        // visited again here. A disabled dirty node is skipped entirely by update.
        SceneNode::update(node, 0.0);
        return;
    }
    if (node->isEnabled())
        node->refreshDrawing();
    for (std::size_t i = 0; i < node->getChildren().size(); ++i)
        refreshTransforms(node->getChildren()[i]);
}

SceneObject2d* Scene::pick(unsigned int x, unsigned int y) const
{
    SceneObject2d* best = nullptr;
    // The root itself is never hit-tested, only its descendants.
    for (SceneNode* child : root->getChildren())
        pickBelow(*child, static_cast<float>(x), static_cast<float>(y), best);
    return best;
}
