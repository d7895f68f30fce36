/*
 * Waits up to 120 frames for the spirit-revealing mixture minigame to open, then hands the
 * mortar's play and exit to finishMortar under this potion's label.
 */
#include "support/story/SpiritRevealingMixtureMoves.h"

#include "support/story/MortarMoves.h"

#include "game/minigames/spirit_revealing_mixture/MinigameSpiritRevealingMixture.h"

testing::AssertionResult StoryMoves::solveSpiritRevealingMixture(GameDriver& game)
{
    if (!game.runUntil<FsmStates::MinigameSpiritRevealingMixture>(120))
        return testing::AssertionFailure() << "spirit-revealing mixture: the minigame did not open";
    return finishMortar(game, "spirit-revealing mixture");
}
