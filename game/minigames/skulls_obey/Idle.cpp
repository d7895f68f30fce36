#include "game/minigames/skulls_obey/Idle.h"

#include "game/minigames/skulls_obey/WheelTurning.h"

#include "game/minigames/puzzles/frame/UselessApply.h"

const char* const FsmStates::SkullsObeyStates::ControlStates::Idle::wheelHint = "puzzles/skulls_obey/hints/wheel_click";
const char* const FsmStates::SkullsObeyStates::ControlStates::Idle::idleClickSound = "sound/sfx/sfx_m_click_idle";

FsmStates::sc::result FsmStates::SkullsObeyStates::ControlStates::Idle::react(const FsmEvents::InventoryObjectClicked& event)
{
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::sc::result FsmStates::SkullsObeyStates::ControlStates::Idle::react(const SkullsObeyEvents::WheelClicked&)
{
    MinigameSkullsObey& top = context<MinigameSkullsObey>();
    if (top.data->opened)
        return discard_event();
    top.showHint(wheelHint);
    top.playSound(idleClickSound);
    return discard_event();
}

FsmStates::sc::result FsmStates::SkullsObeyStates::ControlStates::Idle::react(const SkullsObeyEvents::SkullClicked& event)
{
    MinigameSkullsObey& top = context<MinigameSkullsObey>();
    if (top.data->opened)
        return forward_event();
    if (event.index == top.data->currentSkull || event.index >= top.data->skullCount())
        return discard_event();
    WheelTurning::targetSkull = event.index;
    return transit<WheelTurning>();
}

FsmStates::sc::result FsmStates::SkullsObeyStates::ControlStates::Idle::react(const SkullsObeyEvents::RewardClicked&)
{
    MinigameSkullsObey& top = context<MinigameSkullsObey>();
    // The reward lies under the lid until the phrase opened it.
    if (!top.data->opened || top.data->solved)
        return discard_event();
    // The finish may leave the minigame: nothing of this state is touched after it. The rebuild it
    // posts shows the wheel without the reward through Init.
    outermost_context().processEvent(SkullsObeyEvents::Finish());
    return discard_event();
}
