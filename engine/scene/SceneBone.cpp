/*
 * Creates and copies bone nodes. clone builds a SceneBone through the copying constructor, so a
 * copied skeleton keeps its bone type, and create runs the onCreated hook after construction.
 */
#include "engine/scene/SceneBone.h"

SceneBone::SceneBone(Scene* owner, const Name<SceneNode>& name) : SceneNode(owner, name)
{
}

SceneBone::SceneBone(Scene* target, const SceneBone& source) : SceneNode(target, source)
{
}

SceneBone::~SceneBone() = default;

SceneBone* SceneBone::create(Scene* owner, const Name<SceneNode>& name)
{
    SceneBone* bone = new SceneBone(owner, name);
    bone->onCreated();
    return bone;
}

SceneNode* SceneBone::clone(Scene* target) const
{
    return new SceneBone(target, *this);
}
