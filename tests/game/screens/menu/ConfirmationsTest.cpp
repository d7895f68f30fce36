/*
 * Tests the menu's two confirmations. Starting over asks whether to play again: "yes" enters a
 * game and "no" returns to the main menu. Data without the confirmation's buttons makes it close
 * with its "no" outcome, so nothing is deleted. Clicks reach the machine as deferred events, which
 * the second test delivers one flush at a time.
 */
#include "MenuFixture.h"

#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/Game.h"
#include "game/screens/menu/DeleteProfile.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/PlayAgain.h"
#include "game/screens/menu/ProfilesListMenu.h"

namespace
{
using FsmStates::DeleteProfile;
using FsmStates::MainMenu;
using FsmStates::PlayAgain;
using FsmStates::ProfilesListMenu;

// Archive text for the stored profile; with it, "start" opens the play-again question rather than
// a game.
const std::string usedProfile = "<archive name=\"mirewick_used\" version=\"1\"/>";
}

TEST_F(MenuScreens, StartingOverStartsANewGameOrGoesBackToTheMainMenu)
{
    for (const char* answer : {"yes", "no"})
    {
        // The old driver is destroyed before the new one is made, so the two never exist at once.
        game.reset();
        game.reset(new GameDriver(folders));
        Fsm& machine = start(store({"Ann"}, 0, usedProfile));
        clickOn<MainMenu>("start");
        ASSERT_NE(game->state<PlayAgain>(), nullptr) << answer;
        EXPECT_EQ(game->sounds().back(), openSound);
        // Set beforehand so the "yes" branch can show that starting the game clears it.
        FsmStates::travellingBetweenZones = true;
        game->clickOn(gui<PlayAgain>(), answer);
        game->step();
        // The step after the answer can add one more sound, so the close sound may be last or next
        // to last.
        EXPECT_EQ(game->sounds().back() == closeSound || game->sounds().end()[-2] == closeSound, true) << answer;
        if (answer == std::string("yes"))
        {
            EXPECT_NE(machine.findGame(), nullptr);
            EXPECT_FALSE(FsmStates::travellingBetweenZones);
            EXPECT_EQ(game->state<FsmStates::Menu>(), nullptr);
        }
        else
        {
            EXPECT_NE(game->state<MainMenu>(), nullptr);
        }
    }
}

TEST_F(MenuScreens, AConfirmationWithoutItsButtonsClosesWithItsNoOutcome)
{
    mount({"no_yes"});
    Fsm& machine = start(store({"Ann", "Bob"}, 0, usedProfile));
    // Deliveries one by one: a frame holds two.
    game->clickOn(gui<MainMenu>(), "start");
    machine.flushDeferredEvents();
    ASSERT_NE(game->state<PlayAgain>(), nullptr);
    // The confirmation queues its own "no", which the next flush delivers.
    EXPECT_EQ(machine.pendingDeferredEvents<PlayAgain::EventNo>().size(), 1u) << "no \"yes\" button";
    machine.flushDeferredEvents();
    EXPECT_NE(game->state<MainMenu>(), nullptr);
    game->step();

    clickOn<MainMenu>("profiles");
    game->clickOn(gui<ProfilesListMenu>(), "delete_shortcut");
    machine.flushDeferredEvents();
    ASSERT_NE(game->state<DeleteProfile>(), nullptr);
    EXPECT_EQ(machine.pendingDeferredEvents<DeleteProfile::EventNo>().size(), 1u) << "\"yes\" is no button";
    machine.flushDeferredEvents();
    EXPECT_NE(game->state<ProfilesListMenu>(), nullptr);
    EXPECT_EQ(machine.profiles.profileCount(), 2u) << "nothing deleted";
}
