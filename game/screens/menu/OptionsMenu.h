#pragma once

#include "game/screens/menu/Menu.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>

#include <memory>

class MenuGui;
class SettingsPanel;

namespace FsmStates
{
// The options screen of the menus: the settings panel and "exit". The volumes and the display mode
// change at once; they are written to the settings store when the screen is left for the main menu.
struct OptionsMenu : sc::state<OptionsMenu, Menu>
{
    struct EventGotoMainMenu : sc::event<EventGotoMainMenu> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<EventGotoMainMenu>>
        reactions;

    explicit OptionsMenu(my_context context);
    ~OptionsMenu();
    // Left by a transition (not at shutdown): the closing sound, then the options are saved.
    void exit();

    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const EventGotoMainMenu& event);

    void onExit();

    const MenuGui& getGui() const { return *gui; }
    const SettingsPanel& getPanel() const { return *panel; }

private:
    std::unique_ptr<MenuGui> gui;
    std::unique_ptr<SettingsPanel> panel;
};
}
