/*
 * Sets story records directly in gameData, so a test can start past gates it did not play. The
 * fixtures build on one another: openBanishing calls openCemeteryGate, solveVillage calls
 * openBanishing and solveSkullsObey before marking every mortar and minigame record, and
 * mixSpiritRevealingMixture calls mixGraveyardGrease first. finishMortarPotion is the shared step
 * for a potion: it finishes the record, moves the apothecary's mortar object to a named state and
 * enables a named spell page. Without gameData every fixture returns without a change, and absent
 * records are left alone.
 */
#include "support/story/VillageGates.h"

#include "engine/core/NameHash.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/SpellBook.h"
#include "game/data/Zone.h"
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/RevealSpirits.h"

#include <algorithm>
#include <vector>

namespace
{
// A mortar potion's finish: its record finished, the apothecary's mortar moved on to the next potion
// and that potion's page taught.
void finishMortarPotion(Gamecore::Minigames::Spellmixing::ModelBase* potion, const char* mortarState,
                        const char* nextSpell)
{
    if (!gameData || !potion)
        return;
    potion->finished = true;
    // Every zone is searched, and each location named "apothecary" that holds a mortar has that
    // mortar moved to the new state.
    for (const auto& zone : gameData->zones)
        for (const auto& location : zone.second->locations)
            if (location.second->name == "apothecary")
                if (Gamecore::Object* mortar = location.second->findObject(nameHashString("mortar")))
                    mortar->gotoState(nameHashString(mortarState));
    // The page is looked up by name; a missing spell book or page leaves the spells as they were.
    if (gameData->spellBook)
        if (Gamecore::Spell* page = gameData->spellBook->findSpell(Name<Gamecore::Spell>(nextSpell)))
            gameData->spellBook->enableSpell(*page);
}
}

void StoryFixtures::openCemeteryGate()
{
    if (gameData && gameData->cemeteryGate)
        gameData->cemeteryGate->solved = true;
}

void StoryFixtures::solveSkullsObey()
{
    if (!gameData || !gameData->skullsObey)
        return;
    gameData->skullsObey->opened = true;
    gameData->skullsObey->solved = true;
}

void StoryFixtures::openBanishing()
{
    if (!gameData || !gameData->voodooCircle || !gameData->revealSpirits)
        return;
    openCemeteryGate();
    std::vector<bool>& drawn = gameData->voodooCircle->shapesDrawn;
    // Marks every shape drawn, however many the circle has.
    std::fill(drawn.begin(), drawn.end(), true);
    gameData->revealSpirits->finished = true;
}

void StoryFixtures::solveVillage()
{
    if (!gameData)
        return;
    openBanishing();
    solveSkullsObey();
    // Each record is null-checked inside the lambda, because any of these minigame records may be
    // absent.
    const auto finishMortar = [](Gamecore::Minigames::Spellmixing::ModelBase* mortar) {
        if (mortar)
            mortar->finished = true;
    };
    finishMortar(gameData->graveyardGrease.get());
    finishMortar(gameData->spiritRevealingMixture.get());
    finishMortar(gameData->aconiteAntidote.get());
    finishMortar(gameData->banishSpirits.get());
    const auto solve = [](Gamecore::Minigames::MinigameRecord* puzzle) {
        if (puzzle)
            puzzle->solved = true;
    };
    solve(gameData->voodooDoll.get());
    solve(gameData->voodooCircle.get());
    solve(gameData->blockedWell.get());
    solve(gameData->sortApothecaryItems.get());
    solve(gameData->leeches.get());
    // These two records also carry a finished flag, which is set on top of solved.
    if (gameData->sortApothecaryItems)
        gameData->sortApothecaryItems->finished = true;
    if (gameData->leeches)
        gameData->leeches->finished = true;
}

void StoryFixtures::mixGraveyardGrease()
{
    if (gameData)
        finishMortarPotion(gameData->graveyardGrease.get(), "spirits", "spirit_revealing_mixture");
}

void StoryFixtures::mixSpiritRevealingMixture()
{
    if (!gameData)
        return;
    // The grease comes first, so the mortar passes through "spirits" before it ends at "antidote".
    mixGraveyardGrease();
    finishMortarPotion(gameData->spiritRevealingMixture.get(), "antidote", "aconite_antidote");
}
