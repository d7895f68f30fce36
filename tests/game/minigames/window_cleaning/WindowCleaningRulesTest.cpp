/*
 * Checks the window-cleaning minigame's rules by driving a simulated game. Each test enters the
 * minigame with chosen inventory objects, then clicks, presses or releases at named spots and
 * steps frames. It then checks the inner control state, the cursor request, the hint text and the
 * one-shot sounds. Several tests leave to the location and come back by clicking at 510,250 and
 * running until the minigame state returns. State kept in record(), such as bowlPlaced, carries
 * over those visits and can be set before entering.
 */
#include "WindowCleaningRig.h"

#include "engine/core/StringBase.h"
#include "game/fsm/CursorRequest.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace FsmStates::WindowCleaningStates::ControlStates;
namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;

// Looks the key up under puzzles/window_cleaning/hints/ in the string base, so the expected text
// comes from the same table the game shows and the test follows any change to the wording.
std::string hint(const char* name)
{
    return stringBase->get(Name<StringBase>(std::string("puzzles/window_cleaning/hints/") + name));
}

// Compares only the cursor name of the current request, not whether an object is held.
bool cursorIs(const char* name)
{
    return currentCursorRequest().cursor == Name<Gamecore::Cursor>(name);
}

// The one-shot sounds played from the given count on.
std::vector<std::string> soundsSince(const GameDriver& game, std::size_t count)
{
    const std::vector<std::string>& all = game.sounds();
    // The start is clamped to the log's size, so a count past the end gives an empty list instead
    // of an iterator past the end. For example, a log of 5 with count 3 gives the last two sounds,
    // and count 7 gives none.
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end());
}

TEST_F(WindowCleaningTest, TheGlowOnTheTableShowsOnlyWhileTheBowlIsCarried)
{
    ASSERT_TRUE(enter({"sponge"}));
    EXPECT_FALSE(object("table_fx")->isEnabled()) << "the bowl was never taken";
    EXPECT_FALSE(hud()->isSkipActive()) << "the bowl was never taken";
    game->click(exitX, exitY);
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(60));

    // A second entry, now with the bowl mixture in the inventory but not yet taken.
    game->machine().addInventoryObject(item("mixture_grease_cleaning"), false);
    game->step(2);
    game->click(510, 250);
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameWindowCleaning>(60));
    game->step(3);
    // The glow is already on with the bowl in the inventory, before it is picked up.
    EXPECT_TRUE(object("table_fx")->isEnabled());
    takeFromInventory("mixture_grease_cleaning");
    // The click lands on the wall, not the table, and still places the bowl.
    game->click(wallX, wallY);
    game->step(2);
    EXPECT_TRUE(record().bowlPlaced) << "the bowl goes on the table wherever the click lands";
    game->click(exitX, exitY);
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(60));

    // A third entry checks that the placed bowl persists through the record: no glow, and the
    // mixture is shown.
    game->step(2);
    game->click(510, 250);
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameWindowCleaning>(60));
    game->step(3);
    EXPECT_FALSE(object("table_fx")->isEnabled()) << "placed";
    EXPECT_TRUE(visible("cleaning_mixture"));
}

TEST_F(WindowCleaningTest, APressAndAReleaseOnEmptyGroundMakeOneUnresolvedClick)
{
    ASSERT_TRUE(enter({"sponge"}));
    int unresolved = 0;
    // Counts only UnresolvedClick events among everything the machine processes.
    game->machine().processedEventListener = [&unresolved](const boost::statechart::event_base& event) {
        if (dynamic_cast<const WindowCleaningEvents::UnresolvedClick*>(&event))
            ++unresolved;
    };
    game->click(wallX, wallY);
    game->step(2);
    EXPECT_EQ(1, unresolved);
    game->leftUp(wallX, wallY);
    game->step(2);
    // The first full click gave exactly one; lone halves add nothing, so an unresolved click needs
    // a press and a release together.
    EXPECT_EQ(1, unresolved) << "a release alone";
    game->leftDown(wallX, wallY);
    game->step(2);
    EXPECT_EQ(1, unresolved) << "a press alone";
    // The listener captures the local counter by reference, so it must be cleared before the
    // counter goes out of scope.
    game->machine().processedEventListener = nullptr;
}

TEST_F(WindowCleaningTest, ExitLeavesFromIdleAndWhileAnObjectIsCarried)
{
    ASSERT_TRUE(enter({"sponge"}));
    ASSERT_TRUE(inner<Idle>());
    game->click(exitX, exitY);
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(60));
    // Leaving from Idle is reported as a user request.
    EXPECT_EQ("user_request", lastPuzzleExit());

    game->step(2);
    game->click(510, 250);
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameWindowCleaning>(60));
    game->step(3);
    takeFromInventory("sponge");
    ASSERT_TRUE(inner<Apply>());
    game->click(exitX, exitY);
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(60));
    // Leaving while the sponge is on the cursor keeps it reported as carried, and the cursor
    // request no longer holds an object.
    EXPECT_TRUE(carried("sponge"));
    EXPECT_FALSE(currentCursorRequest().objectHeld);
}

TEST_F(WindowCleaningTest, TheCursorOverTheBowlInvitesOnlyWhileTheDrySpongeIsCarried)
{
    playIntoAttic({"mixture_grease_cleaning"});
    // Set before entering, so the minigame opens with the bowl already on the table.
    record().bowlPlaced = true;
    game->click(510, 250);
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameWindowCleaning>(60));
    game->step(3);
    ASSERT_TRUE(visible("cleaning_mixture"));

    struct Case
    {
        int x;
        int y;
        const char* cursor;
    };
    // Without the sponge: the bowl and table look idle, a window section invites interaction, and
    // the exit shows the go-down cursor.
    const Case without[] = {{bowlX, bowlY, "idle"}, {tableX, tableY, "idle"}, {sectionX(1), sectionY(2), "interact"},
        {exitX, exitY, "go_down"}, {wallX, wallY, "idle"}};
    for (const Case& c : without)
    {
        game->moveMouse(c.x, c.y);
        game->step();
        EXPECT_TRUE(cursorIs(c.cursor)) << c.x << "," << c.y << " " << c.cursor;
    }
    // With the dry sponge added to the inventory, the bowl switches to the interact cursor.
    game->machine().addInventoryObject(item("sponge"), false);
    game->moveMouse(bowlX, bowlY);
    game->step();
    EXPECT_TRUE(cursorIs("interact")) << "the dry sponge is in the inventory, not held";
}

TEST_F(WindowCleaningTest, HintsTellWhatAClickOnTheWindowOrTheTableMisses)
{
    ASSERT_TRUE(enter({"mixture_grease_cleaning"}));
    game->click(sectionX(0), sectionY(0));
    game->step(2);
    // With only the bowl mixture, a window section asks for something that cleans grease.
    EXPECT_EQ(hint("need_something_to_clean_grease"), game->machine().lastTextMessage());
    game->click(tableX, tableY);
    game->step(2);
    EXPECT_EQ(hint("need_to_put_the_bowl_on_table"), game->machine().lastTextMessage());
    // The table click with no bowl placed also plays the idle click sound as the latest sound.
    EXPECT_EQ("sound/sfx/sfx_m_click_idle", game->sounds().back());
}

TEST_F(WindowCleaningTest, ThePressOfADoubleClickThatOpensTheWindowLeavesItsReleaseToNoPane)
{
    playIntoAttic({"mixture_grease_cleaning"});
    // A double click on the attic's window at a slow frame rate: the first click opens the minigame, the
    // second press comes to the attic before the window shows, and its release after, over a pane.
    game->click(510, 250);
    // This press is queued before the minigame state is reached.
    game->leftDown(510, 250);
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameWindowCleaning>(60));
    game->step(3);
    ASSERT_TRUE(inner<Idle>());
    game->leftUp(510, 250);
    game->step(2);
    // The release over the pane must not count as a click on it, so the grease hint must not
    // appear.
    EXPECT_NE(hint("need_something_to_clean_grease"), game->machine().lastTextMessage())
        << "the release lands on nothing";

    // A click of the window's own is taken by the pane.
    game->click(510, 250);
    game->step(2);
    EXPECT_EQ(hint("need_something_to_clean_grease"), game->machine().lastTextMessage());
}

class BrokenWindowCleaning : public WindowCleaningTest
{
protected:
    // This fixture is built with "broken", and the test below expects configLoaded to be false for
    // it.
    BrokenWindowCleaning() : WindowCleaningTest("broken") {}
};

TEST_F(BrokenWindowCleaning, AnUnreadableConfigurationStaysInInitAndStillLeaves)
{
    ASSERT_TRUE(enter({"sponge"}));
    EXPECT_FALSE(top()->configLoaded);
    EXPECT_TRUE(inner<Init>());
    takeFromInventory("sponge");
    game->step(3);
    // An inventory pick does not move the machine out of Init without a loaded configuration.
    EXPECT_TRUE(inner<Init>()) << "the inventory click waits";
    game->click(exitX, exitY);
    // The exit still works from Init.
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(60));
}

TEST_F(WindowCleaningTest, TheDrySpongeGetsWetInTheBowlAndASecondObjectReplacesTheFirst)
{
    // The sponge comes last: the strip's first slot shows it.
    playIntoAttic({"mixture_grease_cleaning", "candle", "sponge"});
    record().bowlPlaced = true;
    // The mixture is removed so the strip holds only the candle and the sponge.
    game->machine().removeInventoryObject(item("mixture_grease_cleaning"));
    game->click(510, 250);
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameWindowCleaning>(60));
    game->step(3);

    takeFromInventory("sponge");
    ASSERT_TRUE(inner<Apply>());
    // The count is taken here so that soundsSince sees only the sounds caused by the bowl click.
    const std::size_t before = game->sounds().size();
    game->click(bowlX, bowlY);
    game->step(2);
    EXPECT_FALSE(carried("sponge"));
    EXPECT_TRUE(carried("sponge_wet"));
    // Dipping swaps sponge for sponge_wet with exactly one sound: no put or pick sound from the
    // swap.
    EXPECT_EQ((std::vector<std::string>{"sound/sfx/mg/window_cleaning/mg_item_wet"}), soundsSince(*game, before))
        << "no put and no pick sound";
    const Apply* apply = inner<Apply>();
    ASSERT_TRUE(apply);
    ASSERT_TRUE(apply->getItem());
    EXPECT_TRUE(apply->getItem()->matches(item("sponge_wet")));
    // The cursor sprite stays visible across the swap.
    EXPECT_TRUE(game->machine().attachedCursorSprite->isVisible());

    // Another object: the sponge goes back with its sound, the candle comes.
    const std::size_t switched = game->sounds().size();
    takeFromInventory("candle");
    game->step();
    apply = inner<Apply>();
    ASSERT_TRUE(apply);
    // Picking the candle while the wet sponge is held replaces it in Apply directly.
    EXPECT_TRUE(apply->getItem()->matches(item("candle")));
    EXPECT_EQ((std::vector<std::string>{"sound/sfx/sfx_inv_item_put", "sound/sfx/sfx_inv_item_pick"}),
        soundsSince(*game, switched));

    // The candle on a section rubs nothing.
    press(sectionX(0), sectionY(1));
    // A candle press on a section does not start Cleaning.
    EXPECT_FALSE(inner<Cleaning>());
    game->leftUp(sectionX(0), sectionY(1));
    game->step(2);
    EXPECT_TRUE(inner<Idle>()) << "the click put the candle back";
}

TEST_F(WindowCleaningTest, AMissingInventoryDefinitionShowsNoPictureOnTheCursor)
{
    ASSERT_TRUE(enter({"sponge"}));
    Fsm& machine = game->machine();
    // The sponge on the cursor first; the undefined object then takes its place.
    takeFromInventory("sponge");
    ASSERT_TRUE(inner<Apply>());
    // Confirms a picture is set first, so the null check below shows it was cleared and not merely
    // never set.
    ASSERT_NE(machine.attachedCursorSprite->getPicture(), nullptr);
    // The strip cannot show an object the inventory does not define: the click comes as the strip
    // would send it.
    machine.postDeferredEvent(FsmEvents::InventoryObjectClicked(item("no_such_object")));
    game->step(2);
    ASSERT_TRUE(inner<Apply>());
    // The previous sponge picture must be dropped rather than left on the cursor.
    EXPECT_EQ(machine.attachedCursorSprite->getPicture(), nullptr) << "not the sponge's picture";
    EXPECT_TRUE(currentCursorRequest().objectHeld);
    EXPECT_TRUE(machine.attachedCursorAllowed) << "the machine holds it all the same";
}
}
