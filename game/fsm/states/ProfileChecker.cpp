/*
 * The constructor posts one of two events, chosen by the profile count. Each reaction then
 * transits to its menu.
 */
#include "game/fsm/states/ProfileChecker.h"

#include "game/fsm/states/ArgumentSlots.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/ProfilesCreateMenu.h"

FsmStates::ProfileChecker::ProfileChecker(my_context context) : my_base(context)
{
    // The posted event is queued and handled after construction, because a state cannot transit
    // from its own constructor.
    if (outermost_context().profiles.profileCount() > 0)
        post_event(EventGotoMainMenu());
    else
        post_event(EventGotoProfileCreate());
}

FsmStates::sc::result FsmStates::ProfileChecker::react(const EventGotoMainMenu&)
{
    return transit<Menu>();
}

FsmStates::sc::result FsmStates::ProfileChecker::react(const EventGotoProfileCreate&)
{
    // The flag is set before the transit.
    createFirstProfile = true;
    return transit<ProfilesCreateMenu>();
}
