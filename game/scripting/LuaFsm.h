#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "game/scripting/ScriptInterpreter.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

class LuaFsmInst;

// A script machine: the states a ".lua" file is cut into, keyed by the name hash of each state's name.
// Each state is an interpreter of its own in which the file's prelude and the state's section have run,
// so its global functions are the object's reactions while the object is in that state. Machines are
// shared, read-only resources; the per-object `LuaFsmInst` says which state an object is in.
class LuaFsm : public virtual IntrusivePtrBase
{
public:
    // A state's text did not load or run. Nobody reads why: the state is simply left out.
    class Exception : public std::exception
    {
    };

    class State : public virtual IntrusivePtrBase
    {
    public:
        // Makes the state's interpreter with the script API and runs the text in it once, with no script
        // current. The interpreter spends from `limits` (the file's, shared by its states; its own when
        // null). Throws `Exception` when the text is a precompiled chunk, does not compile or fails.
        State(std::string name, const std::string& text, const ScriptLimitsPtr& limits = nullptr);
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        lua_State* luaState() const { return lua.get(); }

        const std::string name;

    private:
        LuaStatePtr lua;
    };
    typedef boost::intrusive_ptr<State> StatePtr;

    explicit LuaFsm(std::string name);
    LuaFsm(const LuaFsm&) = delete;
    // Takes the other machine's name, states and initial state. The states are shared, not copied, so a
    // machine refilled this way in the cache changes for every instance that holds it.
    LuaFsm& operator=(const LuaFsm& other);

    // A new instance on this machine, in no state yet.
    boost::intrusive_ptr<LuaFsmInst> createInstance();

    bool hasState(std::uint32_t hash) const { return states.count(hash) != 0; }
    // The state under the key, or null.
    StatePtr findState(std::uint32_t hash) const;

    std::string name;
    std::map<std::uint32_t, StatePtr> states;
    // Hash of the first state built; 0 for a machine without states.
    std::uint32_t initialState = 0;
};
typedef boost::intrusive_ptr<LuaFsm> LuaFsmPtr;

// One section of a script file: the state's name and the text its interpreter runs.
struct LuaFsmSection
{
    std::string name;
    std::string text;
};

// Cuts a script text of `length` bytes at every "---", wherever it stands (mid-line, in a comment or a
// string). A section is named by the characters after its dashes up to the first CR, LF, space or tab,
// searched to the end of the text, not of the section; its text is the prelude (what precedes the first
// "---") followed by the whole section, header included, which Lua reads as a comment. The sections come
// in file order, duplicates included; none when the text holds no "---", and none when it holds more than
// maxLuaFsmStates sections: such a file is broken (each state is an interpreter of its own).
std::vector<LuaFsmSection> cutLuaFsmSections(const char* data, std::size_t length);
const std::size_t maxLuaFsmStates = 1000;

// Builds a machine from a script text (see `cutLuaFsmSections`). A section whose text fails is left out;
// the first state built is the initial one, and a later state of the same name replaces the earlier one
// without changing the initial state. Null when the text holds no "---" (the file is no script machine) or
// too many. The states are one file: they hold their memory under one cap, for good, and their texts run
// as one run under scriptFileBudget, since each runs the prelude again; the sections left when that
// budget is spent are left out.
LuaFsmPtr parseLuaFsm(const std::string& name, const char* data, std::size_t length);
