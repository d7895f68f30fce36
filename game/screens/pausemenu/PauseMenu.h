#pragma once

#include "game/fsm/PauseMenuEvents.h"
#include "game/fsm/ScreenPresence.h"
#include "game/fsm/StateLiveness.h"
#include "game/fsm/states/GameplayInteractive.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <memory>

class MenuGui;
class SettingsPanel;

namespace FsmStates
{
namespace PauseMenuStates
{
struct Closed;
struct Open;
}

// The region of the pause menu.
struct PauseMenu : sc::simple_state<PauseMenu, GameplayInteractive::orthogonal<4>, PauseMenuStates::Closed>
{
};

namespace PauseMenuStates
{
// The pause menu is not shown.
struct Closed : sc::simple_state<Closed, PauseMenu>
{
    typedef mpl::list<sc::transition<PauseMenuEvents::Open, Open>, sc::custom_reaction<PauseMenuEvents::Close>>
        reactions;

    // Nothing to close.
    sc::result react(const PauseMenuEvents::Close&) { return discard_event(); }
};

// The pause menu over the game, which stands still meanwhile (the frame time is 0; sounds go on). It
// takes every mouse and keyboard input at priority 1, so nothing below hears any, and offers the
// settings panel, the way back to the game and the way out to the main menu (which saves the game's
// progress on leaving the game).
struct Open : sc::state<Open, PauseMenu>
{
    struct EventGotoMainMenu : sc::event<EventGotoMainMenu> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<FsmEvents::RenderPauseMenu>,
                      sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<PauseMenuEvents::Open>,
                      sc::custom_reaction<PauseMenuEvents::Close>, sc::custom_reaction<EventGotoMainMenu>>
        reactions;

    explicit Open(my_context context);
    ~Open();
    // Left by a transition (not at shutdown): the closing sound, the overlay flag cleared, the options
    // saved and the game running again.
    void exit();

    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::RenderPauseMenu& event);
    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const PauseMenuEvents::Open& event);
    sc::result react(const PauseMenuEvents::Close& event);
    sc::result react(const EventGotoMainMenu& event);

    void onReturnToGame();
    void onReturnToMainMenu();

    const MenuGui& getGui() const { return *gui; }
    const SettingsPanel& getPanel() const { return *panel; }

private:
    std::unique_ptr<MenuGui> gui;
    std::unique_ptr<SettingsPanel> panel;
    StateLiveness liveness;
    ScreenPresence screen;
};
}
}
