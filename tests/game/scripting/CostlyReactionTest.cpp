#include "support/GameDriver.h"
#include "support/Watchdog.h"

#include "engine/core/QuitRequested.h"
#include "game/screens/location/LocationModes.h"
#include "game/scripting/ScriptInterpreter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
// The sample game with a lantern in the square whose click reaction never ends of itself.
class CostlyReaction : public GameTest
{
protected:
    CostlyReaction() { folders.push_back(MW_TEST_DATA_DIR "/game/costly_reaction"); }
};

// Ends well within ten of a reaction's budgets, or the test fails.
void clickWithinBudget(GameDriver& game, int x, int y)
{
    const Watchdog watchdog(60, "the lantern's click");
    const auto start = std::chrono::steady_clock::now();
    game.click(x, y);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10 * static_cast<double>(scriptRunBudget.microseconds) / 1e6);
}
}

// The reaction ends in a script error within its time: the game goes on drawing frames, the object
// answers the next click, and a close of the window is answered.
TEST_F(CostlyReaction, AClickEndsWithinTheReactionsTimeAndTheGameGoesOn)
{
    game->writeUserFile("profiles.dat", GameDriver::oneProfile());
    game->start();
    game->step();
    ASSERT_TRUE(game->skipSplashes());
    ASSERT_TRUE(game->startGame(false));
    ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(120));
    game->step();

    const int lanternX = 294;
    const int lanternY = 270;
    clickWithinBudget(*game, lanternX, lanternY);
    EXPECT_EQ(game->probes(), (std::vector<std::vector<std::string>>{{"joining"}}));

    const std::uint64_t drawn = game->framesDrawn();
    game->step(10);
    EXPECT_GE(game->framesDrawn(), drawn + 10);
    EXPECT_NE(game->state<FsmStates::LocationStates::Normal>(), nullptr);

    clickWithinBudget(*game, lanternX, lanternY);
    EXPECT_EQ(game->probes().size(), 2u);

    game->closeWindow();
    game->step(2);
    EXPECT_TRUE(quitRequested());
}
