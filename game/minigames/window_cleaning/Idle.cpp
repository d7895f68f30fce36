/*
 * Idle is the resting state inside Control: an inventory click chooses the next state, the bowl
 * going to ApplyMixtureAnywhere and any other object to Apply through Apply's static slot. A
 * release on a greasy section, or on the table before the bowl is there, shows a hint and plays
 * the idle click sound. Every release is then forwarded so Control clears its pressed flag and
 * completes the click.
 */
#include "game/minigames/window_cleaning/Idle.h"

#include "game/minigames/window_cleaning/Apply.h"
#include "game/minigames/window_cleaning/WindowCleaningHelpers.h"

#include "game/minigames/puzzles/frame/SceneNameTables.h"

namespace
{
const char* const clickIdleSound = "sound/sfx/sfx_m_click_idle";
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Idle::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    if (event.object.matches(MinigameSceneNames::windowCleaningMixture))
        return transit<ApplyMixtureAnywhere>();
    // The clicked object goes into Apply's static slot before the transit that constructs Apply.
    Apply::nextItem = event.object;
    return transit<Apply>();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Idle::react(
    const WindowCleaningEvents::SceneObjectMouseUp& event)
{
    const MinigameWindowCleaning& top = context<MinigameWindowCleaning>();
    // A solved window gives no hints; Control still completes the click.
    if (top.data->solved)
        return forward_event();
    const char* hint = nullptr;
    if (Gamecore::Minigames::Puzzles::WindowCleaning::isSectionId(event.id))
        hint = "need_something_to_clean_grease";
    else if (event.id == tableId && !top.data->bowlPlaced)
        hint = isCarried(MinigameSceneNames::windowCleaningMixture) ? "need_to_put_the_bowl_on_table"
                                                                     : "books_can_be_used_as_table";
    if (hint)
    {
        Fsm& machine = outermost_context();
        showHint(machine, hint);
        playEffect(machine, clickIdleSound);
    }
    // Control completes the click.
    return forward_event();
}
