#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class LuaFsm;
struct lua_State;

// Globals given to a one-shot script before it runs: (name, text value) pairs, set in this order.
typedef std::vector<std::pair<std::string, std::string>> ScriptVariables;

// Calls the global function `callback` of one state of the machine with the arguments as Lua strings,
// byte for byte. Nothing happens when the machine has no such state or the state's global of that name is
// no function. The machine is the current script during the call; errors in the script are ignored (a call
// past scriptRunBudget ends in one), and the state's interpreter keeps the globals the call set for its
// later calls.
void callStateCallback(const std::vector<std::string>& arguments, LuaFsm& fsm, std::uint32_t state,
                       const std::string& callback);

// Runs the file `path` + ".lua" of the mounted tree once, start to finish, in a fresh interpreter that
// is closed afterwards. The script runs under a temporary machine named `path` (as given: callers have
// already joined it to their data file's folder), against which the script's own relative paths resolve.
// A missing file runs nothing; errors are ignored, and a run-time error (a run past scriptRunBudget
// included) ends the script there.
void runScriptFile(const std::string& path, const ScriptVariables& variables = ScriptVariables());

// Runs a script text once, as `runScriptFile` runs a file, under a temporary machine named `name`.
void runScriptString(const std::string& text, const std::string& name,
                     const ScriptVariables& variables = ScriptVariables());

// Sets each variable as a global string of the interpreter. The values go in as Lua strings, never as
// script text, so quotes and backslashes in them arrive unchanged.
void assignScriptVariables(const ScriptVariables& variables, lua_State* lua);
