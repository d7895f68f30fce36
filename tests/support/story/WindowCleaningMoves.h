#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// Cleans the attic's window from its "mg_window_cleaning" just clicked: unless the bowl stands on the
// table already, the bowl of cleaning mixture is taken from the inventory strip and put on the table;
// then the sponge is taken (dry or wet, whichever is carried), wetted in the bowl and rubbed over the
// topmost greasy section of the window, again and again until every section is clean (so a window left
// half cleaned goes on); then "exit" back to the location, which takes input again. The frames run at
// a tenth of a second while the sponge rubs. Carried: "mixture_grease_cleaning" while the bowl is not
// on the table, and "sponge" (or "sponge_wet").
testing::AssertionResult solveWindowCleaning(GameDriver& game);

// With the sponge on the cursor, wets it at the bowl unless it is wet, rubs the section clean with the
// pointer moving 3 pixels back and forth each frame and waits until the sponge is back on the cursor
// (or the window is clean); false when a step of it failed.
bool cleanWindowSection(GameDriver& game, int column, int row);
}
