#pragma once

// The frame loop's quit flag: false until the game asks to end (its main state reacting to the quit
// event, or the render system when the last render window has closed). Nothing sets it back; the loop
// reads it once per frame.
bool& quitRequested();
