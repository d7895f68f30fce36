#pragma once

#include "engine/anim/AnimationSetInst.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>
#include <string>
#include <vector>

class SceneNode;
template <class N>
class AnimationSet;

// The tag of the name space of animation-set names.
struct AnimationSetTag
{
};

// One entry of a node's animation-set list. A used slot is advanced every frame; its tracks are
// applied while it is also active. A cleared used flag removes the slot at the next update.
struct AnimationSetSlot
{
    bool used = true;
    bool active = true;
    boost::intrusive_ptr<AnimationSetInst<SceneNode>> instance;
    float weight = 1.0f;
};

typedef std::vector<AnimationSetSlot> AnimationSetSlotList;

// The slot operations on a node's list. Lookups by name compare the interned set name; lookups by
// set compare the set object.

// Appends a used, active slot playing the instance (callers pass weight 1).
void addAnimationSetInst(AnimationSetSlotList& slots, const boost::intrusive_ptr<AnimationSetInst<SceneNode>>& instance,
    float weight);

// Advances every used slot's instance (active or not), then drops the slots that are no longer used.
void updateAnimationSlots(double seconds, AnimationSetSlotList& slots);
// Mixes the tracks of the used, active slots, whether playing or not, and writes them into the node.
void applyAnimationSlots(AnimationSetSlotList& slots, SceneNode& node);
// The list for a copied node: the same slots, each used one with a fresh, not playing instance.
AnimationSetSlotList copyAnimationSetSlots(const AnimationSetSlotList& slots);

// The first used slot playing the set of that name, or null.
AnimationSetSlot* findAnimationSetInst(AnimationSetSlotList& slots, const std::string& setName);
// Activates and starts the slot of that set; false when the list has none.
bool startAnimationSetInst(AnimationSetSlotList& slots, const std::string& setName, bool forward,
    boost::optional<bool> looped = boost::none);
// Stops the instance of that set (the slot stays, active); false when the list has none.
bool stopAnimationSetInst(AnimationSetSlotList& slots, const std::string& setName);
// Moves the instance of that set to a time; false when the list has none.
bool setAnimationSetInstTime(AnimationSetSlotList& slots, const std::string& setName, double seconds);
// Whether the list has that set and its instance plays.
bool isAnimationSetInstPlaying(AnimationSetSlotList& slots, const std::string& setName);

// The first used slot playing that very set, or null.
AnimationSetSlot* findAnimationSetSlot(AnimationSetSlotList& slots, const AnimationSet<SceneNode>* set);
// Activates and starts the slot of that set; false when the list has none.
bool startAnimationSetSlot(AnimationSetSlotList& slots, const AnimationSet<SceneNode>* set, bool forward,
    boost::optional<bool> looped = boost::none);
// Moves the instance of that very set to a time (wrapped or clamped as the instance's own time is);
// false when the list has none.
bool rewindAnimationInst(AnimationSetSlotList& slots, const AnimationSet<SceneNode>* set, double seconds);
// Releases the instance of that set's first slot; the slot goes at the next update.
void removeAnimationSetSlot(AnimationSetSlotList& slots, const AnimationSet<SceneNode>* set);
