#include "game/screens/menu/PlayAgain.h"

#include "engine/gui/Button.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/Game.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MenuGui.h"

namespace sc = boost::statechart;

namespace
{
const char* const playAgainLayout = "/menu/play_again/layout.gui";
}

FsmStates::PlayAgain::PlayAgain(my_context context) : my_base(context)
{
    Fsm& machine = outermost_context();
    gui.reset(new MenuGui(*machine.window, playAgainLayout, playAgainLayout));
    gui->onClick("yes", [&machine] { machine.postDeferredEvent(EventYes()); });
    gui->onClick("no", [&machine] { machine.postDeferredEvent(EventNo()); });
    yesButton = gui->find<Gui::Button>("yes");
    noButton = gui->find<Gui::Button>("no");
    if (!yesButton || !noButton)
        machine.postDeferredEvent(EventNo());
    playMenuSound(machine, menuOpenSound);
}

FsmStates::PlayAgain::~PlayAgain() = default;

void FsmStates::PlayAgain::exit()
{
    playMenuSound(outermost_context(), menuCloseSound);
}

sc::result FsmStates::PlayAgain::react(const FsmEvents::RenderGame&)
{
    gui->render();
    return forward_event();
}

sc::result FsmStates::PlayAgain::react(const FsmEvents::Update& event)
{
    gui->update(event);
    return forward_event();
}

sc::result FsmStates::PlayAgain::react(const FsmEvents::MouseEvent& event)
{
    gui->root().handleMouseEvent(event.type, event.x, event.y);
    return forward_event();
}

sc::result FsmStates::PlayAgain::react(const FsmEvents::KeyboardEvent& event)
{
    gui->root().handleKeyboardEvent(event.type, event.key);
    return forward_event();
}

sc::result FsmStates::PlayAgain::react(const FsmEvents::SetCursor&)
{
    requestIdleCursor();
    return forward_event();
}

// A new game: the stored progress stays until the new game saves over it.
sc::result FsmStates::PlayAgain::react(const EventYes&)
{
    gameLoadsProgress = false;
    travellingBetweenZones = false;
    return transit<Game>();
}

sc::result FsmStates::PlayAgain::react(const EventNo&)
{
    return transit<MainMenu>();
}
