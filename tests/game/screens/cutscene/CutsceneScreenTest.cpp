/*
 * Drives the game through its test driver to check the cutscene state, using two fixtures. The
 * first enters named test cutscenes from a new game's square, with "/scripts/end" as the closing
 * script. The second runs the sample game from its main menu into the intro, with the script
 * function "gotoLocation" replaced by a recorder. Each test steps frames, presses keys or clicks,
 * then reads probes, cursor requests, streams and GUI widgets to see when and how often the
 * closing script runs. The cutscene state stays after its script has run until a location change
 * arrives, so several tests finish by sending one.
 */
#include "game/screens/location/LocationRig.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneText.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/states/GameplayInteractive.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/cutscene/CutsceneActions.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/pausemenu/PauseMenu.h"
#include "game/scripting/ScriptApi.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Key codes passed to the driver; the tests below treat all three as skip keys.
const unsigned keyEscape = 27;
const unsigned keySpace = 32;
const unsigned keyEnter = 13;

// Test cutscenes in front of the sample (and the location tests' scripts): each ends with "/scripts/end",
// which reports "end".
class CutsceneScreen : public LocationScreenTest
{
protected:
    CutsceneScreen() { folders.push_back(MW_TEST_DATA_DIR "/game/cutscene"); }

    // The square of a new game, then the cutscene of that name, its first frame run.
    const FsmStates::Cutscene* play(const char* name, bool skippable = true)
    {
        // newProbes is called before the event so the probes gathered while reaching the square
        // are dropped; the step then runs the cutscene's first frame.
        Fsm& machine = playIntoSquare();
        newProbes();
        machine.processEvent(FsmEvents::GotoCutscene(name, "/scripts/end", skippable));
        game->step();
        return cutscene();
    }

    const FsmStates::Cutscene* cutscene() const { return game->state<FsmStates::Cutscene>(); }

    // Counts "end" among the probes reported since the last newProbes call, so consecutive calls
    // each see only what happened in between.
    int ends() { return static_cast<int>(countOf(newProbes(), "end")); }

    static std::size_t countOf(const std::vector<std::string>& names, const char* name)
    {
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }

    // Compares against the cursor the current cursor request asks for; the tests use an empty name
    // for the cursor that draws nothing.
    bool cursorIs(const char* name) const { return currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>(name)); }
};
}

TEST_F(CutsceneScreen, ATimerWithAnEndChildEndsTheCutsceneAfterItsTime)
{
    game->frameTime = 0.1;
    const FsmStates::Cutscene* playing = play("timer_end");
    ASSERT_NE(playing, nullptr);
    EXPECT_TRUE(playing->wasLoaded());
    EXPECT_EQ(game->state<FsmStates::GameplayInteractive>(), nullptr) << "no HUD, book, dialog or pause menu";
    // With 0.1 s frames, play has already run one frame, so 1.3 s more brings the clock to 1.4 s:
    // the timer must not have fired yet, but it must have fired by 1.7 s.
    game->stepSeconds(1.3);
    EXPECT_EQ(ends(), 0) << "1.4 s";
    game->stepSeconds(0.3);
    EXPECT_EQ(ends(), 1) << "1.7 s";
    game->stepSeconds(1.0);
    EXPECT_EQ(cutscene(), playing) << "the state stays until the script's location change arrives";
    EXPECT_EQ(ends(), 0);

    // The location change the closing script would ask for is sent here; only this makes the
    // cutscene state leave.
    go("village", "well");
    EXPECT_EQ(cutscene(), nullptr);
    EXPECT_EQ(shown(), "well");
}

TEST_F(CutsceneScreen, ANonSkippableCutsceneIgnoresTheSkipKeysAndHidesSkip)
{
    const FsmStates::Cutscene* playing = play("timer_end", false);
    ASSERT_NE(playing, nullptr);
    const Gui::Widget* skip =
        playing->getGui().getRootWidget().findWidget(Name<Gui::Widget>("skip").withInstance(-1), false);
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->isVisible());
    // Each key is pressed and released, yet three frames later no end may have been reported.
    for (unsigned key : {keyEscape, keySpace, keyEnter})
        game->press(key);
    game->step(3);
    EXPECT_EQ(ends(), 0);
}

TEST_F(CutsceneScreen, EachSkipKeyAndTheSkipButtonEndTheCutsceneOnce)
{
    // A key of 0 stands for a click on the skip button instead of a key.
    for (unsigned key : {keyEscape, keySpace, keyEnter, 0u})
    {
        // A fresh driver for each pass, so every case starts from a new game.
        newDriver();
        const FsmStates::Cutscene* playing = play("timer_end");
        ASSERT_NE(playing, nullptr);
        if (key)
        {
            // Holding the key for one frame must not end the cutscene; only the release, delivered
            // at the next step, does.
            game->keyDown(key);
            game->step();
            EXPECT_EQ(ends(), 0) << "the release skips, key " << key;
            game->keyUp(key);
        }
        else
            game->clickOn(playing->getGui(), "skip");
        game->step();
        EXPECT_EQ(ends(), 1) << key;
        // The first action, the timer, must have stopped once skipped.
        EXPECT_FALSE(playing->getActions()[0]->isRunning());
        // A further Escape and two more frames must not run the closing script again.
        game->press(keyEscape);
        game->step(2);
        EXPECT_EQ(ends(), 0) << "the script runs once, key " << key;
    }
}

TEST_F(CutsceneScreen, ASkipStopsStreamsAndAnimationsThenRunsTheScript)
{
    const FsmStates::Cutscene* playing = play("running");
    ASSERT_NE(playing, nullptr);
    ASSERT_TRUE(playing->wasLoaded());
    // Five frames let the stream start and the animation attach before the skip.
    game->step(5);
    // The "running" cutscene's first two actions are a stream and an animation, in this order; the
    // casts fail otherwise.
    const auto* stream = dynamic_cast<const CutsceneActions::PlayStreamSound*>(playing->getActions()[0].get());
    const auto* anim = dynamic_cast<const CutsceneActions::Animate*>(playing->getActions()[1].get());
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(anim, nullptr);
    // The test requires a nonzero handle before checking that the effects sounds hold it.
    const SoundThread::StreamId id = stream->getHandle();
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(game->machine().effectsSounds.contains(id));
    EXPECT_NE(findAnimationSetSlot(anim->getObject().getAnimationSetSlots(), &anim->getSet()), nullptr);

    // The skip acts within the press itself: the stream leaves the effects sounds, a stop for its
    // id becomes the last stream command, and the animation set's slot leaves the object, all
    // before any step.
    game->press(keyEscape);
    EXPECT_FALSE(game->machine().effectsSounds.contains(id));
    ASSERT_FALSE(game->streams().empty());
    EXPECT_EQ(game->streams().back().what, "stop");
    EXPECT_EQ(game->streams().back().id, id);
    EXPECT_EQ(findAnimationSetSlot(anim->getObject().getAnimationSetSlots(), &anim->getSet()), nullptr);
    EXPECT_EQ(ends(), 0) << "the end comes at the next delivery";
    game->step();
    EXPECT_EQ(ends(), 1);
}

TEST_F(CutsceneScreen, AnEndFollowedByASkipRunsTheScriptOnce)
{
    ASSERT_NE(play("end_at_once"), nullptr);
    game->step();
    EXPECT_EQ(ends(), 1);
    // Escape after the end was already reported must not run the script a second time.
    game->press(keyEscape);
    game->step(2);
    EXPECT_EQ(ends(), 0);
}

TEST_F(CutsceneScreen, AFileThatCannotBeReadEndsTheCutsceneAtOnce)
{
    // Each name is a cutscene file that the loader rejects.
    for (const char* name : {"missing", "no_root", "bad_time", "unknown_action"})
    {
        newDriver();
        Fsm& machine = playIntoSquare();
        newProbes();
        // No step follows the event, so the checks below see the state right at entry.
        machine.processEvent(FsmEvents::GotoCutscene(name, "/scripts/end", true));
        ASSERT_NE(cutscene(), nullptr) << name;
        EXPECT_FALSE(cutscene()->wasLoaded()) << name;
        EXPECT_EQ(ends(), 0) << name << ": never at the entry";
        game->step();
        EXPECT_EQ(ends(), 1) << name;
    }
    // Only the last case, unknown_action, is checked here: one action was built before the read
    // failed, and it is kept.
    EXPECT_EQ(cutscene()->getActions().size(), 1u) << "what was built before the failure stays";
}

TEST_F(CutsceneScreen, TheCursorShowsForTwoSecondsAfterTheMouseMoves)
{
    game->frameTime = 0.25;
    ASSERT_NE(play("timer_end", false), nullptr);
    game->step();
    EXPECT_TRUE(cursorIs("idle")) << "shown at the start";
    game->stepSeconds(2.0);
    EXPECT_TRUE(cursorIs("")) << "the empty cursor: nothing is drawn";
    game->moveMouse(300, 300);
    game->step();
    EXPECT_TRUE(cursorIs("idle"));
    // After the move frame, 1.5 s more keeps the cursor shown; 0.75 s more, 2.25 s after that
    // frame, hides it.
    game->stepSeconds(1.5);
    EXPECT_TRUE(cursorIs("idle"));
    game->stepSeconds(0.75);
    EXPECT_TRUE(cursorIs(""));

    // Only the sounds added by the click are checked, starting at the index from before it.
    const std::size_t before = game->sounds().size();
    game->click(300, 300);
    game->step();
    for (std::size_t i = before; i < game->sounds().size(); ++i)
        EXPECT_NE(game->sounds()[i], "sound/sfx/sfx_m_click_idle") << "a click never plays the idle-click sound";
}

TEST_F(CutsceneScreen, AnUpdateTwiceWithOneFrameNumberAdvancesTheActionsOnce)
{
    const FsmStates::Cutscene* playing = play("timer_end");
    ASSERT_NE(playing, nullptr);
    const auto* timer = dynamic_cast<const CutsceneActions::Timer*>(playing->getActions()[0].get());
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isRunning());
    const double before = timer->getRemainingMs();
    // A frame number near the top of the 32-bit range; both updates carry the same number.
    const std::uint32_t frame = 4000000000u;
    game->machine().processEvent(FsmEvents::Update(frame, 0.5));
    game->machine().processEvent(FsmEvents::Update(frame, 0.5));
    // Only one 500 ms advance is expected: the second update, with a repeated frame number,
    // changes nothing.
    EXPECT_DOUBLE_EQ(timer->getRemainingMs(), before - 500.0);
}

TEST_F(CutsceneScreen, ACutsceneFromALocationLeavesTheHudAndTheReturnBuildsANewOne)
{
    Fsm& machine = playIntoSquare();
    game->step(2);
    ASSERT_NE(game->state<FsmStates::Hud>(), nullptr);
    machine.processEvent(FsmEvents::GotoCutscene("end_at_once", "/scripts/end", true));
    // The HUD state leaves as soon as the cutscene is entered, before any step.
    EXPECT_EQ(game->state<FsmStates::Hud>(), nullptr);
    game->step(2);
    // Returning to the square must build a new HUD state.
    go("village", "square");
    EXPECT_EQ(cutscene(), nullptr);
    EXPECT_NE(game->state<FsmStates::Hud>(), nullptr);
    EXPECT_EQ(shown(), "square");
}

namespace
{
// Paths recorded by recordGoto; each IntroCutscene fixture clears them.
std::vector<std::string> gotoCalls;

// Stands in for the script function "gotoLocation": notes where the script wants to go.
int recordGoto(lua_State* lua)
{
    // If the first argument is neither a string nor a number, lua_tostring gives null, which is
    // recorded as an empty string; returning 0 gives the script no results.
    const char* path = lua_tostring(lua, 1);
    gotoCalls.push_back(path ? path : "");
    return 0;
}

// The sample game as it is, from the main menu into a new game and its intro.
class IntroCutscene : public GameTest
{
protected:
    IntroCutscene() { gotoCalls.clear(); }

    // Writes one profile, starts the game and skips the splashes, then waits up to 600 for the
    // main menu and, after the new-game event, up to 600 for the cutscene.
    const FsmStates::Cutscene* startNewGame()
    {
        game->writeUserFile("profiles.dat", GameDriver::oneProfile());
        Fsm& machine = game->start();
        EXPECT_TRUE(game->skipSplashes());
        EXPECT_TRUE(game->runUntil<FsmStates::MainMenu>(600));
        machine.processEvent(FsmStates::MainMenu::EventGotoLoadingScreen(false));
        EXPECT_TRUE(game->runUntil<FsmStates::Cutscene>(600));
        return game->state<FsmStates::Cutscene>();
    }

    // Replaces gotoLocation while the fixture lives, so the intro's start script only records its
    // destination and moves nowhere.
    ScopedScriptFunction gotoStandIn{"gotoLocation", guardedScriptFunction<recordGoto>};
};

// Treats a packed pixel as white when each of its three low bytes exceeds 200; the top byte is
// ignored.
bool white(std::uint32_t pixel)
{
    return ((pixel >> 16) & 0xFFu) > 200 && ((pixel >> 8) & 0xFFu) > 200 && (pixel & 0xFFu) > 200;
}
}

TEST_F(IntroCutscene, TheIntroPlaysToItsEndRunsTheStartScriptOnceAndTheSquareFollows)
{
    game->frameTime = 0.05;
    const FsmStates::Cutscene* intro = startNewGame();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->wasLoaded());
    EXPECT_EQ(intro->getName(), "intro");
    EXPECT_TRUE(intro->isSkippable());

    // 1.5 s in, a band 30 pixels tall and 184 wide around (512, 720) must hold more than 20 white
    // pixels.
    game->stepSeconds(1.5);
    const ReadbackFrame frame = game->frame();
    int whites = 0;
    for (int y = 705; y < 735; ++y)
        for (int x = 420; x < 604; ++x)
            whites += white(frame.at(x, y)) ? 1 : 0;
    EXPECT_GT(whites, 20) << "the line of text centred near (512, 720)";
    // The sky pixel's low byte must exceed its third byte, and that third byte must stay below
    // 0x40.
    const std::uint32_t sky = frame.at(100, 100);
    EXPECT_GT(sky & 0xFFu, (sky >> 16) & 0xFFu) << "the night backdrop is blue";
    EXPECT_LT((sky >> 16) & 0xFFu, 0x40u);

    // Steps at most 200 frames, stopping as soon as the start script calls gotoLocation.
    for (int i = 0; i < 200 && gotoCalls.empty(); ++i)
        game->step();
    ASSERT_EQ(gotoCalls, std::vector<std::string>{"village.square"}) << "the start script ran";
    game->stepSeconds(1.0);
    EXPECT_EQ(gotoCalls.size(), 1u) << "once";
    EXPECT_EQ(game->state<FsmStates::Cutscene>(), intro);

    game->machine().processEvent(
        FsmEvents::GotoLocation(nameHashString("village"), nameHashString("square")));
    EXPECT_EQ(game->state<FsmStates::Cutscene>(), nullptr);
    const auto* location = game->state<FsmStates::Location>();
    ASSERT_NE(location, nullptr);
    ASSERT_NE(location->getCurrentLocation(), nullptr);
    EXPECT_EQ(location->getCurrentLocation()->name, "square");
    EXPECT_NE(game->state<FsmStates::Hud>(), nullptr);
}

TEST_F(IntroCutscene, EscapeSkipsTheIntro)
{
    const FsmStates::Cutscene* intro = startNewGame();
    ASSERT_NE(intro, nullptr);
    game->step(10);
    game->press(keyEscape);
    game->step();
    EXPECT_EQ(gotoCalls, std::vector<std::string>{"village.square"});
    for (const auto& action : intro->getActions())
        EXPECT_FALSE(action->isRunning());
}

TEST_F(IntroCutscene, APressOnSkipReleasedAfterTheIntroEndedReachesNothingOfTheSquare)
{
    const FsmStates::Cutscene* intro = startNewGame();
    ASSERT_NE(intro, nullptr);
    Fsm& machine = game->machine();
    const std::uint32_t village = nameHashString("village");
    const std::uint32_t square = nameHashString("square");

    // Where the held button is let go once the square shows.
    for (const char* releasedOver : {"where Skip was", "button_menu", "to_graveyard"})
    {
        SCOPED_TRACE(releasedOver);
        ASSERT_NE(game->state<FsmStates::Cutscene>(), nullptr);
        game->step(10);
        game->moveOnto(game->state<FsmStates::Cutscene>()->getGui(), "skip");
        const int skipX = game->mouseX();
        const int skipY = game->mouseY();
        // Only the press happens here; the release comes once the square is shown.
        game->leftDown(skipX, skipY);
        // The intro ends by itself while the button is held.
        machine.processEvent(FsmEvents::GotoLocation(village, square));
        ASSERT_TRUE(game->waitForLocation("square"));
        const FsmStates::HudStates::Visible* hud = FsmStates::HudStates::Visible::live();
        ASSERT_NE(hud, nullptr);
        const FsmStates::Location* screen = game->state<FsmStates::Location>();
        const Gamecore::Object* sign = screen->getCurrentLocation()->findObject(nameHashString("to_graveyard"));
        ASSERT_NE(sign, nullptr);
        const std::pair<int, int> signCentre = GameDriver::centreOf(*screen->findObjectNode(sign));
        if (std::string(releasedOver) == "button_menu")
            game->moveOnto(hud->getGui(), releasedOver);
        else if (std::string(releasedOver) == "to_graveyard")
            game->moveMouse(signCentre.first, signCentre.second);
        game->step();
        game->leftUp(game->mouseX(), game->mouseY());
        game->step(5);
        // The release must neither open the pause menu nor take the sign.
        EXPECT_EQ(game->state<FsmStates::PauseMenuStates::Open>(), nullptr);
        EXPECT_EQ(std::count(gotoCalls.begin(), gotoCalls.end(), "village.graveyard"), 0) << "no sign was taken";
        ASSERT_NE(game->state<FsmStates::Location>(), nullptr);

        // The square's own click on the sign is taken.
        game->click(signCentre.first, signCentre.second);
        game->step(2);
        EXPECT_EQ(std::count(gotoCalls.begin(), gotoCalls.end(), "village.graveyard"), 1);
        gotoCalls.clear();

        // The intro once more, from the square.
        machine.processEvent(FsmEvents::GotoCutscene("intro", "/scripts/start.lua", true));
        game->step();
    }
}
