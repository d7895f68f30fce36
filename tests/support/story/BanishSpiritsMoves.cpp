/*
 * Waits for the banish-spirits minigame, then clicks each still-visible side-table ingredient so
 * it goes into the inventory. It then waits for those items' flights to the strip to land, and
 * finally finishes the mortar with the red string. Every failure returns an assertion naming the
 * step that went wrong.
 */
#include "support/story/BanishSpiritsMoves.h"

#include "support/story/MortarMoves.h"
#include "support/story/StoryWaits.h"

#include "engine/scene/SceneObject2d.h"
#include "game/minigames/banish_spirits/MinigameBanishSpirits.h"
#include "game/minigames/mixing/SceneObjectIds.h"

testing::AssertionResult StoryMoves::solveBanishSpirits(GameDriver& game)
{
    typedef FsmStates::BanishSpiritsStates::Control Control;
    if (!game.runUntil<FsmStates::MinigameBanishSpirits>(120))
        return testing::AssertionFailure() << "banish spirits: the minigame did not open";
    game.step(3);
    // A quick click on a table ingredient takes it into the inventory.
    for (unsigned int index = 0; index < Control::tableCount; ++index)
    {
        const FsmStates::MinigameBanishSpirits* top = game.state<FsmStates::MinigameBanishSpirits>();
        if (!top)
            return testing::AssertionFailure() << "banish spirits: the minigame closed on the side table";
        const SceneObject2d* standing = top->findObject(Control::tableObject(index));
        // An ingredient that is already taken, hidden or absent is skipped, so a replay on saved
        // progress clicks only what is left on the table.
        if (!standing || !standing->isVisible())
            continue;
        game.clickOn(*standing);
        game.step(2);
        // If the object is still visible two frames after the click, the click was not taken.
        if (standing->isVisible())
            return testing::AssertionFailure() << "banish spirits: taking " << Control::tableObject(index).str()
                                               << " from the side table: it still stands there";
    }
    // The mortar work starts only after every flight has landed, so the items are in the inventory
    // when finishMortar needs them.
    const testing::AssertionResult settled =
        waitForInventoryFlights(game, "banish spirits: the side table's ingredients");
    if (!settled)
        return settled;
    return finishMortar(game, "banish spirits", Gamecore::Minigames::Spellmixing::redStringItem.str());
}
