#include "engine/anim/AnimationSetSlot.h"

// No animation set can be added to a slot list yet, so every list these functions see is empty.

void updateAnimationSlots(double, AnimationSetSlotList& slots)
{
    for (std::size_t i = slots.size(); i-- > 0;)
        if (!slots[i].used)
            slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
}

void applyAnimationSlots(AnimationSetSlotList&, SceneNode&)
{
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
        copies.push_back(copy);
    }
    return copies;
}

AnimationSetSlot* findAnimationSetInst(AnimationSetSlotList&, const std::string&)
{
    return nullptr;
}

bool startAnimationSetInst(AnimationSetSlotList& slots, const std::string& setName, bool, boost::optional<bool>)
{
    return findAnimationSetInst(slots, setName) != nullptr;
}

bool stopAnimationSetInst(AnimationSetSlotList& slots, const std::string& setName)
{
    return findAnimationSetInst(slots, setName) != nullptr;
}

bool setAnimationSetInstTime(AnimationSetSlotList& slots, const std::string& setName, double)
{
    return findAnimationSetInst(slots, setName) != nullptr;
}

bool isAnimationSetInstPlaying(AnimationSetSlotList&, const std::string&)
{
    return false;
}
