/*
 * Starts a grease animation on one section's scene node. The set is looked up in the global
 * manager, with the default resource used when the lookup fails, and a fresh instance carrying the
 * listener is added at weight 1 and started. The set is returned so that the caller can remove the
 * slot again once the listener hears the end.
 */
#include "game/minigames/window_cleaning/SectionAnimation.h"

#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/SceneNode.h"

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace WindowCleaning
{
const char* const greaseDisappearSet = "/minigames/window_cleaning/grease_disappear";
const char* const greaseReappearSet = "/minigames/window_cleaning/grease_reappear";

boost::intrusive_ptr<AnimationSet<SceneNode>> playSectionAnimation(SceneNode& section, const std::string& setPath,
    AnimationSetCallback<SceneNode>* listener)
{
    // Without a manager, null is returned; callers treat a null set as an animation already over.
    if (!animationSetMan)
        return nullptr;
    boost::intrusive_ptr<AnimationSet<SceneNode>> set = animationSetMan->get(setPath);
    if (!set)
        set = animationSetMan->getDefaultResource();
    if (!set)
        return nullptr;
    AnimationSetSlotList& slots = section.getAnimationSetSlots();
    addAnimationSetInst(slots, set->createInstance(listener, false), 1.0f);
    startAnimationSetSlot(slots, set.get(), true);
    return set;
}
}
}
}
}
