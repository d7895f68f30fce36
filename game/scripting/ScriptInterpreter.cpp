#include "game/scripting/ScriptInterpreter.h"

#include "game/scripting/ScriptApi.h"

#include <lua.hpp>

#include <cstdlib>

// What one interpreter may still spend; the allocator's user data.
struct ScriptLimits
{
    std::size_t used = 0;
    bool capped = false;
    long budget = 0;
};

namespace
{
// Instructions between two looks at the budget.
const int hookInterval = 10000;

ScriptLimits* limitsOf(lua_State* lua)
{
    void* data = nullptr;
    lua_getallocf(lua, &data);
    return static_cast<ScriptLimits*>(data);
}

void* allocate(void* data, void* block, std::size_t oldSize, std::size_t newSize)
{
    ScriptLimits& limits = *static_cast<ScriptLimits*>(data);
    if (newSize == 0)
    {
        std::free(block);
        limits.used -= oldSize;
        return nullptr;
    }
    // Only growth is refused: Lua counts on a shrinking block never failing.
    if (limits.capped && newSize > oldSize && limits.used - oldSize + newSize > maxScriptMemory)
        return nullptr;
    void* moved = std::realloc(block, newSize);
    if (moved)
        limits.used = limits.used - oldSize + newSize;
    return moved;
}

void countHook(lua_State* lua, lua_Debug*)
{
    ScriptLimits& limits = *limitsOf(lua);
    if (!limits.capped)
        return;
    limits.budget -= hookInterval;
    if (limits.budget <= 0)
        luaL_error(lua, "the script ran too long");
}

int panic(lua_State*)
{
    // An error outside any protected call: the game's own pushes, which the caps never refuse, so only a
    // machine out of memory comes here. Lua would end the process after this anyway.
    std::abort();
}
}

void LuaStateClose::operator()(lua_State* lua) const
{
    ScriptLimits* limits = limitsOf(lua);
    lua_close(lua);
    delete limits;
}

LuaStatePtr newScriptInterpreter()
{
    ScriptLimits* limits = new ScriptLimits;
    lua_State* state = lua_newstate(allocate, limits);
    if (!state)
    {
        delete limits;
        return nullptr;
    }
    LuaStatePtr lua(state);
    lua_atpanic(state, panic);
    lua_sethook(state, countHook, LUA_MASKCOUNT, hookInterval);
    if (!registerScriptApi(state))
        lua.reset();
    return lua;
}

ScriptRunLimits::ScriptRunLimits(lua_State* lua) : limits(limitsOf(lua))
{
    savedBudget = limits->budget;
    savedCapped = limits->capped;
    limits->budget = maxScriptInstructions;
    limits->capped = true;
}

ScriptRunLimits::~ScriptRunLimits()
{
    limits->budget = savedBudget;
    limits->capped = savedCapped;
}

bool runScriptText(lua_State* lua, const char* text, std::size_t length, const std::string& chunkName)
{
    if (length > 0 && text[0] == LUA_SIGNATURE[0])
        return false;
    const int top = lua_gettop(lua);
    const std::string source = "=" + chunkName;
    bool ran = false;
    {
        const ScriptRunLimits limits(lua);
        ran = luaL_loadbuffer(lua, text, length, source.c_str()) == 0 && lua_pcall(lua, 0, 0, 0) == 0;
    }
    lua_settop(lua, top);
    return ran;
}
