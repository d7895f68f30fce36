/*
 * Runs script text outside the game's state machines and calls named callbacks inside a state's
 * interpreter. A one-shot run makes a throwaway machine and interpreter, marks the machine as the
 * current script, sets the string variables as globals, then runs the text. A state callback
 * reuses the state's interpreter and restores its stack afterwards. Both do nothing once the
 * current-script stack reaches maxScriptNesting.
 */
#include "game/scripting/ScriptCalls.h"

#include "engine/core/FileRead.h"
#include "game/scripting/CurrentScript.h"
#include "game/scripting/LuaFsm.h"
#include "game/scripting/ScriptInterpreter.h"

#include <lua.hpp>

#include <memory>

namespace
{
void runOneShot(const std::string& name, const char* text, std::size_t length, const ScriptVariables& variables)
{
    if (currentScriptStack.size() >= maxScriptNesting)
        return;
    const LuaFsmPtr fsm(new LuaFsm(name));
    // The locals are destroyed in reverse order: the interpreter is closed first, then the scope
    // ends, then the machine is freed. So the machine outlives every use of it as the current
    // script.
    const CurrentScriptScope scope(*fsm);
    const LuaStatePtr lua = newScriptInterpreter();
    if (!lua)
        return;
    assignScriptVariables(variables, lua.get());
    runScriptText(lua.get(), text, length, name);
}

int assignAll(lua_State* lua)
{
    const auto* variables = static_cast<const ScriptVariables*>(lua_touserdata(lua, 1));
    for (const auto& variable : *variables)
    {
        // lua_pushlstring keeps the full length, including any zero bytes inside the value.
        lua_pushlstring(lua, variable.second.data(), variable.second.size());
        lua_setfield(lua, LUA_GLOBALSINDEX, variable.first.c_str());
    }
    return 0;
}
}

void callStateCallback(const std::vector<std::string>& arguments, LuaFsm& fsm, std::uint32_t state,
                       const std::string& callback)
{
    // Held for the call: a nested call that refills the machine must not close the interpreter under it.
    const LuaFsm::StatePtr target = fsm.findState(state);
    if (!target)
        return;
    lua_State* lua = target->luaState();
    // Saved so that every exit leaves the stack as found, whether the fetched global was no
    // function or the arguments and any error value were left by lua_pcall.
    const int top = lua_gettop(lua);
    lua_getfield(lua, LUA_GLOBALSINDEX, callback.c_str());
    if (lua_type(lua, -1) != LUA_TFUNCTION || currentScriptStack.size() >= maxScriptNesting ||
        !lua_checkstack(lua, static_cast<int>(arguments.size())))
    {
        lua_settop(lua, top);
        return;
    }
    const CurrentScriptScope scope(fsm);
    for (const std::string& argument : arguments)
        lua_pushlstring(lua, argument.data(), argument.size());
    {
        const ScriptRunLimits limits(lua, scriptRunBudget);
        lua_pcall(lua, static_cast<int>(arguments.size()), 0, 0); // script errors are ignored
    }
    lua_settop(lua, top);
}

void runScriptFile(const std::string& path, const ScriptVariables& variables)
{
    std::size_t length = 0;
    // The extension is appended here; a file that cannot be read gives no text, and nothing runs.
    const std::unique_ptr<char[]> text = readFileData(path + ".lua", length);
    if (text)
        runOneShot(path, text.get(), length, variables);
}

void runScriptString(const std::string& text, const std::string& name, const ScriptVariables& variables)
{
    runOneShot(name, text.data(), text.size(), variables);
}

void assignScriptVariables(const ScriptVariables& variables, lua_State* lua)
{
    // Protected: running out of memory here only leaves the rest of the variables unset.
    lua_cpcall(lua, assignAll, const_cast<ScriptVariables*>(&variables));
}
