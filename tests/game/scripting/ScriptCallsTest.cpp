/*
 * Tests how state callbacks and one-shot scripts are run: which calls run nothing, how arguments
 * and variables arrive, how errors and runaway scripts end a run, and how nested runs stack.
 * Machines are parsed from text with parseLuaFsm and called through `call`, which passes "obj" by
 * default. After a run, tests check that currentScriptStack is empty again and, through topOf,
 * that each state's Lua stack holds nothing left over. ScriptProbe collects the lines scripts send
 * with report and whoRuns. pokeOther reads machineA and machineB, so the nesting test sets both
 * before its first call.
 */
#include "game/scripting/CurrentScript.h"
#include "game/scripting/LuaFsm.h"
#include "game/scripting/ScriptApi.h"
#include "game/scripting/ScriptCalls.h"

#include "ScriptProbe.h"
#include "engine/core/NameHash.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
LuaFsmPtr parse(const std::string& name, const std::string& text)
{
    return parseLuaFsm(name, text.data(), text.size());
}

int topOf(const LuaFsm& fsm, const char* state)
{
    // The named state must exist, since findState's result is used without a check.
    return lua_gettop(fsm.findState(nameHashString(state))->luaState());
}

// The default argument list holds the single string "obj", which becomes the callback's first
// parameter.
void call(LuaFsm& fsm, const char* state, const char* callback, const std::vector<std::string>& arguments = {"obj"})
{
    callStateCallback(arguments, fsm, nameHashString(state), callback);
}

LuaFsm* machineA = nullptr;
LuaFsm* machineB = nullptr;
// The largest depth of currentScriptStack seen by any pokeOther call.
std::size_t deepest = 0;

// pokeOther(): enters state "s" of the other of two machines, which pokes back.
int pokeOther(lua_State*)
{
    // Measured before the nested call, so the deepest call that still ran sets it to the nesting
    // limit.
    deepest = std::max(deepest, currentScriptStack.size());
    // Calls into whichever machine is not the one currently running, with no arguments, so the two
    // machines keep calling each other until the limit stops them.
    callStateCallback({}, currentScript() == machineA ? *machineB : *machineA, nameHashString("s"), "onStateEnter");
    return 0;
}
}

TEST(CallStateCallback, NothingRunsWithoutAStateOrAFunctionOfThatName)
{
    ScriptProbe probe;
    // The prelude binds onLMouseUp to a number and onLMouseDown to a string, so these names exist
    // but are not functions.
    const LuaFsmPtr fsm = parse("/objects/lamp", "onLMouseUp = 5\nonLMouseDown = 'text'\n---on\n");
    ASSERT_TRUE(fsm->hasState(nameHashString("on")));
    const struct
    {
        const char* state;
        const char* callback;
    } cases[] = {{"off", "onLMouseUp"}, {"on", "onRMouseUp"}, {"on", "onLMouseUp"}, {"on", "onLMouseDown"}};
    for (const auto& c : cases)
    {
        call(*fsm, c.state, c.callback);
        EXPECT_EQ(topOf(*fsm, "on"), 0) << c.state << " " << c.callback;
        EXPECT_TRUE(currentScriptStack.empty()) << c.state << " " << c.callback;
    }
    EXPECT_TRUE(probe.lines.empty());
}

TEST(CallStateCallback, ArgumentsArriveByteForByteWithTheMachineAsCurrentScript)
{
    ScriptProbe probe;
    const LuaFsmPtr fsm = parse("/objects/lamp", "---on\nfunction onInventoryApplied(object, item)\n"
                                                 "  whoRuns() report(object) report(item) report(#item)\nend\n");
    // Holds quotes, a backslash, a newline and an embedded NUL; `#item` checks that the bytes
    // after the NUL arrive too.
    const std::string awkward = std::string("say \"hi\", it's \\n\nend") + '\0' + "after";
    call(*fsm, "on", "onInventoryApplied", {"village.square.lamp", awkward});
    // whoRuns reports the running path and the stack depth, here the machine's own path at depth
    // 1.
    EXPECT_EQ(probe.take(), (std::vector<std::string>{"/objects/lamp 1", "village.square.lamp", awkward,
                                                      std::to_string(awkward.size())}));
    EXPECT_TRUE(currentScriptStack.empty());
    EXPECT_EQ(topOf(*fsm, "on"), 0);
}

TEST(CallStateCallback, AnErrorEndsTheCallAndTheStateStaysUsable)
{
    ScriptProbe probe;
    // nothing() is undefined, so the call fails after 'before' and 'after' is never reported.
    const LuaFsmPtr fsm = parse("/objects/lamp", "---on\nfunction onLMouseUp() report('before') nothing() report('after') end\n"
                                                 "function onLMouseDown() report('down') end\n");
    call(*fsm, "on", "onLMouseUp");
    call(*fsm, "on", "onLMouseDown");
    EXPECT_EQ(probe.take(), (std::vector<std::string>{"before", "down"}));
    EXPECT_EQ(topOf(*fsm, "on"), 0);
    EXPECT_TRUE(currentScriptStack.empty());
}

// A script that never ends, or grows without bound, fails its call as any script error does: the game
// goes on, and so does the interpreter.
TEST(CallStateCallback, ARunawayScriptFailsItsCallAndTheStateStaysUsable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"an endless loop", "while true do end"},
        {"a doubling string", "local s = 'x' while true do s = s .. s end"},
        {"a growing table", "local t = {} local i = 0 while true do i = i + 1 t[i] = i end"},
    };
    for (const auto& c : cases)
    {
        ScriptProbe probe;
        const LuaFsmPtr fsm = parse("/objects/runaway", std::string("---on\nfunction onLMouseUp() report('before') ") +
                                                            c.second + " report('after') end\n"
                                                            "function onLMouseDown() report('down') end\n");
        ASSERT_NE(fsm, nullptr) << c.first;
        call(*fsm, "on", "onLMouseUp");
        call(*fsm, "on", "onLMouseDown");
        EXPECT_EQ(probe.take(), (std::vector<std::string>{"before", "down"})) << c.first;
        EXPECT_EQ(topOf(*fsm, "on"), 0) << c.first;

        // The same runaway code as a one-shot script must also end, after its first report.
        runScriptString(std::string("report('one-shot') ") + c.second + " report('after')", "/runaway");
        EXPECT_EQ(probe.take(), std::vector<std::string>{"one-shot"}) << c.first;
        EXPECT_TRUE(currentScriptStack.empty()) << c.first;
    }
}

TEST(CallStateCallback, GlobalsStayInTheStateThatSetThem)
{
    ScriptProbe probe;
    std::ifstream in(MW_TEST_DATA_DIR "/scripting/door.lua", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const LuaFsmPtr fsm = parse("/objects/door", text.str());
    call(*fsm, "closed", "onLMouseUp");
    call(*fsm, "closed", "onLMouseUp");
    call(*fsm, "open", "onLMouseUp");
    // The counter grows in the closed state, 1 then 2, while the open state sees nil: each state
    // keeps its own globals.
    EXPECT_EQ(probe.take(), (std::vector<std::string>{"closed obj 1 oak nil", "closed obj 2 oak nil",
                                                      "open obj nil oak nil"}));
}

TEST(CallStateCallback, NestedCallsStackTheirMachines)
{
    ScriptProbe probe;
    const LuaFsmPtr fsm = parse("/objects/door",
                                "---closed\nfunction onLMouseUp() whoRuns() enterState('open') whoRuns() end\n"
                                "function onStateEnter() whoRuns() end\n"
                                "---open\nfunction onStateEnter() whoRuns() runText('whoRuns()') whoRuns() end\n");
    call(*fsm, "closed", "onLMouseUp");
    // closed's onLMouseUp runs at depth 1; enterState('open') runs open's onStateEnter at depth 2;
    // runText runs at "/inner" at depth 3; then the depths unwind to 2 and 1. closed's own
    // onStateEnter is never called.
    EXPECT_EQ(probe.take(), (std::vector<std::string>{"/objects/door 1", "/objects/door 2", "/inner 3",
                                                      "/objects/door 2", "/objects/door 1"}));
    EXPECT_TRUE(currentScriptStack.empty());
    EXPECT_EQ(topOf(*fsm, "closed"), 0);
    EXPECT_EQ(topOf(*fsm, "open"), 0);
}

TEST(CallStateCallback, ScriptsThatSetEachOtherOffWithoutEndStopAtTheNestingLimit)
{
    const ScopedScriptFunction poke("pokeOther", guardedScriptFunction<pokeOther>);
    const LuaFsmPtr a = parse("/objects/a", "---s\nfunction onStateEnter() pokeOther() end\n");
    const LuaFsmPtr b = parse("/objects/b", "---s\nfunction onStateEnter() pokeOther() end\n");
    machineA = a.get();
    machineB = b.get();
    deepest = 0;
    call(*a, "s", "onStateEnter", {});
    // The calls stop exactly at maxScriptNesting rather than earlier or later.
    EXPECT_EQ(deepest, maxScriptNesting);
    EXPECT_TRUE(currentScriptStack.empty());
    EXPECT_EQ(topOf(*a, "s"), 0);
    EXPECT_EQ(topOf(*b, "s"), 0);
}

TEST(RunScript, AMissingFileRunsNothing)
{
    ScriptProbe probe;
    MountedTree tree({MW_TEST_DATA_DIR});
    runScriptFile("/scripting/absent");
    EXPECT_TRUE(probe.lines.empty());
    EXPECT_TRUE(currentScriptStack.empty());
}

TEST(RunScript, AFileRunsUnderItsPathAndItsRelativeNamesResolveAgainstIt)
{
    ScriptProbe probe;
    MountedTree tree({MW_TEST_DATA_DIR});
    // Read lower-cased, named as given.
    runScriptFile("/Scripting/OneShot");
    // The sibling script runs inside OneShot, at depth 2, and is resolved against OneShot's
    // folder.
    EXPECT_EQ(probe.take(), (std::vector<std::string>{"/Scripting/sibling 2", "/Scripting/OneShot 1"}));
    EXPECT_TRUE(currentScriptStack.empty());

    // Names resolve against the running script's folder "/locations/town/square": '../well/anim'
    // climbs one level, '/x' stays absolute, backslashes become slashes, 7 is read as text and a
    // table gives "none".
    runScriptString("resolve('anim/open') resolve('../well/anim') resolve('/x') resolve('\\\\y\\\\z') resolve(7) resolve({})",
                    "/locations/town/square/well");
    EXPECT_EQ(probe.take(), (std::vector<std::string>{"/locations/town/square/anim/open", "/locations/town/well/anim",
                                                      "/x", "/y/z", "/locations/town/square/7", "none"}));
}

TEST(RunScript, PathsResolveToNothingWhileNoScriptRuns)
{
    ScriptProbe probe;
    // The prelude runs while parsing, when no script is current, so resolve gives "none" and
    // whoRuns reports depth 0.
    const LuaFsmPtr fsm = parse("/objects/lamp", "---on\nresolve('anim/open') whoRuns()\n");
    EXPECT_TRUE(fsm->hasState(nameHashString("on")));
    EXPECT_EQ(probe.take(), (std::vector<std::string>{"none", "none 0"}));
}

TEST(RunScript, VariablesArriveAsStringsExactly)
{
    ScriptProbe probe;
    const std::string value = "it's \"so\" \\";
    // Each variable becomes a global string holding exactly the bytes given.
    runScriptString("report(dialogResult) report(second)", "/dialogs/ask", {{"dialogResult", value}, {"second", "quit"}});
    EXPECT_EQ(probe.take(), (std::vector<std::string>{value, "quit"}));
}

TEST(RunScript, AnErrorEndsTheRunAndNothingOfItOutlivesIt)
{
    ScriptProbe probe;
    // The global set before the error is gone in the next run, which reports nil.
    runScriptString("defined = 1 report('first') missing() report('never')", "/one");
    runScriptString("report(defined)", "/two");
    EXPECT_EQ(probe.take(), (std::vector<std::string>{"first", "nil"}));
    EXPECT_TRUE(currentScriptStack.empty());

    // A text that does not compile runs nothing at all.
    runScriptString("report('x') (", "/three");
    EXPECT_TRUE(probe.take().empty());
}

TEST(RunScript, PrecompiledChunksAreRefusedAsTextsAndAsFiles)
{
    ScriptProbe probe;
    lua_State* lua = luaL_newstate();
    std::string bytes;
    ASSERT_EQ(luaL_loadstring(lua, "report('compiled')"), 0);
    // Writer for lua_dump: appends each block of the compiled chunk to `bytes` and returns 0 to
    // continue.
    lua_dump(lua, [](lua_State*, const void* data, std::size_t size, void* out) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
        return 0;
    }, &bytes);
    lua_close(lua);

    TempDir dir;
    dir.write("compiled.lua", bytes);
    MountedTree tree({dir.path()});
    // The same bytecode is refused both as a string and as a file read from the mounted directory.
    runScriptString(bytes, "/compiled");
    runScriptFile("/compiled");
    EXPECT_TRUE(probe.take().empty());
}
