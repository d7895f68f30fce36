#include "engine/scene/Scene.h"

#include "engine/scene/SceneNode.h"
Scene::Scene(const std::string& name) : name(name), root(SceneNode::create(this, Name<SceneNode>("WORLD")))
{
}

Scene::~Scene() = default;

void Scene::update(double seconds)
{
    SceneNode::deleteMarked(root.get());
    SceneNode::update(root.get(), seconds);
}

void Scene::refreshTransforms(SceneNode* node)
{
    if (node->isTransformDirty())
    {
        SceneNode::update(node, 0.0);
        return;
    }
    for (std::size_t i = 0; i < node->getChildren().size(); ++i)
        refreshTransforms(node->getChildren()[i]);
}

