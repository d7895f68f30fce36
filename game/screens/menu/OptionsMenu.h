#pragma once

#include "game/screens/menu/MenuScreen.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>

#include <memory>

class SettingsPanel;

namespace FsmStates
{
// The options screen of the menus: the settings panel and "exit". The volumes and the display mode
// change at once; they are written to the settings store when the screen is left for the main menu.
struct OptionsMenu : MenuScreen<OptionsMenu>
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

    using MenuScreen<OptionsMenu>::react;
    // The panel follows the settings before the GUI updates.
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const EventGotoMainMenu& event);

    void onExit();

    const SettingsPanel& getPanel() const { return *panel; }

private:
    std::unique_ptr<SettingsPanel> panel;
};
}
