#pragma once

#include <cstddef>
#include <vector>

class LuaFsm;

// The machines whose code runs now, innermost last: a callback or one-shot script pushes its machine
// for the length of its run, so script functions can resolve the paths a script names against the
// script's own file. Empty while no script runs. The pointers do not own.
extern std::vector<LuaFsm*> currentScriptStack;

// The machine whose code runs now; null while no script runs (also while a state's own text runs as its
// machine is read).
LuaFsm* currentScript();

// Runs nested deeper than this are not started: scripts that set each other off without end (two objects
// whose "onStateEnter" each change the other's state) stop there instead of overflowing the stack.
constexpr std::size_t maxScriptNesting = 200;

// Keeps a machine on `currentScriptStack` for its own lifetime.
class CurrentScriptScope
{
public:
    explicit CurrentScriptScope(LuaFsm& fsm) { currentScriptStack.push_back(&fsm); }
    ~CurrentScriptScope() { currentScriptStack.pop_back(); }
    CurrentScriptScope(const CurrentScriptScope&) = delete;
    CurrentScriptScope& operator=(const CurrentScriptScope&) = delete;
};
