#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// Opens the cellar doors from the cellar's "mg_cellar_doors" just clicked: unless the syllables show
// already, the "ash" is taken from the inventory strip and put on the door; then the word's syllables
// are clicked in turn after those chosen so far (a wrong choice begun before is filled up with unused
// syllables, judged and cleared first); the win waited out, then "exit" back to the location, which
// takes input again. Carried: the "ash" while the door is still covered. The salvation sound is held
// and ended as it plays, as are all sounds the test holds.
testing::AssertionResult solveCellarDoors(GameDriver& game);
}
