#include "engine/anim/AnimationSetInst.h"

#include "engine/anim/AnimationSet.h"

AnimationSetInst<SceneNode>::AnimationSetInst(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set)
    : AnimationInst(set), set(set), seenVersion(set->getVersion() + 1)
{
    updateTrackInstances();
    looped = set->looped;
}

AnimationSetInst<SceneNode>::~AnimationSetInst()
{
    // An instance that reached its end but never got to say so has not finished for its listeners.
    if (playing || finishPending)
        listeners.call(&AnimationSetCallback<SceneNode>::destroyedWhilePlaying, this);
}

void AnimationSetInst<SceneNode>::update(double seconds)
{
    if (finishPending)
    {
        finishPending = false;
        // A listener may drop the last outside reference; the instance lives until every listener
        // was told.
        const boost::intrusive_ptr<AnimationSetInst> self(this);
        listeners.call(&AnimationSetCallback<SceneNode>::finished, this);
        return;
    }
    const bool wasPlaying = playing;
    AnimationInst::update(seconds);
    if (wasPlaying && !playing)
        finishPending = true;
}

void AnimationSetInst<SceneNode>::sample()
{
    updateTrackInstances();
    const double setTime = getTime();
    const auto& tracks = set->getTracks();
    for (std::size_t i = 0; i < trackInstances.size(); ++i)
        trackInstances[i]->setTime(setTime - tracks[i].start);
}

void AnimationSetInst<SceneNode>::updateTrackInstances()
{
    if (seenVersion == set->getVersion())
        return;
    trackInstances.clear();
    for (const AnimationSet<SceneNode>::Track& track : set->getTracks())
    {
        boost::intrusive_ptr<AnimationInst> inst = track.animation->createInstance();
        inst->looped = track.looped;
        trackInstances.push_back(inst);
    }
    seenVersion = set->getVersion();
}
