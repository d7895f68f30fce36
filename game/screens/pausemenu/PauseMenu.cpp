/*
 * Runs the open pause menu as a state. Entering it builds the menu GUI and a settings panel on
 * that GUI, pauses the machine and marks the overlay as open for cursor requests. Each update
 * refreshes the panel and then updates the GUI. Mouse, keyboard and cursor events become
 * prioritized handlers that act on the GUI later. The two buttons post deferred events, and the
 * reactions to those events leave for `Closed` or `MainMenu`; `exit` plays the closing sound,
 * saves the options and lets the game run again.
 */
#include "game/screens/pausemenu/PauseMenu.h"

#include "engine/render/RenderSystem.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/SettingsPanel.h"

namespace sc = boost::statechart;

namespace
{
const char* const layoutPath = "/menu/pausemenu/layout.gui";
const char* const switchSound = "sound/sfx/sfx_menu_switches";
// The priority given to every handler this state registers.
const int handlerPriority = 1;
}

FsmStates::PauseMenuStates::Open::Open(my_context context) : my_base(context), screen(outermost_context())
{
    Fsm& machine = outermost_context();
    gui.reset(new MenuGui(*machine.window, "scene_pause_menu", layoutPath));
    machine.paused = true;
    currentCursorRequest().overlayOpen = true;
    // The panel comes after the GUI, since its constructor finds its widgets in `*gui`.
    panel.reset(new SettingsPanel(machine, *gui));
    gui->onClick("return_to_game", [this] { onReturnToGame(); });
    gui->onClick("return_to_mainmenu", [this] { onReturnToMainMenu(); });
    // Both buttons share the same hover sound.
    for (const char* button : {"return_to_game", "return_to_mainmenu"})
        gui->onMouseEnter(button, [&machine] { playMenuSound(machine, switchSound); });
    // The panel's callbacks are registered only once both the panel and the GUI exist.
    panel->listen();
    playMenuSound(machine, menuOpenSound);
}

// The GUI goes first: its reactions point into the panel.
FsmStates::PauseMenuStates::Open::~Open()
{
    // Without this reset, members die in reverse order of declaration, so `panel` would be
    // destroyed before `gui`.
    gui.reset();
}

void FsmStates::PauseMenuStates::Open::exit()
{
    Fsm& machine = outermost_context();
    playMenuSound(machine, menuCloseSound);
    currentCursorRequest().overlayOpen = false;
    // The volume changes the panel applied live are written out here.
    machine.saveOptions();
    machine.paused = false;
}

sc::result FsmStates::PauseMenuStates::Open::react(const FsmEvents::Update& event)
{
    // The check box is brought in line before the GUI updates, so a switch that failed or was made
    // elsewhere shows at once.
    panel->refresh();
    gui->update(event);
    return forward_event();
}

sc::result FsmStates::PauseMenuStates::Open::react(const FsmEvents::RenderPauseMenu&)
{
    renderSystem->clear(2u, 0u, 1.0f);
    gui->render();
    // Discarding keeps the render event from reaching outer states.
    return discard_event();
}

sc::result FsmStates::PauseMenuStates::Open::react(const FsmEvents::MouseEvent& event)
{
    const int type = event.type;
    const int x = event.x;
    const int y = event.y;
    // The event's fields are copied into the handler because it runs later, after the event is
    // gone. `liveness` goes with it, and `forward_event` still lets the other regions see the
    // event.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(handlerPriority, liveness, [this, type, x, y] {
        gui->root().handleMouseEvent(type, x, y);
        return true;
    }));
    return forward_event();
}

sc::result FsmStates::PauseMenuStates::Open::react(const FsmEvents::KeyboardEvent& event)
{
    const int type = event.type;
    const int key = event.key;
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(handlerPriority, liveness, [this, type, key] {
        gui->root().handleKeyboardEvent(type, key);
        return true;
    }));
    return forward_event();
}

sc::result FsmStates::PauseMenuStates::Open::react(const FsmEvents::SetCursor&)
{
    // While the menu is open, the cursor request is the idle cursor.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(handlerPriority, liveness, [] {
        requestIdleCursor();
        return true;
    }));
    return forward_event();
}

sc::result FsmStates::PauseMenuStates::Open::react(const PauseMenuEvents::Open&)
{
    // A second request to open while already open is ignored.
    return discard_event();
}

sc::result FsmStates::PauseMenuStates::Open::react(const PauseMenuEvents::Close&)
{
    return transit<Closed>();
}

sc::result FsmStates::PauseMenuStates::Open::react(const EventGotoMainMenu&)
{
    return transit<MainMenu>();
}

void FsmStates::PauseMenuStates::Open::onReturnToGame()
{
    // The click arrives from a GUI callback rather than from a reaction, so the leave is asked for
    // by event, and `react(Close)` makes the transition.
    outermost_context().postDeferredEvent(PauseMenuEvents::Close());
}

void FsmStates::PauseMenuStates::Open::onReturnToMainMenu()
{
    outermost_context().postDeferredEvent(EventGotoMainMenu());
}
