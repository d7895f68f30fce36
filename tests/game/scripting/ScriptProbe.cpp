/*
 * Registers test-only Lua functions that write what scripts report into the probe's line list. A
 * file-local pointer holds the one live probe; the constructor sets it and refuses a second probe,
 * and the destructor clears it. The six functions are wrapped by guardedScriptFunction and kept as
 * ScopedScriptFunction objects for as long as the probe lives. describe turns a Lua value into
 * text, both for report and for describeGlobal.
 */
#include "ScriptProbe.h"

#include "engine/core/NameHash.h"
#include "game/scripting/CurrentScript.h"
#include "game/scripting/LuaFsm.h"
#include "game/scripting/ScriptArguments.h"
#include "game/scripting/ScriptCalls.h"

#include <lua.hpp>

#include <stdexcept>

namespace
{
// Set only while a probe lives; the registered functions write through it.
ScriptProbe* active = nullptr;

std::string describe(lua_State* lua, int index)
{
    switch (lua_type(lua, index))
    {
    case LUA_TNIL:
        return "nil";
    case LUA_TBOOLEAN:
        return lua_toboolean(lua, index) ? "true" : "false";
    case LUA_TNUMBER:
    // Numbers are written as Lua turns them into text, so 2 gives "2".
    case LUA_TSTRING:
    {
        lua_pushvalue(lua, index); // converted on a copy, so the argument keeps its type
        std::size_t length = 0;
        const char* text = lua_tolstring(lua, -1, &length);
        std::string result(text, length);
        lua_pop(lua, 1);
        return result;
    }
    default:
        // Tables, functions and other values give only their type name.
        return lua_typename(lua, lua_type(lua, index));
    }
}

int report(lua_State* lua)
{
    std::string line;
    for (int i = 1; i <= lua_gettop(lua); ++i)
        line += (i > 1 ? " " : "") + describe(lua, i);
    active->lines.push_back(line);
    return 0;
}

int whoRuns(lua_State*)
{
    const LuaFsm* script = currentScript();
    // The depth written is the size of currentScriptStack.
    active->lines.push_back((script ? script->name : "none") + " " + std::to_string(currentScriptStack.size()));
    return 0;
}

int resolve(lua_State* lua)
{
    active->lines.push_back(scriptPathArgument(lua, 1).value_or("none"));
    return 0;
}

int runScript(lua_State* lua)
{
    if (const auto path = scriptPathArgument(lua, 1))
        runScriptFile(*path);
    return 0;
}

int enterState(lua_State* lua)
{
    // Must be called from a running script, because the result of currentScript() is dereferenced
    // without a check.
    if (lua_isstring(lua, 1))
        callStateCallback({"obj"}, *currentScript(), nameHashString(lua_tostring(lua, 1)), "onStateEnter");
    return 0;
}

int runText(lua_State* lua)
{
    if (lua_isstring(lua, 1))
        runScriptString(lua_tostring(lua, 1), "/inner");
    return 0;
}
}

std::string describeGlobal(lua_State* lua, const char* name)
{
    lua_getfield(lua, LUA_GLOBALSINDEX, name);
    std::string result = describe(lua, -1);
    lua_pop(lua, 1);
    return result;
}

ScriptProbe::ScriptProbe()
{
    // A second live probe would take over the shared pointer, so it is refused.
    if (active)
        throw std::logic_error("one script probe at a time");
    active = this;
    functions.emplace_back(new ScopedScriptFunction("report", guardedScriptFunction<report>));
    functions.emplace_back(new ScopedScriptFunction("whoRuns", guardedScriptFunction<whoRuns>));
    functions.emplace_back(new ScopedScriptFunction("resolve", guardedScriptFunction<resolve>));
    functions.emplace_back(new ScopedScriptFunction("runScript", guardedScriptFunction<runScript>));
    functions.emplace_back(new ScopedScriptFunction("enterState", guardedScriptFunction<enterState>));
    functions.emplace_back(new ScopedScriptFunction("runText", guardedScriptFunction<runText>));
}

ScriptProbe::~ScriptProbe()
{
    active = nullptr;
}

std::vector<std::string> ScriptProbe::take()
{
    std::vector<std::string> result;
    // Swapping hands over the lines and leaves the list empty for the next take.
    result.swap(lines);
    return result;
}
