#pragma once

struct lua_State;

// The script functions on the blocked well's names. A word is compared with the configured names in
// upper case; an argument that is no text, or a word that is no configured name, gives no result. While
// no game data is installed they do nothing and give no result.

// "blockedWell_isNameKnown" (word): the player knows the name.
int scriptBlockedWellIsNameKnown(lua_State* lua);
// "blockedWell_addKnownName" (word): the player comes to know the name; no result.
int scriptBlockedWellAddKnownName(lua_State* lua);
// "blockedWell_isNameSpelled" (word): the name was spelled at the well.
int scriptBlockedWellIsNameSpelled(lua_State* lua);
// "blockedWell_getNumSpelledNames" (): how many names were spelled (or added by a skip).
int scriptBlockedWellGetNumSpelledNames(lua_State* lua);
