#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class LuaFsmInst;

// A script machine: the states a ".lua" file is cut into, keyed by the name hash of each state's name.
// Machines are shared, read-only resources; the per-object `LuaFsmInst` says which state an object is in.
class LuaFsm : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    // One section of the script: its name and its text (the file's prelude followed by the section).
    class State : public virtual IntrusivePtrBase
    {
    public:
        State(std::string name, std::string text);

        const std::string name;
        const std::string text;
    };
    typedef boost::intrusive_ptr<State> StatePtr;

    explicit LuaFsm(std::string name);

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

// Cuts a script text of `length` bytes into states. Each "---" starts a section named by the characters
// after the dashes up to the first CR, LF, space or tab; the text before the first "---" is the prelude
// that every state's text begins with. A later section of the same name replaces the earlier one. Null
// when the text holds no "---": the file is no script machine.
LuaFsmPtr parseLuaFsm(const std::string& name, const char* data, std::size_t length);
