#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// Shuts the dove in the attic's cote from its "mg_dove_cote" just clicked: unless the dove sits inside,
// the "seeds" are taken from the inventory strip and put on the feeder and its flight waited out; every
// open door is shut with its pipe; then the "rope" is taken and threaded from ring to ring over the
// rolls of the right sequence (a rope begun along it goes on, one begun otherwise is taken back roll
// by roll with right clicks); the result waited out, then "exit" back to the location, which takes
// input again. Carried: "seeds" while the dove is not inside, and "rope".
testing::AssertionResult solveDoveCote(GameDriver& game);
}
