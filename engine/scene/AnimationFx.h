#pragma once

#include "engine/anim/AnimationSetCallback.h"
#include "engine/core/CallbackSystem.h"
#include "engine/scene/AnimationFxCallback.h"

#include <boost/intrusive_ptr.hpp>

class SceneNode;
template <class N>
class AnimationSet;
template <class N>
class AnimationSetInst;

// Plays an animation set on a node once, tells its listener when it is over and deletes itself.
// Callers allocate it and keep no pointer to it.
class AnimationFx : public AnimationSetCallback<SceneNode>
{
public:
    AnimationFx(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set, SceneNode* node,
        AnimationFxCallback* listener = nullptr);
    // Plays the set "minigames/voodoo_circle/doll".
    explicit AnimationFx(SceneNode* node, AnimationFxCallback* listener = nullptr);
    ~AnimationFx() override;

    void finished(AnimationSetInst<SceneNode>* instance) override;
    void destroyedWhilePlaying(AnimationSetInst<SceneNode>* instance) override;

private:
    void start(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set, AnimationFxCallback* listener);

    SceneNode* node;
    // Not owning: the node's slot keeps the instance, so that deleting the node ends the instance
    // and with it the effect.
    AnimationSetInst<SceneNode>* instance = nullptr;
    bool removeSlot = true;
    CallbackSystem<AnimationFxCallback> listeners;
};
