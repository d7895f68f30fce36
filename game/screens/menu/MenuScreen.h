#pragma once

#include "game/fsm/ScreenPresence.h"
#include "game/screens/menu/Menu.h"

#include <memory>

class MenuGui;

namespace FsmStates
{
// A menu screen (`Screen`) whose GUI takes its input at once: the GUI draws and updates in every frame,
// hears the mouse and the keyboard directly, and the idle cursor is asked for; each of these events then
// goes on to the enclosing state. The screen builds `gui` on entry and lists these reactions with its own.
template <class Screen>
struct MenuScreen : sc::state<Screen, Menu>
{
    explicit MenuScreen(typename sc::state<Screen, Menu>::my_context context);
    ~MenuScreen();

    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);

    const MenuGui& getGui() const { return *gui; }

protected:
    std::unique_ptr<MenuGui> gui;

private:
    ScreenPresence screen;
};
}
