#pragma once

// The whole game from process start to its end: single instance, seed, mounted data, the session and
// its frame loop. Returns the process exit code: 0 after a normal end and for a second copy of the
// game, non-zero when the game could not start or ended with an error.
int gameMain();
