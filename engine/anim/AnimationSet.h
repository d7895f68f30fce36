#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/Name.h"

#include <string>
#include <vector>

template <class N>
class AnimationSetCallback;
template <class N>
class AnimationApplier;

template <class N>
class AnimationSet;

// The tracks a node plays together: each an animation with a start in set time, a priority and a
// weight for mixing, a looped flag and the applier that writes it into the node.
template <>
class AnimationSet<SceneNode> : public Animation
{
public:
    struct Track
    {
        double start;
        unsigned int priority;
        float weight;
        bool looped;
        AnimationApplier<SceneNode>* applier;
        boost::intrusive_ptr<Animation> animation;
    };

    // An empty set of that name.
    explicit AnimationSet(const std::string& name);
    ~AnimationSet() override;

    // Takes over the other set's name, tracks, looped flag and length, with a version that no
    // instance has seen yet.
    Animation& assign(const Animation& other) override;
    double length() const override { return totalLength; }
    void seek(AnimationCursor& cursor, double time) const override;
    std::unique_ptr<AnimationCursor> newCursor() const override;
    boost::intrusive_ptr<AnimationInst> createInstance() override;
    // With a listener, connected to the new instance's listeners (holdsReference: the instance
    // keeps the listener alive).
    boost::intrusive_ptr<AnimationSetInst<SceneNode>> createInstance(
        AnimationSetCallback<SceneNode>* listener, bool holdsReference);

    // Appends a track. A track whose animation has not the applier's value type is dropped
    // (false): its values would be read as the wrong type.
    bool addAnimation(double start, unsigned int priority, float weight, bool looped,
        AnimationApplier<SceneNode>* applier, const boost::intrusive_ptr<Animation>& animation);

    const Name<AnimationSetTag>& getName() const { return name; }
    const std::vector<Track>& getTracks() const { return tracks; }
    // Grows by one with every track added; instances rebuild their track instances when it moves.
    int getVersion() const { return version; }

    // The looped flag new instances start with.
    bool looped = false;

private:
    Name<AnimationSetTag> name;
    std::vector<Track> tracks;
    double totalLength = 0.0;
    int version = 0;
};
