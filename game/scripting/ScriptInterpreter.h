#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct lua_State;
namespace Platform
{
class Clock;
}

// What the interpreters of one script file may spend together: the memory they hold, counted against one
// cap, and what is left of the run in progress. Shared by those interpreters.
struct ScriptLimits;
typedef std::shared_ptr<ScriptLimits> ScriptLimitsPtr;
ScriptLimitsPtr newScriptLimits();
struct ScriptInterpreterLimits;

struct LuaStateClose
{
    void operator()(lua_State* lua) const;
};
// An interpreter owned by its holder and closed with it.
typedef std::unique_ptr<lua_State, LuaStateClose> LuaStatePtr;

// A new interpreter with the math library and the script API, spending from `limits` (from limits of its
// own when null); null when it cannot be made. While a script runs in it (runScriptText, or a call under
// a ScriptRunLimits), a script past its run's budget, or that makes the interpreters of its limits hold
// more than maxScriptMemory bytes, fails with a script error: a runaway script costs its call, never the
// game.
LuaStatePtr newScriptInterpreter(const ScriptLimitsPtr& limits = nullptr);

const std::size_t maxScriptMemory = 64u << 20;

// What one run may spend: virtual-machine instructions, and time on the script clock, the game's work in
// the script functions it calls included. Time counts what a loop of costly instructions (joining or
// comparing long strings) spends, which instructions do not.
struct ScriptBudget
{
    long instructions;
    std::int64_t microseconds;
};
// A reaction or a one-shot script: the game waits for it within a frame. Several times what the game's
// costliest script spends on a slow machine (a click that reads a new hidden-object round).
const ScriptBudget scriptRunBudget{50000000, 500000};
// A script file read into a machine, its states together: it is read while a screen loads.
const ScriptBudget scriptFileBudget{50000000, 3000000};

// A run of scripts for the lifetime of the guard: the interpreters of the file spend from its budget, and
// the memory cap holds for the interpreter given, which is off outside (what the game itself pushes is
// never refused, since an error there would be unprotected). A run on a file that has a run on already is
// part of that run and spends from its budget. A run of another file started from inside a run gets a
// budget of its own but never more time than the outer run has left, so the outermost run bounds the time
// of all it starts.
class ScriptRunLimits
{
public:
    ScriptRunLimits(lua_State* lua, const ScriptBudget& budget);
    // A run in which the file's interpreters are made and run one after another.
    ScriptRunLimits(ScriptLimits& limits, const ScriptBudget& budget);
    ~ScriptRunLimits();
    ScriptRunLimits(const ScriptRunLimits&) = delete;
    ScriptRunLimits& operator=(const ScriptRunLimits&) = delete;

    // Whether the run has nothing left: a script run under it now fails at once.
    bool spent() const;

private:
    ScriptLimits& limits;
    ScriptInterpreterLimits* interpreter = nullptr;
    bool savedCapped = false;
    bool savedRunning = false;
    long savedInstructions = 0;
    std::int64_t savedDeadline = 0;
};

// Runs take their time from this clock while it lives; from the steady clock otherwise. Only tests set
// one, to run scripts on a time of their own.
class ScopedScriptClock
{
public:
    explicit ScopedScriptClock(const Platform::Clock& clock);
    ~ScopedScriptClock();
    ScopedScriptClock(const ScopedScriptClock&) = delete;
    ScopedScriptClock& operator=(const ScopedScriptClock&) = delete;

private:
    const Platform::Clock* previous;
};

// Loads a script text as one chunk and runs it with no arguments and no results, under scriptRunBudget.
// Only source text is taken: a precompiled chunk (its first byte ESC) could hold any byte code, which
// Lua 5.1 does not verify. The error, if any, is not read and the Lua stack is left as it was found.
// False when the text was refused, did not compile or failed while running (a script past the limits
// fails).
bool runScriptText(lua_State* lua, const char* text, std::size_t length, const std::string& chunkName);
