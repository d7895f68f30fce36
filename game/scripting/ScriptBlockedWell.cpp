/*
 * Implements the blocked-well script functions over the record held by the installed game data.
 * Each function maps the word argument to a name index through the record, then checks or updates
 * that index, or counts the spelled names.
 */
#include "game/scripting/ScriptBlockedWell.h"

#include "game/data/GameData.h"
#include "game/minigames/blocked_well/BlockedWellRecord.h"
#include "game/scripting/ScriptArguments.h"
#include "game/scripting/ScriptTargets.h"

#include <lua.hpp>

namespace
{
typedef Gamecore::Minigames::Puzzles::BlockedWell::Minigame Record;

Record* record()
{
    GameData* data = scriptGameData();
    return data ? data->blockedWell.get() : nullptr;
}

// The index of the name the first argument spells; none for a word that is no name or no text at all.
boost::optional<std::uint32_t> nameArgument(lua_State* lua, const Record& well)
{
    // The type test refuses numbers, which stringArgument would accept as text, so a number never
    // matches a name.
    if (lua_type(lua, 1) != LUA_TSTRING)
        return boost::none;
    const boost::optional<std::string> word = stringArgument(lua, 1);
    return word ? well.findName(*word) : boost::none;
}
}

int scriptBlockedWellIsNameKnown(lua_State* lua)
{
    const Record* well = record();
    const boost::optional<std::uint32_t> index = well ? nameArgument(lua, *well) : boost::none;
    // An index at or past the size of known gives no result, so isNameKnown is asked only about
    // slots that known holds.
    if (!index || *index >= well->known.size())
        return noResult();
    return booleanResult(lua, well->isNameKnown(*index));
}

int scriptBlockedWellAddKnownName(lua_State* lua)
{
    Record* well = record();
    const boost::optional<std::uint32_t> index = well ? nameArgument(lua, *well) : boost::none;
    // An already-known name is left alone, so adding a name twice changes nothing; an index past
    // known's size is ignored.
    if (index && *index < well->known.size() && !well->isNameKnown(*index))
        well->setNameKnown(*index);
    return noResult();
}

int scriptBlockedWellIsNameSpelled(lua_State* lua)
{
    const Record* well = record();
    const boost::optional<std::uint32_t> index = well ? nameArgument(lua, *well) : boost::none;
    if (!index)
        return noResult();
    return booleanResult(lua, well->isNameFound(*index));
}

int scriptBlockedWellGetNumSpelledNames(lua_State* lua)
{
    const Record* well = record();
    if (!well)
        return noResult();
    return numberResult(lua, static_cast<double>(well->spelled.size()));
}
