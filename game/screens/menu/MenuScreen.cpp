/*
 * Holds the reactions that the screens listed at the end share. Each one hands the event to the
 * screen's MenuGui, or asks for the idle cursor, and then forwards it, so the enclosing Menu and
 * main states still see it. The member definitions exist only in this file, so a new screen built
 * on MenuScreen needs its own explicit instantiation at the end.
 */
#include "game/screens/menu/MenuScreen.h"

#include "game/screens/menu/DeleteProfile.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/OptionsMenu.h"
#include "game/screens/menu/PlayAgain.h"
#include "game/screens/menu/ProfilesCreateMenu.h"
#include "game/screens/menu/ProfilesListMenu.h"

namespace sc = boost::statechart;

// `screen` is built from the machine before the derived screen's constructor runs, so `gui` is
// still null until that constructor fills it.
template <class Screen>
FsmStates::MenuScreen<Screen>::MenuScreen(typename sc::state<Screen, Menu>::my_context context)
    : sc::state<Screen, Menu>(context), screen(this->outermost_context())
{
}

template <class Screen>
FsmStates::MenuScreen<Screen>::~MenuScreen() = default;

template <class Screen>
sc::result FsmStates::MenuScreen<Screen>::react(const FsmEvents::RenderGame&)
{
    gui->render();
    return this->forward_event();
}

template <class Screen>
sc::result FsmStates::MenuScreen<Screen>::react(const FsmEvents::Update& event)
{
    gui->update(event);
    return this->forward_event();
}

template <class Screen>
sc::result FsmStates::MenuScreen<Screen>::react(const FsmEvents::MouseEvent& event)
{
    gui->root().handleMouseEvent(event.type, event.x, event.y);
    return this->forward_event();
}

template <class Screen>
sc::result FsmStates::MenuScreen<Screen>::react(const FsmEvents::KeyboardEvent& event)
{
    gui->root().handleKeyboardEvent(event.type, event.key);
    return this->forward_event();
}

template <class Screen>
sc::result FsmStates::MenuScreen<Screen>::react(const FsmEvents::SetCursor&)
{
    requestIdleCursor();
    return this->forward_event();
}

// The screens that take their input at once.
template struct FsmStates::MenuScreen<FsmStates::PlayAgain>;
template struct FsmStates::MenuScreen<FsmStates::DeleteProfile>;
template struct FsmStates::MenuScreen<FsmStates::OptionsMenu>;
template struct FsmStates::MenuScreen<FsmStates::ProfilesListMenu>;
template struct FsmStates::MenuScreen<FsmStates::ProfilesCreateMenu>;
