#pragma once

#include "game/screens/menu/ConfirmationMenu.h"

namespace FsmStates
{
// The question the profile list asks before it deletes the current profile; either answer goes back to
// the list.
struct DeleteProfile : ConfirmationMenu<DeleteProfile>
{
    explicit DeleteProfile(my_context context);

    using ConfirmationMenu<DeleteProfile>::react;
    sc::result react(const EventYes& event);
    sc::result react(const EventNo& event);
};
}
