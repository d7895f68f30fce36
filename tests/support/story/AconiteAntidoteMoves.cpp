/*
 * Waits up to 120 frames for the aconite antidote minigame to open, then hands the rest to
 * finishMortar under that name.
 */
#include "support/story/AconiteAntidoteMoves.h"

#include "support/story/MortarMoves.h"

#include "game/minigames/aconite_antidote/MinigameAconiteAntidote.h"

testing::AssertionResult StoryMoves::solveAconiteAntidote(GameDriver& game)
{
    if (!game.runUntil<FsmStates::MinigameAconiteAntidote>(120))
        return testing::AssertionFailure() << "aconite antidote: the minigame did not open";
    return finishMortar(game, "aconite antidote");
}
