#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// From the mortar just clicked, once the spirit-revealing mixture is finished, to the potion mixed, taken
// and left, back in the apothecary taking input; any progress saved before is played on. Carried: the
// aconite, the honey and the vial (those the loa does not hold yet).
testing::AssertionResult solveAconiteAntidote(GameDriver& game);
}
