#pragma once

#include "engine/core/Name.h"

#include <boost/optional.hpp>

#include <string>

struct lua_State;

// How every script function reads its arguments and gives its results. Arguments are read by position
// (1, 2, ...) with calls that never raise a Lua error; extra arguments are ignored. A required argument
// that is missing or of the wrong type makes the function return at once with no result and no effect;
// an optional one takes the function's default.

// A string, or a number, which Lua turns into its text. The text ends at its first zero byte.
boost::optional<std::string> stringArgument(lua_State* lua, int index);
// A number, or a string that Lua reads as one.
boost::optional<double> numberArgument(lua_State* lua, int index);
// A boolean and nothing else: not nil, not a number.
boost::optional<bool> booleanArgument(lua_State* lua, int index);

std::string stringArgument(lua_State* lua, int index, const std::string& fallback);
double numberArgument(lua_State* lua, int index, double fallback);
bool booleanArgument(lua_State* lua, int index, bool fallback);

// A string argument interned as a name of kind T that matches every instance. The text is interned even
// when nothing of that name exists.
template <class T>
boost::optional<Name<T>> nameArgument(lua_State* lua, int index)
{
    const boost::optional<std::string> text = stringArgument(lua, index);
    if (!text)
        return boost::none;
    return Name<T>(*text);
}

// A resource path argument, resolved against the name of the script that runs now: a path that begins
// with '/' or '\' stands as it is, any other is joined to the folder of the script's file. None when the
// argument is no string, or while no script runs (a state's own text as its machine is read), so
// functions on paths do nothing then.
boost::optional<std::string> scriptPathArgument(lua_State* lua, int index);

// Results: a query pushes exactly one value and returns 1; everything else returns 0, and so does a
// query whose target cannot be found, which the script sees as nil.
inline int noResult()
{
    return 0;
}
int booleanResult(lua_State* lua, bool value);
int numberResult(lua_State* lua, double value);
int stringResult(lua_State* lua, const std::string& value);
