/*
 * Gives inventory objects on the opened board the frame's useless-apply response; board clicks
 * reach Control instead.
 */
#include "game/minigames/ouiji_board/Opened.h"

#include "game/minigames/puzzles/frame/UselessApply.h"

FsmStates::sc::result FsmStates::OuijiBoardStates::ControlStates::Opened::react(const FsmEvents::InventoryObjectClicked& event)
{
    return UselessApply<Control>::enter(*this, event.object);
}
