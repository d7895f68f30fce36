#include "game/screens/menu/ProfilesCreateMenu.h"

#include "game/fsm/states/ArgumentSlots.h"

FsmStates::ProfilesCreateMenu::ProfilesCreateMenu() : firstProfile(createFirstProfile)
{
    createFirstProfile = false;
}
