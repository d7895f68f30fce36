// Parses a location's worth of script machines, as a zone load does, and prints what a machine costs in
// time and what each state's interpreter holds in memory (every state is an interpreter of its own with
// the whole script API registered). Then how long runaway scripts hold the game before their budget ends
// them: a reaction that joins 4 MB strings without end, and a file whose prelude never ends before the
// most states a file may have.
//
//   bench_script_machines [objects [rounds]]
//
// Without arguments: 30 objects of three states each, every one with a prelude, parsed 20 times over.

#include "bench/support/Stopwatch.h"
#include "engine/core/NameHash.h"
#include "game/scripting/LuaFsm.h"
#include "game/scripting/ScriptCalls.h"
#include "game/scripting/ScriptInterpreter.h"

#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A typical object script: shared helpers and constants in the prelude, three states of callbacks.
std::string objectScript(long object)
{
    const std::string self = "village.square.object" + std::to_string(object);
    return "local self = \"" + self + "\"\n"
           "openCount = 0\n"
           "function isOpen() return isInState(self, \"open\") end\n"
           "\n"
           "---closed\n"
           "function onStateEnter(object) setTexture(object, \"textures/closed\") end\n"
           "function onLMouseUp(object)\n"
           "    if hasInventoryObject(\"key\") then gotoState(object, \"open\") else showMessageDialog(\"locked\") end\n"
           "end\n"
           "function onInventoryApplied(object, item)\n"
           "    if item == \"key\" then removeInventoryObject(item) gotoState(object, \"open\") end\n"
           "end\n"
           "\n"
           "---open\n"
           "function onStateEnter(object)\n"
           "    openCount = openCount + 1\n"
           "    playAnimation(object, \"anim/open\", false)\n"
           "    playSound(\"sounds/door_open\")\n"
           "end\n"
           "function onAnimationFinished(object, animation) gotoState(object, \"empty\") end\n"
           "\n"
           "---empty\n"
           "function onStateEnter(object) setInteractive(object, false) end\n"
           "function onLMouseUp(object) showMessageDialog(\"nothing_left\") end\n";
}

// How long a click on an object whose reaction never ends holds the game.
double runawayReactionMilliseconds()
{
    const std::string script = "---on\nfunction onLMouseUp()\n"
                               "local s = 'x' for i = 1, 22 do s = s .. s end while true do local t = s .. s end\n"
                               "end\n";
    const LuaFsmPtr fsm = parseLuaFsm("/locations/square/runaway", script.data(), script.size());
    const Clock::time_point start = Clock::now();
    callStateCallback({"village.square.runaway"}, *fsm, nameHashString("on"), "onLMouseUp");
    return millisecondsSince(start);
}

// How long reading a file whose prelude never ends holds the game.
double runawayFileMilliseconds()
{
    std::string script = "while true do end\n";
    for (std::size_t i = 0; i < maxLuaFsmStates; ++i)
        script += "---s" + std::to_string(i) + "\n";
    const Clock::time_point start = Clock::now();
    parseLuaFsm("/locations/square/runaway", script.data(), script.size());
    return millisecondsSince(start);
}

double interpreterKilobytes(const LuaFsm::State& state)
{
    lua_State* lua = state.luaState();
    return lua_gc(lua, LUA_GCCOUNT, 0) + lua_gc(lua, LUA_GCCOUNTB, 0) / 1024.0;
}
}

int main(int argc, char** argv)
{
    const long objects = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 30;
    const long rounds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20;
    if (objects <= 0 || rounds <= 0)
    {
        std::fprintf(stderr, "usage: bench_script_machines [objects > 0 [rounds > 0]]\n");
        return 2;
    }

    std::vector<std::string> scripts;
    for (long i = 0; i < objects; ++i)
        scripts.push_back(objectScript(i));

    double fastestSeconds = 0;
    double kilobytes = 0;
    std::size_t states = 0;
    for (long round = 0; round < rounds; ++round)
    {
        std::vector<LuaFsmPtr> machines;
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < objects; ++i)
        {
            const std::string name = "/locations/square/object" + std::to_string(i);
            machines.push_back(parseLuaFsm(name, scripts[i].data(), scripts[i].size()));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (round == 0 || seconds < fastestSeconds)
            fastestSeconds = seconds;

        kilobytes = 0;
        states = 0;
        for (const LuaFsmPtr& machine : machines)
        {
            for (const auto& entry : machine->states)
            {
                kilobytes += interpreterKilobytes(*entry.second);
                ++states;
            }
        }
    }
    if (states != static_cast<std::size_t>(objects) * 3)
    {
        std::fprintf(stderr, "expected %ld states, built %zu\n", objects * 3, states);
        return 1;
    }

    std::printf("%ld machines of 3 states, best of %ld rounds\n", objects, rounds);
    std::printf("  parse: %.3f ms per machine, %.2f ms for the location\n", fastestSeconds * 1000 / objects,
                fastestSeconds * 1000);
    std::printf("  memory: %.1f KiB per state interpreter, %.1f KiB for the location\n", kilobytes / states, kilobytes);
    std::printf("  runaway reaction (4 MB joins without end): %.0f ms (budget %.0f ms)\n", runawayReactionMilliseconds(),
                scriptRunBudget.microseconds / 1000.0);
    std::printf("  runaway file (endless prelude, %zu states): %.0f ms (budget %.0f ms)\n", maxLuaFsmStates,
                runawayFileMilliseconds(), scriptFileBudget.microseconds / 1000.0);
    return 0;
}
