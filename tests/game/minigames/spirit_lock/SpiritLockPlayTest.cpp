#include "SpiritLockRig.h"

#include "game/fsm/FsmEvents.h"
#include "game/minigames/RevealSpirits.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using FsmStates::MinigameFrame;

const char* const stepOneSound = "/minigames/spirit_lock/sounds/step_1";
const char* const stepTwoSound = "/minigames/spirit_lock/sounds/step_2";
const char* const pieceAddedSound = "sound/sfx/mg/spirit_lock/mg_piece_added";
const char* const finishSound = "sound/sfx/mg/mg_finish";
// Every text message pops up with it.
const char* const popUpSound = "sound/sfx/sfx_reactive_pop_up";
const float degree = 0.017453292f;

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}

const std::uint32_t marker = 0xE61E1E;
}

TEST_F(SpiritLockTest, ThePiecesGoInAndTheLockIsTurnedThroughItsAnglesAfterAReleaseTooEarly)
{
    Fsm& machine = playIntoCellar({"lock_piece_a", "lock_piece_b"});
    ASSERT_TRUE(machine.addInventoryObject(item("coin"), false));
    ASSERT_TRUE(enterLock());
    game->step(2);
    ASSERT_TRUE(inner<Idle>());
    ASSERT_TRUE(record().loaded);
    EXPECT_TRUE(record().entered);
    EXPECT_EQ(hint("all_pieces_found"), lastMessage());
    EXPECT_FALSE(lastMessage().empty());
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive());
    EXPECT_FALSE(object("fx_put_piece")->isEnabled());

    // A press on the lock with pieces missing turns nothing.
    pressAt(180);
    EXPECT_FALSE(inner<TurningLock>());
    releaseHere();
    game->step();
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(0.0f, lockAngle());

    // Another object put back with a click on a slot: the wrong-item hint.
    takeFromInventory("coin");
    clickAndStep(leftSlotX, slotY);
    game->step();
    EXPECT_EQ(hint("wrong_item"), lastMessage());

    // The right piece on the left slot is the wrong piece; on its own half of the lock it goes in with a
    // sparkle, dropped low on the iron inside the ring as well as on the ring: the whole half is its place.
    takeFromInventory("lock_piece_b");
    ASSERT_TRUE(inner<ApplyPiece>());
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(leftSlotX, slotY));
    clickAndStep(leftSlotX, slotY);
    EXPECT_TRUE(inner<ApplyPiece>());
    EXPECT_EQ(hint("wrong_piece"), lastMessage());
    EXPECT_TRUE(gameData->inventory->isCarried(item("lock_piece_b")));
    EXPECT_EQ((std::vector<bool>{false, false}), record().piecePlaced);
    const int innerX = 540;
    const int lowY = 390;
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(innerX, lowY));
    clickAndStep(innerX, lowY);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ((std::vector<bool>{false, true}), record().piecePlaced);
    EXPECT_FALSE(gameData->inventory->isCarried(item("lock_piece_b")));
    EXPECT_EQ(1, count(pieceAddedSound));
    EXPECT_FLOAT_EQ(1.0f, alpha("piece_02"));
    EXPECT_FLOAT_EQ(0.0f, alpha("piece_01"));
    // The sparkle runs once round the lock, then stops emitting and goes once its sparks are dead.
    SceneObject2d* sparkle = const_cast<SceneObject2d*>(object("fx_put_piece"));
    EXPECT_TRUE(sparkle->isEnabled());
    EXPECT_TRUE(sparkle->isAnimationSetPlaying("environment"));
    int frames = 0;
    while (sparkle->isEnabled() && frames < 600)
    {
        game->step();
        ++frames;
    }
    EXPECT_FALSE(sparkle->isEnabled());
    EXPECT_GT(frames, 50) << "not before its second";
    EXPECT_FALSE(sparkle->isAnimationSetPlaying("environment"));

    takeFromInventory("lock_piece_a");
    clickAndStep(leftSlotX, slotY);
    EXPECT_EQ(hint("need_to_turn_the_lock"), lastMessage());
    EXPECT_TRUE(record().allPiecesPlaced());
    EXPECT_FALSE(visible("piece_01"));
    EXPECT_FALSE(visible("piece_02"));
    EXPECT_TRUE(visible("all_pieces"));

    // A press and release without a move, then both within one frame: told to turn it, nothing turned.
    for (bool oneFrame : {false, true})
    {
        SCOPED_TRACE(oneFrame);
        const long pops = count(popUpSound);
        const std::pair<int, int> at = onCircle(0);
        game->moveMouse(at.first, at.second);
        game->leftDown(at.first, at.second);
        if (!oneFrame)
        {
            game->step();
            EXPECT_TRUE(inner<TurningLock>());
        }
        game->leftUp(at.first, at.second);
        game->step(3);
        EXPECT_TRUE(inner<Idle>());
        EXPECT_EQ(pops + 1, count(popUpSound));
        EXPECT_EQ(hint("need_to_turn_the_lock"), lastMessage());
        EXPECT_EQ(0.0f, lockAngle());
    }

    // Turned halfway to the first angle and released: the lock swings back at its pace, busy meanwhile.
    // A fast sample is followed with a lag: sent between frames, it counts from the moment the input was
    // last read, and a frame's time on the lock has turned it at most by the velocity.
    pressAt(0);
    ASSERT_TRUE(inner<TurningLock>());
    const float frameTurn = record().turnVelocity * static_cast<float>(game->frameTime);
    ASSERT_LT(frameTurn, 20 * degree) << "the sample lies beyond a frame's turn";
    game->moveAlong({onCircle(20)});
    game->step();
    EXPECT_NEAR(frameTurn, lockAngle(), 0.1f * degree) << "at most the velocity in a frame";
    game->moveAlong(arc(20, 45, 2.5f));
    game->step(10);
    EXPECT_NEAR(45 * degree, lockAngle(), 2 * degree);
    EXPECT_EQ(0, count(stepOneSound));
    game->step();
    {
        // The marker has turned with the lock.
        const ReadbackFrame frame = game->frame();
        const std::pair<int, int> turned = onCircle(45, 110);
        const std::pair<int, int> resting = onCircle(0, 110);
        EXPECT_TRUE(near(frame.at(turned.first, turned.second), marker, 40));
        EXPECT_FALSE(near(frame.at(resting.first, resting.second), marker, 40));
    }
    releaseHere();
    game->step();
    ASSERT_TRUE(inner<LockSwingingBack>());
    EXPECT_TRUE(top()->busy);
    EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(centreX, centreY));
    const float before = lockAngle();
    game->step(10);
    EXPECT_NEAR(before - 10 * 1.5707963f / 60, lockAngle(), 0.01f);
    for (int frame = 0; frame < 120 && inner<LockSwingingBack>(); ++frame)
        game->step();
    game->step(2);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->busy);
    EXPECT_EQ(0.0f, lockAngle());
    EXPECT_EQ(hint("wrong_turning"), lastMessage());

    // The whole turn as the story's player makes it: each angle plays its tone, and the last one's end
    // opens the lock, which leaves into the cellar.
    ASSERT_TRUE(StoryMoves::turnSpiritLockToLastAngle(*game));
    EXPECT_EQ(1, count(stepOneSound));
    EXPECT_EQ(1, count(stepTwoSound));
    EXPECT_EQ((std::vector<std::string>{stepTwoSound}), game->heldSounds());
    EXPECT_FALSE(record().solved) << "the lock opens when its tone ends";
    releaseHere();
    game->step(3);
    EXPECT_TRUE(inner<TurningLock>()) << "the release waits for the last tone";
    EXPECT_FALSE(record().solved);
    ASSERT_TRUE(StoryMoves::solveSpiritLock(*game));
    EXPECT_TRUE(game->heldSounds().empty());
    EXPECT_EQ(1, count(stepOneSound));
    EXPECT_EQ(1, count(stepTwoSound));
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ("win", game->lastPuzzleExit());
    expectOpenChestGaveItsCoin();
    ASSERT_TRUE(enterSolvedLock());
    expectSolvedLockIsWhole();
}

TEST_F(SpiritLockTest, APlacedPieceStaysAcrossALeaveAndASavedGameAndTheSkipWaitsForBothPieces)
{
    Fsm& machine = playIntoCellar({"lock_piece_a"});
    ASSERT_TRUE(enterLock());
    game->step(2);
    EXPECT_EQ(hint("general"), lastMessage());
    ASSERT_TRUE(hud());
    EXPECT_FALSE(hud()->isSkipActive()) << "a piece was never found";
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(3);
    EXPECT_FALSE(record().solved);

    takeFromInventory("lock_piece_a");
    clickAndStep(leftSlotX, slotY);
    EXPECT_EQ((std::vector<bool>{true, false}), record().piecePlaced);

    // Back from the cellar and from a continued game: the piece in its place; only the lock's own word on
    // how to mend and turn it, no second hint of the pieces.
    auto expectOnePlaced = [&]() {
        ASSERT_TRUE(inner<Idle>());
        EXPECT_TRUE(visible("piece_01"));
        EXPECT_FLOAT_EQ(1.0f, alpha("piece_01"));
        EXPECT_FLOAT_EQ(0.0f, alpha("piece_02"));
        EXPECT_FALSE(visible("all_pieces"));
    };
    ASSERT_TRUE(leave());
    EXPECT_EQ("user_request", game->lastPuzzleExit());
    long pops = count(popUpSound);
    ASSERT_TRUE(enterLock());
    game->step(2);
    EXPECT_EQ(pops + 1, count(popUpSound));
    EXPECT_EQ(hint("on_enter"), lastMessage());
    expectOnePlaced();
    ASSERT_TRUE(leave());
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilCellar());
    EXPECT_EQ((std::vector<bool>{true, false}), record().piecePlaced);
    EXPECT_TRUE(record().entered);
    pickUp("lock_piece_b");
    ASSERT_TRUE(enterLock());
    expectOnePlaced();
    EXPECT_TRUE(hud()->isSkipActive());

    // The skip with the other piece on the cursor: the piece is used up in the lock, which opens and is
    // left. (The entry's word lies over the HUD's skip button.)
    game->machine().removeTextMessage(false);
    game->step();
    takeFromInventory("lock_piece_b");
    ASSERT_TRUE(inner<ApplyPiece>());
    ASSERT_TRUE(game->skipThroughHud());
    ASSERT_TRUE(runUntilCellar());
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(gameData->inventory->isCarried(item("lock_piece_b")));
    EXPECT_EQ((std::vector<bool>{true, true}), record().piecePlaced) << "the skip places what it used up";
    EXPECT_EQ("skip", game->lastPuzzleExit());
    expectOpenChestGaveItsCoin();
    ASSERT_TRUE(enterSolvedLock());
    expectSolvedLockIsWhole();
}

namespace
{
// The sample's lock with only its left piece configured.
class SpiritLockOnePieceTest : public SpiritLockTest
{
protected:
    SpiritLockOnePieceTest() : SpiritLockTest("one_piece") {}
};
}

TEST_F(SpiritLockOnePieceTest, ASlotBeyondThePiecesIsIdleAndTheCheatUsesUpTheCarriedPieceAndLeaves)
{
    Fsm& machine = playIntoCellar({"lock_piece_a"});
    ASSERT_TRUE(enterLock());
    game->step(2);
    ASSERT_TRUE(inner<Idle>());
    ASSERT_EQ(1u, record().pieces.size());
    EXPECT_EQ(hint("all_pieces_found"), lastMessage());

    // "piece_02" is on the scene but no piece of this lock: an idle click, without the slot's hint.
    long pops = count(popUpSound);
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(rightSlotX, slotY));
    clickAndStep(rightSlotX, slotY);
    EXPECT_EQ(pops, count(popUpSound));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(leftSlotX, slotY));
    clickAndStep(leftSlotX, slotY);
    EXPECT_EQ(pops + 1, count(popUpSound)) << "the empty slot's hint";
    // Once the spirits are revealed the empty slot keeps quiet.
    gameData->revealSpirits->finished = true;
    clickAndStep(leftSlotX, slotY);
    EXPECT_EQ(pops + 1, count(popUpSound));

    // The F1 cheat with the piece on the cursor: used up in its place, finished and left.
    takeFromInventory("lock_piece_a");
    ASSERT_TRUE(inner<ApplyPiece>());
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(gameData->inventory->isCarried(item("lock_piece_a")));
    EXPECT_EQ((std::vector<bool>{true}), record().piecePlaced);
    ASSERT_TRUE(runUntilCellar());
    EXPECT_EQ("win", game->lastPuzzleExit()) << "the cheat is no skip";

    // On the solved lock the cheat is passed on.
    ASSERT_TRUE(enterSolvedLock());
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(3);
    EXPECT_TRUE(top());
    EXPECT_EQ(1, count(finishSound));
}
