#pragma once

#include "game/screens/menu/MenuScreen.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>

namespace Gui
{
class Button;
}

namespace FsmStates
{
// A yes/no question over the menus, the base of each such screen (`Screen`): its layout's "yes" and "no"
// buttons post the screen's `EventYes` and `EventNo`, whose reactions the screen declares. A layout
// without both buttons closes the screen with its "no" outcome at the next delivery.
template <class Screen>
struct ConfirmationMenu : MenuScreen<Screen>
{
    struct EventYes : sc::event<EventYes> {};
    struct EventNo : sc::event<EventNo> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<EventYes>,
                      sc::custom_reaction<EventNo>>
        reactions;

    // The layout's path also names its GUI scene.
    ConfirmationMenu(typename sc::state<Screen, Menu>::my_context context, const char* layoutPath);
    void exit();

private:
    Gui::Button* yesButton = nullptr;
    Gui::Button* noButton = nullptr;
};
}
