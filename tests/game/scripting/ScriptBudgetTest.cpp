#include "game/scripting/CurrentScript.h"
#include "game/scripting/LuaFsm.h"
#include "game/scripting/ScriptCalls.h"
#include "game/scripting/ScriptInterpreter.h"

#include "ScriptProbe.h"
#include "engine/core/NameHash.h"
#include "platform/Clock.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace
{
// A clock that moves by a fixed step every time it is read: each look at the budget takes that long.
class TickingClock : public Platform::Clock
{
public:
    explicit TickingClock(std::int64_t step) : step(step) {}
    std::int64_t microseconds() const override { return now += step; }

private:
    std::int64_t step;
    mutable std::int64_t now = 0;
};

// The scripts of the players' reports, in tests/data/scripting/costly.
std::string costly(const std::string& name)
{
    std::ifstream in(MW_TEST_DATA_DIR "/scripting/costly/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// The prelude followed by `count` state headers s0, s1, ...
std::string withStates(const std::string& prelude, int count)
{
    std::string text = prelude;
    for (int i = 0; i < count; ++i)
        text += "---s" + std::to_string(i) + "\n";
    return text;
}

LuaFsmPtr parse(const std::string& text)
{
    return parseLuaFsm("/objects/costly", text.data(), text.size());
}

std::vector<std::string> stateNames(const LuaFsm& fsm)
{
    std::vector<std::string> names;
    for (const auto& entry : fsm.states)
        names.push_back(entry.second->name);
    std::sort(names.begin(), names.end());
    return names;
}

void call(LuaFsm& fsm, const char* state, const char* callback)
{
    callStateCallback({"obj"}, fsm, nameHashString(state), callback);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double seconds(const ScriptBudget& budget)
{
    return static_cast<double>(budget.microseconds) / 1e6;
}
}

// Instructions that each cost milliseconds make a loop of a few instructions a join spend hours before
// its instruction count runs out; its time ends it, as a reaction and as a one-shot script, and the state
// answers its next call. The verdict asks only that it ends well within ten budgets.
TEST(ScriptBudget, CostlyInstructionsEndInAScriptErrorWithinTheRunsTime)
{
    for (const char* name : {"join.lua", "compare.lua"})
    {
        const std::string text = costly(name);
        ScriptProbe probe;
        {
            const Watchdog watchdog(60, name);
            auto start = std::chrono::steady_clock::now();
            runScriptString("report('before') " + text + " report('after')", "/costly");
            EXPECT_LT(secondsSince(start), 10 * seconds(scriptRunBudget)) << name << " as a one-shot script";

            const LuaFsmPtr fsm = parse("---on\nfunction onLMouseUp() report('before') " + text +
                                        " report('after') end\nfunction onRMouseUp() report('answers') end\n");
            ASSERT_TRUE(fsm && fsm->hasState(nameHashString("on"))) << name;
            start = std::chrono::steady_clock::now();
            call(*fsm, "on", "onLMouseUp");
            EXPECT_LT(secondsSince(start), 10 * seconds(scriptRunBudget)) << name << " as a reaction";
            call(*fsm, "on", "onRMouseUp");
        }
        EXPECT_EQ(probe.take(), (std::vector<std::string>{"before", "before", "answers"})) << name;
        EXPECT_TRUE(currentScriptStack.empty()) << name;
    }
}

// Every state runs the prelude again: a prelude that never ends, or keeps 16 MB, before the most states
// a file may have costs one file's budget and one memory cap, not a thousand.
TEST(ScriptBudget, AFileOfCostlyStatesEndsWithinOneBudgetAndOneCap)
{
    {
        const Watchdog watchdog(60, "endless_prelude.lua");
        const auto start = std::chrono::steady_clock::now();
        const LuaFsmPtr fsm = parse(withStates(costly("endless_prelude.lua"), maxLuaFsmStates));
        EXPECT_LT(secondsSince(start), 3 * seconds(scriptFileBudget));
        ASSERT_NE(fsm, nullptr);
        EXPECT_TRUE(fsm->states.empty());
    }
    {
        const Watchdog watchdog(60, "kept_prelude.lua");
        const auto start = std::chrono::steady_clock::now();
        const LuaFsmPtr fsm = parse(withStates(costly("kept_prelude.lua"), maxLuaFsmStates));
        EXPECT_LT(secondsSince(start), 3 * seconds(scriptFileBudget));
        ASSERT_NE(fsm, nullptr);
        // Three 16 MB strings fit under one cap, four do not; each state that loaded holds its own.
        EXPECT_GE(fsm->states.size(), 1u);
        EXPECT_LE(fsm->states.size(), 3u);
        std::size_t held = 0;
        for (const auto& entry : fsm->states)
        {
            lua_State* lua = entry.second->luaState();
            held += static_cast<std::size_t>(lua_gc(lua, LUA_GCCOUNT, 0)) * 1024;
            lua_getfield(lua, LUA_GLOBALSINDEX, "kept");
            EXPECT_EQ(lua_objlen(lua, -1), std::size_t(1) << 24) << entry.second->name;
            lua_pop(lua, 1);
        }
        EXPECT_LE(held, maxScriptMemory);
    }
}

// The file's states spend one budget between them, of time and of instructions: the states after the one
// that ran it out are left out, however little each spends alone, even one too short to look at it.
TEST(ScriptBudget, AFilesStatesSpendOneBudget)
{
    // A look at the budget every hundred instructions, each taking a 300th of the file's time.
    const std::int64_t look = scriptFileBudget.microseconds / 300;
    const struct
    {
        const char* what;
        std::int64_t microsecondsPerLook; // 0: time stands still
        std::string text;
        std::vector<std::string> states;
    } cases[] = {
        // A third of the file's time.
        {"time", look, withStates("for i = 1, 10000 do end\n", 5), {"s0", "s1"}},
        // Two fifths of the instructions.
        {"instructions", 0,
         withStates("for i = 1, " + std::to_string(scriptFileBudget.instructions * 2 / 5) + " do end\n", 5),
         {"s0", "s1"}},
        {"a budget spent", look, "---s0\nfor i = 1, 40000 do end\n---s1\nloaded = true\n", {}},
    };
    for (const auto& c : cases)
    {
        TickingClock clock(c.microsecondsPerLook);
        const ScopedScriptClock scriptClock(clock);
        const LuaFsmPtr fsm = parse(c.text);
        ASSERT_NE(fsm, nullptr) << c.what;
        EXPECT_EQ(stateNames(*fsm), c.states) << c.what;
        EXPECT_EQ(fsm->initialState, c.states.empty() ? 0u : nameHashString(c.states.front())) << c.what;
    }
}

// Runs started from a run are bounded by it: one of the same file spends from its budget, one of another
// file has no more time than the outer run has left.
TEST(ScriptBudget, RunsStartedInsideARunSpendFromItsBudget)
{
    ScriptProbe probe;
    {
        // Each state's loop spends three fifths of the instructions: alone, either would end.
        const Platform::ManualClock still;
        const ScopedScriptClock scriptClock(still);
        const std::string loop = "for i = 1, " + std::to_string(scriptRunBudget.instructions * 3 / 5) + " do end ";
        const LuaFsmPtr fsm = parse("---a\nfunction onLMouseUp() " + loop + "report('a looped') enterState('b') end\n"
                                    "---b\nfunction onStateEnter() " + loop + "report('b looped') end\n");
        call(*fsm, "a", "onLMouseUp");
        call(*fsm, "b", "onStateEnter");
        EXPECT_EQ(probe.take(), (std::vector<std::string>{"a looped", "b looped"}));
    }
    {
        // 20 of the 30 looks of a reaction's time, then a one-shot script that would take 20 of its own.
        TickingClock clock(scriptRunBudget.microseconds / 30);
        const ScopedScriptClock scriptClock(clock);
        const std::string loop = "for i = 1, 2000 do end ";
        const LuaFsmPtr fsm = parse("---a\nfunction onLMouseUp() " + loop + "runText(\"report('inner') " + loop +
                                    "report('inner looped')\") " + loop + "report('outer looped') end\n");
        call(*fsm, "a", "onLMouseUp");
        runScriptString("report('alone') " + loop + "report('alone looped')", "/alone");
        EXPECT_EQ(probe.take(), (std::vector<std::string>{"inner", "alone", "alone looped"}));
    }
    EXPECT_TRUE(currentScriptStack.empty());
}
