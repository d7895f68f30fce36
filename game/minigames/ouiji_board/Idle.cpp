/*
 * Handles the closed board at rest. Word and symbol clicks both go through sendPlanchette, which
 * records the target on the top state and passes it to PlanchetteMoving before transiting there.
 * An inventory object gets the frame's useless-apply response.
 */
#include "game/minigames/ouiji_board/Idle.h"

#include "game/minigames/ouiji_board/PlanchetteMoving.h"

#include "game/minigames/puzzles/frame/UselessApply.h"

FsmStates::sc::result FsmStates::OuijiBoardStates::ControlStates::Idle::react(const OuijiBoardEvents::SymbolClicked& event)
{
    return sendPlanchette(event.id);
}

FsmStates::sc::result FsmStates::OuijiBoardStates::ControlStates::Idle::react(const OuijiBoardEvents::WordClicked& event)
{
    return sendPlanchette(event.id);
}

FsmStates::sc::result FsmStates::OuijiBoardStates::ControlStates::Idle::react(const FsmEvents::InventoryObjectClicked& event)
{
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::sc::result FsmStates::OuijiBoardStates::ControlStates::Idle::sendPlanchette(std::uint32_t id)
{
    MinigameOuijiBoard& top = context<MinigameOuijiBoard>();
    // The planchette rests there: typing the same letter again needs a way round.
    if (top.planchetteTarget && *top.planchetteTarget == id)
        return discard_event();
    top.planchetteTarget = id;
    // Both the top state's target and PlanchetteMoving's static are set before the transit, so the
    // target is already in place when PlanchetteMoving is entered.
    PlanchetteMoving::nextTarget = id;
    return transit<PlanchetteMoving>();
}
