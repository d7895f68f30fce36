#include "game/scripting/LuaFsmMan.h"

#include <cstring>

LuaFsmMan* luaFsmMan = nullptr;

LuaFsmMan::LuaFsmMan()
{
    addLoader("lua", parseLuaFsm, nullptr);
    const char* defaultScript = "---state01\n";
    setDefaultResource(parseLuaFsm("default", defaultScript, std::strlen(defaultScript)));
}
