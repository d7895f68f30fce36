#pragma once

#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"

#include "game/fsm/StateLiveness.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class SoundInst;

namespace FsmStates
{
namespace VoodooCircleStates
{
namespace ControlStates
{
// The chalk on the cursor: a press starts a stroke on the nearest undrawn shape, moves with the button
// held visit the control points they pass (the nearest-point rule, or the stroke rule: a band behind
// the pointer), and a shape with enough points visited is drawn whole. The last shape flashes the
// circle and uses the chalk up. The chalk's sound loops while it moves. Its input handler (priority 5)
// is asked before the Control's.
struct Drawing : sc::state<Drawing, Control>
{
    struct EventSuccess : sc::event<EventSuccess> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<EventSuccess>>
        reactions;

    static const int handlerPriority = 5;
    static const char* const chalkSound;
    static const char* const finishedHint;
    // "chalk" in the inventory.
    static const Name<Gamecore::InventoryObject>& chalk();
    // Set while a Drawing state lives.
    static bool active;
    static boost::optional<std::uint32_t> lastFrame;

    explicit Drawing(my_context context);
    ~Drawing() override;
    void exit();

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const EventSuccess& event);

    // The nearest undrawn shape other than `excluded`, whatever its distance; none when none is left.
    boost::optional<std::size_t> findNearestShape(int x, int y, boost::optional<std::size_t> excluded) const;
    const boost::optional<std::size_t>& getCurrentShape() const { return currentShape; }
    const SoundInst* getChalkSound() const { return chalkLoop.get(); }
    bool isHeld() const { return held; }
    // The chalk's loop was started and not stopped since.
    bool isChalkSounding() const { return chalkSounding; }

private:
    typedef MinigameVoodooCircle::Point Point;

    bool onMouse(const FsmEvents::MouseEvent& event);
    void onMousePassedOver(const FsmEvents::MouseEvent& event);
    bool startStroke(int x, int y, boost::optional<std::size_t> excluded);
    bool continueStroke(int x, int y);
    // The shape's rule at (x, y); true when it visited a point not visited before.
    bool applyRule(int x, int y);
    bool applyNearestPointRule(std::size_t c, int x, int y);
    bool applyStrokeRule(std::size_t c, int x, int y);
    // The nearest point of shape c within reach of (x, y), not in `collected`, that continues the stroke.
    boost::optional<unsigned int> findNextPoint(std::size_t c, int x, int y,
                                                const std::vector<unsigned int>& collected) const;
    bool isNearRecentPoints(std::size_t c, int x, int y) const;
    float distanceToShape(std::size_t c, int x, int y) const;
    // One flag per point of shape c: visited (an index beyond the points counts for none).
    std::vector<bool> visitedFlags(std::size_t c) const;
    void visit(std::size_t c, unsigned int index);
    void checkShapeDrawn(std::size_t c);

    MinigameVoodooCircle& top;
    MinigameVoodooCircle::Record& data;
    bool held = false;
    boost::optional<std::size_t> currentShape;
    std::vector<unsigned int> recentPoints;
    boost::optional<Point> lastPointer;
    std::unique_ptr<SoundInst> chalkLoop;
    bool chalkSounding = false;
    double idleTime = 0.0;
    StateLiveness liveness;
};
}
}
}
