#pragma once

#include "game/screens/menu/Menu.h"

namespace FsmStates
{
// Creates a player profile; the first one when no profile exists yet.
struct ProfilesCreateMenu : sc::simple_state<ProfilesCreateMenu, Menu>
{
    ProfilesCreateMenu();

    bool isFirstProfile() const { return firstProfile; }

private:
    bool firstProfile;
};
}
