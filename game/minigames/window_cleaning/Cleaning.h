#pragma once

#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

class SceneObject2d;

namespace FsmStates
{
namespace WindowCleaningStates
{
namespace ControlStates
{
// The sponge rubs one section while the left button is held. Every pointer move is scaled by
// factors drawn from the configured ranges and the system cursor follows the sponge; while the
// sponge stays on its section and the mouse keeps moving a countdown runs, whose end cleans the
// section (wet sponge) or only tells that the sponge is dry. Off the section too long, the rubbing
// moves to the greasy section under the sponge or ends.
struct Cleaning : sc::state<Cleaning, Control>
{
    struct EventEnd : sc::event<EventEnd> {};
    struct EventAbort : sc::event<EventAbort> {};
    struct EventReset : sc::event<EventReset>
    {
        EventReset(int column, int row) : column(column), row(row) {}
        int column;
        int row;
    };

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<EventEnd>,
                      sc::custom_reaction<EventAbort>, sc::custom_reaction<EventReset>>
        reactions;

    // The arguments of the next entry, emptied by it.
    static boost::optional<bool> nextWet;
    static boost::optional<int> nextColumn;
    static boost::optional<int> nextRow;
    // Milliseconds until "correct_fx" goes; 0: not counting. Shared by every rubbing: a new one does
    // not start it again.
    static double removeFxCountdown;

    explicit Cleaning(my_context context);
    // Left by a transition: the sponge and the effect go, the last point is forgotten.
    void exit();

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const EventEnd& event);
    sc::result react(const EventAbort& event);
    sc::result react(const EventReset& event);

    bool isConfigLoaded() const { return configLoaded; }
    bool isWet() const { return wet; }
    int getColumn() const { return column; }
    int getRow() const { return row; }
    bool isInside() const { return inside; }
    double getSuccessCountdown() const { return successCountdown; }
    boost::optional<int> getLastX() const { return lastX; }
    boost::optional<int> getLastY() const { return lastY; }

private:
    void moveSponge(int x, int y);
    bool onMouse(const FsmEvents::MouseEvent& event);
    // The button came up: the rubbing ends before its time, with a hint.
    void released();

    bool configLoaded = false;
    Gamecore::Minigames::Puzzles::WindowCleaning::CleaningParameters parameters;
    bool wet = false;
    SceneObject2d* spongeObject = nullptr;
    SceneObject2d* correctFxObject = nullptr;
    int column = 0;
    int row = 0;
    boost::optional<int> lastX;
    boost::optional<int> lastY;
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    double successCountdown = 0.0;
    double failureCountdown = 0.0;
    bool inside = false;
    double stillTime = 0.0;
    // The sponge's point at the last update.
    boost::optional<int> stillX;
    boost::optional<int> stillY;
    // The sponge went somewhere since the last update, whether or not it came back to the same point.
    bool movedSinceUpdate = false;
    StateLiveness liveness;
};
}
}
}
