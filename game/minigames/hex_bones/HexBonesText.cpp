/*
 * Builds the hex bones hint key from a name and looks its text up in the string base.
 */
#include "game/minigames/hex_bones/HexBonesText.h"

#include "engine/core/StringBase.h"

std::string FsmStates::HexBonesStates::hintText(const char* name)
{
    if (!stringBase)
        return std::string();
    return stringBase->get(Name<StringBase>(std::string("puzzles/hex_bones/hints/") + name));
}
