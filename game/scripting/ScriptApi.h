#pragma once

#include <cstddef>
#include <string>

struct lua_State;

// A function of the script API: reads its arguments by position and returns how many results it pushed.
typedef int (*ScriptFunction)(lua_State* lua);

// Runs a script function so that no C++ exception leaves it: one that would ends the function with no
// result and the Lua stack as the function found it. Lua's own errors pass on to the protected call
// that waits for them.
int callScriptFunctionGuarded(lua_State* lua, ScriptFunction function);

// The guarded form of a script function, a plain C function again: the registry stores these.
template <ScriptFunction F>
int guardedScriptFunction(lua_State* lua)
{
    return callScriptFunctionGuarded(lua, F);
}

// One global of the script API. A family of functions fills its entries with `guardedScriptFunction<F>`;
// an entry without a function is not registered, so scripts see nil under its name.
struct ScriptApiEntry
{
    const char* name;
    ScriptFunction function;
};

// The 181 entries in registration order.
const ScriptApiEntry* scriptApiEntries();
std::size_t scriptApiEntryCount();

// Fills a new interpreter before any script text runs in it: the math library (its random numbers drawn
// from the project's generator), then every entry that has a function, as a global. No other library is
// opened: scripts cannot print, load code, or reach files or the environment. False when the interpreter
// ran out of memory on the way.
bool registerScriptApi(lua_State* lua);

// Adds a global function to every interpreter made while it lives, after the API's own. Only tests make
// these, to let scripts report what they see; the game never does.
class ScopedScriptFunction
{
public:
    ScopedScriptFunction(std::string name, ScriptFunction function);
    ~ScopedScriptFunction();
    ScopedScriptFunction(const ScopedScriptFunction&) = delete;
    ScopedScriptFunction& operator=(const ScopedScriptFunction&) = delete;

private:
    std::string name;
};
