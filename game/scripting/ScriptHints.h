#pragma once

struct lua_State;

// The script functions on hints, tutorials, sounds and texts. Those on the game data do nothing, and
// give no result, while no game data is installed.

// "showHint" (key): the text of that string-table key as the scenario's text message.
int scriptShowHint(lua_State* lua);
// "enableLocationHint", "disableLocationHint", "isLocationHintUsed" (key "group/section/text"): the
// hint registry's entry of the key. A key with fewer than two slashes past its first character names
// no hint: no effect, no result.
int scriptEnableLocationHint(lua_State* lua);
int scriptDisableLocationHint(lua_State* lua);
int scriptIsLocationHintUsed(lua_State* lua);
// "rechargeHintBottle" (): the bottle is full again. "startTutorials" (): tutorial bubbles are shown.
int scriptRechargeHintBottle(lua_State* lua);
int scriptStartTutorials(lua_State* lua);
// "showTutorialHint" (name, x (optional), y (optional)): the bubble "carriage" once per game, or
// "new_areas" every time, while the gameplay runs with tutorials on; at (x, y) when both are numbers.
int scriptShowTutorialHint(lua_State* lua);
// "playSound" (path relative to the script): once on the effects group. "playEnvSound": on the ambient
// group.
int scriptPlaySound(lua_State* lua);
int scriptPlayEnvSound(lua_State* lua);
// "getString" (key): the string table's text, "" when it has none.
int scriptGetString(lua_State* lua);
// "log", "logWarning", "logError" (text): the game keeps no script log; the text is read and dropped.
int scriptLog(lua_State* lua);
