/*
 * Plays the board's two-stage opening effect on the fx object, acting as the animation's callback.
 * The constructor marks the board busy and starts stage 1. finished() shows the opened board and
 * starts stage 2, then posts EventEnd once the effect is over. EventEnd announces the open board
 * and returns to Init. The destructor removes any remaining slot and clears busy.
 */
#include "game/minigames/ouiji_board/OpenFx.h"

#include "game/minigames/ouiji_board/OuijiBoardIds.h"

#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/SceneObject2d.h"

const char* const FsmStates::OuijiBoardStates::ControlStates::OpenFx::firstStage = "/minigames/ouiji_board/fx_open_1";
const char* const FsmStates::OuijiBoardStates::ControlStates::OpenFx::secondStage = "/minigames/ouiji_board/fx_open_2";

FsmStates::OuijiBoardStates::ControlStates::OpenFx::OpenFx(my_context context) : my_base(context)
{
    MinigameOuijiBoard& top = this->context<MinigameOuijiBoard>();
    top.busy = true;
    // Its length is the effect's own: no click during the opening counts, however late it is handled.
    top.holdNoInput();
    effect = top.objectById(OuijiBoardIds::fxOpenId);
    if (effect)
        effect->setVisible(true);
    stage = 1;
    if (!play(firstStage))
    {
        // Without the effect the board opens at once.
        stage = 0;
        top.showOpenedBoard();
        outermost_context().postDeferredEvent(EventEnd());
    }
}

FsmStates::OuijiBoardStates::ControlStates::OpenFx::~OpenFx()
{
    // Removes the slot if the state is left mid-effect, so the instance created with this as its
    // callback does not outlive the state. busy is cleared on every way out.
    if (effect && set)
        removeAnimationSetSlot(effect->getAnimationSetSlots(), set.get());
    context<MinigameOuijiBoard>().busy = false;
}

bool FsmStates::OuijiBoardStates::ControlStates::OpenFx::play(const char* path)
{
    // set is cleared first, so a failed play leaves nothing for finished or the destructor to
    // remove.
    set.reset();
    if (!effect || !animationSetMan)
        return false;
    set = animationSetMan->get(path);
    // A missing path falls back to the manager's default resource. Play fails only if that is
    // absent too.
    if (!set)
        set = animationSetMan->getDefaultResource();
    if (!set)
        return false;
    AnimationSetSlotList& slots = effect->getAnimationSetSlots();
    addAnimationSetInst(slots, set->createInstance(this, false), 1.0f);
    startAnimationSetSlot(slots, set.get(), true);
    return true;
}

void FsmStates::OuijiBoardStates::ControlStates::OpenFx::finished(AnimationSetInst<SceneNode>*)
{
    if (effect && set)
        removeAnimationSetSlot(effect->getAnimationSetSlots(), set.get());
    // When stage 1 ends, the opened board is shown and stage 2 is tried. If stage 2 cannot play,
    // control falls through and ends just as when stage 2 itself finishes.
    if (stage == 1)
    {
        stage = 2;
        context<MinigameOuijiBoard>().showOpenedBoard();
        if (play(secondStage))
            return;
    }
    stage = 0;
    set.reset();
    if (effect)
        effect->setVisible(false);
    outermost_context().postDeferredEvent(EventEnd());
}

FsmStates::sc::result FsmStates::OuijiBoardStates::ControlStates::OpenFx::react(const EventEnd&)
{
    // The phrase is spelled: the open board says so, and what is left to do.
    context<MinigameOuijiBoard>().sayOpened();
    return transit<Init>();
}
