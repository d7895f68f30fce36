#include "game/fsm/Fsm.h"

#include "engine/particles/ParticleServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/Intro.h"
#include "game/screens/menu/Menu.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// The sample game played through the driver, as a player would start it.
class PlayedGame : public GameTest
{
protected:
    // Clicks through the splashes (the skippable ones go at once) into the menus, whose screens ask
    // for the idle cursor.
    bool runThroughTheSplashes()
    {
        return game->skipSplashes() && game->runUntil<FsmStates::Menu>(10);
    }
};

const std::uint32_t idleFill = 0xFAF4DC; // the sample's idle arrow
const std::uint32_t idleRim = 0x3C2814;
}

TEST_F(PlayedGame, TheIdleScreenDrawsTheIdleCursorAtThePointerMinusItsHotSpot)
{
    Fsm& machine = game->start();
    ASSERT_TRUE(game->state<FsmStates::Intro>());
    ASSERT_TRUE(runThroughTheSplashes());
    game->moveMouse(300, 200);
    game->step();
    EXPECT_TRUE(currentCursorRequest().effectiveCursor().matches(Name<Gamecore::Cursor>("idle")));
    const ReadbackFrame frame = game->frame();
    ASSERT_EQ(frame.width, 1024u);
    if (HasFailure())
        frame.savePng(MW_TEST_BUILD_DIR "/game-idle-cursor.png");
    // The arrow's tip, picture pixel (2, 2), is the hot spot: it sits on the pointer.
    EXPECT_EQ(DrawRig::rgb(frame.at(300, 200)), idleRim);
    EXPECT_EQ(DrawRig::rgb(frame.at(302, 210)), idleFill) << "picture pixel (4, 12)";
    EXPECT_EQ(DrawRig::rgb(frame.at(299, 200)), 0u) << "left of the tip the picture is clear";
    EXPECT_EQ(DrawRig::rgb(frame.at(316, 202)), 0u) << "picture pixel (18, 4) is clear";
    EXPECT_EQ(machine.cursorSprite->getPosition(), Math::Vector3(300.0f, 200.0f, -100.0f));

    game->moveMouse(700, 500);
    game->step();
    const ReadbackFrame moved = game->frame();
    EXPECT_EQ(DrawRig::rgb(moved.at(702, 510)), idleFill);
    EXPECT_EQ(DrawRig::rgb(moved.at(302, 210)), 0u) << "nothing is left where the cursor was";
}

TEST_F(PlayedGame, TheInteractCursorsSparksEmitWhileItIsAskedFor)
{
    Fsm& machine = game->start();
    SceneNode* sparks = machine.cursorTable.at(interactCursor).holder;
    game->moveMouse(200, 200);
    game->step(3);
    EXPECT_FALSE(isAnyParticleEmitterEnabled(sparks));
    EXPECT_TRUE(areParticlesDead(sparks));
    // The splashes ask for no cursor of their own, so the request stands as written.
    currentCursorRequest().cursor = interactCursor;
    game->step(10);
    EXPECT_TRUE(isAnyParticleEmitterEnabled(sparks));
    EXPECT_FALSE(areParticlesDead(sparks)) << "the cursor scene steps with the machine's frames";
    currentCursorRequest().cursor = Name<Gamecore::Cursor>("idle");
    game->step();
    EXPECT_FALSE(isAnyParticleEmitterEnabled(sparks));
}

TEST_F(PlayedGame, FramesNumberOnFromOneGameToTheNextAndTheWindowGoesWithItsMachine)
{
    Fsm& first = game->start();
    game->step(3);
    const std::uint32_t reached = first.frameNumber;
    RenderWnd* window = first.window.get();
    game.reset();
    EXPECT_FALSE(renderSystem->hasWindow(window)) << "the old game's window is drawn no more";
    game.reset(new GameDriver(folders));
    Fsm& second = game->start();
    game->step();
    EXPECT_GE(second.frameNumber, reached + 1);
}

TEST_F(PlayedGame, TheDriverHearsTheGamesSoundsAndTrackingRecordsAndKeepsItsStoresApart)
{
    Fsm& machine = game->start();
    ASSERT_TRUE(runThroughTheSplashes());
    const std::size_t before = game->sounds().size();
    game->click(100, 100); // on nothing, under the idle cursor
    ASSERT_EQ(game->sounds().size(), before + 1);
    EXPECT_EQ(game->sounds().back(), "sound/sfx/sfx_m_click_idle");
    game->step(); // the sweep removes the finished record; it stays heard
    EXPECT_EQ(game->sounds().size(), before + 1);

    machine.postDeferredEvent(FsmEvents::TallyhookEnterLevel(L"110600", L"Puzzle", 1.0));
    machine.postDeferredEvent(FsmEvents::TallyhookExitLevel(L"110600", L"Puzzle", 2.0, 0));
    game->step();
    ASSERT_EQ(game->tracking().size(), 2u);
    EXPECT_EQ(game->tracking()[0].what, "enter");
    EXPECT_EQ(game->tracking()[0].levelName, L"110600");
    EXPECT_EQ(game->tracking()[1].what, "exit");
    EXPECT_EQ(game->tracking()[1].reason, "win");

    machine.saveOptions();
    std::ifstream settings(game->userDataFolder() + "/Mirewick Derezud/settings.dat");
    EXPECT_TRUE(settings.good()) << "the player stores go to the driver's own folder";
}
