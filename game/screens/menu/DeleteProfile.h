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
// The question the profile list asks before it deletes the current profile; either answer goes back to
// the list.
// A layout without both buttons closes the screen with its "no" outcome at the next delivery.
struct DeleteProfile : sc::state<DeleteProfile, Menu>
{
    struct EventYes : sc::event<EventYes> {};
    struct EventNo : sc::event<EventNo> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<EventYes>,
                      sc::custom_reaction<EventNo>>
        reactions;

    explicit DeleteProfile(my_context context);
    ~DeleteProfile();
    void exit();

    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const EventYes& event);
    sc::result react(const EventNo& event);

    const MenuGui& getGui() const { return *gui; }

private:
    std::unique_ptr<MenuGui> gui;
    Gui::Button* yesButton = nullptr;
    Gui::Button* noButton = nullptr;
};
}
