#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/Serializable.h"
#include "game/scripting/LuaFsm.h"

#include <boost/optional.hpp>

#include <cstdint>

// The running instance of a script on one scene object: its machine and the name hash of its current
// state. Only the state is saved; a stored state that is absent, or that the machine does not have,
// leaves the instance in the state it had, so it never ends up in a state its script lacks.
class LuaFsmInst : public virtual IntrusivePtrBase, public Serializable
{
public:
    explicit LuaFsmInst(LuaFsmPtr fsm);

    void serialize(SerializeArchive& archive) override;

    const LuaFsmPtr fsm;
    boost::optional<std::uint32_t> currentState;
};
