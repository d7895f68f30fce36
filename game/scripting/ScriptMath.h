#pragma once

struct lua_State;

// Opens Lua's math library as the global "math", with "random" and "randomseed" drawing from and seeding
// the project's generator (range 0..32767) by Lua's own formulas: scripts share the one sequence that
// the game's choices use. Call it inside a protected call.
void openScriptMath(lua_State* lua);
