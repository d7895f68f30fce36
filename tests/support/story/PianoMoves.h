#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// Plays the piano to its open lid and takes its reward, from the hall's "mg_piano" just clicked: each
// round the piano plays is heard and repeated (from the round and key it stands at, so a piano left
// half played goes on), the whole tune heard once more, the reward clicked, then "exit" back to the
// location, which takes input again. Nothing needs to be carried. The key and error sounds are held
// and ended as they play, as are all sounds the test holds.
testing::AssertionResult solvePiano(GameDriver& game);
}
