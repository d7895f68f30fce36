#include "game/scripting/LuaFsmMan.h"

#include <cstring>

LuaFsmMan* luaFsmMan = nullptr;

LuaFsmMan::LuaFsmMan()
{
    addLoader("lua", parseLuaFsm, nullptr);
    const char* defaultScript = "---state01\n";
    setDefaultResource(parseLuaFsm("default", defaultScript, std::strlen(defaultScript)));
}

void LuaFsmMan::reloadFile(const std::string& path)
{
    const std::string key = resourceNameOfFile(path);
    Ptr loaded = loadResource(key);
    if (!loaded)
        loaded = getDefaultResource();
    if (!loaded)
        return;
    // The default may be what stands cached under the name; refilling it would change every object that
    // fell back to it, so it is replaced instead.
    const Ptr cached = findCached(key);
    if (cached && cached != getDefaultResource())
        *cached = *loaded;
    else
        insertCached(key, loaded);
}
