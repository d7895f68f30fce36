#pragma once

#include "game/screens/menu/Menu.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>

#include <memory>

class MenuGui;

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
struct ConfirmationMenu : sc::state<Screen, Menu>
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
    ~ConfirmationMenu();
    void exit();

    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);

    const MenuGui& getGui() const { return *gui; }

private:
    std::unique_ptr<MenuGui> gui;
    Gui::Button* yesButton = nullptr;
    Gui::Button* noButton = nullptr;
};
}
