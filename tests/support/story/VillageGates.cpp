#include "support/story/VillageGates.h"

#include "game/data/GameData.h"
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/RevealSpirits.h"

#include <algorithm>
#include <vector>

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
    std::fill(drawn.begin(), drawn.end(), true);
    gameData->revealSpirits->finished = true;
}

void StoryFixtures::solveVillage()
{
    if (!gameData)
        return;
    openBanishing();
    solveSkullsObey();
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
    if (gameData->sortApothecaryItems)
        gameData->sortApothecaryItems->finished = true;
    if (gameData->leeches)
        gameData->leeches->finished = true;
}
