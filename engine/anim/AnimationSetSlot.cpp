/*
 * Manages a node's list of animation-set slots, each holding a set instance, a mix weight and used
 * and active flags. updateAnimationSlots advances every used instance, then erases the unused
 * slots. applyAnimationSlots pushes every active track's value into the mixers at its priority and
 * combined weight, then writes the result into the node. Slots are found either by set name or by
 * the set's address. Removal only marks a slot unused, so a walk in progress stays valid until the
 * next update compacts the list.
 */
#include "engine/anim/AnimationSetSlot.h"

#include "engine/anim/AnimationMixerTable.h"
#include "engine/anim/AnimationSet.h"
#include "engine/anim/SceneObject2dAnimationAppliers.h"

namespace
{
void start(AnimationSetSlot& slot, bool forward, boost::optional<bool> looped)
{
    // Active slots are the ones applyAnimationSlots mixes. looped changes only when given;
    // otherwise the instance keeps its current flag.
    slot.active = true;
    if (looped)
        slot.instance->looped = *looped;
    slot.instance->forward = forward;
    slot.instance->playing = true;
}
}

void addAnimationSetInst(AnimationSetSlotList& slots, const boost::intrusive_ptr<AnimationSetInst<SceneNode>>& instance,
    float weight)
{
    AnimationSetSlot slot;
    slot.instance = instance;
    slot.weight = weight;
    slots.push_back(slot);
}

void updateAnimationSlots(double seconds, AnimationSetSlotList& slots)
{
    // Listeners told from an update may add or remove slots: the walk stays within the slots that
    // were there, as the list holds them now, and keeps each instance alive while it runs.
    const std::size_t count = slots.size();
    // Slots appended during the walk are not updated until the next call.
    for (std::size_t i = 0; i < count && i < slots.size(); ++i)
    {
        if (!slots[i].used || !slots[i].instance)
            continue;
        // The local reference keeps the instance alive even if a listener resets this slot's
        // pointer during update.
        const boost::intrusive_ptr<AnimationSetInst<SceneNode>> instance = slots[i].instance;
        instance->update(seconds);
    }
    // Walking backwards keeps the indices still to visit unchanged after each erase.
    for (std::size_t i = slots.size(); i-- > 0;)
        if (!slots[i].used)
            slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
}

void applyAnimationSlots(AnimationSetSlotList& slots, SceneNode& node)
{
    // The reset comes before the empty check, so it happens on every call, even when no slot is
    // left.
    resetAnimatedAlphaFactor(node);
    if (slots.empty())
        return;
    // The mixers are cleared before any value is pushed, so only this call's tracks are mixed.
    clearAnimationMixers();
    for (AnimationSetSlot& slot : slots)
    {
        if (!slot.used || !slot.active || !slot.instance)
            continue;
        AnimationSetInst<SceneNode>& instance = *slot.instance;
        // Track instances are rebuilt here as well, since tracks may have been added since the
        // last sample. The bound on both sizes still guards the loop.
        instance.updateTrackInstances();
        const auto& tracks = instance.getSet().getTracks();
        const auto& trackInstances = instance.getTrackInstances();
        for (std::size_t i = 0; i < tracks.size() && i < trackInstances.size(); ++i)
            pushAnimationMixerValue(tracks[i].priority, slot.weight * tracks[i].weight, *trackInstances[i], *tracks[i].applier);
    }
    applyAnimationMixers(node);
}

AnimationSetSlotList copyAnimationSetSlots(const AnimationSetSlotList& slots)
{
    AnimationSetSlotList copies;
    copies.reserve(slots.size());
    for (const AnimationSetSlot& slot : slots)
    {
        AnimationSetSlot copy;
        copy.used = slot.used;
        copy.active = slot.active;
        copy.weight = slot.weight;
        if (slot.used && slot.instance)
            copy.instance = slot.instance->getSet().createInstance(nullptr, false);
        copies.push_back(copy);
    }
    return copies;
}

AnimationSetSlot* findAnimationSetInst(AnimationSetSlotList& slots, const std::string& setName)
{
    const Name<AnimationSetTag> name(setName);
    for (AnimationSetSlot& slot : slots)
        if (slot.used && slot.instance && slot.instance->getSet().getName().index == name.index)
            return &slot;
    return nullptr;
}

bool startAnimationSetInst(AnimationSetSlotList& slots, const std::string& setName, bool forward, boost::optional<bool> looped)
{
    AnimationSetSlot* slot = findAnimationSetInst(slots, setName);
    if (!slot)
        return false;
    start(*slot, forward, looped);
    return true;
}

bool stopAnimationSetInst(AnimationSetSlotList& slots, const std::string& setName)
{
    AnimationSetSlot* slot = findAnimationSetInst(slots, setName);
    if (!slot)
        return false;
    // Stopping only clears playing. The slot stays active, so its instance is still mixed at its
    // current time.
    slot->instance->playing = false;
    return true;
}

bool setAnimationSetInstTime(AnimationSetSlotList& slots, const std::string& setName, double seconds)
{
    AnimationSetSlot* slot = findAnimationSetInst(slots, setName);
    if (!slot)
        return false;
    slot->instance->setTime(seconds);
    return true;
}

bool isAnimationSetInstPlaying(AnimationSetSlotList& slots, const std::string& setName)
{
    const AnimationSetSlot* slot = findAnimationSetInst(slots, setName);
    return slot && slot->instance->playing;
}

AnimationSetSlot* findAnimationSetSlot(AnimationSetSlotList& slots, const AnimationSet<SceneNode>* set)
{
    for (AnimationSetSlot& slot : slots)
        if (slot.used && slot.instance && &slot.instance->getSet() == set)
            return &slot;
    return nullptr;
}

bool startAnimationSetSlot(AnimationSetSlotList& slots, const AnimationSet<SceneNode>* set, bool forward,
    boost::optional<bool> looped)
{
    AnimationSetSlot* slot = findAnimationSetSlot(slots, set);
    if (!slot)
        return false;
    start(*slot, forward, looped);
    return true;
}

void removeAnimationSetSlot(AnimationSetSlotList& slots, const AnimationSet<SceneNode>* set)
{
    if (AnimationSetSlot* slot = findAnimationSetSlot(slots, set))
    {
        // The slot is erased at the end of the next updateAnimationSlots. Resetting the instance
        // drops the slot's reference, which may destroy it and tell its listeners
        // destroyedWhilePlaying.
        slot->used = false;
        slot->instance.reset();
    }
}

bool rewindAnimationInst(AnimationSetSlotList& slots, const AnimationSet<SceneNode>* set, double seconds)
{
    AnimationSetSlot* slot = findAnimationSetSlot(slots, set);
    if (!slot)
        return false;
    // The set time is written directly, as setAnimationSetInstTime does, but the slot is found by
    // set address and any time, earlier or later, is allowed.
    slot->instance->setTime(seconds);
    return true;
}
