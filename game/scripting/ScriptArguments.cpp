/*
 * Reads script arguments and pushes results without ever raising a Lua error: each reader checks
 * the position and the Lua type before converting. The fallback forms wrap the optional ones, and
 * a path argument is joined to the name of the script that is running now.
 */
#include "game/scripting/ScriptArguments.h"

#include "engine/core/PathUtil.h"
#include "game/scripting/CurrentScript.h"
#include "game/scripting/LuaFsm.h"

#include <lua.hpp>

namespace
{
// Positions past the arguments are tested as absent, never read from the stack's spare room.
bool present(lua_State* lua, int index)
{
    return index >= 1 && index <= lua_gettop(lua);
}
}

boost::optional<std::string> stringArgument(lua_State* lua, int index)
{
    // lua_isstring is also true for numbers. lua_tolstring then converts that stack slot to a
    // string in place, which numberArgument on the same index still reads, since Lua reads numeric
    // strings as numbers.
    if (!present(lua, index) || !lua_isstring(lua, index))
        return boost::none;
    return std::string(lua_tolstring(lua, index, nullptr));
}

boost::optional<double> numberArgument(lua_State* lua, int index)
{
    if (!present(lua, index) || !lua_isnumber(lua, index))
        return boost::none;
    return static_cast<double>(lua_tonumber(lua, index));
}

boost::optional<bool> booleanArgument(lua_State* lua, int index)
{
    if (!present(lua, index) || lua_type(lua, index) != LUA_TBOOLEAN)
        return boost::none;
    return lua_toboolean(lua, index) != 0;
}

std::string stringArgument(lua_State* lua, int index, const std::string& fallback)
{
    return stringArgument(lua, index).value_or(fallback);
}

double numberArgument(lua_State* lua, int index, double fallback)
{
    return numberArgument(lua, index).value_or(fallback);
}

bool booleanArgument(lua_State* lua, int index, bool fallback)
{
    return booleanArgument(lua, index).value_or(fallback);
}

boost::optional<std::string> scriptPathArgument(lua_State* lua, int index)
{
    const LuaFsm* script = currentScript();
    const boost::optional<std::string> path = stringArgument(lua, index);
    if (!script || !path)
        return boost::none;
    return resolveRelativePath(script->name, *path);
}

int booleanResult(lua_State* lua, bool value)
{
    lua_pushboolean(lua, value ? 1 : 0);
    return 1;
}

int numberResult(lua_State* lua, double value)
{
    lua_pushnumber(lua, value);
    return 1;
}

int stringResult(lua_State* lua, const std::string& value)
{
    // c_str ends the pushed text at the first zero byte in value.
    lua_pushstring(lua, value.c_str());
    return 1;
}
