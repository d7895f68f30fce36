#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct lua_State;
struct ScriptLimits;

struct LuaStateClose
{
    void operator()(lua_State* lua) const;
};
// An interpreter owned by its holder and closed with it.
typedef std::unique_ptr<lua_State, LuaStateClose> LuaStatePtr;

// A new interpreter with the math library and the script API; null when it cannot be made. While a script
// runs in it (runScriptText, or a call under a ScriptRunLimits), a script that runs more than
// maxScriptInstructions virtual-machine instructions in one call, or makes the interpreter hold more than
// maxScriptMemory bytes, fails with a script error: a runaway script costs its call, never the game.
LuaStatePtr newScriptInterpreter();

const long maxScriptInstructions = 50000000;
const std::size_t maxScriptMemory = 64u << 20;

// Holds the interpreter to the limits for the lifetime of the guard: a fresh instruction budget, and the
// memory cap, which is off outside (what the game itself pushes is never refused, since an error there
// would be unprotected). Guards nest; the outer budget comes back with the outer call.
class ScriptRunLimits
{
public:
    explicit ScriptRunLimits(lua_State* lua);
    ~ScriptRunLimits();
    ScriptRunLimits(const ScriptRunLimits&) = delete;
    ScriptRunLimits& operator=(const ScriptRunLimits&) = delete;

private:
    ScriptLimits* limits;
    long savedBudget = 0;
    bool savedCapped = false;
};

// Loads a script text as one chunk and runs it with no arguments and no results. Only source text is
// taken: a precompiled chunk (its first byte ESC) could hold any byte code, which Lua 5.1 does not verify.
// The error, if any, is not read and the Lua stack is left as it was found. False when the text was
// refused, did not compile or failed while running (a script past the limits fails).
bool runScriptText(lua_State* lua, const char* text, std::size_t length, const std::string& chunkName);
