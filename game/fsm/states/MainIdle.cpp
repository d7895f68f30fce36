/*
 * A SetCursor event sets the idle cursor request and then travels on, so outer states can still
 * act on it.
 */
#include "game/fsm/states/MainIdle.h"

#include "game/fsm/CursorRequest.h"

boost::statechart::result FsmStates::MainIdle::react(const FsmEvents::SetCursor&)
{
    currentCursorRequest().cursor = Name<Gamecore::Cursor>("idle");
    return forward_event();
}
