#include "SortApothecaryItemsRig.h"

#include "game/screens/Hint.h"

#include "engine/core/GetTextExt.h"
#include "engine/scene/SceneText.h"
#include "game/fsm/FsmEvents.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/screens/HudEvents.h"
#include "game/screens/Tooltip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
using FsmStates::MinigameFrame;

const char* const finishSound = "sound/sfx/mg/mg_finish";
const char* const correctSound = "sound/sfx/mg/sort_apothecary_items/mg_correct_place";
const char* const replaceSound = "sound/sfx/mg/sort_apothecary_items/mg_replace2";

std::vector<int> shelvesOf(const Gamecore::Minigames::Puzzles::SortApothecaryItems::Minigame& record)
{
    std::vector<int> shelves;
    for (const auto& shelf : record.shelves)
        shelves.push_back(shelf ? static_cast<int>(*shelf) : -1);
    return shelves;
}

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}

typedef FsmStates::UselessApply<FsmStates::SortApothecaryItemsStates::Control> Useless;
}

TEST_F(SortApothecaryItemsTest, ThePlayerPlacesTheMissingItemSwapsEveryItemHomeAndTakesTheReward)
{
    // A game of this seed leaves four items away from home once the toad oil stands on its shelf, in one
    // ring, so that some swap brings neither item home.
    game.reset();
    game.reset(new GameDriver(folders, 3));
    Fsm& machine = playIntoApothecary();
    ASSERT_TRUE(enterCabinet());
    ASSERT_TRUE(inner<SelectFirst>());
    ASSERT_TRUE(record().loaded);
    EXPECT_TRUE(record().entered);
    EXPECT_EQ(hint("on_enter"), machine.lastTextMessage()) << "what the cabinet wants";
    EXPECT_TRUE(carried("toad_oil"));
    EXPECT_TRUE(carried("baking_soda"));
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive()) << "the missing item was taken";
    EXPECT_EQ(2u, record().countItemsInPlace());
    EXPECT_TRUE(record().isItemInPlace(0)) << "locked";
    ASSERT_EQ(1u, record().countEmptyShelves());
    for (std::uint32_t s = 0; s < 6; ++s)
        if (record().shelves[s])
        {
            const std::uint32_t i = *record().shelves[s];
            EXPECT_TRUE(standsOn(i, s)) << i;
            EXPECT_TRUE(showsPicture(i, i == s)) << i;
        }
    EXPECT_FALSE(item(toadOil)->isVisible());
    EXPECT_FALSE(enabled("fx_item_selected"));
    EXPECT_FALSE(enabled("fx_item_reward"));

    // The locked mandrake jar is drawn with its pale rim on its own shelf.
    game->step();
    {
        const ReadbackFrame frame = game->frame();
        const Math::Vector3& at = item(0)->getPosition();
        EXPECT_TRUE(near(frame.at(static_cast<unsigned>(at.x) + 2, static_cast<unsigned>(at.y) + 50), 0xFAF5BE, 6));
    }

    // Over an item: "interact" and its tooltip; the sheet enlarged takes every click and shows "idle".
    std::uint32_t loose = 0;
    while (!record().shelves[loose] || record().isItemInPlace(loose))
        ++loose;
    const std::uint32_t looseItem = *record().shelves[loose];
    const std::pair<int, int> looseAt = GameDriver::centreOf(*item(looseItem));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(looseAt.first, looseAt.second));
    // The tooltip shows once the pointer has rested a moment.
    game->stepSeconds(0.5);
    const auto* scenario = game->state<FsmStates::GameplayScenario>();
    ASSERT_TRUE(scenario);
    EXPECT_EQ(stringBase->get(Name<StringBase>(record().items[looseItem].tooltip)),
              scenario->getTooltip().getShownText());
    // The entry's message gone, the HUD shows its skip meter at the top left again.
    machine.removeTextMessage(false);
    game->step(2);
    game->clickOn(*object("sheet"));
    game->step(2);
    EXPECT_TRUE(top()->zoomed);
    EXPECT_TRUE(enabled("sheet_zoomed"));
    EXPECT_TRUE(object("half_dark")->isVisible());
    // The riddle, translated, written on the enlarged sheet.
    const auto* riddle = dynamic_cast<const SceneText*>(top()->findNode(Name<SceneNode>("riddle_text")));
    ASSERT_TRUE(riddle);
    EXPECT_EQ(object("sheet_zoomed"), riddle->getParent());
    const std::wstring riddleText =
        GetTextExt::instance().expandText(stringBase->get(Name<StringBase>("puzzles/sort_apothecary_items/riddle")));
    EXPECT_EQ(riddleText, riddle->getText());
    EXPECT_EQ(std::wstring::npos, riddleText.find(L'%'));
    // Its lines stand apart on the parchment: rows of ink with clear rows of parchment between them.
    game->step();
    {
        const ReadbackFrame frame = game->frame();
        const Math::Vector3 at = riddle->getWorldPosition();
        unsigned lines = 0;
        bool inLine = false;
        for (unsigned y = static_cast<unsigned>(at.y); y < static_cast<unsigned>(at.y + riddle->getHeight()); ++y)
        {
            bool ink = false;
            for (unsigned x = static_cast<unsigned>(at.x); x < static_cast<unsigned>(at.x + riddle->getWidth()); ++x)
                ink = ink || ((frame.at(x, y) >> 16) & 0xFF) < 150;
            lines += ink && !inLine;
            inLine = ink;
        }
        EXPECT_GE(lines, 4u) << "the riddle's lines run into each other";
        // Nothing of the HUD, such as the skip meter at the top left, covers the sheet's corners.
        ASSERT_TRUE(hud()->isSkipActive());
        const SceneObject2d& sheet = *object("sheet_zoomed");
        const Math::Vector3& corner = sheet.getPosition();
        const unsigned left = static_cast<unsigned>(corner.x);
        const unsigned top = static_cast<unsigned>(corner.y);
        const unsigned right = left + static_cast<unsigned>(sheet.getWidth());
        const unsigned bottom = top + static_cast<unsigned>(sheet.getHeight());
        for (const unsigned x : {left + 2, left + 30, right - 30, right - 3})
            for (const unsigned y : {top + 2, top + 20, bottom - 20, bottom - 3})
                EXPECT_TRUE(near(frame.at(x, y), 0xEBDCB4, 6)) << "parchment at " << x << ", " << y;
    }
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(looseAt.first, looseAt.second));
    clickExit();
    ASSERT_TRUE(top()) << "the click on exit only shrank the sheet";
    EXPECT_FALSE(top()->zoomed);
    EXPECT_FALSE(enabled("sheet_zoomed"));
    EXPECT_FALSE(object("half_dark")->isVisible());

    // While a shelf is empty no item can be selected.
    clickItem(looseItem);
    EXPECT_EQ(hint("one_item_missing"), machine.lastTextMessage());
    EXPECT_TRUE(inner<SelectFirst>());

    // Baking soda dropped on a thing standing in the cabinet is refused, and the refusal says why.
    takeFromInventory("baking_soda");
    EXPECT_TRUE(inner<Useless>());
    const std::pair<int, int> onThing = GameDriver::centreOf(*item(looseItem));
    game->click(onThing.first, onThing.second);
    game->step(2);
    EXPECT_EQ(hint("wrong_drug"), machine.lastTextMessage());
    EXPECT_TRUE(inner<SelectFirst>());

    // Baking soda dropped on a shelf is the wrong drug, and stays in the inventory.
    takeFromInventory("baking_soda");
    EXPECT_TRUE(inner<Useless>());
    clickShelf(loose);
    game->step();
    EXPECT_EQ(hint("wrong_drug"), machine.lastTextMessage());
    EXPECT_TRUE(carried("baking_soda"));
    EXPECT_TRUE(inner<SelectFirst>());

    // The toad oil goes onto the empty shelf, dropped where its thing would stand, and leaves the inventory.
    takeFromInventory("toad_oil");
    ASSERT_TRUE(inner<ApplyItemToShelf>());
    const std::uint32_t empty = emptyShelf();
    const Math::Vector3& emptyPlace = object(numbered("shelf_", empty) + "_item_pos")->getPosition();
    game->click(static_cast<int>(emptyPlace.x) + 40, static_cast<int>(emptyPlace.y) + 50);
    game->step(2);
    EXPECT_EQ(toadOil, *record().shelves[empty]);
    EXPECT_FALSE(carried("toad_oil"));
    EXPECT_EQ(hint("all_items_on_shelves"), machine.lastTextMessage());
    EXPECT_TRUE(standsOn(toadOil, empty));
    EXPECT_TRUE(inner<SelectFirst>());

    // Selected and let go again; an item at home stays fixed.
    clickItem(looseItem);
    ASSERT_TRUE(inner<SelectSecond>());
    EXPECT_TRUE(enabled("fx_item_selected"));
    clickItem(looseItem);
    EXPECT_TRUE(inner<SelectFirst>());
    EXPECT_FALSE(enabled("fx_item_selected"));
    clickItem(0);
    EXPECT_EQ(hint("item_in_place"), machine.lastTextMessage());
    EXPECT_TRUE(inner<SelectFirst>());

    // A swap that brings neither item home: the plain sound.
    for (std::uint32_t a = 0; a < 6; ++a)
        for (std::uint32_t b = a + 1; b < 6; ++b)
        {
            const std::uint32_t onA = *record().shelves[a];
            const std::uint32_t onB = *record().shelves[b];
            if (record().isItemInPlace(a) || record().isItemInPlace(b) || onA == b || onB == a ||
                count(replaceSound) > 0)
                continue;
            clickItem(onA);
            clickItem(onB);
            ASSERT_TRUE(runUntilSwapped());
            EXPECT_EQ(1, count(replaceSound));
            EXPECT_EQ(0, count(correctSound));
            EXPECT_TRUE(standsOn(onA, b));
            EXPECT_TRUE(standsOn(onB, a));
        }
    EXPECT_EQ(1, count(replaceSound)) << "no such swap was found";

    // Each shelf in turn gets its own item: the one on it is selected, then its own item clicked.
    bool busyChecked = false;
    for (std::uint32_t s = 0; s < 6; ++s)
    {
        if (record().isItemInPlace(s))
            continue;
        const std::uint32_t first = *record().shelves[s];
        const long correct = count(correctSound);
        const long replaced = count(replaceSound);
        clickItem(first);
        ASSERT_TRUE(inner<SelectSecond>());
        clickItem(s);
        ASSERT_TRUE(inner<FxSwapItems>());
        if (!busyChecked)
        {
            busyChecked = true;
            EXPECT_TRUE(top()->busy);
            const std::pair<int, int> at = GameDriver::centreOf(*item(0));
            EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(at.first, at.second));
            machine.showTextMessage("marker");
            clickItem(0);
            EXPECT_EQ("marker", machine.lastTextMessage()) << "clicks during the swap are swallowed";
        }
        ASSERT_TRUE(runUntilSwapped());
        EXPECT_TRUE(record().isItemInPlace(s));
        EXPECT_TRUE(standsOn(s, s));
        EXPECT_EQ(correct + 1, count(correctSound)) << "once, even when both land home";
        EXPECT_EQ(replaced, count(replaceSound));
    }
    EXPECT_TRUE(busyChecked);

    // Solved by the last swap: the finish sound, the meter gone, the reward in its reward look.
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(record().finished);
    EXPECT_EQ(hint("sorted"), machine.lastTextMessage()) << "the player is told, and what is left to do";
    EXPECT_TRUE(scenario->getTextMessage().isShown()) << "and the message stays up";
    EXPECT_EQ(1, count(finishSound));
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_FALSE(top()->exitReason);
    EXPECT_TRUE(showsPicture(salve, true));
    EXPECT_TRUE(enabled("fx_item_reward"));
    EXPECT_EQ(salve, *top()->rewardFxItem);

    // Only the reward can be taken; its taking finishes the puzzle without leaving it.
    clickItem(1);
    EXPECT_EQ(hint("wrong_reward"), machine.lastTextMessage());
    // The pointer rests on the salve until its tooltip shows, and takes it without moving: the tooltip
    // goes with it.
    const std::pair<int, int> salveAt = GameDriver::centreOf(*item(salve));
    game->moveMouse(salveAt.first, salveAt.second);
    game->stepSeconds(0.5);
    ASSERT_TRUE(scenario->getTooltip().isBoxVisible()) << "the salve's tooltip shows";
    game->leftDown(salveAt.first, salveAt.second);
    game->step();
    game->leftUp(salveAt.first, salveAt.second);
    game->stepSeconds(0.5);
    EXPECT_FALSE(scenario->getTooltip().isBoxVisible()) << "no tooltip names the salve taken";
    EXPECT_TRUE(carried("healing_salve"));
    EXPECT_TRUE(record().finished);
    EXPECT_EQ(hint("reward_taken"), machine.lastTextMessage());
    ASSERT_TRUE(top());
    EXPECT_EQ(0, *top()->exitReason);
    EXPECT_FALSE(item(salve)->isVisible());
    EXPECT_FALSE(enabled("fx_item_reward"));
    EXPECT_FALSE(record().shelves[salve]);
    clickItem(2);
    EXPECT_EQ(hint("wrong_reward"), machine.lastTextMessage());

    clickExit();
    ASSERT_TRUE(runUntilApothecary());
    EXPECT_EQ("win", game->lastPuzzleExit());
}

TEST_F(SortApothecaryItemsTest, TheArrangementOutlastsLeavingAndASavedGame)
{
    Fsm& machine = playIntoApothecary();
    ASSERT_TRUE(enterCabinet());
    takeFromInventory("toad_oil");
    const std::uint32_t empty = emptyShelf();
    clickShelf(empty);
    game->step();
    ASSERT_EQ(toadOil, *record().shelves[empty]);

    // One swap home, then out half-way with the meter at a half.
    std::uint32_t s = 0;
    while (record().isItemInPlace(s))
        ++s;
    clickItem(*record().shelves[s]);
    clickItem(s);
    ASSERT_TRUE(runUntilSwapped());
    ASSERT_FALSE(record().solved);
    machine.processEvent(HudEvents::ResetSkipPuzzleProgress(0.5f));
    game->step(2);
    const std::vector<int> halfway = shelvesOf(record());
    clickExit();
    ASSERT_FALSE(top());
    ASSERT_TRUE(runUntilApothecary());
    EXPECT_EQ("user_request", game->lastPuzzleExit());
    EXPECT_NEAR(0.5f, record().skipProgress, 0.05f);

    ASSERT_TRUE(enterCabinet());
    EXPECT_EQ(halfway, shelvesOf(record()));
    for (std::uint32_t shelf = 0; shelf < 6; ++shelf)
    {
        const std::uint32_t i = static_cast<std::uint32_t>(halfway[shelf]);
        EXPECT_TRUE(standsOn(i, shelf)) << i;
        EXPECT_TRUE(showsPicture(i, i == shelf)) << i;
    }
    EXPECT_TRUE(hud()->isSkipActive());
    EXPECT_NEAR(0.5f, machine.skipMeterProgress, 0.05f);
    clickExit();
    ASSERT_TRUE(runUntilApothecary());

    // The game saves as it ends; the continued game has the same cabinet.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilApothecary());
    EXPECT_EQ(halfway, shelvesOf(record()));
    EXPECT_TRUE(record().entered);
    ASSERT_TRUE(enterCabinet());
    EXPECT_EQ(halfway, shelvesOf(record()));
    EXPECT_TRUE(standsOn(toadOil, empty));

    // The story's helper sorts the continued cabinet on from there, takes the reward and leaves.
    ASSERT_TRUE(StoryMoves::solveSortApothecaryItems(*game));
    EXPECT_TRUE(record().solved);
    EXPECT_TRUE(record().finished);
    EXPECT_TRUE(carried("healing_salve"));
    EXPECT_EQ("win", game->lastPuzzleExit());
    EXPECT_FALSE(top());
}

TEST_F(SortApothecaryItemsTest, ASwapCountsFromItsClickThoughTheGameEndsWhileTheItemsFade)
{
    playIntoApothecary();
    ASSERT_TRUE(enterCabinet());
    takeFromInventory("toad_oil");
    clickShelf(emptyShelf());
    game->step();
    // The first shelf's item away from home swapped with the shelf's own one; the shelves as it leaves them.
    const auto swapBegun = [this] {
        std::uint32_t s = 0;
        while (record().isItemInPlace(s))
            ++s;
        std::vector<int> after = shelvesOf(record());
        std::swap(after[s], after[*record().findShelfOfItem(s)]);
        clickItem(*record().shelves[s]);
        clickItem(s);
        EXPECT_TRUE(inner<FxSwapItems>() && inner<FxSwapItems>()->isFadingOut());
        return after;
    };
    const auto endAndContinue = [this] {
        game->restart();
        ASSERT_TRUE(game->startGame(true));
        ASSERT_TRUE(runUntilApothecary());
    };

    // The game ended while the items fade out: the continued game has the swap.
    const std::vector<int> swapped = swapBegun();
    endAndContinue();
    EXPECT_EQ(swapped, shelvesOf(record()));

    // Swapped until one swap is left; that one, the game ended while the items fade out: entered in the
    // continued game, the cabinet is solved.
    ASSERT_TRUE(enterCabinet());
    for (int swaps = 0; swaps < 6 && record().countItemsInPlace() + 2 < 6; ++swaps)
    {
        swapBegun();
        ASSERT_TRUE(runUntilSwapped());
    }
    ASSERT_EQ(4u, record().countItemsInPlace());
    swapBegun();
    endAndContinue();
    EXPECT_EQ(6u, record().countItemsInPlace());
    ASSERT_TRUE(enterCabinet());
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_TRUE(inner<SelectFirst>());
    EXPECT_FALSE(hud()->isSkipActive());
}

TEST_F(SortApothecaryItemsTest, TheCheatSolvesAtOnceAndTheHudSkipOnlyOnceTheMissingItemWasTaken)
{
    Fsm& machine = playIntoApothecary();
    // Straight in, without the cabinet's first click: the toad oil was never taken.
    machine.processEvent(FsmEvents::GotoMinigameSortApothecaryItems());
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameSortApothecaryItems>(60));
    game->step(3);
    ASSERT_TRUE(inner<SelectFirst>());
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_FALSE(game->skipThroughHud());
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(2);
    EXPECT_FALSE(record().solved) << "a skip before the toad oil was found is ignored";

    // A release without its press clicks nothing.
    machine.showTextMessage("marker");
    std::uint32_t filled = 0;
    while (!record().shelves[filled])
        ++filled;
    const std::pair<int, int> at = GameDriver::centreOf(*item(*record().shelves[filled]));
    game->leftUp(at.first, at.second);
    game->step(2);
    EXPECT_EQ("marker", machine.lastTextMessage());

    // The cheat (F1) solves all the same: every item home, the reward in its look, no exit reason yet.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(6u, record().countItemsInPlace());
    EXPECT_EQ(hint("sorted"), machine.lastTextMessage());
    EXPECT_EQ(1, count(finishSound));
    EXPECT_FALSE(top()->exitReason);
    ASSERT_TRUE(inner<SelectFirst>()) << "rebuilt from Init";
    EXPECT_TRUE(showsPicture(salve, true));
    EXPECT_TRUE(enabled("fx_item_reward"));
    EXPECT_TRUE(standsOn(toadOil, toadOil));
    clickItem(salve);
    game->step(2);
    EXPECT_TRUE(record().finished);
    EXPECT_EQ(0, *top()->exitReason);
    clickExit();
    ASSERT_TRUE(runUntilApothecary());

    // A new game, the stall's toad oil and baking soda carried in: the skip puts the toad oil on its
    // shelf and leaves the baking soda.
    game->restart();
    ASSERT_TRUE(game->startGame(false));
    game->step();
    ASSERT_TRUE(game->walkTo("apothecary"));
    ASSERT_FALSE(record().solved);
    ASSERT_TRUE(enterCabinet());
    ASSERT_TRUE(carried("toad_oil"));
    ASSERT_TRUE(hud()->isSkipActive());
    // The entry's message, still up, goes first: the HUD skips nothing while a message shows.
    game->machine().removeTextMessage(false);
    game->step(2);
    ASSERT_TRUE(game->skipThroughHud());
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(hint("sorted"), game->machine().lastTextMessage()) << "as after the last swap";
    EXPECT_FALSE(carried("toad_oil"));
    EXPECT_TRUE(carried("baking_soda"));
    ASSERT_TRUE(top());
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_TRUE(inner<SelectFirst>());
    EXPECT_TRUE(showsPicture(salve, true));
    clickExit();
    ASSERT_TRUE(runUntilApothecary());
    EXPECT_EQ("skip", game->lastPuzzleExit());
}

class SortApothecaryItemsBrokenLayoutTest : public SortApothecaryItemsTest
{
protected:
    SortApothecaryItemsBrokenLayoutTest()
    {
        folders.push_back(MW_TEST_DATA_DIR "/game/sort_apothecary_items/no_shelf_four");
    }
};

TEST_F(SortApothecaryItemsBrokenLayoutTest, ALayoutWithoutAShelfLeavesTheCabinetWaitingWhileTheSheetAndExitWork)
{
    playIntoApothecary();
    ASSERT_TRUE(enterCabinet());
    EXPECT_TRUE(record().loaded);
    EXPECT_FALSE(top()->layoutLoaded);
    EXPECT_TRUE(inner<Init>());
    const std::vector<int> before = shelvesOf(record());
    clickShelf(0);
    EXPECT_EQ(before, shelvesOf(record()));
    EXPECT_TRUE(inner<Init>());
    game->clickOn(*object("sheet"));
    game->step(2);
    EXPECT_TRUE(top()->zoomed);
    game->click(500, 400);
    game->step(2);
    EXPECT_FALSE(top()->zoomed);
    clickExit();
    ASSERT_TRUE(runUntilApothecary());
    EXPECT_EQ("user_request", game->lastPuzzleExit());
}

class SortApothecaryItemsFourMissingTest : public SortApothecaryItemsTest
{
protected:
    SortApothecaryItemsFourMissingTest()
    {
        folders.push_back(MW_TEST_DATA_DIR "/game/sort_apothecary_items/four_missing");
    }
};

TEST_F(SortApothecaryItemsFourMissingTest, TheHintCountsTheMissingItemsAndObjectsThatAreNoneAreOnlyCarried)
{
    Fsm& machine = playIntoApothecary();
    for (const char* name : {"herb", "salt", "honey", "candle", "healing_salve", "lard"})
        ASSERT_TRUE(machine.addInventoryObject(Name<Gamecore::InventoryObject>(name), false)) << name;
    machine.processEvent(FsmEvents::GotoMinigameSortApothecaryItems());
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameSortApothecaryItems>(60));
    game->step(30);
    ASSERT_TRUE(inner<SelectFirst>());
    ASSERT_EQ(4u, record().countEmptyShelves());
    EXPECT_EQ(1u, record().countItemsInPlace());
    const std::uint32_t firstEmpty = emptyShelf();
    const std::pair<int, int> emptyAt = GameDriver::centreOf(*shelf(firstEmpty));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(emptyAt.first, emptyAt.second));

    // Four missing: no hint.
    machine.showTextMessage("marker");
    clickItem(0);
    clickShelf(firstEmpty);
    EXPECT_EQ("marker", machine.lastTextMessage());

    // The reward's object before the solving fits no shelf; dropped on one it is the wrong item.
    takeFromInventory("healing_salve");
    EXPECT_TRUE(inner<Useless>());
    clickShelf(firstEmpty);
    game->step();
    EXPECT_EQ(hint("wrong_item"), machine.lastTextMessage());
    EXPECT_TRUE(carried("healing_salve"));
    EXPECT_EQ(4u, record().countEmptyShelves());

    // Dropped anywhere but on a shelf, an unfitting object says nothing.
    machine.showTextMessage("marker");
    takeFromInventory("lard");
    EXPECT_TRUE(inner<Useless>());
    game->click(60, 200);
    game->step(3);
    EXPECT_EQ("marker", machine.lastTextMessage());
    EXPECT_TRUE(inner<SelectFirst>());

    // Each missing item placed in turn: the hint counts the shelves still empty.
    const char* const missing[] = {"herb", "salt", "honey", "candle"};
    const char* const left[] = {"three_items_missing", "two_items_missing", "one_item_missing"};
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(missing[i]);
        takeFromInventory(missing[i]);
        ASSERT_TRUE(inner<ApplyItemToShelf>());
        const std::uint32_t empty = emptyShelf();
        clickShelf(empty);
        game->step();
        EXPECT_EQ(i + 1, *record().shelves[empty]);
        EXPECT_FALSE(carried(missing[i]));
        ASSERT_TRUE(inner<SelectFirst>());
        if (i < 3)
        {
            clickItem(0);
            EXPECT_EQ(hint(left[i]), machine.lastTextMessage());
        }
        else
            EXPECT_EQ(hint("all_items_on_shelves"), machine.lastTextMessage());
    }
    clickExit();
    ASSERT_TRUE(runUntilApothecary());
}
