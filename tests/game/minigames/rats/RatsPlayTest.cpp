/*
 * Drives the rats minigame through the whole game with RatsTest's helpers for entering, leaving,
 * reading the record and listing the shown nodes. The first test plays the puzzle to its end. It
 * leaves and re-enters, checks that the winning click solves the puzzle before any deferred event,
 * and counts sounds by prefix. The other tests check that progress survives a restart, that the
 * HUD's skip sends the remaining rats away, and that the cheat solves the puzzle with the mirrors
 * left where they stood. The last test shows that with a refused configuration only the exit
 * works.
 */
#include "RatsRig.h"

#include "engine/core/StringBase.h"

#include "game/fsm/ScenarioEvents.h"
#include "game/screens/dialog/DialogEvents.h"
#include "game/screens/dialog/DialogOpen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

namespace
{
using namespace FsmStates::RatsPuzzleStates::ControlStates;

// These are used as prefixes with soundsSince; alternates then compares the full names it returns.
const char* const mirrorSounds = "sound/sfx/mg/rats/mg_mirror_move";
const char* const ratSounds = "sound/sfx/mg/rats/mg_rat_gone";
const char* const finishSound = "sound/sfx/mg/mg_finish";

// The text of a hint, as the string table gives it.
std::string hint(const char* name)
{
    // The key is the prefix plus the name, so hint("solved") reads "puzzles/rats/hints/solved".
    return stringBase->get(Name<StringBase>(std::string("puzzles/rats/hints/") + name));
}

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb)
{
    // The shifts 0, 8 and 16 compare blue, green and red, and the alpha byte is ignored. For
    // example 0xFFF39A against 0xFFF096 differs by 0, 3 and 4, so it is near; any channel more
    // than 6 away fails.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 6)
            return false;
    return true;
}

// No two neighbours of the list are the same sound.
bool alternates(const std::vector<std::string>& sounds)
{
    // An empty list or a list of one sound counts as alternating.
    for (std::size_t i = 1; i < sounds.size(); ++i)
        if (sounds[i] == sounds[i - 1])
            return false;
    return true;
}

// Has no alpha byte because near compares only the three colour channels.
const std::uint32_t beamColour = 0xFFF096;

TEST_F(RatsTest, ThePlayerWalksIntoTheCellarAndTurnsTheMirrorsUntilEveryRatHasFled)
{
    const FsmStates::MinigameRats* minigame = enter();
    ASSERT_TRUE(minigame);
    Fsm& machine = game->machine();
    EXPECT_TRUE(record().entered);
    ASSERT_TRUE(minigame->getAmbient());
    EXPECT_TRUE(minigame->getAmbient()->isLooping());
    EXPECT_EQ(&machine.ambientSounds, &minigame->getAmbient()->group());
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_FALSE(minigame->busy);

    // The light runs from the window over both mirrors into the wall.
    EXPECT_EQ((std::vector<std::string>{"mirror_00_00", "mirror_01_00"}), shownMirrors());
    EXPECT_EQ((std::vector<std::string>{"rat_00", "rat_01", "rat_02"}), shownRats());
    EXPECT_EQ((std::vector<std::string>{"beam_00", "beam_01", "beam_03"}), shownBeams());
    game->moveMouse(wallX, wallY);
    game->step();
    // The pixel on beam 1 must be lit and the one on beam 2 dark, because beam_02 is not shown.
    const ReadbackFrame frame = game->frame();
    EXPECT_TRUE(near(frame.at(beam1X, beam1Y), beamColour)) << std::hex << frame.at(beam1X, beam1Y);
    EXPECT_FALSE(near(frame.at(beam2X, beam2Y), beamColour)) << std::hex << frame.at(beam2X, beam2Y);

    const Name<Gamecore::Cursor> interact = FsmStates::MinigameFrame::interactCursor();
    const Name<Gamecore::Cursor> idle = FsmStates::MinigameFrame::idleCursor();
    EXPECT_EQ(interact, game->cursorAt(mirror0X, mirrorY));
    EXPECT_EQ(interact, game->cursorAt(seedsX, seedsY));
    EXPECT_EQ(FsmStates::MinigameFrame::viewCursor(), game->cursorAt(ratX(2), ratY(2)));
    EXPECT_EQ(FsmStates::MinigameFrame::exitCursor(), game->cursorAt(exitX, exitY));
    EXPECT_EQ(idle, game->cursorAt(beam1X, beam1Y));
    EXPECT_EQ(idle, game->cursorAt(wallX, wallY));

    // Rats and the sack only answer; a beam takes no click.
    clickAndStep(ratX(0), ratY(0));
    EXPECT_EQ(hint("three_rats_left"), machine.lastTextMessage());
    clickAndStep(seedsX, seedsY);
    EXPECT_EQ(hint("sack_of_grain_clicked"), machine.lastTextMessage());
    // Sounds from here on are counted by soundsSince(mark, ...), so earlier entry sounds are left
    // out.
    std::size_t mark = game->sounds().size();
    clickAndStep(beam1X, beam1Y);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(soundsSince(mark, "sound/sfx/mg/").empty());

    // Mirror 1 turns to rat 1, which flees while the player may go on.
    clickAndStep(mirror1X, mirrorY);
    EXPECT_EQ(1u, record().mirrors[1].currentState);
    EXPECT_EQ((std::vector<bool>{false, true, false}), record().ratGone);
    EXPECT_EQ(1u, soundsSince(mark, mirrorSounds).size());
    EXPECT_EQ(1u, soundsSince(mark, ratSounds).size());
    EXPECT_EQ((std::vector<std::string>{"mirror_00_00", "mirror_01_01"}), shownMirrors());
    EXPECT_EQ((std::vector<std::string>{"beam_00", "beam_01", "beam_04"}), shownBeams());
    // The hint with the new count appears only after one more step.
    game->step();
    EXPECT_EQ(hint("two_rats_left"), machine.lastTextMessage());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(minigame->busy);
    game->stepSeconds(1.0);
    // One second in, rat 1 is part-way through its fade: neither hidden nor opaque.
    EXPECT_GT(alpha("rat_01"), 0.0f);
    EXPECT_LT(alpha("rat_01"), 1.0f);
    clickAndStep(ratX(2), ratY(2));
    EXPECT_EQ(hint("two_rats_left"), machine.lastTextMessage());

    // Leaving and coming back finds the mirror turned and the rat gone.
    ASSERT_TRUE(leave());
    EXPECT_EQ("user_request", lastPuzzleExit());
    minigame = enterFromCellar();
    ASSERT_TRUE(minigame);
    ASSERT_TRUE(minigame->getAmbient());
    EXPECT_EQ((std::vector<std::string>{"mirror_00_00", "mirror_01_01"}), shownMirrors());
    EXPECT_EQ((std::vector<std::string>{"rat_00", "rat_02"}), shownRats());
    EXPECT_EQ((std::vector<std::string>{"beam_00", "beam_01", "beam_04"}), shownBeams());
    // The mark still predates the first flight, so a count of 1 means re-entering played no second
    // rat sound.
    EXPECT_EQ(1u, soundsSince(mark, ratSounds).size()) << "rat 1 does not flee again";

    clickAndStep(mirror1X, mirrorY);
    game->step();
    EXPECT_EQ((std::vector<bool>{false, true, true}), record().ratGone);
    EXPECT_EQ(hint("one_rat_left"), machine.lastTextMessage());

    // The winning turn: dialogs are held back and the puzzle is solved and its finish told within the
    // processing of the click, before any deferred event is delivered; no later event takes the finish's
    // word away.
    bool clicked = false;
    bool seenDeferred = false;
    bool solvedBeforeDeferred = false;
    bool disabledBeforeDeferred = false;
    std::string shownBeforeDeferred;
    bool removedAfterClick = false;
    const std::string solvedText = hint("solved");
    // Every processed event is seen here. The first event after MirrorClicked is taken as the
    // first deferred one, and the state at that moment is recorded: solved, dialogs Disabled, and
    // the shown message. Any RemoveTextMessage after the click is flagged.
    machine.processedEventListener = [&](const boost::statechart::event_base& event) {
        if (typeid(event) == typeid(RatsPuzzleEvents::MirrorClicked))
            clicked = true;
        else if (clicked && !seenDeferred)
        {
            seenDeferred = true;
            solvedBeforeDeferred = record().solved;
            disabledBeforeDeferred = game->state<FsmStates::DialogStates::Disabled>() != nullptr;
            shownBeforeDeferred = messageShown();
        }
        if (clicked && typeid(event) == typeid(ScenarioEvents::RemoveTextMessage))
            removedAfterClick = true;
    };
    // These steps run with clicked still false, so the listener records nothing for them.
    game->step(10);
    mark = game->sounds().size();
    // The story's player works out the winning turn; the last rat fades before the finish, busy
    // meanwhile. Then the player leaves.
    ASSERT_TRUE(StoryMoves::turnRatsMirror(*game));
    game->step(3);
    EXPECT_TRUE(seenDeferred);
    EXPECT_TRUE(solvedBeforeDeferred);
    EXPECT_TRUE(disabledBeforeDeferred);
    EXPECT_EQ(solvedText, shownBeforeDeferred);
    EXPECT_EQ(solvedText, messageShown());
    EXPECT_TRUE(record().solved);
    EXPECT_EQ((std::vector<bool>{true, true, true}), record().ratGone);
    EXPECT_EQ(1u, record().mirrors[0].currentState) << "mirror 0 turned down to rat 0";
    ASSERT_TRUE(top());
    EXPECT_FALSE(top()->getAmbient()) << "the loop stops at the finish";
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_TRUE(inner<Init>());
    EXPECT_TRUE(top()->busy);
    // While busy during the fade, the mirror shows the wait cursor instead of the interact cursor.
    EXPECT_EQ(FsmStates::MinigameFrame::waitCursor(), game->cursorAt(mirror0X, mirrorY));
    EXPECT_TRUE(soundsSince(mark, finishSound).empty());
    // The finish sound is absent at 2 s and present by 2.6 s, so it waits for the last rat's fade.
    game->stepSeconds(2.0);
    EXPECT_TRUE(inner<Init>()) << "the last rat still fades";
    EXPECT_TRUE(soundsSince(mark, finishSound).empty());
    game->stepSeconds(0.6);
    EXPECT_EQ(1u, soundsSince(mark, finishSound).size());
    EXPECT_EQ(solvedText, messageShown()) << "the finish's word stays to be read";
    EXPECT_FALSE(removedAfterClick);
    // The listener captures locals by reference, so it is cleared before they go out of scope.
    machine.processedEventListener = nullptr;
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->busy);
    EXPECT_TRUE(game->state<FsmStates::DialogStates::Closed>()) << "dialogs are allowed again";
    expectSolvedBoardStaysSolved();
    // Running the solving moves again on a solved board adds no finish sound; the count since mark
    // stays 1.
    ASSERT_TRUE(StoryMoves::solveRats(*game));
    EXPECT_EQ(1u, soundsSince(mark, finishSound).size());
    ASSERT_TRUE(enterFromCellar());
    expectSolvedBoardStaysSolved();

    // Across entries and mirrors each turn and each fleeing rat makes the other of its two sounds.
    EXPECT_EQ(3u, soundsSince(0, mirrorSounds).size());
    EXPECT_TRUE(alternates(soundsSince(0, mirrorSounds)));
    EXPECT_EQ(3u, soundsSince(0, ratSounds).size());
    EXPECT_TRUE(alternates(soundsSince(0, ratSounds)));
    EXPECT_EQ("win", lastPuzzleExit());
}

TEST_F(RatsTest, APlayGoesOnInTheNextRunAndASkipSendsTheRatsLeftAway)
{
    ASSERT_TRUE(enter());
    clickAndStep(mirror1X, mirrorY);
    EXPECT_EQ((std::vector<bool>{false, true, false}), record().ratGone);

    // The game saves as it ends; the next run continues in the cellar.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilLocation("cellar"));
    const FsmStates::MinigameRats* minigame = enterFromCellar();
    ASSERT_TRUE(minigame);
    EXPECT_EQ(1u, record().mirrors[1].currentState);
    EXPECT_TRUE(record().mirrors[1].turningForward);
    EXPECT_EQ((std::vector<std::string>{"rat_00", "rat_02"}), shownRats());
    EXPECT_EQ((std::vector<std::string>{"mirror_00_00", "mirror_01_01"}), shownMirrors());

    // The meter full, its button asks, and yes skips: the rats left flee, the minigame stays.
    game->machine().processEvent(HudEvents::ResetSkipPuzzleProgress(1.0f));
    game->step(30);
    ASSERT_TRUE(hud());
    game->clickOn(hud()->getGui(), "button_skip_puzzle");
    game->step(3);
    const auto* dialog = game->state<FsmStates::DialogStates::Open>();
    ASSERT_TRUE(dialog);
    game->clickOn(dialog->getGui(), "button_yes");
    game->step(5);
    EXPECT_TRUE(record().solved);
    ASSERT_TRUE(top());
    EXPECT_FALSE(top()->getAmbient());
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_TRUE(inner<Idle>());
    // The skip marks all three rats gone, including the two that were still there.
    EXPECT_EQ(std::vector<bool>(3, true), record().ratGone);
    EXPECT_TRUE(shownRats().empty());
    ASSERT_TRUE(leave());
    EXPECT_EQ("skip", lastPuzzleExit());

    // A solved puzzle in the next run: no loop, no meter, no rat, and it stays so.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilLocation("cellar"));
    ASSERT_TRUE(enterFromCellar());
    expectSolvedBoardStaysSolved();
}

TEST_F(RatsTest, TheCheatSendsEveryRatAwayAndTheMirrorsStayAsTheyStood)
{
    game->writeUserFile("profiles.dat", GameDriver::oneProfile());
    Fsm& machine = game->start();
    game->step();
    ASSERT_TRUE(game->startGame(false));
    ASSERT_TRUE(runUntilLocation("square"));
    machine.processEvent(FsmEvents::GotoMinigameRats());
    game->step(3);
    ASSERT_TRUE(inner<Idle>());
    ASSERT_TRUE(top()->getAmbient());

    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(top()->getAmbient());
    // The cheat solves the puzzle without turning any mirror, so the light still runs to the wall.
    EXPECT_EQ((std::vector<std::string>{"mirror_00_00", "mirror_01_00"}), shownMirrors());
    EXPECT_EQ((std::vector<std::string>{"beam_00", "beam_01", "beam_03"}), shownBeams());
    expectSolvedBoardStaysSolved();
    EXPECT_EQ(0u, record().mirrors[0].currentState);
    game->click(exitX, exitY);
    ASSERT_TRUE(runUntilLocation("square"));
    EXPECT_EQ("win", lastPuzzleExit());
}
}

namespace
{
// The rats over a configuration that the record refuses.
class RatsRefusedTest : public RatsTest
{
protected:
    // Replaces the last data folder with the broken configuration before any test body starts the
    // game.
    RatsRefusedTest() { folders.back() = MW_TEST_DATA_DIR "/game/rats/broken"; }
};

TEST_F(RatsRefusedTest, ARefusedConfigurationShowsTheSceneAsLaidOutAndOnlyTheExitWorks)
{
    game->writeUserFile("profiles.dat", GameDriver::oneProfile());
    Fsm& machine = game->start();
    game->step();
    ASSERT_TRUE(game->startGame(false));
    ASSERT_TRUE(runUntilLocation("square"));
    // The refusal is already visible in the record before the minigame is entered.
    EXPECT_FALSE(record().loaded);
    machine.processEvent(FsmEvents::GotoMinigameRats());
    game->step(3);
    ASSERT_TRUE(top());
    EXPECT_TRUE(inner<Init>()) << "nothing to trace: Init stays";
    EXPECT_FALSE(top()->busy);
    // Nothing traces the light, so every beam of the layout stays visible.
    EXPECT_EQ((std::vector<std::string>{"beam_00", "beam_01", "beam_02", "beam_03", "beam_04", "beam_05"}),
              shownBeams())
        << "the layout as it stands";

    const std::size_t mark = game->sounds().size();
    // Neither a mirror nor the sack reacts while Init stays; the sound check below confirms it.
    clickAndStep(mirror1X, mirrorY);
    clickAndStep(seedsX, seedsY);
    EXPECT_TRUE(inner<Init>());
    EXPECT_TRUE(soundsSince(mark, "sound/sfx/mg/").empty());
    game->click(exitX, exitY);
    ASSERT_TRUE(runUntilLocation("square"));
    EXPECT_EQ("user_request", lastPuzzleExit());
}
}
