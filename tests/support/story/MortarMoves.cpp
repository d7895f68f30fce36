/*
 * Drives the mortar minigames through the pointer as a player would, with every point read from
 * the minigame on show: the mortar rectangle and pestle start from its configuration, and scene
 * objects found by id or by name. Small helpers find the minigame and its objects, work out the
 * mortar's middle, and click. The public moves lay carried items on the loa, put items into the
 * mortar, and stir by dragging with the button held along circles worked out in code. finishMortar
 * joins them into one loop: each pass reads the model afresh, makes the one move its state calls
 * for, checks that the model changed as expected, and ends by clicking the exit and waiting for
 * the location.
 */
#include "support/story/MortarMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/minigames/mixing/SceneObjectIds.h"
#include "game/minigames/mixing/SimpleSpellmixing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
namespace MortarMixing = Gamecore::Minigames::Spellmixing;
namespace MortarIds = Gamecore::Minigames::Spellmixing::SceneObjectIds;

// Returns null unless the minigame shows with both its model and its config set; every caller
// dereferences both without checking again, so this is their only guard.
const FsmStates::SimpleSpellmixing* mortarMinigame(const GameDriver& game)
{
    const FsmStates::SimpleSpellmixing* top = game.state<FsmStates::SimpleSpellmixing>();
    return top && top->model && top->config ? top : nullptr;
}

// The shown object bound to the id; null when none is.
const SceneObject2d* mortarObject(const FsmStates::SimpleSpellmixing& top, unsigned int id)
{
    // An empty name means the config binds no object to the id, so no lookup is tried.
    const Name<SceneNode> name = top.config->sceneObjectName(id);
    return name.str().empty() ? nullptr : top.findObject(name);
}

// Integer middle of the configured rectangle, with division truncating: left 100 and right 301
// give x 200.
std::pair<int, int> mortarMiddle(const MortarMixing::Config& config)
{
    return {(config.mortarRect.left + config.mortarRect.right) / 2,
            (config.mortarRect.top + config.mortarRect.bottom) / 2};
}

// Two frames by default, so the click is handled before the caller next reads the model.
void mortarClick(GameDriver& game, std::pair<int, int> point, unsigned frames = 2)
{
    game.click(point.first, point.second);
    game.step(frames);
}

testing::AssertionResult mortarClickObject(GameDriver& game, const FsmStates::SimpleSpellmixing& top, unsigned int id,
                                           const std::string& what)
{
    // When the id has no object, this fails with `what` in the message instead of clicking
    // nowhere.
    const SceneObject2d* object = mortarObject(top, id);
    if (!object)
        return testing::AssertionFailure() << what << ": the scene has no such object";
    mortarClick(game, GameDriver::centreOf(*object));
    return testing::AssertionSuccess();
}
}

testing::AssertionResult StoryMoves::layOnLoa(GameDriver& game, const std::string& item, std::pair<int, int> point)
{
    if (!mortarMinigame(game))
        return testing::AssertionFailure() << "laying " << item << ": no mortar minigame shows";
    // A failure to take the item is returned unchanged, so no click lands on the point.
    const testing::AssertionResult taken = takeCarried(game, item, "laying " + item, 1);
    if (!taken)
        return taken;
    mortarClick(game, point);
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::putIntoMortar(GameDriver& game, const std::string& inLoa)
{
    const FsmStates::SimpleSpellmixing* top = mortarMinigame(game);
    if (!top)
        return testing::AssertionFailure() << "putting " << inLoa << " into the mortar: no mortar minigame shows";
    // Looked up by the name given, unlike the id-based lookups the other moves use.
    const SceneObject2d* lying = top->findObject(Name<SceneNode>(inLoa));
    if (!lying)
        return testing::AssertionFailure() << "putting " << inLoa << " into the mortar: the scene has no such object";
    const std::pair<int, int> mortar = mortarMiddle(*top->config);
    // The lying object is clicked first and given two frames before the mortar is clicked.
    game.clickOn(*lying);
    game.step(2);
    mortarClick(game, mortar);
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::stirPestle(GameDriver& game, bool clockwise, bool press)
{
    const FsmStates::SimpleSpellmixing* top = mortarMinigame(game);
    if (!top)
        return testing::AssertionFailure() << "stirring: no mortar minigame shows";
    const MortarMixing::Config& config = *top->config;
    const std::pair<int, int> middle = mortarMiddle(config);
    // Well inside the mortar's rectangle, where the circle detector counts the pestle's angle.
    const int width = config.mortarRect.right - config.mortarRect.left;
    const int height = config.mortarRect.bottom - config.mortarRect.top;
    // Two fifths of the shorter side: a 200 by 150 rectangle gives a radius of 60.
    const int radius = std::min(width, height) * 2 / 5;
    if (press)
    {
        // The pointer is moved to the start before the button goes down, and one frame passes so
        // the press registers before any move.
        game.moveMouse(config.pestleStartPos.x, config.pestleStartPos.y);
        game.leftDown(config.pestleStartPos.x, config.pestleStartPos.y);
        game.step();
    }
    std::vector<std::pair<int, int>> path;
    for (int step = 1; step <= 12; ++step)
    {
        // The angle is measured from straight up, with x from sine and y from minus cosine because
        // screen y grows downward. At step 3 clockwise (90 degrees) the point is (middle.x +
        // radius, middle.y). The path begins at 30 degrees and closes at 360, directly above the
        // middle.
        const double angle = (clockwise ? 30.0 : -30.0) * step * M_PI / 180.0;
        path.emplace_back(middle.first + static_cast<int>(std::lround(radius * std::sin(angle))),
                          middle.second - static_cast<int>(std::lround(radius * std::cos(angle))));
    }
    game.moveAlong(path);
    game.step(2);
    return testing::AssertionSuccess();
}

void StoryMoves::releasePestle(GameDriver& game)
{
    // Releases at the pointer's current position, which is the last point of the path.
    game.leftUp(game.mouseX(), game.mouseY());
    game.step(2);
}

namespace
{
// Where a hand grips the pestle on show and the points it leads the pointer through, `stepsPerTurn` a
// turn (see stirByHand); false, with the failure, when no full mortar with its pestle shows.
testing::AssertionResult stirringPath(GameDriver& game, const std::vector<bool>& clockwise, std::pair<int, int> grip,
                                      int radius, int stepsPerTurn, std::pair<int, int>& held,
                                      std::vector<std::pair<int, int>>& path)
{
    const FsmStates::SimpleSpellmixing* top = mortarMinigame(game);
    if (!top)
        return testing::AssertionFailure() << "stirring: no mortar minigame shows";
    // Both must be visible, not merely present, because ids bound to hidden objects also resolve.
    const SceneObject2d* pestle = mortarObject(*top, MortarIds::pestleInMortar);
    const SceneObject2d* mortar = mortarObject(*top, MortarIds::mortarFull);
    if (!pestle || !pestle->isVisible() || !mortar || !mortar->isVisible())
        return testing::AssertionFailure() << "stirring: no full mortar with the pestle in it shows";
    const std::pair<int, int> pestleMiddle = GameDriver::centreOf(*pestle);
    // The grip is an offset from the pestle's centre, not from the mortar's.
    held = std::make_pair(pestleMiddle.first + grip.first, pestleMiddle.second + grip.second);
    const std::pair<int, int> middle = GameDriver::centreOf(*mortar);

    const double step = 2.0 * M_PI / stepsPerTurn;
    // atan2(dx, -dy) uses the same from-up, clockwise-on-screen convention as the points below, so
    // the circle starts on the grip's side. A grip straight right of the middle gives π/2, and the
    // first clockwise point is then π/2 plus one step. Every point lies at `radius` from the
    // middle whatever the grip's distance, so the first move can jump inward or outward.
    double angle = std::atan2(static_cast<double>(held.first - middle.first),
                              static_cast<double>(middle.second - held.second));
    // The caller's vector is emptied first, so it holds only this path.
    path.clear();
    // Each direction adds one full turn that continues from wherever the previous turn ended, so a
    // reversal turns back from the same point.
    for (const bool turn : clockwise)
        for (int i = 0; i < stepsPerTurn; ++i)
        {
            angle += turn ? step : -step;
            path.emplace_back(middle.first + static_cast<int>(std::lround(radius * std::sin(angle))),
                              middle.second - static_cast<int>(std::lround(radius * std::cos(angle))));
        }
    return testing::AssertionSuccess();
}
}

testing::AssertionResult StoryMoves::stirByHand(GameDriver& game, const std::vector<bool>& clockwise,
                                                std::pair<int, int> grip, int radius, double degreesPerFrame)
{
    // Whole turns: the step is the nearest that divides a circle.
    const int stepsPerTurn = std::max(1, static_cast<int>(std::lround(360.0 / degreesPerFrame)));
    // At 7 degrees a frame, round(360/7 = 51.43) gives 51 steps of about 7.06 degrees each. The
    // max keeps one step whenever degreesPerFrame exceeds 720, where the rounding would give 0.
    std::pair<int, int> held;
    std::vector<std::pair<int, int>> path;
    const testing::AssertionResult found = stirringPath(game, clockwise, grip, radius, stepsPerTurn, held, path);
    if (!found)
        return found;
    // Press at the grip and allow one frame for it to register; releasePestle then lets go at the
    // path's end and steps two frames.
    game.moveMouse(held.first, held.second);
    game.leftDown(held.first, held.second);
    game.step();
    game.moveAlong(path);
    releasePestle(game);
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::stirInTime(GameDriver& game, const std::vector<bool>& clockwise,
                                                std::pair<int, int> grip, int radius, double secondsPerTurn)
{
    // A point every 3 degrees, each reached in a straight line by the pointer's moves.
    const int stepsPerTurn = 120;
    std::pair<int, int> held;
    std::vector<std::pair<int, int>> path;
    const testing::AssertionResult found = stirringPath(game, clockwise, grip, radius, stepsPerTurn, held, path);
    if (!found)
        return found;
    GameDriver::Hand hand(held.first, held.second);
    // Each point gets secondsPerTurn / 120 of time: 2 seconds a turn gives about 0.0167 seconds
    // per point.
    hand.press().along(path, secondsPerTurn / stepsPerTurn).release();
    game.play(hand);
    // One more frame, so the release played in is handled before the caller reads the model.
    game.step();
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::finishMortar(GameDriver& game, const std::string& name, const std::string& tieItem)
{
    const FsmStates::SimpleSpellmixing* top = mortarMinigame(game);
    if (!top)
        return testing::AssertionFailure() << name << ": the minigame does not show";
    // The scene shown as the progress has it, the first step chosen, and the objects taken just before
    // settled in the strip.
    game.step(3);
    const testing::AssertionResult settled = waitForInventoryFlights(game, name);
    if (!settled)
        return settled;
    // Each pass makes one move; a pass without progress is a failure, so the count only bounds a fault.
    for (int pass = 0; pass < 100; ++pass)
    {
        // Fetched again on every pass, since the previous move may have closed the minigame; the
        // model and config references below belong to this pass.
        top = mortarMinigame(game);
        if (!top)
            return testing::AssertionFailure() << name << ": the minigame closed before its end";
        const MortarMixing::ModelBase& model = *top->model;
        const MortarMixing::Config& config = *top->config;

        if (model.finished)
        {
            const SceneObject2d* exit = top->findObject(MortarMixing::exitObjectName);
            if (!exit)
                return testing::AssertionFailure() << name << ": leaving: the scene has no exit";
            mortarClick(game, GameDriver::centreOf(*exit), 3);
            // Exit is clicked with three frames to follow, then the location is waited for with an
            // empty location name passed.
            return waitForLocationAfterPuzzle(game, "", name + ": back in the location");
        }

        // The loa: every ingredient still off it laid from the strip onto a free slot, then the bottle.
        bool laid = false;
        // The loop stops at the first ingredient laid, so a pass lays at most one; states other
        // than NotOnLoa and OnTable are already placed and are skipped.
        for (unsigned int i = 0; i < config.ingredients.size() && !laid; ++i)
        {
            if (model.ingredientStates[i] != MortarMixing::EIngredientState::NotOnLoa &&
                model.ingredientStates[i] != MortarMixing::EIngredientState::OnTable)
                continue;
            const std::string item = config.ingredients[i].item.str();
            // A side-table ingredient fails the run, since taking it is the caller's job.
            if (model.ingredientStates[i] == MortarMixing::EIngredientState::OnTable)
                return testing::AssertionFailure() << name << ": " << item << " still stands on the table";
            const boost::optional<unsigned int> slot = model.firstFreeLoaSlot();
            // A slot's object id is firstLoaSlot plus the slot's index; no free slot and a missing
            // object fail the same way.
            const SceneObject2d* slotObject = slot ? mortarObject(*top, MortarIds::firstLoaSlot + *slot) : nullptr;
            if (!slotObject)
                return testing::AssertionFailure() << name << ": laying " << item << ": no free slot on the loa";
            const testing::AssertionResult done = layOnLoa(game, item, GameDriver::centreOf(*slotObject));
            if (!done)
                return testing::AssertionFailure() << name << ": " << done.message();
            // `model` refers into the minigame's live model, so this check after the click sees
            // the updated state.
            if (model.ingredientStates[i] != MortarMixing::EIngredientState::OnLoa)
                return testing::AssertionFailure() << name << ": laying " << item << ": it is not on the loa";
            laid = true;
        }
        if (laid)
            continue;
        // Judged by the checks below, bottleState reads 0 while the bottle is off the loa, 1 once
        // it is laid there, and 2 once it is full.
        if (model.bottleState == 0)
        {
            const std::string bottle = config.bottleItem ? config.bottleItem->str() : std::string();
            const SceneObject2d* slotObject = mortarObject(*top, MortarIds::loaBottleSlot);
            if (bottle.empty() || !slotObject)
                return testing::AssertionFailure() << name << ": laying the bottle: no bottle or no slot for it";
            const testing::AssertionResult done = layOnLoa(game, bottle, GameDriver::centreOf(*slotObject));
            if (!done)
                return testing::AssertionFailure() << name << ": " << done.message();
            if (model.bottleState != 1)
                return testing::AssertionFailure() << name << ": laying " << bottle << ": it is not on the loa";
            continue;
        }

        // The rounds: the next ingredient of the first unmixed round into the mortar, or its circles.
        const unsigned int round = model.firstUnmixedRound();
        // When firstUnmixedRound is past the last round, every round is mixed and the steps go on
        // to pouring.
        if (round < config.rounds.size())
        {
            const MortarMixing::Config::Round& rules = *config.rounds[round];
            bool put = false;
            // A round's ingredients are put in their listed order, one per pass. Each put must
            // raise the mortar count by exactly one, so a click that moved nothing, or moved two,
            // fails.
            for (unsigned int ingredient : rules.ingredients)
            {
                if (model.ingredientStates[ingredient] == MortarMixing::EIngredientState::InMortar)
                    continue;
                const Name<SceneNode> lying = config.sceneObjectName(MortarIds::firstIngredient + ingredient);
                const std::size_t before = model.countIngredientsInMortar();
                const testing::AssertionResult done = putIntoMortar(game, lying.str());
                if (!done)
                    return testing::AssertionFailure() << name << ": " << done.message();
                if (model.countIngredientsInMortar() != before + 1)
                    return testing::AssertionFailure()
                           << name << ": putting " << config.ingredients[ingredient].item.str()
                           << " into the mortar: it did not go in";
                put = true;
                break;
            }
            if (put)
                continue;
            // A round starts its circles afresh whenever its mixing starts.
            for (std::size_t gesture = 0; gesture < rules.gestures.size(); ++gesture)
            {
                // Only the first gesture takes the pestle at its start; the later circles go on
                // with the button still down, so a whole round is one drag.
                const testing::AssertionResult done =
                    stirPestle(game, rules.gestures[gesture] == MortarMixing::EMixDirection::Cw, gesture == 0);
                if (!done)
                    return testing::AssertionFailure() << name << ": " << done.message();
            }
            releasePestle(game);
            // Comparing pointers catches a minigame that closed or was replaced during the
            // stirring, before the round's mixed flag is read.
            if (mortarMinigame(game) != top || !model.mixedRounds[round])
                return testing::AssertionFailure() << name << ": stirring round " << round + 1 << ": it is not mixed";
            continue;
        }

        // Poured: the mortar onto the bottle.
        if (model.bottleState == 1)
        {
            // The bottle is clicked only if taking the mortar succeeded; either failure ends the
            // run.
            testing::AssertionResult done = mortarClickObject(game, *top, MortarIds::mortar, "taking the mortar");
            if (done)
                done = mortarClickObject(game, *top, MortarIds::bottleInLoa, "pouring into the bottle");
            if (!done)
                return testing::AssertionFailure() << name << ": " << done.message();
            if (model.bottleState != 2)
                return testing::AssertionFailure() << name << ": pouring: the bottle is not full";
            continue;
        }

        // The full bottle, tied first where it must be, then taken.
        if (!tieItem.empty())
        {
            // The tie item is taken from the strip before the full bottle is clicked.
            const testing::AssertionResult tied = takeCarried(game, tieItem, name + ": tying the bottle", 2);
            if (!tied)
                return tied;
        }
        const testing::AssertionResult done =
            mortarClickObject(game, *top, MortarIds::fullBottle, "taking the full bottle");
        if (!done)
            return testing::AssertionFailure() << name << ": " << done.message();
        // A still-open minigame must now report finished. If it closed instead, the next pass
        // fails with "closed before its end".
        if (mortarMinigame(game) && !model.finished)
            return testing::AssertionFailure() << name << ": taking the full bottle: the potion is not finished";
    }
    // Every pass either moves or returns, so reaching a hundred passes means the moves are making
    // no progress.
    return testing::AssertionFailure() << name << ": no end after a hundred moves";
}
