#pragma once

#include "game/fsm/ScreenPresence.h"
#include "game/fsm/StateLiveness.h"
#include "game/screens/menu/Menu.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/event.hpp>

#include <cstdint>

#include <memory>
#include <vector>

class SceneGame;
class SceneObject2d;
class SceneText;

namespace FsmStates
{
// The credits, shown from the main menu and at the end of the game: the text of "credits/credits.txt"
// scrolls upwards between a background and an overlay picture, one text object per line laid out once
// on entry; only the lines inside the window are drawn. The screen returns to the main menu when the
// text has passed its end, on a left click or on any key. Input and the cursor go through handlers of
// priority 1 that take every event.
struct Credits : sc::state<Credits, Menu>
{
    struct EventGotoMainMenu : sc::event<EventGotoMainMenu> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<EventGotoMainMenu>>
        reactions;

    explicit Credits(my_context context);
    ~Credits();

    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const EventGotoMainMenu& event);

    // The scroll step of one frame.
    void onUpdate(double seconds);

    SceneGame& getScene() const { return *scene; }
    SceneObject2d& getTextContainer() const { return *textContainer; }
    // The text objects of the lines, in file order.
    const std::vector<SceneText*>& getLines() const { return lines; }
    int getStartTop() const { return startTop; }
    int getEndY() const { return endY; }
    double getScrollSpeed() const { return scrollSpeed; }
    double getScrollTime() const { return scrollTime; }

private:
    void layOutLines();

    std::unique_ptr<SceneGame> scene;
    SceneObject2d* textContainer = nullptr;
    std::vector<SceneText*> lines;
    int startTop = 0;
    int endY = 0;
    double scrollSpeed = 0.0;
    double scrollTime = 0.0;
    boost::optional<std::uint32_t> lastFrame;
    StateLiveness liveness;
    ScreenPresence screen;
};
}
