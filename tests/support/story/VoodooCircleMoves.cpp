/*
 * Plays the voodoo circle minigame through GameDriver the way a player would, and after each click
 * reads the shared circle record in gameData to confirm that the click did what it should.
 * solveVoodooCircle is the entry point: it waits for input, leaves and re-enters once if the spell
 * is still unknown, then calls clearVoodooCircle, drawVoodooCircle and placeVoodooSpellItem for
 * each item before waiting to be led back. Every helper skips work the record already shows as
 * done, so a run can resume from saved progress. Each step returns an AssertionResult, and the
 * first failure is handed back unchanged.
 */
#include "support/story/VoodooCircleMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/minigames/voodoo_circle/ApplySpellItem.h"
#include "game/minigames/voodoo_circle/Drawing.h"
#include "game/minigames/voodoo_circle/Idle.h"
#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"
#include "game/minigames/voodoo_circle/VoodooCircleIds.h"
#include "game/minigames/voodoo_circle/VoodooCircleRecord.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
namespace CircleIds = FsmStates::VoodooCircleIds;
namespace CirclePuzzle = Gamecore::Minigames::Puzzles::VoodooCircle;
typedef FsmStates::VoodooCircleStates::ControlStates::Idle CircleIdle;
typedef FsmStates::VoodooCircleStates::ControlStates::Drawing CircleDrawing;
typedef FsmStates::VoodooCircleStates::ControlStates::ApplySpellItem CircleApply;

// Puzzle name handed to the shared takeCarried, leavePuzzle and waitForLocationAfterPuzzle steps.
const char* const circlePuzzle = "voodoo circle";

// Null when no MinigameVoodooCircle state is on show; every caller except drawVoodooCircle checks
// for that.
const FsmStates::MinigameVoodooCircle* circleOnShow(const GameDriver& game)
{
    return game.state<FsmStates::MinigameVoodooCircle>();
}

// Null unless the state machine is currently in that control state.
template <class State>
const State* inCircle(const GameDriver& game)
{
    return game.machine().state_downcast<const State*>();
}

// Requires gameData and its voodooCircle record to exist, because the record is dereferenced
// without a check.
CirclePuzzle::Minigame& circleRecord()
{
    return *gameData->voodooCircle;
}

// Fails only when the circle or the object with that id is missing. After the click, three frames
// let it take effect; whether it changed anything is left to the caller, which reads the record.
testing::AssertionResult clickCircleObject(GameDriver& game, std::uint32_t id, const char* what)
{
    const FsmStates::MinigameVoodooCircle* circle = circleOnShow(game);
    const SceneObject2d* object = circle ? circle->objectById(id) : nullptr;
    if (!object)
        return testing::AssertionFailure() << "voodoo circle: no " << what << " (id " << id << ") to click";
    game.clickOn(*object);
    game.step(3);
    return testing::AssertionSuccess();
}

// A stroke with the chalk along the points: the press at the first, moves of at most 8 pixels a frame
// along the lines between them, the release at the last.
void strokeAlong(GameDriver& game, const std::vector<std::pair<int, int>>& points)
{
    // The pointer moves to the first point before the press so the press lands there; this needs a
    // non-empty list, which drawVoodooCircle checks beforehand.
    game.moveMouse(points.front().first, points.front().second);
    game.leftDown(points.front().first, points.front().second);
    game.step();
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        const double dx = points[i].first - points[i - 1].first;
        const double dy = points[i].second - points[i - 1].second;
        // Splits each segment into chunks of at most 8 pixels. For example, (0,0) to (20,0) is 20
        // long, and 20/8 = 2.5 rounds up to 3 steps. A segment of length zero still gets one step
        // because of max(1, ...).
        const int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / 8.0)));
        for (int k = 1; k <= steps; ++k)
        {
            // Each position is rounded from the segment start rather than added up step by step,
            // so rounding never drifts. The 3-step example lands on x = 7, 13 and 20, and the last
            // step always hits points[i] exactly.
            game.moveMouse(points[i - 1].first + static_cast<int>(std::lround(dx * k / steps)),
                           points[i - 1].second + static_cast<int>(std::lround(dy * k / steps)));
            game.step();
        }
    }
    game.leftUp(points.back().first, points.back().second);
    game.step();
}

// False in any control state other than Idle, so a busy or drawing circle reads as not knowing its
// spell.
bool circleSpellKnown(const GameDriver& game)
{
    const CircleIdle* idle = inCircle<CircleIdle>(game);
    return idle && idle->isSpellKnown();
}
}

testing::AssertionResult StoryMoves::waitForCircleInput(GameDriver& game)
{
    // Checks before stepping, so it returns at once without advancing a frame if the circle is
    // already idle. Otherwise it polls for up to 120 frames, waiting for the circle to show, not
    // to be busy, and to be in Idle.
    for (unsigned frame = 0; frame < 120; ++frame)
    {
        const FsmStates::MinigameVoodooCircle* circle = circleOnShow(game);
        if (circle && !circle->busy && inCircle<CircleIdle>(game))
            return testing::AssertionSuccess();
        game.step();
    }
    // The suffix tells apart a circle that never opened from one that opened but stayed busy.
    return testing::AssertionFailure() << "voodoo circle: the circle took no clicks within 120 frames"
                                       << (circleOnShow(game) ? "" : " (the minigame did not open)");
}

testing::AssertionResult StoryMoves::clearVoodooCircle(GameDriver& game)
{
    CirclePuzzle::Minigame& record = circleRecord();
    // Garbage slot i maps to scene id firstGarbageId + i. Slots already moved are skipped, so a
    // repeated call clicks only what is left.
    for (std::size_t i = 0; i < record.garbageMoved.size(); ++i)
    {
        if (record.garbageMoved[i])
            continue;
        testing::AssertionResult step =
            clickCircleObject(game, CircleIds::firstGarbageId + static_cast<std::uint32_t>(i), "garbage");
        // A click that went through but left the record unchanged still counts as a failure.
        if (step && !record.garbageMoved[i])
            step = testing::AssertionFailure() << "voodoo circle: garbage " << i << " clicked, yet not moved";
        if (!step)
            return step;
    }
    if (!record.mossTaken)
    {
        testing::AssertionResult step = clickCircleObject(game, CircleIds::mossId, "moss");
        if (step && !record.mossTaken)
            step = testing::AssertionFailure() << "voodoo circle: the moss clicked, yet not taken";
        if (!step)
            return step;
    }
    for (std::size_t i = 0; i < record.spellItems.size(); ++i)
    {
        // Skips items that are not on the scene (for example, those that come from the inventory)
        // and items already past SpellItemInitial.
        if (!record.spellItems[i].onScene || record.spellItems[i].state != CirclePuzzle::SpellItemInitial)
            continue;
        testing::AssertionResult step =
            clickCircleObject(game, CircleIds::firstSpellItemId + static_cast<std::uint32_t>(i), "spell item");
        if (step && record.spellItems[i].state == CirclePuzzle::SpellItemInitial)
            step = testing::AssertionFailure() << "voodoo circle: spell item " << i << " clicked, yet not taken";
        if (!step)
            return step;
    }
    // The record's own verdict is checked last, in case the clicks above did not cover everything
    // it requires.
    if (!record.isCircleCleared())
        return testing::AssertionFailure() << "voodoo circle: everything clicked, yet the circle is not cleared";
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::drawVoodooCircle(GameDriver& game)
{
    CirclePuzzle::Minigame& record = circleRecord();
    // When every shape is already drawn, it returns without taking the chalk.
    if (record.countDrawnShapes() >= record.numShapes)
        return testing::AssertionSuccess();
    testing::AssertionResult step = testing::AssertionSuccess();
    // The chalk is taken from the strip only when the circle is not already in Drawing, that is,
    // when the chalk is not on the cursor yet.
    if (!inCircle<CircleDrawing>(game))
        step = StoryMoves::takeCarried(game, CircleDrawing::chalk().str(), circlePuzzle);
    if (!step)
        return step;
    if (!inCircle<CircleDrawing>(game))
        return testing::AssertionFailure() << "voodoo circle: the chalk taken, yet no drawing";
    for (std::size_t c = 0; c < record.numShapes; ++c)
    {
        if (record.shapesDrawn[c])
            continue;
        // Uses at(), so a shape index with no entry in controlPoints throws instead of reading
        // past the end.
        const std::vector<std::pair<int, int>>& points = circleOnShow(game)->controlPoints.at(c);
        if (points.empty())
            return testing::AssertionFailure() << "voodoo circle: shape " << c << " has no control points";
        // From the middle, where no other shape lies nearer, to either end.
        const auto middle = points.begin() + static_cast<std::ptrdiff_t>(points.size() / 2);
        strokeAlong(game, std::vector<std::pair<int, int>>(middle, points.end()));
        if (!record.shapesDrawn[c])
        {
            // middle + 1 includes the middle point, so the second stroke starts where the first
            // began and the shape is covered without a gap.
            std::vector<std::pair<int, int>> back(points.begin(), middle + 1);
            std::reverse(back.begin(), back.end());
            strokeAlong(game, back);
        }
        if (!record.shapesDrawn[c])
            return testing::AssertionFailure() << "voodoo circle: shape " << c
                                               << " not drawn by strokes along its points";
    }
    // The last shape uses the chalk up; the circle starts over from Init.
    step = waitForCircleInput(game);
    if (step && !record.isReadyForSpellItems())
        step = testing::AssertionFailure() << "voodoo circle: every shape drawn, yet it takes no spell items";
    return step;
}

testing::AssertionResult StoryMoves::placeVoodooSpellItem(GameDriver& game, const std::string& item)
{
    CirclePuzzle::Minigame& record = circleRecord();
    // The item is looked up before any click, so a name that is not an unplaced spell item fails
    // without changing the game.
    const boost::optional<std::size_t> index = record.findUnplacedSpellItem(Name<Gamecore::InventoryObject>(item));
    if (!index)
        return testing::AssertionFailure() << "voodoo circle: \"" << item << "\" is no spell item left to place";
    // The item is only taken once the circle is idle; the ApplySpellItem state then confirms it is
    // on the cursor.
    testing::AssertionResult step = waitForCircleInput(game);
    if (step)
        step = takeCarried(game, item, circlePuzzle);
    if (step && !inCircle<CircleApply>(game))
        step = testing::AssertionFailure() << "voodoo circle: \"" << item << "\" taken, yet not carried to a slot";
    if (!step)
        return step;
    // The conduit item goes to the central slot. Any other item goes to regular slot firstSlotId +
    // n, where n is the slot findFreeSpellSlot returns.
    if (record.conduit && *record.conduit == *index)
        step = clickCircleObject(game, CircleIds::centralSlotId, "central slot");
    else if (const boost::optional<unsigned int> slot = record.findFreeSpellSlot())
        step = clickCircleObject(game, CircleIds::firstSlotId + *slot, "slot");
    else
        step = testing::AssertionFailure() << "voodoo circle: no free slot for \"" << item << "\"";
    // Only the record's SpellItemPlaced state proves the item landed; a successful click alone
    // does not.
    if (step && record.spellItems[*index].state != CirclePuzzle::SpellItemPlaced)
        step = testing::AssertionFailure() << "voodoo circle: \"" << item << "\" put on its slot, yet not placed";
    return step;
}

testing::AssertionResult StoryMoves::solveVoodooCircle(GameDriver& game)
{
    // Read before anything else, so the same location is used when leaving early and when waiting
    // after the final effect.
    const std::string location = locationShown(game);
    testing::AssertionResult step = waitForCircleInput(game);
    if (!step)
        return step;
    CirclePuzzle::Minigame& record = circleRecord();
    // A circle whose spell is unknown is left and entered once more through the location object,
    // and the spell must be known on that second visit.
    if (!record.solved && !circleSpellKnown(game))
    {
        step = leavePuzzle(game, location, circlePuzzle);
        if (step && !game.clickLocationObject("mg_voodoo_circle"))
            step = testing::AssertionFailure() << "voodoo circle: no \"mg_voodoo_circle\" to enter again for the spell";
        if (step)
            step = waitForCircleInput(game);
        if (step && !circleSpellKnown(game))
            step = testing::AssertionFailure() << "voodoo circle: the spell is still unknown at the second visit";
        if (!step)
            return step;
    }
    // An already solved circle is just left, with no clicks inside it.
    if (record.solved)
        return leavePuzzle(game, location, circlePuzzle);

    step = clearVoodooCircle(game);
    if (step)
        step = drawVoodooCircle(game);
    if (!step)
        return step;
    // The doll goes last: its placing starts the final effect.
    std::vector<std::string> items;
    // Collects unplaced items in index order and skips the conduit, then appends the conduit. For
    // example, with items 0, 1, 2, conduit 1 and item 0 already placed, the order is 2, then 1.
    for (std::size_t i = 0; i < record.spellItems.size(); ++i)
        if (record.spellItems[i].state != CirclePuzzle::SpellItemPlaced && !(record.conduit && *record.conduit == i))
            items.push_back(record.spellItems[i].object.str());
    if (record.conduit && record.spellItems[*record.conduit].state != CirclePuzzle::SpellItemPlaced)
        items.push_back(record.spellItems[*record.conduit].object.str());
    for (const std::string& item : items)
    {
        step = placeVoodooSpellItem(game, item);
        if (!step)
            return step;
    }
    // The final effect plays, then the circle finishes and leads back by itself.
    step = waitForLocationAfterPuzzle(game, location, circlePuzzle, 900);
    if (step && !record.solved)
        step = testing::AssertionFailure() << "voodoo circle: back from the final effect, yet not solved";
    return step;
}
