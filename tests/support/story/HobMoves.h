#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

// A hidden-object scene as a player searches it, on any scene and round: the pieces are read from the
// open round (pieces found before, in an earlier run too, stay found), each clicked where it lies.
namespace StoryMoves
{
// From the scene's entry just clicked (the helper waits until the round takes input) or a round on
// show: clicks where the next `count` pieces of the open round lie, in the order of the list's slots
// (an item of several pieces counts one for each), waiting after each until it has left the scene.
// A piece that needs an inventory object is clicked once without it (its message shown), then taken
// with the object from the strip; over the scene the strip shows its first slot alone, so that object
// must be the newest one carried (the square's box: the crowbar). Fails when fewer pieces are left; the
// round stays open.
testing::AssertionResult findHobObjects(GameDriver& game, unsigned count);
// Finds every piece left, closes the congratulations with their button, and waits until the location
// shows and takes input.
testing::AssertionResult finishHob(GameDriver& game);
}
