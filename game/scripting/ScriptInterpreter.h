#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct lua_State;

struct LuaStateClose
{
    void operator()(lua_State* lua) const;
};
// An interpreter owned by its holder and closed with it.
typedef std::unique_ptr<lua_State, LuaStateClose> LuaStatePtr;

// A new interpreter with the math library and the script API; null when it cannot be made.
LuaStatePtr newScriptInterpreter();

// Loads a script text as one chunk and runs it with no arguments and no results. Only source text is
// taken: a precompiled chunk (its first byte ESC) could hold any byte code, which Lua 5.1 does not verify.
// The error, if any, is not read and the Lua stack is left as it was found. False when the text was
// refused, did not compile or failed while running.
bool runScriptText(lua_State* lua, const char* text, std::size_t length, const std::string& chunkName);
