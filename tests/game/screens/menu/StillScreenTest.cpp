#include "MenuFixture.h"

#include "engine/render/RenderSystemDX.h"
#include "game/fsm/states/GameplayInteractive.h"
#include "game/screens/location/Location.h"
#include "game/screens/menu/MainMenu.h"
#include "platform/gfx/Device.h"

#include <chrono>
#include <thread>

// The game window is drawn only while something on it changes, or when the window system asks for it;
// the game's update runs every frame all the same.
TEST_F(MenuScreens, AStillScreenIsDrawnOnceAndAChangingOneEveryFrame)
{
    game->drawEveryFrame = false;
    Fsm& machine = start(store({"tester"}));
    ASSERT_TRUE(game->runUntil<FsmStates::MainMenu>(120));
    // The menu settles: its widgets take their sizes and its pictures their places.
    game->step(30);

    const std::uint64_t settled = game->framesDrawn();
    const std::uint32_t frameNumber = machine.frameNumber;
    game->step(60);
    EXPECT_EQ(settled, game->framesDrawn()) << "a still menu is drawn again";
    EXPECT_EQ(frameNumber + 60, machine.frameNumber) << "the update stops with the drawing";

    // The pointer moving over the menu moves the cursor: every frame shows it somewhere else.
    for (int i = 0; i < 10; ++i)
    {
        game->moveMouse(100 + 7 * i, 600 - 5 * i);
        game->step();
    }
    EXPECT_EQ(settled + 10, game->framesDrawn());
    game->step(20);
    const std::uint64_t stillAgain = game->framesDrawn();
    game->step(20);
    EXPECT_EQ(stillAgain, game->framesDrawn());

    // Uncovered by another window, the menu is drawn again, once.
    game->exposeWindow();
    game->step(10);
    EXPECT_EQ(stillAgain + 1, game->framesDrawn());

    // A device lost and reset gives the window a new back buffer, which the menu is drawn into again.
    RenderSystemDX& system = RenderSystemDX::instance();
    system.setSleep([](unsigned) {});
    system.getDevice().injectDeviceLoss(1);
    game->step(10);
    system.setSleep([](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
    EXPECT_FALSE(system.isDeviceLost());
    EXPECT_EQ(stillAgain + 2, game->framesDrawn());

    // The square's sparks live on: every frame is drawn while the pointer rests.
    ASSERT_TRUE(game->startGame(false));
    ASSERT_TRUE(game->waitForLocation("square"));
    game->step(10);
    const std::uint64_t onSquare = game->framesDrawn();
    game->step(30);
    EXPECT_EQ(onSquare + 30, game->framesDrawn());
}
