/*
 * Implements the chalk-drawing state of the voodoo circle. Mouse and cursor events are not handled
 * directly: each reaction registers a prioritized handler, tied to this state's liveness, and
 * forwards the event, and the handler updates the pressed flag, the current shape and the last
 * pointer. A press picks the nearest undrawn shape, and moves apply the record's rule
 * (nearest-point or stroke) to mark control points visited and paint them. checkShapeDrawn marks a
 * shape drawn once enough distinct points are visited, and the last shape posts EventSuccess.
 * Update counts idle time and starts or stops the looping chalk sound.
 */
#include "game/minigames/voodoo_circle/Drawing.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundInst.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/screens/HudEvents.h"

#include <algorithm>
#include <cmath>

namespace
{
// Mouse event type codes compared with event.type in onMouse and onMousePassedOver.
const int leftDown = 0;
const int leftUp = 1;
const int mouseMove = 6;
// Farther than any point of the screen: the search's start.
const float noDistance = 100000.0f;

float distance(float ax, float ay, float bx, float by)
{
    const float dx = ax - bx;
    const float dy = ay - by;
    return std::sqrt(dx * dx + dy * dy);
}

void resetStatics()
{
    // Clears the statics that Drawing instances share whenever the registered resets run.
    FsmStates::VoodooCircleStates::ControlStates::Drawing::active = false;
    FsmStates::VoodooCircleStates::ControlStates::Drawing::lastFrame = boost::none;
}

const MinigameSlots::Registration registration(&resetStatics);
}

const char* const FsmStates::VoodooCircleStates::ControlStates::Drawing::chalkSound =
    "sound/sfx/mg/voodoo_circle/mg_chalk";
const char* const FsmStates::VoodooCircleStates::ControlStates::Drawing::finishedHint =
    "puzzles/voodoo_circle/hints/drawing_finished";
// Checked by onMousePassedOver, which ignores events while no Drawing state is active.
bool FsmStates::VoodooCircleStates::ControlStates::Drawing::active = false;
// Frame number of the last Update handled; static, so a repeat delivery in the same frame is
// skipped.
boost::optional<std::uint32_t> FsmStates::VoodooCircleStates::ControlStates::Drawing::lastFrame;

const Name<Gamecore::InventoryObject>& FsmStates::VoodooCircleStates::ControlStates::Drawing::chalk()
{
    static const Name<Gamecore::InventoryObject> name("chalk");
    return name;
}

FsmStates::VoodooCircleStates::ControlStates::Drawing::Drawing(my_context context)
    : my_base(context), top(this->context<MinigameVoodooCircle>()), data(*top.data)
{
    active = true;
    Fsm& machine = outermost_context();
    machine.postEvent(HudEvents::SelectInventoryObject(chalk()));
    machine.postDeferredEvent(HudEvents::SelectInventoryObject(chalk()));
    // The chalk is carried like any other object: the strip stays as it is, drawn whole. Disabling it
    // would hide its back and frames and leave the first slot's picture bare on the ground.
    putOnCursor(machine, chalk());
    // The loop is created here but only started by the Update reaction once the chalk is held and
    // moving.
    chalkLoop = findSoundOrDefault(chalkSound)->createInstance(machine.effectsSounds);
    chalkLoop->setLooping(true);
}

FsmStates::VoodooCircleStates::ControlStates::Drawing::~Drawing()
{
    active = false;
    // Stopped only if it was started; the instance is released in any case.
    if (chalkLoop && chalkSounding)
        chalkLoop->stop();
    chalkLoop.reset();
}

void FsmStates::VoodooCircleStates::ControlStates::Drawing::exit()
{
    Fsm& machine = outermost_context();
    // Undoes the cursor state for the chalk and clears the HUD selection; the chalk stays in the
    // inventory unless checkShapeDrawn removed it.
    currentCursorRequest().objectHeld = false;
    if (machine.attachedCursorSprite)
        machine.attachedCursorSprite->setVisible(false);
    machine.attachedCursorAllowed = false;
    machine.postEvent(HudEvents::ClearInventoryObjectSelection());
}

FsmStates::sc::result FsmStates::VoodooCircleStates::ControlStates::Drawing::react(const FsmEvents::MouseEvent& event)
{
    // The handler captures this and a copy of the event, and liveness is passed with it; the event
    // is still forwarded to outer states.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(
        handlerPriority, liveness, [this, event]() { return onMouse(event); },
        [this, event]() { onMousePassedOver(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::VoodooCircleStates::ControlStates::Drawing::react(const FsmEvents::SetCursor&)
{
    // The handler sets the idle cursor with an object held and reports the request as handled.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(handlerPriority, liveness, []() {
        CursorRequest& request = currentCursorRequest();
        request.cursor = MinigameFrame::idleCursor();
        request.objectHeld = true;
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::VoodooCircleStates::ControlStates::Drawing::react(const FsmEvents::Update& event)
{
    // The update reaches the inner state once per region; one step per frame.
    if (lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    // idleTime is reset by every press and every held move, so the sound stops once the held chalk
    // rests for stopSoundTime. For example, with stopSoundTime 0.3 and updates of 0.1 s without
    // moves, the loop plays until idleTime reaches 0.3.
    idleTime += event.seconds;
    const bool play = held && idleTime < data.stopSoundTime;
    // Only a change of the wanted state touches the sound, so play and stop are each called once
    // per change.
    if (play != chalkSounding && chalkLoop)
    {
        if (play)
            chalkLoop->play();
        else
            chalkLoop->stop();
        chalkSounding = play;
    }
    return forward_event();
}

FsmStates::sc::result FsmStates::VoodooCircleStates::ControlStates::Drawing::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    // Reposted deferred so the clicked object is handled again after leaving for Init.
    outermost_context().postDeferredEvent(event);
    return transit<Init>();
}

FsmStates::sc::result FsmStates::VoodooCircleStates::ControlStates::Drawing::react(
    const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return transit<Init>();
}

FsmStates::sc::result FsmStates::VoodooCircleStates::ControlStates::Drawing::react(const EventSuccess&)
{
    // Without a string base the message is empty.
    outermost_context().showTextMessage(stringBase ? stringBase->get(Name<StringBase>(finishedHint)) : std::string());
    return transit<Init>();
}

bool FsmStates::VoodooCircleStates::ControlStates::Drawing::onMouse(const FsmEvents::MouseEvent& event)
{
    if (event.type == leftDown)
    {
        held = true;
        idleTime = 0.0;
        // A press starts a stroke with no shape excluded; when no undrawn shape is left,
        // currentShape is not set.
        startStroke(event.x, event.y, boost::none);
    }
    else if (event.type == leftUp)
    {
        held = false;
        // A release ends the stroke; the next move does nothing until another press.
        currentShape = boost::none;
    }
    else if (event.type == mouseMove && held)
    {
        idleTime = 0.0;
        // A stroke that broke has cleared its shape, which may then be chosen again; one that only found
        // nothing new gives the other shapes a turn.
        if (!currentShape || !continueStroke(event.x, event.y))
            startStroke(event.x, event.y, currentShape);
    }
    // Updated after the rule ran, so the stroke rule sees the previous position as its band's
    // origin.
    lastPointer = Point(event.x, event.y);
    return true;
}

void FsmStates::VoodooCircleStates::ControlStates::Drawing::onMousePassedOver(const FsmEvents::MouseEvent& event)
{
    if (!active)
        return;
    // A release passed over to another handler still ends the stroke, so a later move cannot draw
    // without the button.
    if (event.type == leftUp)
    {
        held = false;
        currentShape = boost::none;
    }
    lastPointer = Point(event.x, event.y);
}

boost::optional<std::size_t> FsmStates::VoodooCircleStates::ControlStates::Drawing::findNearestShape(
    int x, int y, boost::optional<std::size_t> excluded) const
{
    boost::optional<std::size_t> nearest;
    float best = noDistance;
    // Only indices present in both the control points and the drawn flags are searched.
    const std::size_t count = std::min(top.controlPoints.size(), data.shapesDrawn.size());
    for (std::size_t c = 0; c < count; ++c)
    {
        if (data.shapesDrawn[c] || excluded == c)
            continue;
        // The distance to a shape is the distance to its nearest control point.
        const float d = distanceToShape(c, x, y);
        // A pointer practically on a point picks that shape at once, even if a later shape is as
        // close.
        if (d < 0.001f)
            return c;
        // Strict comparison: on a tie the earlier shape stays. A shape without points keeps
        // noDistance and is never chosen.
        if (d < best)
        {
            best = d;
            nearest = c;
        }
    }
    return nearest;
}

float FsmStates::VoodooCircleStates::ControlStates::Drawing::distanceToShape(std::size_t c, int x, int y) const
{
    float best = noDistance;
    for (const Point& point : top.controlPoints[c])
        best = std::min(best, distance(static_cast<float>(point.first), static_cast<float>(point.second),
                                       static_cast<float>(x), static_cast<float>(y)));
    return best;
}

bool FsmStates::VoodooCircleStates::ControlStates::Drawing::startStroke(int x, int y,
                                                                        boost::optional<std::size_t> excluded)
{
    const boost::optional<std::size_t> shape = findNearestShape(x, y, excluded);
    if (!shape)
        return false;
    currentShape = shape;
    // A new stroke has no recent points, so the nearest-point rule's continuity check passes for
    // its first point.
    recentPoints.clear();
    // The rule runs at the press position too, so a press alone can visit points.
    if (applyRule(x, y))
        checkShapeDrawn(*shape);
    return true;
}

bool FsmStates::VoodooCircleStates::ControlStates::Drawing::continueStroke(int x, int y)
{
    // Only called while currentShape is set.
    const std::size_t shape = *currentShape;
    const bool found = applyRule(x, y);
    if (found)
        checkShapeDrawn(shape);
    return found;
}

bool FsmStates::VoodooCircleStates::ControlStates::Drawing::applyRule(int x, int y)
{
    const std::size_t c = *currentShape;
    // A shape index outside shapes or visited does nothing.
    if (c >= data.shapes.size() || c >= data.visited.size())
        return false;
    // strokeAlgorithm picks one rule for every shape.
    return data.strokeAlgorithm ? applyStrokeRule(c, x, y) : applyNearestPointRule(c, x, y);
}

bool FsmStates::VoodooCircleStates::ControlStates::Drawing::isNearRecentPoints(std::size_t c, int x, int y) const
{
    const float stop = data.shapes[c].stopDrawingDistance;
    // With no recent points, or a stop distance of zero, every position counts as near.
    if (recentPoints.empty() || stop == 0.0f)
        return true;
    const std::vector<Point>& points = top.controlPoints[c];
    // Near when within the stop distance of any recent point. For example, with a stop of 20 and a
    // recent point at (100,100), the pointer at (112,116) is exactly 20 away and counts as near.
    for (unsigned int index : recentPoints)
        if (index < points.size() &&
            distance(static_cast<float>(points[index].first), static_cast<float>(points[index].second),
                     static_cast<float>(x), static_cast<float>(y)) <= stop)
            return true;
    return false;
}

bool FsmStates::VoodooCircleStates::ControlStates::Drawing::applyNearestPointRule(std::size_t c, int x, int y)
{
    // The pointer left the stroke, so the stroke breaks; onMouse then starts a new one with no
    // shape excluded.
    if (!isNearRecentPoints(c, x, y))
    {
        currentShape = boost::none;
        return false;
    }
    std::vector<unsigned int> collected;
    // Each call takes the nearest remaining point in reach, so collected ends up ordered by
    // distance from the pointer.
    while (const boost::optional<unsigned int> next = findNextPoint(c, x, y, collected))
        collected.push_back(*next);
    bool found = false;
    // A snapshot taken before visiting is enough, because collected holds each index once.
    const std::vector<bool> seen = visitedFlags(c);
    for (unsigned int index : collected)
        if (!seen[index])
        {
            visit(c, index);
            found = true;
        }
    // recentPoints becomes the whole collected set, already visited points included, so the next
    // move is judged from here. An empty set keeps the previous points.
    if (!collected.empty())
        recentPoints = collected;
    return found;
}

boost::optional<unsigned int> FsmStates::VoodooCircleStates::ControlStates::Drawing::findNextPoint(
    std::size_t c, int x, int y, const std::vector<unsigned int>& collected) const
{
    // Every search reaches as far as the shape allows, so one pointer event collects every point about it.
    float limit = data.shapes[c].maxDistance + 1.0f;
    boost::optional<unsigned int> next;
    const std::vector<Point>& points = top.controlPoints[c];
    for (unsigned int i = 0; i < points.size(); ++i)
    {
        if (std::find(collected.begin(), collected.end(), i) != collected.end())
            continue;
        const float d = distance(static_cast<float>(points[i].first), static_cast<float>(points[i].second),
                                 static_cast<float>(x), static_cast<float>(y));
        // limit shrinks to each nearer match, so the result is the nearest point under maxDistance
        // + 1 that also lies near recentPoints. For example, with maxDistance 30 and points 10 and
        // 25 away, the first call returns the 10 one and the next the 25 one.
        if (d < limit && isNearRecentPoints(c, points[i].first, points[i].second))
        {
            limit = d;
            next = i;
        }
    }
    return next;
}

bool FsmStates::VoodooCircleStates::ControlStates::Drawing::applyStrokeRule(std::size_t c, int x, int y)
{
    const Gamecore::Minigames::Puzzles::VoodooCircle::ShapeRules& rules = data.shapes[c];
    float originX = static_cast<float>(x);
    float originY = static_cast<float>(y);
    bool directed = false;
    float dirX = 0.0f;
    float dirY = 0.0f;
    // The band needs a direction. When the pointer sits where it was last recorded, or nothing was
    // recorded, a disc of half the thickness around the pointer is tested instead; the inequality
    // also keeps length nonzero for the division.
    if (lastPointer && *lastPointer != Point(x, y))
    {
        originX = static_cast<float>(lastPointer->first);
        originY = static_cast<float>(lastPointer->second);
        const float dx = static_cast<float>(x) - originX;
        const float dy = static_cast<float>(y) - originY;
        const float length = std::sqrt(dx * dx + dy * dy);
        dirX = dx / length;
        dirY = dy / length;
        directed = true;
    }
    const float halfWidth = rules.strokeThickness * 0.5f;
    const float halfWidthSquared = halfWidth * halfWidth;
    const std::vector<Point>& points = top.controlPoints[c];
    const std::vector<bool> seen = visitedFlags(c);
    bool found = false;
    for (unsigned int i = 0; i < points.size(); ++i)
    {
        if (seen[i])
            continue;
        const float vx = static_cast<float>(points[i].first) - originX;
        const float vy = static_cast<float>(points[i].second) - originY;
        bool inside = false;
        if (directed)
        {
            // along is the projection onto the move direction, across the perpendicular offset.
            // For example, with origin (0,0), direction (1,0), strokeLength 40 and thickness 10,
            // the point (30,4) gives along 30 and across -4 (16 <= 25), so it is inside; (50,0) is
            // past the length.
            const float along = vx * dirX + vy * dirY;
            const float across = vx * dirY - vy * dirX;
            // The band starts at the last pointer and runs strokeLength along the move, so it may
            // reach past the current position.
            inside = along >= 0.0f && along <= rules.strokeLength && across * across <= halfWidthSquared;
        }
        else
            inside = vx * vx + vy * vy <= halfWidthSquared;
        if (inside)
        {
            visit(c, i);
            found = true;
        }
    }
    // The stroke rule keeps no recent points, so a switch of rules finds none left behind.
    recentPoints.clear();
    return found;
}

std::vector<bool> FsmStates::VoodooCircleStates::ControlStates::Drawing::visitedFlags(std::size_t c) const
{
    // Rebuilt on each call from the record's visited list; duplicate entries in the list only set
    // a flag twice.
    std::vector<bool> flags(top.controlPoints[c].size(), false);
    for (unsigned int index : data.visited[c])
        if (index < flags.size())
            flags[index] = true;
    return flags;
}

void FsmStates::VoodooCircleStates::ControlStates::Drawing::visit(std::size_t c, unsigned int index)
{
    // Appended without a duplicate check; both rules skip indices visitedFlags already marks.
    data.visited[c].push_back(index);
    // Painted with false here; checkShapeDrawn repaints every point of a finished shape with true.
    top.paintPoint(c, top.controlPoints[c][index], false);
}

void FsmStates::VoodooCircleStates::ControlStates::Drawing::checkShapeDrawn(std::size_t c)
{
    const std::vector<Point>& points = top.controlPoints[c];
    if (points.empty() || c >= data.shapesDrawn.size() || c >= data.shapes.size())
        return;
    // Distinct indices of this shape's points: a restored list may hold others.
    std::vector<unsigned int> seen;
    for (unsigned int index : data.visited[c])
        if (index < points.size() && std::find(seen.begin(), seen.end(), index) == seen.end())
            seen.push_back(index);
    // For example, with 40 points and 30 distinct indices visited, the fraction is 0.75, which
    // meets a minFraction of 0.75.
    const float fraction = static_cast<float>(seen.size()) / static_cast<float>(points.size());
    if (!(fraction >= data.shapes[c].minFraction))
        return;
    data.shapesDrawn[c] = true;
    for (const Point& point : points)
        top.paintPoint(c, point, true);
    // With the shape cleared, the next held move starts a stroke on the nearest shape still
    // undrawn.
    currentShape = boost::none;
    // Success needs numShapes shapes drawn.
    if (data.countDrawnShapes() < data.numShapes)
        return;
    top.playCircleFlash();
    Fsm& machine = outermost_context();
    machine.removeInventoryObject(chalk());
    // Deferred so react(EventSuccess) shows the finished hint and returns to Init after this move
    // is handled.
    machine.postDeferredEvent(EventSuccess());
}
