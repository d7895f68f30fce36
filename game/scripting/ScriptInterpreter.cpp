#include "game/scripting/ScriptInterpreter.h"

#include "game/scripting/ScriptApi.h"
#include "platform/Clock.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <limits>

struct ScriptLimits
{
    std::size_t used = 0;
    // A run of the file is on, spending `instructions`.
    bool running = false;
    long instructions = 0;
};

// The allocator's user data: the file's limits, and whether a script runs in this interpreter, which
// alone may be refused memory.
struct ScriptInterpreterLimits
{
    ScriptLimitsPtr file;
    bool capped = false;
};

namespace
{
// Instructions between two looks at the budget. Few enough that a loop of the costliest instructions
// (joining or comparing strings of tens of megabytes, some milliseconds each) is seen within a fraction of
// a second; a look costs about as much as a dozen instructions.
const int hookInterval = 100;

// When the innermost run ends, on the script clock; the latest time there is while no run is on. One for
// the process: a run started inside another never outlasts it.
const std::int64_t noDeadline = std::numeric_limits<std::int64_t>::max();
std::int64_t runDeadline = noDeadline;
const Platform::Clock* testClock = nullptr;

std::int64_t now()
{
    return (testClock ? *testClock : Platform::steadyClock()).microseconds();
}

ScriptInterpreterLimits* limitsOf(lua_State* lua)
{
    void* data = nullptr;
    lua_getallocf(lua, &data);
    return static_cast<ScriptInterpreterLimits*>(data);
}

void* allocate(void* data, void* block, std::size_t oldSize, std::size_t newSize)
{
    const ScriptInterpreterLimits& interpreter = *static_cast<ScriptInterpreterLimits*>(data);
    ScriptLimits& limits = *interpreter.file;
    if (newSize == 0)
    {
        std::free(block);
        limits.used -= oldSize;
        return nullptr;
    }
    // Only growth is refused: Lua counts on a shrinking block never failing.
    if (interpreter.capped && newSize > oldSize && limits.used - oldSize + newSize > maxScriptMemory)
        return nullptr;
    void* moved = std::realloc(block, newSize);
    if (moved)
        limits.used = limits.used - oldSize + newSize;
    return moved;
}

void countHook(lua_State* lua, lua_Debug*)
{
    const ScriptInterpreterLimits& interpreter = *limitsOf(lua);
    if (!interpreter.capped)
        return;
    ScriptLimits& limits = *interpreter.file;
    limits.instructions -= hookInterval;
    if (limits.instructions <= 0 || now() >= runDeadline)
        luaL_error(lua, "the script ran too long");
}

int panic(lua_State*)
{
    // An error outside any protected call: the game's own pushes, which the caps never refuse, so only a
    // machine out of memory comes here. Lua would end the process after this anyway.
    std::abort();
}
}

ScriptLimitsPtr newScriptLimits()
{
    return std::make_shared<ScriptLimits>();
}

void LuaStateClose::operator()(lua_State* lua) const
{
    ScriptInterpreterLimits* limits = limitsOf(lua);
    lua_close(lua);
    delete limits;
}

LuaStatePtr newScriptInterpreter(const ScriptLimitsPtr& limits)
{
    auto interpreter = std::make_unique<ScriptInterpreterLimits>();
    interpreter->file = limits ? limits : newScriptLimits();
    lua_State* state = lua_newstate(allocate, interpreter.get());
    if (!state)
        return nullptr;
    interpreter.release();
    LuaStatePtr lua(state);
    lua_atpanic(state, panic);
    lua_sethook(state, countHook, LUA_MASKCOUNT, hookInterval);
    if (!registerScriptApi(state))
        lua.reset();
    return lua;
}

ScriptRunLimits::ScriptRunLimits(lua_State* lua, const ScriptBudget& budget)
    : ScriptRunLimits(*limitsOf(lua)->file, budget)
{
    interpreter = limitsOf(lua);
    savedCapped = interpreter->capped;
    interpreter->capped = true;
}

ScriptRunLimits::ScriptRunLimits(ScriptLimits& limits, const ScriptBudget& budget) : limits(limits)
{
    savedRunning = limits.running;
    savedInstructions = limits.instructions;
    savedDeadline = runDeadline;
    if (limits.running)
        return;
    limits.running = true;
    limits.instructions = budget.instructions;
    runDeadline = std::min(runDeadline, now() + budget.microseconds);
}

ScriptRunLimits::~ScriptRunLimits()
{
    if (interpreter)
        interpreter->capped = savedCapped;
    runDeadline = savedDeadline;
    // A run that was part of an outer one leaves it what it spent.
    if (savedRunning)
        return;
    limits.instructions = savedInstructions;
    limits.running = false;
}

bool ScriptRunLimits::spent() const
{
    return limits.instructions <= 0 || now() >= runDeadline;
}

ScopedScriptClock::ScopedScriptClock(const Platform::Clock& clock) : previous(testClock)
{
    testClock = &clock;
}

ScopedScriptClock::~ScopedScriptClock()
{
    testClock = previous;
}

bool runScriptText(lua_State* lua, const char* text, std::size_t length, const std::string& chunkName)
{
    if (length > 0 && text[0] == LUA_SIGNATURE[0])
        return false;
    const int top = lua_gettop(lua);
    const std::string source = "=" + chunkName;
    bool ran = false;
    {
        const ScriptRunLimits limits(lua, scriptRunBudget);
        ran = luaL_loadbuffer(lua, text, length, source.c_str()) == 0 && lua_pcall(lua, 0, 0, 0) == 0;
    }
    lua_settop(lua, top);
    return ran;
}
