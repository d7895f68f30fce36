#include "SailRig.h"

#include "game/fsm/CursorRequest.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/screens/HudEvents.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/location/Location.h"
#include "game/scripting/ScriptCalls.h"
#include "platform/window/WindowMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
using FsmStates::MinigameFrame;
namespace SailStates = FsmStates::SailStates;

const char* const turnSound = "sound/sfx/mg/sail/mg_turn_clothes";
const char* const finishSound = "sound/sfx/mg/mg_finish";
const char* const idleClickSound = "sound/sfx/sfx_m_click_idle";
const char* const correctPlace = "puzzles/sail/hints/correct_place";
const char* const readyToSew = "puzzles/sail/hints/ready_to_sew";

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}

// The quaternion of so many quarter turns about z.
float turnedZ(std::uint32_t turns)
{
    return std::sin(static_cast<float>(turns * 90u) * 0.017453292f / 2.0f);
}
}

TEST_F(SailTest, ThePlayerLaysAndSewsTheSailAcrossALeaveAndASavedGame)
{
    Fsm& machine = playIntoShore();
    ASSERT_TRUE(enterSail());
    EXPECT_TRUE(in<SailStates::Idle>());
    EXPECT_TRUE(record().entered);
    ASSERT_TRUE(record().loaded);
    ASSERT_EQ(3u, record().pieces.size());
    for (const char* object : {"cloth_a", "cloth_b", "needle", "thread"})
        EXPECT_TRUE(carries(object)) << object;
    EXPECT_EQ(1, countTexts(text("puzzles/sail/hints/start")));
    const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isSkipActive()) << "every object was taken";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(pieceObject(i).isVisible()) << "not placed yet";
    EXPECT_FALSE(top()->pieceAt(360, 170)) << "an invisible piece is not hit";
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(500, 300));
    EXPECT_EQ(MinigameFrame::exitCursor(), game->cursorAt(900, 640));

    // The thread is no cloth: refused, and back in the strip.
    applyAt("thread", 500, 300);
    EXPECT_EQ(text("puzzles/sail/hints/wrong_item"), machine.lastTextMessage());
    EXPECT_TRUE(in<SailStates::Idle>());
    EXPECT_TRUE(carries("thread"));
    EXPECT_FALSE(currentCursorRequest().objectHeld);
    // A right press puts a cloth back.
    ASSERT_TRUE(take("cloth_a"));
    game->step(2);
    EXPECT_TRUE(in<SailStates::Apply>());
    EXPECT_TRUE(currentCursorRequest().objectHeld);
    game->rightClick(500, 300);
    game->step(2);
    EXPECT_TRUE(in<SailStates::Idle>());
    EXPECT_TRUE(carries("cloth_a"));
    EXPECT_FALSE(record().pieces[0].placed);

    // The first cloth: both its pieces at the pointer, in front, the cloth gone.
    applyAt("cloth_a", 400, 300);
    EXPECT_FALSE(carries("cloth_a"));
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(record().pieces[i].placed) << i;
        EXPECT_EQ(400.0f, record().pieces[i].x);
        EXPECT_EQ(300.0f, record().pieces[i].y);
        EXPECT_TRUE(pieceObject(i).isVisible());
        EXPECT_FLOAT_EQ(turnedZ(record().pieces[i].orientation), pieceObject(i).getRotation().z);
    }
    EXPECT_FALSE(record().pieces[2].placed);
    // Renumbered in their stacking order: the second piece (applied as far lowered, later in the list)
    // nearest, the unplaced piece farthest.
    EXPECT_EQ(2.0f * -0.01f, record().pieces[1].depth);
    EXPECT_EQ(-0.01f, record().pieces[0].depth);
    EXPECT_EQ(0.0f, record().pieces[2].depth);
    EXPECT_FLOAT_EQ(record().pieces[1].depth - 1.0f, pieceObject(1).getPosition().z);

    // A press and a release exactly 5 pixels away turns the piece under it a quarter turn about the
    // pressed point: that point stays on the same spot of the cloth.
    const std::pair<int, int> at = pieceCentre(1);
    ASSERT_EQ(1u, top()->pieceAt(at.first, at.second).value_or(9)) << "the nearer of the two";
    const std::uint32_t before = record().pieces[1].orientation;
    const Math::Vector3 pressed(static_cast<float>(at.first), static_cast<float>(at.second), 0.0f);
    const auto localOf = [&](const SceneObject2d& object) {
        return object.getRotation().conjugate().rotate(pressed - object.getPosition());
    };
    const Math::Vector3 local = localOf(pieceObject(1));
    const long turns = count(turnSound);
    const long idleClicks = count(idleClickSound);
    game->leftDown(at.first, at.second);
    game->step(2);
    EXPECT_TRUE(in<SailStates::BeforeMove>());
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(at.first + 3, at.second + 4));
    game->step();
    game->leftUp(at.first + 3, at.second + 4);
    game->step(2);
    EXPECT_TRUE(in<SailStates::Idle>());
    EXPECT_EQ((before + 1) % 4, record().pieces[1].orientation);
    EXPECT_EQ(turns + 1, count(turnSound));
    EXPECT_EQ(idleClicks, count(idleClickSound)) << "the turn answers the click";
    const Math::Vector3 after = localOf(pieceObject(1));
    EXPECT_NEAR(local.x, after.x, 0.01f);
    EXPECT_NEAR(local.y, after.y, 0.01f);

    // More than 5 pixels drags: the piece follows the pointer.
    const float x0 = record().pieces[1].x;
    const float y0 = record().pieces[1].y;
    const std::pair<int, int> from = pieceCentre(1);
    drag(from, {from.first + 100, from.second + 60});
    EXPECT_TRUE(in<SailStates::Idle>());
    EXPECT_EQ(x0 + 100.0f, record().pieces[1].x);
    EXPECT_EQ(y0 + 60.0f, record().pieces[1].y);
    EXPECT_EQ(turns + 1, count(turnSound)) << "a drag does not turn";

    // Of the two, a press on the farther one lifts it to the front.
    const std::pair<int, int> first = pieceCentre(0);
    ASSERT_EQ(0u, top()->pieceAt(first.first, first.second).value_or(9));
    game->leftDown(first.first, first.second);
    game->step(2);
    EXPECT_LT(record().pieces[0].depth, record().pieces[1].depth);
    game->leftUp(first.first, first.second);
    game->step(2);

    // Laid upright on its place it snaps, wears its stitches, says so once and goes behind the loose one.
    const long placedTexts = countTexts(text(correctPlace));
    layPiece(0);
    EXPECT_EQ(record().pieces[0].finalX, record().pieces[0].x);
    EXPECT_EQ(record().pieces[0].finalY, record().pieces[0].y);
    EXPECT_EQ(top()->fixedPictures[0].get(), pieceObject(0).getPicture());
    EXPECT_EQ(top()->normalPictures[1].get(), pieceObject(1).getPicture());
    EXPECT_EQ(placedTexts + 1, countTexts(text(correctPlace)));
    EXPECT_GT(record().pieces[0].depth, record().pieces[1].depth);
    // As drawn: the stitched picture on its place, its quarter of the red sun in the corner where the
    // three pieces meet.
    game->step();
    const ReadbackFrame frame = game->frame();
    EXPECT_TRUE(near(frame.at(352 + 5, 160 + 17), 0xFAFAEB, 12)) << std::hex << frame.at(357, 177);
    EXPECT_TRUE(near(frame.at(352 + 40, 160 + 40), 0xC8A046, 12)) << std::hex << frame.at(392, 200);
    EXPECT_TRUE(near(frame.at(352 + 150, 160 + 110), 0xC83223, 12)) << std::hex << frame.at(502, 270);
    // A press on it only says so.
    const std::vector<std::string> laid = positionsOf();
    press(pieceCentre(0));
    EXPECT_EQ(text(correctPlace), machine.lastTextMessage());
    EXPECT_EQ(laid, positionsOf());
    EXPECT_TRUE(in<SailStates::Idle>());

    // The second piece dropped near its place but turned stays where it lies.
    if (record().pieces[1].orientation == 0)
        press(pieceCentre(1));
    const std::pair<int, int> target = finalCentre(1);
    drag(pieceCentre(1), {target.first + 5, target.second + 5});
    EXPECT_FALSE(record().isAtFinalPosition(1));
    EXPECT_EQ(top()->normalPictures[1].get(), pieceObject(1).getPicture());
    EXPECT_NE(record().pieces[1].finalX, record().pieces[1].x);

    // Out below the line and back: the pieces lie where they were.
    const std::vector<std::string> halfway = positionsOf();
    ASSERT_TRUE(leaveBelowTheLine());
    EXPECT_EQ("user_request", game->lastPuzzleExit());
    EXPECT_EQ(0, countProbes("sail onFinish"));
    ASSERT_TRUE(enterSail());
    EXPECT_EQ(halfway, positionsOf());
    EXPECT_EQ(top()->fixedPictures[0].get(), pieceObject(0).getPicture());
    ASSERT_TRUE(leaveBelowTheLine());

    // The game saves as it ends; the continued game has the pieces where they were.
    Fsm& again = game->restart();
    again.processedEventListener = [this](const boost::statechart::event_base& event) {
        if (const auto* message = dynamic_cast<const FsmEvents::ShowTextMessage*>(&event))
            texts.push_back(message->text);
    };
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(game->waitForLocation("shore"));
    EXPECT_EQ(halfway, positionsOf());
    ASSERT_TRUE(enterSail());
    EXPECT_EQ(halfway, positionsOf());

    // The rest laid: the sail asks to be sewn, twice the first time.
    applyAt("cloth_b", 850, 450);
    EXPECT_FALSE(carries("cloth_b"));
    layPiece(1);
    EXPECT_TRUE(in<SailStates::Idle>());
    EXPECT_EQ(0, countTexts(text(readyToSew)));
    layPiece(2);
    game->step(2);
    ASSERT_TRUE(in<SailStates::Sew>());
    EXPECT_EQ(2, countTexts(text(readyToSew)));
    EXPECT_TRUE(record().readyToSewShown);

    // The thread alone does not sew, nor does anything but the needle; each goes back.
    applyAt("thread", 500, 300);
    EXPECT_EQ(text("puzzles/sail/hints/thread_without_needle"), again.lastTextMessage());
    EXPECT_FALSE(currentCursorRequest().objectHeld);
    EXPECT_TRUE(carries("thread"));
    ASSERT_TRUE(again.addInventoryObject(ObjectName("key"), false));
    applyAt("key", 500, 300);
    EXPECT_EQ(text("puzzles/sail/hints/wrong_item_for_sew"), again.lastTextMessage());
    EXPECT_FALSE(currentCursorRequest().objectHeld);
    EXPECT_TRUE(in<SailStates::Sew>());
    // With nothing held the line still leads out; back on the laid sail it asks once more.
    EXPECT_EQ(MinigameFrame::exitCursor(), game->cursorAt(900, 640));
    ASSERT_TRUE(leaveBelowTheLine());
    ASSERT_TRUE(enterSail());
    ASSERT_TRUE(in<SailStates::Sew>());
    EXPECT_EQ(3, countTexts(text(readyToSew)));

    // The needle, as the story's player sews: the meter goes, the seam fades in, and three seconds later
    // (not at exactly three) the sail is finished; its congratulation leads back to the shore; onExit
    // runs before leaving and on arrival.
    hud = game->state<FsmStates::HudStates::Visible>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isSkipActive());
    const long exits = countProbes("sail onExit");
    ASSERT_TRUE(StoryMoves::sewSail(*game));
    game->frameTime = 0.5;
    const SailStates::Sew* sew = game->state<SailStates::Sew>();
    ASSERT_TRUE(sew);
    ASSERT_TRUE(sew->countdown);
    EXPECT_TRUE(carries("needle"));
    EXPECT_FALSE(hud->isSkipActive());
    ASSERT_TRUE(top()->seamObject);
    EXPECT_TRUE(top()->seamObject->isVisible());
    EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(500, 300));
    game->click(900, 640);
    game->step(6);
    ASSERT_TRUE(top()) << "clicks wait while the sail is sewn";
    ASSERT_TRUE(game->state<SailStates::Sew>());
    EXPECT_EQ(0.0, *game->state<SailStates::Sew>()->countdown);
    EXPECT_FALSE(record().solved);
    game->step();
    game->frameTime = 1.0 / 60.0;
    EXPECT_TRUE(record().solved);
    ASSERT_TRUE(top());
    ASSERT_TRUE(top()->exitReason);
    EXPECT_EQ(0, *top()->exitReason);
    EXPECT_TRUE(game->state<FsmStates::DialogStates::Open>());
    ASSERT_TRUE(StoryMoves::solveSail(*game));
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(carries("needle")) << "used up";
    EXPECT_FALSE(carries("thread")) << "used up";
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ(1, countProbes("sail onFinish"));
    ASSERT_FALSE(game->dialogs().empty());
    EXPECT_EQ("message", game->dialogs().back().kind);
    ASSERT_FALSE(game->dialogs().back().pages.empty());
    EXPECT_EQ(L"The sail is sewn and ready to catch the wind.", game->dialogs().back().pages[0].first);
    EXPECT_EQ(exits + 2, countProbes("sail onExit"));
    EXPECT_EQ("win", game->lastPuzzleExit());
}

TEST_F(SailTest, TheSkipWaitsForEveryObjectAndTheSailLeftWithItsDialogOpenIsNotCalledBack)
{
    Fsm& machine = playIntoShore();

    // Entered before the shore handed anything over: no meter, and a skip request changes nothing.
    machine.processEvent(FsmEvents::GotoMinigameSail());
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameSail>(30));
    game->step(3);
    const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
    ASSERT_TRUE(hud);
    EXPECT_FALSE(hud->isSkipActive());
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(2);
    EXPECT_FALSE(record().solved);
    EXPECT_FALSE(top()->exitReason);
    // A release above the window is no release below the exit line.
    game->leftDown(500, -40);
    game->leftUp(500, -40);
    game->step(3);
    ASSERT_TRUE(top());
    ASSERT_TRUE(leaveBelowTheLine());
    EXPECT_EQ(1, countProbes("sail onExit"));

    // Now with the cloth, the needle and the thread: the meter is offered.
    ASSERT_TRUE(enterSail());
    hud = game->state<FsmStates::HudStates::Visible>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isSkipActive());
    applyAt("cloth_a", 400, 300);
    ASSERT_TRUE(record().pieces[1].placed);

    // A drag out of the window lays the piece in the corner where the pointer stopped, wholly on the
    // window; its release below the exit line lays the piece down and does not leave.
    drag(pieceCentre(1), {1500, 2000});
    game->step(2);
    ASSERT_TRUE(top());
    EXPECT_TRUE(in<SailStates::Idle>());
    EXPECT_FLOAT_EQ(1024.0f, boundsOf(1).maxX);
    EXPECT_FLOAT_EQ(768.0f, boundsOf(1).maxY);

    // A cloth chosen in the strip while a piece is pressed or dragged is not answered: nothing is taken,
    // the piece follows on, and the release lays it down.
    const std::pair<int, int> edge = pieceCentre(1);
    game->leftDown(edge.first, edge.second);
    game->step(2);
    ASSERT_TRUE(in<SailStates::BeforeMove>());
    machine.processEvent(FsmEvents::InventoryObjectClicked(ObjectName("cloth_b")));
    game->step(2);
    EXPECT_TRUE(in<SailStates::BeforeMove>());
    game->moveMouse(edge.first - 100, edge.second - 100);
    game->step(2);
    ASSERT_TRUE(in<SailStates::Move>());
    machine.processEvent(FsmEvents::InventoryObjectClicked(ObjectName("cloth_b")));
    game->step(2);
    EXPECT_TRUE(in<SailStates::Move>());
    EXPECT_FALSE(currentCursorRequest().objectHeld);
    game->moveMouse(600, 400);
    game->step();
    game->leftUp(600, 400);
    game->step(2);
    EXPECT_TRUE(in<SailStates::Idle>());
    EXPECT_TRUE(carries("cloth_b"));
    EXPECT_FALSE(in<SailStates::Apply>());

    // The skip through the HUD: the carried cloth leaves the inventory, every piece lies in its place
    // as on a sewn sail, and the congratulation opens.
    ASSERT_TRUE(waitOutTextMessage());
    ASSERT_TRUE(game->skipThroughHud());
    game->step(2);
    ASSERT_TRUE(top());
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_FALSE(carries("cloth_b"));
    EXPECT_FALSE(carries("needle")) << "used up by the finish";
    EXPECT_FALSE(carries("thread")) << "used up by the finish";
    for (std::size_t i = 0; i < record().pieces.size(); ++i)
        EXPECT_TRUE(record().isAtFinalPosition(i)) << i;
    EXPECT_EQ(1, count(finishSound));
    ASSERT_TRUE(game->state<FsmStates::DialogStates::Open>());

    // Left while the dialog is open: closing it later does not call the sail back.
    machine.processEvent(FsmEvents::ExitMinigame());
    game->step(2);
    EXPECT_FALSE(top());
    EXPECT_EQ("skip", game->lastPuzzleExit());
    EXPECT_EQ(2, countProbes("sail onExit"));
    game->stepSeconds(1.0);
    const auto* dialog = game->state<FsmStates::DialogStates::Open>();
    ASSERT_TRUE(dialog);
    game->clickOn(dialog->getGui(), "button_ok");
    ASSERT_TRUE(game->waitForLocation("shore"));
    game->step(3);
    EXPECT_FALSE(game->state<FsmStates::DialogStates::Open>());
    EXPECT_EQ(2, countProbes("sail onExit")) << "no arrival script, no second way out";
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmEvents::GotoInZoneLocation>().empty());
}

TEST_F(SailTest, TheCheatFinishesAsAWinAndASolvedSailFinishesAgainOnEveryVisit)
{
    Fsm& machine = playIntoShore();
    ASSERT_TRUE(enterSail());
    // With the tutorials on, the first placed piece offers the bubble on moving and turning once.
    gameData->tutorialsEnabled = true;
    applyAt("cloth_b", 400, 300);
    ASSERT_TRUE(record().pieces[2].placed);
    EXPECT_EQ(1u, gameData->shownTutorialBubbles.count(14u));

    // A refresh keeps the stacking order and numbers it from 0 for the farthest; equal depths put the
    // lower index nearer. Three quarter turns are 270 degrees about z.
    FsmStates::MinigameSail& sail = const_cast<FsmStates::MinigameSail&>(*top());
    record().pieces[0].depth = -5.0f;
    record().pieces[1].depth = -5.0f;
    record().pieces[2].orientation = 3;
    sail.refreshScene();
    EXPECT_EQ(2.0f * -0.01f, record().pieces[0].depth);
    EXPECT_EQ(-0.01f, record().pieces[1].depth);
    EXPECT_EQ(0.0f, record().pieces[2].depth);
    const float half = 135.0f * 0.017453292f;
    EXPECT_FLOAT_EQ(std::sin(half), pieceObject(2).getRotation().z);
    EXPECT_FLOAT_EQ(std::cos(half), pieceObject(2).getRotation().w);
    EXPECT_FALSE(pieceObject(0).isVisible());
    EXPECT_TRUE(pieceObject(2).isVisible());

    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    ASSERT_TRUE(top());
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(0, *top()->exitReason);
    EXPECT_FALSE(carries("cloth_a"));
    EXPECT_TRUE(record().isAtFinalPosition(0)) << "the cheat lays the pieces as the needle leaves them";
    EXPECT_EQ(1, count(finishSound));
    ASSERT_TRUE(game->state<FsmStates::DialogStates::Open>());

    // On the solved sail the cheat passes on: nothing finishes a second time.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ(1, countProbes("sail onFinish"));

    game->stepSeconds(1.0);
    game->clickOn(game->state<FsmStates::DialogStates::Open>()->getGui(), "button_ok");
    ASSERT_TRUE(game->waitForLocation("shore"));
    EXPECT_EQ("win", game->lastPuzzleExit());
    EXPECT_EQ(2, countProbes("sail onExit"));

    // Back on the solved sail (opened by a script: the folded sail is gone from the shore): it finishes
    // again and its dialog leads back to the shore.
    const long startHints = countTexts(text("puzzles/sail/hints/start"));
    EXPECT_EQ(1, startHints);
    runScriptString("gotoMinigameSail()", "/locations/shore/test");
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameSail>(60));
    game->step(3);
    EXPECT_EQ(2, count(finishSound));
    EXPECT_EQ(startHints, countTexts(text("puzzles/sail/hints/start"))) << "a solved sail gives no start hint";
    ASSERT_TRUE(game->state<FsmStates::DialogStates::Open>());
    game->stepSeconds(1.0);
    game->clickOn(game->state<FsmStates::DialogStates::Open>()->getGui(), "button_ok");
    ASSERT_TRUE(game->waitForLocation("shore"));
}

// Laid upside down the sail shows a whole red sun, yet no piece lies in its place: once the cloth
// covers the sail that way, the player is told, once, and again only after it was broken up. Pieces
// that lie on the sail without covering it are not a layout yet.
TEST_F(SailTest, ACoveredSailLaidTheWrongWaySaysSo)
{
    playIntoShore();
    ASSERT_TRUE(enterSail());
    const std::string wrongLayout = text(FsmStates::MinigameSail::wrongLayoutHint);
    ASSERT_FALSE(wrongLayout.empty());
    EXPECT_NE(text(readyToSew), wrongLayout);
    for (auto& piece : record().pieces)
        piece.orientation = 2;
    // Upside down, each piece hangs up and left of the point it is let go at: the bottom across the top
    // of the sail, both halves of the top on the bottom right.
    applyAt("cloth_b", 672, 300);
    applyAt("cloth_a", 672, 420);
    ASSERT_TRUE(in<SailStates::Idle>());
    EXPECT_EQ(0, countTexts(wrongLayout)) << "the bottom left of the sail is bare";

    // One half dragged to the bottom left: the sail is covered, the wrong way.
    const std::size_t half = top()->pieceAt(592, 360).value_or(9);
    ASSERT_LT(half, 2u);
    drag({592, 360}, {432, 360});
    ASSERT_TRUE(in<SailStates::Idle>());
    EXPECT_FALSE(record().checkReadyToSew());
    EXPECT_EQ(1, countTexts(wrongLayout));
    EXPECT_EQ(wrongLayout, game->machine().lastTextMessage());
    // Round the corner where the three pieces meet, the sun shows whole.
    const ReadbackFrame frame = game->frameWithPointerAside();
    for (const std::pair<int, int>& at : {std::make_pair(512, 262), std::make_pair(470, 280),
                                          std::make_pair(554, 280), std::make_pair(470, 320),
                                          std::make_pair(554, 320), std::make_pair(512, 338)})
        EXPECT_TRUE(near(frame.at(at.first, at.second), 0xC83223, 12))
            << at.first << "," << at.second << ": " << std::hex << frame.at(at.first, at.second);

    // Nudged within the sail it is still told once; broken up and covered again, told again.
    drag(pieceCentre(half), {pieceCentre(half).first + 8, pieceCentre(half).second + 6});
    EXPECT_EQ(1, countTexts(wrongLayout));
    const std::pair<int, int> back = pieceCentre(half);
    drag(back, {200, 500});
    EXPECT_EQ(1, countTexts(wrongLayout));
    drag({200, 500}, back);
    EXPECT_EQ(2, countTexts(wrongLayout));

    // Laid right, it asks to be sewn.
    for (std::size_t i = 0; i < 3; ++i)
        layPiece(i);
    game->step(2);
    EXPECT_TRUE(in<SailStates::Sew>());
    EXPECT_EQ(text(readyToSew), game->machine().lastTextMessage());
}

// A hand's short click on a piece, and a quick drag of one, with the pointer's messages coming as a real
// pointer sends them: at 6 frames a second the press and its release, or the whole drag, fall into one
// frame, and the piece still turns once, or goes where it was dragged, as at 60.
TEST_F(SailTest, AShortClickTurnsAPieceAndAQuickDragMovesItAtFourFramesASecondAsAtSixty)
{
    playIntoShore();
    ASSERT_TRUE(enterSail());
    applyAt("cloth_a", 400, 300);
    ASSERT_TRUE(record().pieces[1].placed);
    for (const int framesPerSecond : {60, 4})
    {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        game->step(10);
        ASSERT_TRUE(in<SailStates::Idle>());
        const std::pair<int, int> at = pieceCentre(1);
        ASSERT_EQ(1u, top()->pieceAt(at.first, at.second).value_or(9));
        const std::uint32_t before = record().pieces[1].orientation;
        const long turns = count(turnSound);
        GameDriver::Hand click(at.first, at.second);
        click.wait(0.05).click(0.1).wait(0.05);
        game->play(click, framesPerSecond);
        game->step(2);
        EXPECT_TRUE(in<SailStates::Idle>());
        EXPECT_EQ((before + 1) % 4, record().pieces[1].orientation) << "one quarter turn";
        EXPECT_EQ(turns + 1, count(turnSound));

        const std::pair<int, int> from = pieceCentre(1);
        const float x = record().pieces[1].x;
        const float y = record().pieces[1].y;
        GameDriver::Hand drag(from.first, from.second);
        drag.wait(0.05).press().moveTo(from.first + 60, from.second + 30, 0.08).release().wait(0.05);
        game->play(drag, framesPerSecond);
        game->step(2);
        EXPECT_TRUE(in<SailStates::Idle>());
        EXPECT_EQ((before + 1) % 4, record().pieces[1].orientation) << "a drag does not turn it";
        EXPECT_FLOAT_EQ(x + 60.0f, record().pieces[1].x);
        EXPECT_FLOAT_EQ(y + 30.0f, record().pieces[1].y);
    }
}

// A hand's drag of a piece, at 60 frames a second and at 4 (where the press, the whole way and the release
// fall into one frame, before the lifted piece's state is entered): the press, every move and the
// release reach the screens once, the HUD among them, and the lifted piece still takes the release, with
// no idle click.
TEST_F(SailTest, EachPressMoveAndReleaseOfAHandsDragReachesTheScreensOnce)
{
    Fsm& machine = playIntoShore();
    ASSERT_TRUE(enterSail());
    applyAt("cloth_a", 400, 300);
    ASSERT_TRUE(record().pieces[1].placed);
    // The mouse input as it went through the machine's routing, in order.
    std::vector<int> heard;
    const auto texts = machine.processedEventListener;
    machine.processedEventListener = [&heard, texts](const boost::statechart::event_base& event) {
        if (const auto* mouse = dynamic_cast<const FsmEvents::MouseEvent*>(&event))
            heard.push_back(mouse->type);
        texts(event);
    };
    // Each drag ends off the place the piece had, so that the pointer meets the release over the open
    // sky, where a click that nothing answers is heard.
    const struct
    {
        int framesPerSecond;
        int dx;
        int dy;
    } cases[] = {{60, 220, 30}, {4, -220, -30}};
    for (const auto& c : cases)
    {
        const int framesPerSecond = c.framesPerSecond;
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        // The hand comes from the open sky, where the cursor is the idle one.
        game->moveMouse(150, 120);
        game->step(10);
        ASSERT_TRUE(in<SailStates::Idle>());
        ASSERT_EQ(MinigameFrame::idleCursor(), currentCursorRequest().cursor);
        const long idleClicks = count(idleClickSound);
        const std::pair<int, int> from = pieceCentre(1);
        ASSERT_EQ(1u, top()->pieceAt(from.first, from.second).value_or(9));
        const float x = record().pieces[1].x;
        const float y = record().pieces[1].y;
        GameDriver::Hand drag(from.first, from.second);
        drag.wait(0.05).press().moveTo(from.first + c.dx, from.second + c.dy, 0.08).release().wait(0.05);
        const auto sent = [&drag](Platform::MessageType type) {
            return std::find_if(drag.messages().begin(), drag.messages().end(),
                                [type](const GameDriver::Hand::Message& message) { return message.type == type; });
        };
        const long movesHeld =
            std::count_if(sent(Platform::MessageType::LeftButtonDown), sent(Platform::MessageType::LeftButtonUp),
                          [](const GameDriver::Hand::Message& message) {
                              return message.type == Platform::MessageType::MouseMove;
                          });
        ASSERT_GT(movesHeld, 5);
        heard.clear();
        game->play(drag, framesPerSecond);
        game->step(2);

        EXPECT_EQ(1, std::count(heard.begin(), heard.end(), 0)) << "presses";
        EXPECT_EQ(1, std::count(heard.begin(), heard.end(), 1)) << "releases";
        const auto press = std::find(heard.begin(), heard.end(), 0);
        const auto release = std::find(heard.begin(), heard.end(), 1);
        EXPECT_EQ(movesHeld, std::count(press, release, 6)) << "moves with the button held";
        EXPECT_TRUE(in<SailStates::Idle>());
        EXPECT_FLOAT_EQ(x + c.dx, record().pieces[1].x) << "the lifted piece took the release";
        EXPECT_FLOAT_EQ(y + c.dy, record().pieces[1].y);
        EXPECT_EQ(idleClicks, count(idleClickSound)) << "the drop answers the release";
    }
}
