#pragma once

#include "game/scripting/ScriptApi.h"

#include <memory>
#include <string>
#include <vector>

struct lua_State;

// A global of the interpreter as `report` writes values ("nil" when unset).
std::string describeGlobal(lua_State* lua, const char* name);

// Lets scripts under test report what they see. While a probe lives, every new interpreter has:
//   report(...)       one line: each argument as text ("nil", "true", numbers as Lua writes them)
//   whoRuns()         one line: the current script's name ("none") and the depth of the script stack
//   resolve(path)     one line: the path resolved against the running script, or "none"
//   runScript(path)   runs the one-shot script at the path resolved against the running script
//   enterState(name)  calls "onStateEnter" with "obj" in that state of the running machine, as an object's
//                     change of state does from inside a callback
//   runText(text)     runs the text as a one-shot script named "/inner", as a closing dialog runs its script
// Lines are kept in call order. One probe at a time.
class ScriptProbe
{
public:
    ScriptProbe();
    ~ScriptProbe();
    ScriptProbe(const ScriptProbe&) = delete;
    ScriptProbe& operator=(const ScriptProbe&) = delete;

    // The lines since the last call, which empties the list.
    std::vector<std::string> take();

    std::vector<std::string> lines;

private:
    std::vector<std::unique_ptr<ScopedScriptFunction>> functions;
};
