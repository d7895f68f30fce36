#pragma once

#include "game/screens/menu/ConfirmationMenu.h"

namespace FsmStates
{
// The start-over question the main menu's "start" asks when the current profile has been played:
// "yes" starts a new game (the stored progress is replaced when it saves), "no" goes back.
struct PlayAgain : ConfirmationMenu<PlayAgain>
{
    explicit PlayAgain(my_context context);

    using ConfirmationMenu<PlayAgain>::react;
    sc::result react(const EventYes& event);
    sc::result react(const EventNo& event);
};
}
