#pragma once

#include <string>

namespace FsmStates
{
namespace HexBonesStates
{
// The localised text of "puzzles/hex_bones/hints/<name>"; empty without strings.
std::string hintText(const char* name);
}
}
