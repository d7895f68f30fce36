/*
 * Plays the apothecary cabinet by reading its record through gameData and clicking scene objects
 * found by numbered names. sortNumbered builds names such as "item_01" from zero-based indices,
 * sortClickObject finds and clicks them on the cabinet state, and sortIsIdle tells when a swap is
 * over. solveSortApothecaryItems runs phases in a fixed order: wait for the cabinet and the
 * inventory flights, shrink a zoomed sheet, place missing items on empty shelves, swap items home
 * shelf by shelf, take the rewards, and exit. After each click it checks the record, so a failure
 * names the shelf or item involved.
 */
#include "support/story/SortApothecaryItemsMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/minigames/sort_apothecary_items/MinigameSortApothecaryItems.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsPlay.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsRecord.h"

#include <cstdio>
#include <string>

namespace
{
typedef Gamecore::Minigames::Puzzles::SortApothecaryItems::Minigame SortRecord;
typedef FsmStates::SortApothecaryItemsStates::ControlStates::SelectFirst SortSelectFirst;

const FsmStates::MinigameSortApothecaryItems* sortCabinet(const GameDriver& game)
{
    return game.state<FsmStates::MinigameSortApothecaryItems>();
}

std::string sortNumbered(const char* prefix, std::uint32_t index)
{
    // Example: ("shelf_", 0) gives "shelf_01". Index 99 gives "item_100", because %02u only sets a
    // minimum width, and snprintf cuts text longer than the buffer.
    char text[32];
    std::snprintf(text, sizeof(text), "%s%02u", prefix, index + 1);
    return text;
}

testing::AssertionResult sortClickObject(GameDriver& game, const std::string& name)
{
    const FsmStates::MinigameSortApothecaryItems* top = sortCabinet(game);
    // Null when no cabinet is on show or when it has no object of that name; either case fails
    // without a click.
    const SceneObject2d* object = top ? top->findObject(Name<SceneNode>(name)) : nullptr;
    if (!object)
        return testing::AssertionFailure() << "clicking " << name << ": the cabinet does not show it";
    game.clickOn(*object);
    // Two frames let the click be handled before the caller checks the record.
    game.step(2);
    return testing::AssertionSuccess();
}

bool sortIsIdle(const GameDriver& game)
{
    const FsmStates::MinigameSortApothecaryItems* top = sortCabinet(game);
    // Input is taken only when the cabinet is not busy and its control machine waits for the first
    // pick of a pair.
    return top && !top->busy && game.machine().state_downcast<const SortSelectFirst*>();
}
}

testing::AssertionResult StoryMoves::clickSortItem(GameDriver& game, std::uint32_t item)
{
    return sortClickObject(game, sortNumbered("item_", item));
}

testing::AssertionResult StoryMoves::clickSortShelf(GameDriver& game, std::uint32_t shelf)
{
    return sortClickObject(game, sortNumbered("shelf_", shelf));
}

testing::AssertionResult StoryMoves::waitForSortSwap(GameDriver& game)
{
    // A limit of 240 frames, so a swap animation that never ends fails the test instead of hanging
    // it.
    for (int frame = 0; frame < 240; ++frame)
    {
        if (sortIsIdle(game))
            return testing::AssertionSuccess();
        game.step();
    }
    return testing::AssertionFailure() << "the swap did not end within 240 frames";
}

testing::AssertionResult StoryMoves::solveSortApothecaryItems(GameDriver& game)
{
    const std::string name = "sort apothecary items";
    // Gives the cabinet state at most 120 frames to become active.
    if (!game.runUntil<FsmStates::MinigameSortApothecaryItems>(120))
        return testing::AssertionFailure() << name << ": the cabinet did not open";
    // The cabinet built, and the objects its first click hands over settled in the strip.
    game.step(30);
    const testing::AssertionResult settled = waitForInventoryFlights(game, name);
    if (!settled)
        return settled;
    // A reference to the live record, so the checks after each click see the arrangement the game
    // has just changed.
    if (!gameData || !gameData->sortApothecaryItems)
        return testing::AssertionFailure() << name << ": no record";
    SortRecord& record = *gameData->sortApothecaryItems;
    // The cabinet must have read its arrangement before its objects and the record can be relied
    // on.
    if (!sortCabinet(game) || !sortCabinet(game)->everythingLoaded())
        return testing::AssertionFailure() << name << ": the cabinet was not read";
    // A zoomed sheet is shrunk with "exit" first; the same object leaves the cabinet at the end,
    // once the sheet is not zoomed.
    if (sortCabinet(game)->zoomed && !sortClickObject(game, "exit"))
        return testing::AssertionFailure() << name << ": shrinking the sheet";

    // The missing items onto the empty shelves.
    for (std::uint32_t i = 0; i < record.items.size(); ++i)
    {
        const auto& item = record.items[i];
        // Skips items that were present from the start, and missing items already placed on some
        // shelf.
        if (!item.isMissing() || record.findShelfOfItem(i))
            continue;
        // Finds the first empty shelf. Example: shelves holding items at 0 and 1 and nothing at 2
        // give empty = 2.
        std::uint32_t empty = 0;
        while (empty < record.shelves.size() && record.shelves[empty])
            ++empty;
        const std::string carried = item.inventoryItem->str();
        if (empty == record.shelves.size())
            return testing::AssertionFailure() << name << ": placing " << carried << ": no shelf is empty";
        const testing::AssertionResult taken = takeCarried(game, carried, name + ": placing " + carried, 2);
        if (!taken)
            return taken;
        const testing::AssertionResult clicked = clickSortShelf(game, empty);
        if (!clicked)
            return testing::AssertionFailure() << name << ": placing " << carried << ": " << clicked.message();
        game.step();
        // The shelf must now hold exactly item i, or the placement did not take.
        if (!record.shelves[empty] || *record.shelves[empty] != i)
            return testing::AssertionFailure() << name << ": placing " << carried << ": it is not on shelf " << empty;
    }

    // Each shelf gets its own item: the item on it selected, then its own one clicked.
    for (std::uint32_t s = 0; s < record.shelves.size() && !record.solved; ++s)
    {
        // A shelf that already holds its own item needs no swap.
        if (record.isItemInPlace(s))
            continue;
        // A swap needs an item on shelf s and item s standing on some shelf.
        if (!record.shelves[s] || !record.findShelfOfItem(s))
            return testing::AssertionFailure() << name << ": sorting shelf " << s << ": a shelf is empty";
        testing::AssertionResult done = waitForSortSwap(game);
        // Selects the item on shelf s, then item s wherever it stands. Example: shelf 2 holds item
        // 5, so the clicks go to "item_06" and then "item_03".
        if (done)
            done = clickSortItem(game, *record.shelves[s]);
        if (done)
            done = clickSortItem(game, s);
        if (done)
            done = waitForSortSwap(game);
        if (!done)
            return testing::AssertionFailure() << name << ": sorting shelf " << s << ": " << done.message();
        if (!record.isItemInPlace(s))
            return testing::AssertionFailure() << name << ": sorting shelf " << s << ": its item is not home";
    }
    // Sorting every shelf must mark the record solved; otherwise the test fails here.
    if (!record.solved)
        return testing::AssertionFailure() << name << ": every item is home but the cabinet is not solved";

    // The rewards taken from their shelves, once the player has read the cabinet's word that it is sorted
    // and what it offers.
    game.stepSeconds(2.5);
    // Stops early once the record is finished, so no click is wasted after the last reward.
    for (std::uint32_t i = 0; i < record.items.size() && !record.finished; ++i)
    {
        // Only reward items still on a shelf are clicked; items taken earlier are skipped.
        if (!record.items[i].reward || !record.findShelfOfItem(i))
            continue;
        const testing::AssertionResult done = clickSortItem(game, i);
        if (!done)
            return testing::AssertionFailure() << name << ": taking the reward: " << done.message();
        game.step(2);
        // A taken reward must leave its shelf.
        if (record.findShelfOfItem(i))
            return testing::AssertionFailure() << name << ": taking the reward: item " << i << " stays on its shelf";
    }
    if (!record.finished)
        return testing::AssertionFailure() << name << ": the rewards are taken but the cabinet is not finished";

    const testing::AssertionResult left = sortClickObject(game, "exit");
    if (!left)
        return testing::AssertionFailure() << name << ": leaving: " << left.message();
    // An empty location name; the label tells where the test expected to return.
    return waitForLocationAfterPuzzle(game, "", name + ": back in the apothecary");
}
