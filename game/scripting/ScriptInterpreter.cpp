#include "game/scripting/ScriptInterpreter.h"

#include "game/scripting/ScriptApi.h"

#include <lua.hpp>

void LuaStateClose::operator()(lua_State* lua) const
{
    lua_close(lua);
}

LuaStatePtr newScriptInterpreter()
{
    LuaStatePtr lua(luaL_newstate());
    if (lua && !registerScriptApi(lua.get()))
        lua.reset();
    return lua;
}

bool runScriptText(lua_State* lua, const char* text, std::size_t length, const std::string& chunkName)
{
    if (length > 0 && text[0] == LUA_SIGNATURE[0])
        return false;
    const int top = lua_gettop(lua);
    const std::string source = "=" + chunkName;
    const bool ran = luaL_loadbuffer(lua, text, length, source.c_str()) == 0 && lua_pcall(lua, 0, 0, 0) == 0;
    lua_settop(lua, top);
    return ran;
}
