#pragma once

#include "engine/resources/ResourceMan.h"
#include "game/scripting/LuaFsm.h"

// The cache of script machines, loaded from ".lua" files. Its default, the machine "default" with one
// state "state01" that defines nothing, stands in for a missing or unusable script.
class LuaFsmMan : public ResourceMan<LuaFsm, LuaFsmMan>
{
public:
    LuaFsmMan();

    // Reads the script again (the default machine when that gives none). A cached machine is refilled in
    // place, so every object's instance that holds it sees the new states; one not cached yet is cached.
    void reloadFile(const std::string& path) override;
};

// The game's script manager; created at start-up, deleted at shutdown.
extern LuaFsmMan* luaFsmMan;
