#pragma once

#include "engine/scene/SceneNode.h"

// A joint of a skeleton. Its class is what marks it: skins refer to bones, and copies of a bone
// are bones again.
class SceneBone : public SceneNode
{
public:
    SceneBone(Scene* owner, const Name<SceneNode>& name);
    ~SceneBone() override;

    // A free-standing bone; its onCreated hook has run.
    static SceneBone* create(Scene* owner, const Name<SceneNode>& name);

    SceneNode* clone(Scene* target) const override;

protected:
    SceneBone(Scene* target, const SceneBone& source);
};
