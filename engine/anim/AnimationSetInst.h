#pragma once

#include "engine/anim/AnimationInst.h"
#include "engine/anim/AnimationSetCallback.h"
#include "engine/core/CallbackSystem.h"

#include <boost/intrusive_ptr.hpp>
#include <vector>

class SceneNode;
template <class N>
class AnimationSet;

template <class N>
class AnimationSetInst;

// A node's playing use of an animation set: the set time in its cursor, one instance per track
// moved to the set time minus the track's start, and the listeners told when it finishes.
template <>
class AnimationSetInst<SceneNode> : public AnimationInst
{
public:
    typedef std::vector<boost::intrusive_ptr<AnimationInst>> TrackInstanceList;

    // Not playing, at set time 0, looped as the set says; the track instances hold their values at
    // their own time 0.
    explicit AnimationSetInst(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set);
    // Tells the listeners destroyedWhilePlaying when the instance still plays or its finish notice
    // is still due.
    ~AnimationSetInst() override;

    // In the update after the one that reached the end, tells the listeners finished instead of
    // moving. Otherwise advances as any instance does.
    void update(double seconds) override;
    // Moves every track instance to the set time minus the track's start.
    void sample() override;
    // Makes new track instances when tracks were added to the set since the last time.
    void updateTrackInstances();

    AnimationSet<SceneNode>& getSet() const { return *set; }
    const TrackInstanceList& getTrackInstances() const { return trackInstances; }
    bool isFinishPending() const { return finishPending; }

    CallbackSystem<AnimationSetCallback<SceneNode>> listeners;

private:
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
    TrackInstanceList trackInstances;
    int seenVersion;
    bool finishPending = false;
};
