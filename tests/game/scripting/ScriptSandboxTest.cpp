/*
 * Checks what a new interpreter holds. Its globals are exactly the registered script API functions
 * plus math, with the probe's six functions added while a probe lives. The common base and library
 * names are absent. math.random draws from the project's Random generator. globalNames walks the
 * global table, registeredNames lists the API entries that have a function, and luaRandom works
 * out the value a given draw should produce.
 */
#include "game/scripting/LuaFsm.h"
#include "game/scripting/ScriptApi.h"
#include "game/scripting/ScriptCalls.h"
#include "game/scripting/ScriptInterpreter.h"

#include "ScriptProbe.h"
#include "engine/core/NameHash.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <set>

namespace
{
std::set<std::string> globalNames(lua_State* lua)
{
    std::set<std::string> names;
    lua_pushnil(lua);
    // Traversal starts from a nil key. Popping only the value leaves the key on the stack for the
    // next lua_next call.
    while (lua_next(lua, LUA_GLOBALSINDEX) != 0)
    {
        if (lua_type(lua, -2) == LUA_TSTRING)
            names.insert(lua_tostring(lua, -2));
        else
            names.insert("(key of another type)");
        lua_pop(lua, 1);
    }
    return names;
}

std::set<std::string> registeredNames()
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < scriptApiEntryCount(); ++i)
        if (scriptApiEntries()[i].function)
            names.insert(scriptApiEntries()[i].name);
    return names;
}

// What math.random gives for a draw r of the project generator, by Lua's own formula.
double luaRandom(int draw, int low, int high)
{
    // r is the draw scaled into [0, 1). For the range 1 to 10, floor(r * 10) + 1, so r = 0.35
    // gives 4.
    const double r = static_cast<double>(draw % Random::RandMax) / Random::RandMax;
    return std::floor(r * (high - low + 1)) + low;
}
}

TEST(ScriptSandbox, AFreshInterpreterHoldsOnlyMathAndTheRegisteredFunctions)
{
    const LuaStatePtr lua = newScriptInterpreter();
    ASSERT_NE(lua, nullptr);
    std::set<std::string> expected = registeredNames();
    expected.insert("math");
    EXPECT_EQ(globalNames(lua.get()), expected);
    // Building the interpreter leaves nothing on the stack.
    EXPECT_EQ(lua_gettop(lua.get()), 0);

    ScriptProbe probe;
    const LuaStatePtr probed = newScriptInterpreter();
    expected.insert({"report", "whoRuns", "resolve", "runScript", "enterState", "runText"});
    EXPECT_EQ(globalNames(probed.get()), expected);

    // The default machine's one state adds nothing to that.
    const LuaFsm::StatePtr state01 = parseLuaFsm("default", "---state01\n", 11)->findState(nameHashString("state01"));
    ASSERT_NE(state01, nullptr);
    EXPECT_EQ(globalNames(state01->luaState()), expected);
}

TEST(ScriptSandbox, NoOtherLibraryOrBaseFunctionIsThere)
{
    const LuaStatePtr lua = newScriptInterpreter();
    for (const char* name : {"print", "io", "os", "string", "table", "debug", "package", "require", "dofile",
                             "loadstring", "load", "loadfile", "pcall", "xpcall", "error", "type", "pairs",
                             "ipairs", "next", "setfenv", "getfenv", "getmetatable", "setmetatable", "rawset",
                             "collectgarbage", "coroutine", "module", "_G"})
        EXPECT_EQ(describeGlobal(lua.get(), name), "nil") << name;
}

TEST(ScriptSandbox, MathWorksAndDrawsFromTheProjectGenerator)
{
    ScriptProbe probe;
    runScriptString("report(math.floor(2.7), math.max(3, 8), math.sqrt(16), math.pi > 3)", "/test");
    EXPECT_EQ(probe.take(), std::vector<std::string>{"2 8 4 true"});

    Random::srand(7);
    const int first = Random::rand();
    const int second = Random::rand();
    const int third = Random::rand();
    // Reseeding with 7 makes the script's first two draws equal first and second.
    Random::srand(7);
    runScriptString("report(math.random(10)) report(math.random(-3, 3)) report(math.random() < 1)", "/test");
    EXPECT_EQ(probe.take(), (std::vector<std::string>{std::to_string(static_cast<int>(luaRandom(first, 1, 10))),
                                                      std::to_string(static_cast<int>(luaRandom(second, -3, 3))),
                                                      "true"}));

    // Arguments Lua would reject give no result, but the value was drawn, as Lua draws before it looks.
    Random::srand(7);
    // The two rejected calls still use up draws first and second, so the third call gets the third
    // draw.
    runScriptString("report(math.random(0), math.random(5, 4), math.random(10))", "/test");
    EXPECT_EQ(probe.take(), std::vector<std::string>{"nil nil " + std::to_string(static_cast<int>(luaRandom(third, 1, 10)))});

    // math.randomseed seeds the project generator, so the next draw matches a fresh seed of 3.
    runScriptString("math.randomseed(3)", "/test");
    const int afterScript = Random::rand();
    Random::srand(3);
    EXPECT_EQ(afterScript, Random::rand());
}
