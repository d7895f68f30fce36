/*
 * Solves the voodoo doll minigame by making one move at a time and confirming each move in
 * gameData's voodooDoll record. solveVoodooDoll waits for the doll to open and the inventory to
 * settle. Each pass of its loop first waits out any effect through waitForDollEffects, then leaves
 * if the record is solved, or else lays the first ingredient that is not on the doll yet (through
 * layOnDoll), or else moves the next ingredient in order into the middle. Spot count - 1 is the
 * middle, and spots below it are side slots.
 */
#include "support/story/VoodooDollMoves.h"

#include "support/story/StoryWaits.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/voodoo_doll/MinigameVoodooDoll.h"
#include "game/minigames/voodoo_doll/VoodooDollPlay.h"
#include "game/minigames/voodoo_doll/VoodooDollNames.h"
#include "game/minigames/voodoo_doll/VoodooDollRecord.h"

namespace
{
typedef Gamecore::Minigames::Spellmixing::VoodooDoll::Minigame DollRecord;
typedef FsmStates::VoodooDollStates::ControlStates::ApplyIngredient DollApply;

const FsmStates::MinigameVoodooDoll* dollOnShow(const GameDriver& game)
{
    return game.state<FsmStates::MinigameVoodooDoll>();
}

// A null object becomes a failure that names the attempted action. A click is followed by three
// frames so the doll can react.
testing::AssertionResult dollClick(GameDriver& game, const SceneObject2d* object, const std::string& what)
{
    if (!object)
        return testing::AssertionFailure() << what << ": the doll does not show it";
    game.clickOn(*object);
    game.step(3);
    return testing::AssertionSuccess();
}
}

testing::AssertionResult StoryMoves::layOnDoll(GameDriver& game, const std::string& item, std::pair<int, int> point)
{
    // Fails without touching the inventory when the doll screen is not up.
    if (!dollOnShow(game))
        return testing::AssertionFailure() << "laying " << item << ": the doll does not show";
    if (!game.takeFromInventory(Name<Gamecore::InventoryObject>(item)))
        return testing::AssertionFailure() << "laying " << item << ": the strip does not show it";
    game.step(2);
    // Two frames after the take, the ApplyIngredient state proves the ingredient is on the cursor.
    // Whether the drop landed is checked by the caller through spotOf.
    if (!game.machine().state_downcast<const DollApply*>())
        return testing::AssertionFailure() << "laying " << item << ": it was not taken";
    game.click(point.first, point.second);
    game.step(3);
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::waitForDollEffects(GameDriver& game)
{
    // Returns at once, without stepping, when nothing is busy. A doll screen that closes mid-wait
    // fails immediately instead of using up the 600 frames.
    for (int frame = 0; frame < 600; ++frame)
    {
        const FsmStates::MinigameVoodooDoll* top = dollOnShow(game);
        if (!top)
            return testing::AssertionFailure() << "the doll closed during its effect";
        if (!top->busy)
            return testing::AssertionSuccess();
        game.step();
    }
    return testing::AssertionFailure() << "an effect of the doll did not end within 600 frames";
}

testing::AssertionResult StoryMoves::solveVoodooDoll(GameDriver& game)
{
    const std::string name = "voodoo doll";
    if (!game.runUntil<FsmStates::MinigameVoodooDoll>(120))
        return testing::AssertionFailure() << name << ": the doll did not open";
    game.step(3);
    const testing::AssertionResult settled = waitForInventoryFlights(game, name);
    if (!settled)
        return settled;
    // Both the record's loaded flag and the screen's isReady must hold before spots and
    // ingredients can be read.
    if (!gameData || !gameData->voodooDoll || !gameData->voodooDoll->loaded || !dollOnShow(game)->isReady())
        return testing::AssertionFailure() << name << ": the doll was not read";
    const DollRecord& record = *gameData->voodooDoll;
    // Also fixes the spot layout: side spots are 0 to count - 2, and the middle is count - 1.
    const unsigned count = static_cast<unsigned>(record.ingredientCount());
    // Each pass makes one move and waits its effect out; the count only bounds a fault.
    for (unsigned pass = 0; pass < 4 * count + 4; ++pass)
    {
        testing::AssertionResult done = waitForDollEffects(game);
        if (!done)
            return testing::AssertionFailure() << name << ": " << done.message();
        game.step(2);
        const FsmStates::MinigameVoodooDoll* top = dollOnShow(game);
        if (!top)
            return testing::AssertionFailure() << name << ": the doll closed before its end";
        // Looked up anew on every pass, because the screen pointer is fetched again after each
        // wait.
        const SceneObject2d* middle = top->spotObject(count - 1);

        if (record.solved)
        {
            done = dollClick(game, top->objectById(VoodooDollNames::exitId), "leaving");
            if (!done)
                return testing::AssertionFailure() << name << ": " << done.message();
            return waitForNormal(game, name + ": back on the shelf");
        }

        // Placing: the first ingredient off the doll, the central one into the middle, any other onto a
        // free side slot.
        unsigned off = 0;
        // Finds the lowest-indexed ingredient that has no spot on the doll.
        while (off < count && record.spotOf(off))
            ++off;
        if (off < count)
        {
            const DollRecord::Ingredient& ingredient = record.ingredient(off);
            const std::string item = ingredient.inventoryItem.str();
            const SceneObject2d* target = nullptr;
            if (ingredient.central)
                target = middle;
            else
                for (unsigned spot = 0; spot + 1 < count && !target; ++spot)
                    if (!record.findIngredientAtSpot(spot))
                        target = top->spotObject(spot);
            if (!target)
                return testing::AssertionFailure() << name << ": laying " << item << ": no place for it";
            done = layOnDoll(game, item, GameDriver::centreOf(*target));
            if (!done)
                return testing::AssertionFailure() << name << ": " << done.message();
            // The record must show the ingredient on a spot; a successful click alone does not
            // count.
            if (!record.spotOf(off))
                return testing::AssertionFailure() << name << ": laying " << item << ": it is not on the doll";
            continue;
        }

        // Combining: the next ingredient in order taken off its slot and clicked into the middle.
        if (record.addedCount < count)
        {
            // addedCount doubles as the index of the next ingredient to add, so ingredients go
            // into the middle in index order.
            const unsigned next = record.addedCount;
            const std::string item = record.ingredient(next).inventoryItem.str();
            done = dollClick(game, top->ingredientObject(next), "taking " + item + " off the doll");
            if (done && !game.machine().state_downcast<const DollApply*>())
                done = testing::AssertionFailure() << "taking " << item << " off the doll: it was not taken";
            if (done)
                done = dollClick(game, middle, "adding " + item + " into the middle");
            if (!done)
                return testing::AssertionFailure() << name << ": " << done.message();
            // Exactly one more must be added; any other count fails this pass.
            if (record.addedCount != next + 1)
                return testing::AssertionFailure() << name << ": adding " << item << ": it was not added";
            continue;
        }
        // Everything added: the finishing effect ends in the solution (waited for in the next pass).
    }
    // Reached only if the pass bound runs out before the solved branch returns.
    return testing::AssertionFailure() << name << ": not solved after every move";
}
