/*
 * Waits up to 120 frames for the graveyard grease minigame, then leaves the rest to finishMortar
 * under this puzzle's name.
 */
#include "support/story/GraveyardGreaseMoves.h"

#include "support/story/MortarMoves.h"

#include "game/minigames/graveyard_grease/MinigameGraveyardGrease.h"

testing::AssertionResult StoryMoves::solveGraveyardGrease(GameDriver& game)
{
    if (!game.runUntil<FsmStates::MinigameGraveyardGrease>(120))
        return testing::AssertionFailure() << "graveyard grease: the minigame did not open";
    return finishMortar(game, "graveyard grease");
}
