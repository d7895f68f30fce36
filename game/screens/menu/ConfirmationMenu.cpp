#include "game/screens/menu/ConfirmationMenu.h"

#include "engine/gui/Button.h"
#include "game/screens/menu/DeleteProfile.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/PlayAgain.h"

namespace sc = boost::statechart;

template <class Screen>
FsmStates::ConfirmationMenu<Screen>::ConfirmationMenu(typename sc::state<Screen, Menu>::my_context context,
                                                      const char* layoutPath)
    : sc::state<Screen, Menu>(context)
{
    Fsm& machine = this->outermost_context();
    gui.reset(new MenuGui(*machine.window, layoutPath, layoutPath));
    gui->onClick("yes", [&machine] { machine.postDeferredEvent(EventYes()); });
    gui->onClick("no", [&machine] { machine.postDeferredEvent(EventNo()); });
    yesButton = gui->find<Gui::Button>("yes");
    noButton = gui->find<Gui::Button>("no");
    if (!yesButton || !noButton)
        machine.postDeferredEvent(EventNo());
    playMenuSound(machine, menuOpenSound);
}

template <class Screen>
FsmStates::ConfirmationMenu<Screen>::~ConfirmationMenu() = default;

template <class Screen>
void FsmStates::ConfirmationMenu<Screen>::exit()
{
    playMenuSound(this->outermost_context(), menuCloseSound);
}

template <class Screen>
sc::result FsmStates::ConfirmationMenu<Screen>::react(const FsmEvents::RenderGame&)
{
    gui->render();
    return this->forward_event();
}

template <class Screen>
sc::result FsmStates::ConfirmationMenu<Screen>::react(const FsmEvents::Update& event)
{
    gui->update(event);
    return this->forward_event();
}

template <class Screen>
sc::result FsmStates::ConfirmationMenu<Screen>::react(const FsmEvents::MouseEvent& event)
{
    gui->root().handleMouseEvent(event.type, event.x, event.y);
    return this->forward_event();
}

template <class Screen>
sc::result FsmStates::ConfirmationMenu<Screen>::react(const FsmEvents::KeyboardEvent& event)
{
    gui->root().handleKeyboardEvent(event.type, event.key);
    return this->forward_event();
}

template <class Screen>
sc::result FsmStates::ConfirmationMenu<Screen>::react(const FsmEvents::SetCursor&)
{
    requestIdleCursor();
    return this->forward_event();
}

// The two questions the menus ask.
template struct FsmStates::ConfirmationMenu<FsmStates::PlayAgain>;
template struct FsmStates::ConfirmationMenu<FsmStates::DeleteProfile>;
