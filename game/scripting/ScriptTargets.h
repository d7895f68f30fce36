#pragma once

#include "game/data/ObjectPath.h"

#include <cstdint>

class GameData;
struct lua_State;

namespace Gamecore
{
class Location;
class Object;
class Zone;
}

// The zones, locations and scene objects that script functions can name, as the running game's data
// finds them by their keys. The game data installs itself while a game runs; while none is installed
// (state texts run as the location files are read, before the data is complete) scripts find nothing.
class ScriptTargets
{
public:
    virtual ~ScriptTargets() = default;

    virtual Gamecore::Zone* findZone(std::uint32_t zone) = 0;
    virtual Gamecore::Location* findLocation(std::uint32_t zone, std::uint32_t location) = 0;
    virtual Gamecore::Object* findObject(const ObjectPath& path) = 0;
};

// The installed lookups, or null.
ScriptTargets* scriptTargets();
void installScriptTargets(ScriptTargets* targets);

// The running game's data while its lookups are installed, else null: the functions on the inventory,
// the books, the hints and the tutorials do nothing without it.
GameData* scriptGameData();

// An object argument "zone.location.object"; null when the argument is no string, or nothing is found.
Gamecore::Object* objectArgument(lua_State* lua, int index);
// A location argument "zone.location"; only the first two parts of the text count.
Gamecore::Location* locationArgument(lua_State* lua, int index);
// A zone argument: the zone's plain name.
Gamecore::Zone* zoneArgument(lua_State* lua, int index);
