/*
 * Defines the stack of running script machines and reads its innermost entry.
 */
#include "game/scripting/CurrentScript.h"

std::vector<LuaFsm*> currentScriptStack;

LuaFsm* currentScript()
{
    return currentScriptStack.empty() ? nullptr : currentScriptStack.back();
}
