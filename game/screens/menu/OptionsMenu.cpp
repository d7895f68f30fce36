/*
 * Builds the options screen: a settings panel over the options GUI, and an "exit" button that
 * posts the return to the main menu. Leaving by a transition plays the closing sound and saves the
 * options. Each update refreshes the panel before the GUI runs.
 */
#include "game/screens/menu/OptionsMenu.h"

#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/SettingsPanel.h"

namespace sc = boost::statechart;

namespace
{
const char* const optionsLayout = "/menu/options/options.gui";
}

FsmStates::OptionsMenu::OptionsMenu(my_context context) : MenuScreen<OptionsMenu>(context)
{
    Fsm& machine = outermost_context();
    gui.reset(new MenuGui(*machine.window, "scene_options_menu", optionsLayout));
    panel.reset(new SettingsPanel(machine, *gui));
    // After `listen()`, the GUI's reactions point into the panel, which is why the destructor
    // resets the GUI first.
    panel->listen();
    gui->onClick("exit", [this] { onExit(); });
    playMenuSound(machine, menuOpenSound);
}

// The GUI goes first: its reactions point into the panel.
FsmStates::OptionsMenu::~OptionsMenu()
{
    gui.reset();
}

void FsmStates::OptionsMenu::exit()
{
    Fsm& machine = outermost_context();
    playMenuSound(machine, menuCloseSound);
    machine.saveOptions();
}

sc::result FsmStates::OptionsMenu::react(const FsmEvents::Update& event)
{
    panel->refresh();
    gui->update(event);
    return forward_event();
}

sc::result FsmStates::OptionsMenu::react(const EventGotoMainMenu&)
{
    return transit<MainMenu>();
}

void FsmStates::OptionsMenu::onExit()
{
    outermost_context().postDeferredEvent(EventGotoMainMenu());
}
