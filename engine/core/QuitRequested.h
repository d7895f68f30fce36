#pragma once

// The frame loop's quit flag: false until the game asks to end (its main state reacting to the quit
// event, the render system when the last render window has closed, or the frame loop on a quit signal).
// Nothing sets it back; the loop reads it once per frame.
bool& quitRequested();
