#include "game/scripting/ScriptMath.h"

#include "game/scripting/ScriptApi.h"
#include "platform/Random.h"

#include <lua.hpp>

#include <cmath>

namespace
{
// An integer argument as Lua's math library converts it; false when the argument is no number.
bool integerArgument(lua_State* lua, int index, int& value)
{
    if (index > lua_gettop(lua) || !lua_isnumber(lua, index))
        return false;
    value = static_cast<int>(lua_tointeger(lua, index));
    return true;
}

// random(): a number in [0, 1); random(u): an integer in [1, u]; random(l, u): an integer in [l, u].
// The value is drawn before the arguments are looked at, as Lua does; arguments that Lua would reject
// give no result instead of an error.
int mathRandom(lua_State* lua)
{
    const double r = static_cast<double>(Random::rand() % Random::RandMax) / Random::RandMax;
    int low = 1;
    int high = 0;
    switch (lua_gettop(lua))
    {
    case 0:
        lua_pushnumber(lua, r);
        return 1;
    case 1:
        if (!integerArgument(lua, 1, high))
            return 0;
        break;
    case 2:
        if (!integerArgument(lua, 1, low) || !integerArgument(lua, 2, high))
            return 0;
        break;
    default:
        return 0;
    }
    if (low > high)
        return 0;
    // The width in double: high - low + 1 overflows an int for the widest ranges.
    lua_pushnumber(lua, std::floor(r * (static_cast<double>(high) - low + 1)) + low);
    return 1;
}

int mathRandomSeed(lua_State* lua)
{
    int seed = 0;
    if (integerArgument(lua, 1, seed))
        Random::srand(static_cast<unsigned int>(seed));
    return 0;
}
}

void openScriptMath(lua_State* lua)
{
    lua_pushcfunction(lua, luaopen_math);
    lua_pushstring(lua, LUA_MATHLIBNAME);
    lua_call(lua, 1, 0);

    lua_getfield(lua, LUA_GLOBALSINDEX, LUA_MATHLIBNAME);
    lua_pushcfunction(lua, guardedScriptFunction<mathRandom>);
    lua_setfield(lua, -2, "random");
    lua_pushcfunction(lua, guardedScriptFunction<mathRandomSeed>);
    lua_setfield(lua, -2, "randomseed");
    lua_pop(lua, 1);
}
