/*
 * Holds one object's script machine and current state. `serialize` saves the state as an optional
 * and restores it only when the machine has that state.
 */
#include "game/scripting/LuaFsmInst.h"

#include "engine/core/SerializeContainers.h"

#include <utility>

LuaFsmInst::LuaFsmInst(LuaFsmPtr fsm)
    : fsm(std::move(fsm))
{
}

void LuaFsmInst::serialize(SerializeArchive& archive)
{
    boost::optional<unsigned int> state;
    if (archive.isSaving())
    {
        state = currentState;
        archive % state;
    }
    else if (archive.isLoading())
    {
        archive % state;
        if (state && fsm->hasState(*state))
            currentState = *state;
    }
}
