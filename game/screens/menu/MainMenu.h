#pragma once

#include "engine/gui/WidgetEventCallback.h"
#include "game/fsm/ScreenPresence.h"
#include "game/fsm/StateLiveness.h"
#include "game/screens/menu/Menu.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>

#include <memory>
#include <string>

class MenuGui;
class SceneGame;
namespace Gui
{
class Label;
}

namespace FsmStates
{
// The main menu over its animated background: a new or continued game, the profiles, the options, the
// credits and the way out. It hears its buttons' mouse-enter notices itself (the switch sound); input
// and the cursor go through handlers of priority 1 that take every event.
struct MainMenu : sc::state<MainMenu, Menu>, Gui::WidgetEventCallback
{
    // Starts a game: the saved one (true) or a new one (false).
    struct EventGotoLoadingScreen : sc::event<EventGotoLoadingScreen>
    {
        explicit EventGotoLoadingScreen(bool loadProgress) : loadProgress(loadProgress) {}
        bool loadProgress;
    };
    struct EventGotoPlayAgain : sc::event<EventGotoPlayAgain> {};
    struct EventGotoOptions : sc::event<EventGotoOptions> {};
    struct EventGotoProfiles : sc::event<EventGotoProfiles> {};
    struct EventGotoCredits : sc::event<EventGotoCredits> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<EventGotoLoadingScreen>,
                      sc::custom_reaction<EventGotoPlayAgain>, sc::custom_reaction<EventGotoOptions>,
                      sc::custom_reaction<EventGotoProfiles>, sc::custom_reaction<EventGotoCredits>>
        reactions;

    explicit MainMenu(my_context context);
    ~MainMenu() override;

    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const EventGotoLoadingScreen& event);
    sc::result react(const EventGotoPlayAgain& event);
    sc::result react(const EventGotoOptions& event);
    sc::result react(const EventGotoProfiles& event);
    sc::result react(const EventGotoCredits& event);

    // The pointer came onto one of the buttons.
    void onMouseEnter(const Name<Gui::Widget>& name, int x, int y) override;

    void onContinue();
    void onStart();
    void onExit();
    void onOptions();
    void onProfiles();
    void onCredits();
    // Hovering a button hides the background object of that name and shows its "_hover" object with its
    // animation from the start; leaving does the reverse.
    void onButtonHover(const std::string& name, bool hovered);

    const MenuGui& getGui() const { return *gui; }
    SceneGame& getScene() const { return *scene; }

private:
    // The current profile's name on the "Player:" line, cut with an ellipsis where the line ends.
    void showCurrentProfile(Gui::Label& label, const std::string& name);
    void readSceneLayout();

    std::unique_ptr<MenuGui> gui;
    std::unique_ptr<SceneGame> scene;
    StateLiveness liveness;
    ScreenPresence screen;
};
}
