/*
 * Drives the wet or dry sponge over the window's panes, frame by frame, and checks how the
 * Cleaning state counts a rub. The tests cover the success countdown, pauses while the pointer
 * stands still, early releases, moves to a neighbouring pane, scaled moves, and what a finished
 * pane does to the pane below. Each test goes in through Rubbing::enterWith, which leaves the bowl
 * already placed and the chosen sponge on the cursor in Apply. It then presses, rubs and releases
 * through the game driver, and reads the record, the inventory, the visible objects and the last
 * hint.
 */
#include "WindowCleaningRig.h"

#include "engine/core/StringBase.h"
#include "game/fsm/CursorRequest.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using namespace FsmStates::WindowCleaningStates::ControlStates;
namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;

// Looks up a hint's text under the puzzle's hint path, so a test compares the message shown with
// the string table rather than with fixed text.
std::string hint(const char* name)
{
    return stringBase->get(Name<StringBase>(std::string("puzzles/window_cleaning/hints/") + name));
}

// A game whose bowl stands on the table, the sponge carried (wet or dry) and the sections as given.
class Rubbing : public WindowCleaningTest
{
protected:
    // The configuration names a data folder of the rig: ScaledRubbing passes "scaled", and the
    // default keeps the sponge exactly on the hand.
    explicit Rubbing(const char* configuration = "exact") : WindowCleaningTest(configuration) {}

    // Takes both objects, then removes the bowl from the inventory and marks it placed, so the
    // sponge is the only tool left. For "sponge_wet" the dry sponge is swapped for the wet one
    // before the window is clicked, so the minigame opens with it. The frame time is set to 0.05 s
    // only after entry, so every later step takes 50 ms, which the countdown checks rely on.
    void enterWith(const char* sponge, std::initializer_list<std::pair<int, int>> clean = {})
    {
        playIntoAttic({"mixture_grease_cleaning", "sponge"});
        Fsm& machine = game->machine();
        machine.removeInventoryObject(item("mixture_grease_cleaning"));
        if (std::string(sponge) == "sponge_wet")
        {
            machine.removeInventoryObject(item("sponge"));
            machine.addInventoryObject(item("sponge_wet"), false);
        }
        record().bowlPlaced = true;
        for (const auto& section : clean)
            record().dirty[section.first][section.second] = false;
        game->click(510, 250);
        ASSERT_TRUE(game->runUntil<FsmStates::MinigameWindowCleaning>(60));
        game->step(3);
        game->frameTime = 0.05;
        takeFromInventory(sponge);
        ASSERT_TRUE(inner<Apply>());
    }

    const Cleaning* cleaning() const { return inner<Cleaning>(); }
    // The sponge is the cursor: no cursor is asked for.
    static bool cursorNameIsEmpty() { return currentCursorRequest().cursor == Name<Gamecore::Cursor>(""); }
};

TEST_F(Rubbing, MovingOnTheSectionCleansItAndStandingStillPausesTheCountdown)
{
    enterWith("sponge_wet");
    // The press starts Cleaning on the pane under the pointer, here column 0, row 2.
    press(sectionX(0), sectionY(2));
    ASSERT_TRUE(cleaning());
    EXPECT_TRUE(cleaning()->isWet());
    EXPECT_EQ(0, cleaning()->getColumn());
    EXPECT_EQ(2, cleaning()->getRow());
    EXPECT_FALSE(hud()->isSkipActive()) << "no skip while rubbing";
    EXPECT_TRUE(cursorNameIsEmpty());

    rub(sectionX(0), sectionY(2), 10);
    ASSERT_TRUE(cleaning());
    EXPECT_TRUE(visible("correct_fx")) << "the wet sponge cleans";
    EXPECT_TRUE(visible("sponge_wet"));
    const double afterRubbing = cleaning()->getSuccessCountdown();
    // Ten frames of 50 ms take more than 400 off a countdown that starts at 1500, so the rub has
    // counted.
    EXPECT_LT(afterRubbing, 1500.0 - 400.0);

    // Still for 0.5 s: the countdown runs on for the 0.2 s the mouse counts as moving, then stops.
    game->step(10);
    ASSERT_TRUE(cleaning());
    const double stopped = cleaning()->getSuccessCountdown();
    // Of the ten still frames, only the first 0.2 s (four frames, about 200) still count, so the
    // bound of 300 leaves room.
    EXPECT_GT(stopped, afterRubbing - 300.0);
    game->step(10);
    EXPECT_DOUBLE_EQ(stopped, cleaning()->getSuccessCountdown());
    game->stepSeconds(1.0);
    EXPECT_FALSE(visible("correct_fx")) << "gone 0.8 s after the rubbing paused";

    // Moving again resumes it, until the section is done.
    const int frames = rub(sectionX(0), sectionY(2), 100);
    EXPECT_FALSE(cleaning());
    // Each moving frame takes 50 off the countdown, so the frames needed match what was left
    // divided by 50: 700 left would take about 14 frames.
    EXPECT_NEAR(stopped / 50.0, frames, 2.0);
    EXPECT_TRUE(inner<AnimClean>());
    EXPECT_TRUE(carried("sponge"));
    EXPECT_FALSE(carried("sponge_wet"));
    // The release after AnimClean lets the fade run back to Apply with the dried sponge.
    game->leftUp(sectionX(0), sectionY(2));
    ASSERT_TRUE(game->runUntil<Apply>(60));
    EXPECT_FALSE(record().dirty[0][2]);
    EXPECT_EQ(hint("sponge_dried_out"), game->machine().lastTextMessage());
    EXPECT_TRUE(hud()->isSkipActive()) << "shown again on the way back";
}

// A hand rubbing a pane to and fro three times a second, the pointer's moves coming as a real pointer
// sends them: at 6 frames a second every frame finds the sponge back where the last one left it, yet it
// rubbed all the while, and the pane comes clean as at 60.
TEST_F(Rubbing, AHandRubbingAPaneCleansItAtSixFramesASecondAsAtSixty)
{
    enterWith("sponge_wet");
    const struct
    {
        int framesPerSecond;
        int column;
    } rates[] = {{60, 0}, {6, 1}};
    for (const auto& rate : rates)
    {
        SCOPED_TRACE(std::to_string(rate.framesPerSecond) + " frames a second");
        // The first pass dries the sponge on its clean pane, so the second pass wets it at the
        // bowl again.
        if (carried("sponge"))
        {
            game->click(bowlX, bowlY);
            game->step(2);
        }
        ASSERT_TRUE(carried("sponge_wet"));
        const int x = sectionX(rate.column);
        const int y = sectionY(2);
        GameDriver::Hand hand(x, y);
        hand.press();
        const int moves = 300;   // 2.5 s of a pointer reporting 120 times a second
        for (int i = 1; i <= moves; ++i)
            hand.moveTo(x + static_cast<int>(std::lround(30.0 * std::sin(2.0 * M_PI * 3.0 * i / 120.0))), y, 1.0 / 120.0);
        hand.release();
        game->play(hand, rate.framesPerSecond);
        ASSERT_TRUE(game->runUntil<Apply>(60));
        EXPECT_FALSE(record().dirty[rate.column][2]);
        EXPECT_TRUE(carried("sponge")) << "the sponge dried out on the clean pane";
    }
}

// A short click on a pane, then the hand wanders over the glass with the button up, as a player does who
// took the press for a pick: the sponge stops at the release, whatever the frame rate. At 4 frames a
// second the press and its release come in one frame, before the press has started the rubbing.
TEST_F(Rubbing, AShortClickOnAPaneRubsNothingOnceTheButtonIsUp)
{
    enterWith("sponge_wet");
    const struct
    {
        int framesPerSecond;
        double held;
        int column;
        int row;
    } clicks[] = {{60, 0.08, 0, 1}, {60, 0.0, 1, 1}, {4, 0.08, 0, 2}, {4, 0.0, 1, 2}};
    for (const auto& click : clicks)
    {
        SCOPED_TRACE(std::to_string(click.framesPerSecond) + " frames a second, held " +
                     std::to_string(click.held) + " s");
        // Counts every try_harder message shown so far, so each click must add exactly one rather
        // than merely leave it as the last message.
        const auto hints = [this]() {
            const std::vector<std::string>& shown = game->textMessages();
            return std::count(shown.begin(), shown.end(), hint("try_harder"));
        };
        const auto hintsBefore = hints();
        const int x = sectionX(click.column);
        const int y = sectionY(click.row);
        GameDriver::Hand hand(x, y);
        hand.click(click.held);
        // Three seconds to and fro over the pane, twice what rubs it clean.
        for (int stroke = 0; stroke < 12; ++stroke)
            hand.moveTo(x + (stroke % 2 == 0 ? 40 : -40), y + (stroke % 3 - 1) * 20, 0.25);
        // The strokes stay within ±40 in x and -20, 0 or +20 in y, all inside the 200 by 100 pane,
        // so only the button being up keeps them from rubbing.
        game->play(hand, click.framesPerSecond);
        game->step(2);
        EXPECT_FALSE(cleaning()) << "rubbing with the button up";
        EXPECT_TRUE(record().dirty[click.column][click.row]);
        EXPECT_TRUE(carried("sponge_wet")) << "the sponge dried on a pane it did not clean";
        const Apply* apply = inner<Apply>();
        ASSERT_TRUE(apply) << "the wet sponge is back on the cursor";
        EXPECT_TRUE(apply->getItem()->matches(item("sponge_wet")));
        EXPECT_EQ(hintsBefore + 1, hints()) << "the release ends the rub, with its hint, as at 60";
    }
}

TEST_F(Rubbing, AnEarlyReleaseEndsTheRubbingWithAHint)
{
    enterWith("sponge_wet");
    press(sectionX(1), sectionY(1));
    // Five frames, 0.25 s, fall well short of a clean pane, so the release ends the rub as a
    // failure.
    rub(sectionX(1), sectionY(1), 5);
    game->leftUp(sectionX(1), sectionY(1));
    game->step(2);
    EXPECT_FALSE(cleaning());
    EXPECT_EQ(hint("try_harder"), game->machine().lastTextMessage());
    EXPECT_TRUE(record().dirty[1][1]);
    const Apply* apply = inner<Apply>();
    ASSERT_TRUE(apply) << "the same sponge is back on the cursor";
    EXPECT_TRUE(apply->getItem()->matches(item("sponge_wet")));
    EXPECT_TRUE(hud()->isSkipActive());
}

TEST_F(Rubbing, TheDrySpongeRubsWithoutCleaning)
{
    // The dry sponge still enters Cleaning and follows the hand, but its rubs never count: after
    // 110 frames the pane is still greasy and the hint asks for a wet sponge.
    enterWith("sponge");
    press(sectionX(0), sectionY(0));
    ASSERT_TRUE(cleaning());
    EXPECT_FALSE(cleaning()->isWet());
    rub(sectionX(0), sectionY(0), 10);
    EXPECT_FALSE(visible("correct_fx")) << "only the wet sponge sparkles";
    EXPECT_TRUE(visible("sponge_dry"));
    rub(sectionX(0), sectionY(0), 100);
    game->leftUp(sectionX(0), sectionY(0));
    game->step(2);
    EXPECT_EQ(hint("need_wet_sponge"), game->machine().lastTextMessage());
    EXPECT_TRUE(record().dirty[0][0]);
    const Apply* apply = inner<Apply>();
    ASSERT_TRUE(apply);
    EXPECT_TRUE(apply->getItem()->matches(item("sponge")));
}

TEST_F(Rubbing, OffTheSectionTooLongTheRubbingMovesToTheGreaseUnderTheSpongeOrEnds)
{
    enterWith("sponge_wet");
    press(sectionX(0), sectionY(3));
    // Four frames on (0, 3) start the rub there before the pointer leaves the pane.
    rub(sectionX(0), sectionY(3), 4);
    // Onto the section beside it, for the failure time and a bit.
    rub(sectionX(1), sectionY(3), 12);
    // Twelve frames, 0.6 s, over the greasy (1, 3) move the rub to that pane, and the sponge stays
    // wet.
    const Cleaning* moved = cleaning();
    ASSERT_TRUE(moved);
    EXPECT_EQ(1, moved->getColumn());
    EXPECT_EQ(3, moved->getRow());
    EXPECT_TRUE(moved->isWet());

    // Onto the wall: the rubbing ends.
    rub(wallX, wallY, 20);
    // With no grease under the sponge, the time off the pane ends Cleaning instead, and the
    // release returns to Apply.
    EXPECT_FALSE(cleaning());
    game->leftUp(wallX, wallY);
    game->step(2);
    EXPECT_TRUE(inner<Apply>());
}

class ScaledRubbing : public Rubbing
{
protected:
    ScaledRubbing() : Rubbing("scaled") {}
};

TEST_F(ScaledRubbing, EveryMoveIsScaledByFactorsDrawnFromTheRanges)
{
    enterWith("sponge_wet");
    press(sectionX(1), sectionY(2));
    ASSERT_TRUE(cleaning());
    EXPECT_TRUE(game->cursorMoves().empty()) << "the entry places the sponge without moving the cursor";
    const int lastX = *cleaning()->getLastX();
    const int lastY = *cleaning()->getLastY();
    EXPECT_EQ(sectionX(1), lastX);

    // Seeding 4242 and drawing twice predicts the two draws the game makes for the next move;
    // reseeding then makes the game draw the same numbers.
    Random::srand(4242);
    const int first = Random::rand();
    const int second = Random::rand();
    Random::srand(4242);
    game->moveMouse(lastX + 40, lastY - 20);
    // Each factor is 0.5 + (r % 100) × 0.01, so it lies between 0.5 and 1.49; with r % 100 = 30
    // the factor is 0.8 and the 40 px move becomes 32 px.
    const float factorX = 0.5f + static_cast<float>(first % 100) * 0.01f * 1.0f;
    const float factorY = 0.5f + static_cast<float>(second % 100) * 0.01f * 1.0f;
    const int x = static_cast<int>(40.0f * factorX + static_cast<float>(lastX));
    const int y = static_cast<int>(-20.0f * factorY + static_cast<float>(lastY));
    ASSERT_FALSE(game->cursorMoves().empty());
    EXPECT_EQ(std::make_pair(x, y), game->cursorMoves().front());
    EXPECT_EQ(x, *cleaning()->getLastX());
    EXPECT_EQ(y, *cleaning()->getLastY());
    // The sponge's picture sits 32 left of and 24 above the scaled point, at depth -10.
    const Math::Vector3& at = object("sponge_wet")->getPosition();
    EXPECT_FLOAT_EQ(static_cast<float>(x) - 32.0f, at.x);
    EXPECT_FLOAT_EQ(static_cast<float>(y) - 24.0f, at.y);
    EXPECT_FLOAT_EQ(-10.0f, at.z);
}

TEST_F(Rubbing, CleaningASectionAboveACleanOneGreasesItAgain)
{
    // (0, 4) starts clean, directly below the pane about to be rubbed.
    enterWith("sponge_wet", {{0, 4}});
    EXPECT_FALSE(visible("grease_0_4"));
    press(sectionX(0), sectionY(3));
    rub(sectionX(0), sectionY(3), 100);
    game->leftUp(sectionX(0), sectionY(3));
    // AnimDirty brings back the grease of the pane below before control returns to Apply.
    ASSERT_TRUE(game->runUntil<AnimDirty>(60));
    EXPECT_TRUE(visible("grease_0_4"));
    ASSERT_TRUE(game->runUntil<Apply>(60));
    EXPECT_FALSE(record().dirty[0][3]);
    EXPECT_TRUE(record().dirty[0][4]);
    EXPECT_EQ(hint("section_dirtied"), game->machine().lastTextMessage());
    EXPECT_TRUE(carried("sponge"));
}

TEST_F(Rubbing, CleaningASectionAboveAGreasyOneOnlyDriesTheSponge)
{
    enterWith("sponge_wet");
    press(sectionX(1), sectionY(0));
    rub(sectionX(1), sectionY(0), 100);
    game->leftUp(sectionX(1), sectionY(0));
    ASSERT_TRUE(game->runUntil<Apply>(80));
    EXPECT_FALSE(record().dirty[1][0]);
    // (1, 1) below was already greasy, so only the sponge dries, and the hint is sponge_dried_out
    // rather than section_dirtied.
    EXPECT_TRUE(record().dirty[1][1]);
    EXPECT_EQ(hint("sponge_dried_out"), game->machine().lastTextMessage());
    EXPECT_TRUE(inner<Apply>()->getItem()->matches(item("sponge")));
}

TEST_F(Rubbing, TheLastSectionFinishesThePuzzle)
{
    // Nine of the ten sections start clean, leaving only (1, 4).
    enterWith("sponge_wet", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 2}, {1, 3}});
    press(sectionX(1), sectionY(4));
    rub(sectionX(1), sectionY(4), 100);
    game->leftUp(sectionX(1), sectionY(4));
    // Steps until solved is set, for at most 60 frames, then two more frames so the state settles
    // in Idle.
    for (int frame = 0; frame < 60 && !record().solved; ++frame)
        game->step();
    game->step(2);
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(carried("sponge"));
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(hud()->isSkipActive());
}

TEST_F(Rubbing, ACheatDuringTheFadeFinishesAndLeavesWithoutTheFadesCallback)
{
    enterWith("sponge_wet");
    press(sectionX(0), sectionY(0));
    rub(sectionX(0), sectionY(0), 100);
    ASSERT_TRUE(inner<AnimClean>());
    // The cheat comes while AnimClean is still fading the rubbed pane, so the minigame must leave
    // for the location before that fade ends.
    game->machine().processEvent(FsmEvents::CheatSkipCurrentActivity());
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(30));
    // The button is released only after the minigame has gone, and the 16 extra frames give any
    // leftover fade time to reach the record.
    game->leftUp(sectionX(0), sectionY(0));
    game->step(16);
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(record().anyDirty()) << "the cheat cleans the window, whatever the fade did";
    EXPECT_EQ("win", lastPuzzleExit());
}

TEST_F(Rubbing, LeavingWithTheWetSpongeDriesIt)
{
    enterWith("sponge_wet");
    // Leaving by the exit with the wet sponge on the cursor swaps it for the dry one and shows the
    // dried-out hint.
    game->click(exitX, exitY);
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(60));
    game->step(2);
    EXPECT_TRUE(carried("sponge"));
    EXPECT_FALSE(carried("sponge_wet"));
    EXPECT_EQ(hint("sponge_dried_out"), game->machine().lastTextMessage());
}
}
