/*
 * Builds the yes/no question that each confirmation screen inherits and plays the menu's open and
 * close sounds around it. The two buttons only post deferred events, so the answer is acted on
 * later by the concrete screen's own `EventYes` and `EventNo` reactions, not inside the click.
 */
#include "game/screens/menu/ConfirmationMenu.h"

#include "engine/gui/Button.h"
#include "game/screens/menu/DeleteProfile.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/PlayAgain.h"

namespace sc = boost::statechart;

template <class Screen>
FsmStates::ConfirmationMenu<Screen>::ConfirmationMenu(typename sc::state<Screen, Menu>::my_context context,
                                                      const char* layoutPath)
    : MenuScreen<Screen>(context)
{
    Fsm& machine = this->outermost_context();
    this->gui.reset(new MenuGui(*machine.window, layoutPath, layoutPath));
    MenuGui& question = *this->gui;
    question.onClick("yes", [&machine] { machine.postDeferredEvent(EventYes()); });
    question.onClick("no", [&machine] { machine.postDeferredEvent(EventNo()); });
    yesButton = question.find<Gui::Button>("yes");
    noButton = question.find<Gui::Button>("no");
    // With either button missing the player could never answer, so the screen posts its "no"
    // outcome and leaves at once.
    if (!yesButton || !noButton)
        machine.postDeferredEvent(EventNo());
    playMenuSound(machine, menuOpenSound);
}

template <class Screen>
void FsmStates::ConfirmationMenu<Screen>::exit()
{
    playMenuSound(this->outermost_context(), menuCloseSound);
}

// The two questions the menus ask.
template struct FsmStates::ConfirmationMenu<FsmStates::PlayAgain>;
template struct FsmStates::ConfirmationMenu<FsmStates::DeleteProfile>;
