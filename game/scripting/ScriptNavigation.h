#pragma once

struct lua_State;

// The script functions that move the player: each defers its event to the game state machine, which
// acts on it at its next delivery. Without a running machine they do nothing.

// "gotoLocation" (location: "zone.location"): to that location; one of another zone goes through
// saving and the loading screen.
int scriptGotoLocation(lua_State* lua);
// "gotoInSet" (location: "zone.location"): that location opens as an inset over the current one.
int scriptGotoInSet(lua_State* lua);
// "gotoHob" (scene file, round): the round of that hidden-object scene, the one in play or a new one
// with a fresh seed, opens over the location.
int scriptGotoHob(lua_State* lua);
