/*
 * Keeps one installed set of lookups in a file-level pointer and turns script string arguments
 * into zones, locations and objects through it. Each argument helper reads a string with
 * stringArgument and returns null when the argument is no string or nothing is installed;
 * otherwise it hands a parsed key to the installed lookups.
 */
#include "game/scripting/ScriptTargets.h"

#include "engine/core/NameHash.h"
#include "game/data/GameData.h"
#include "game/scripting/ScriptArguments.h"

namespace
{
ScriptTargets* installed = nullptr;
}

ScriptTargets* scriptTargets()
{
    return installed;
}

void installScriptTargets(ScriptTargets* targets)
{
    installed = targets;
}

GameData* scriptGameData()
{
    // The global game data counts only while lookups are installed, so installing null also hides
    // it from the script functions.
    return installed ? gameData : nullptr;
}

Gamecore::Object* objectArgument(lua_State* lua, int index)
{
    const boost::optional<std::string> text = stringArgument(lua, index);
    if (!text || !installed)
        return nullptr;
    return installed->findObject(parseObjectPath(*text));
}

Gamecore::Location* locationArgument(lua_State* lua, int index)
{
    const boost::optional<std::string> text = stringArgument(lua, index);
    if (!text || !installed)
        return nullptr;
    const ObjectPath path = parseObjectPath(*text);
    // Only the zone and location keys of the parsed path reach the lookup; an object part in the
    // text is parsed but not used.
    return installed->findLocation(path.zone, path.location);
}

Gamecore::Zone* zoneArgument(lua_State* lua, int index)
{
    const boost::optional<std::string> text = stringArgument(lua, index);
    if (!text || !installed)
        return nullptr;
    // A zone takes the hash of the whole text, not a parsed path, so "zone.location" hashes as one
    // name.
    return installed->findZone(nameHashString(*text));
}
