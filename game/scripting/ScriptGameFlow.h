#pragma once

#include "game/fsm/FsmBase.h"
#include "game/fsm/FsmEvents.h"
#include "game/scripting/ScriptArguments.h"

struct lua_State;

// The running game state machine, null when there is none.
FsmBase* scriptMachine();

// The script functions of the game's flow: the travel map, the minigames and their skip, the
// reveal-spirits mode, cutscenes, the zones open for travel, the apply-anywhere items, the chapter and
// the end of the game. Screen changes are deferred to the game state machine's next delivery (the
// skip is posted to its queue); the rest acts on the game data at once. Without a running machine or
// game they do nothing.

// "gotoCarriage" (): the travel map.
int scriptGotoCarriage(lua_State* lua);
// "gotoMinigame<Name>" (): the location starts that minigame (E is its start event).
template <class E>
int scriptGotoMinigame(lua_State*)
{
    if (FsmBase* machine = scriptMachine())
        machine->postDeferredEvent(E());
    return noResult();
}
// "gotoRevealSpiritsMode" (item, name, spirit, ...): the reveal-spirits mode with a known inventory item.
int scriptGotoRevealSpiritsMode(lua_State* lua);
// "gotoCutscene" (cutscene, script, skippable): the cutscene, then the script (relative to the caller).
int scriptGotoCutscene(lua_State* lua);
// "exitMinigame" (): the minigame on show goes back where it was started.
int scriptExitMinigame(lua_State* lua);
// "skipMinigame" (): solves the minigame on show when the HUD offers its skip and the meter is full.
int scriptSkipMinigame(lua_State* lua);
// "allowZoneAccess" / "disallowZoneAccess" (zone): opens or closes the zone for travel.
int scriptAllowZoneAccess(lua_State* lua);
int scriptDisallowZoneAccess(lua_State* lua);
// "addAnywhereAppliable" (location, item, script): releasing the item anywhere in that location runs the
// script (relative to the caller); a second call for the item replaces the script.
int scriptAddAnywhereAppliable(lua_State* lua);
// "removeAnywhereAppliable" (location, item).
int scriptRemoveAnywhereAppliable(lua_State* lua);
// "setCurrentChapter" (chapter): the number truncated toward zero; one that is not finite or does not fit
// 32 signed bits sends nothing.
int scriptSetCurrentChapter(lua_State* lua);
// "tallyhookSnakeBitten" (), "tallyhookGoodItemAction" and "tallyhookWrongItemAction" (text): level
// tracking hooks with no effect.
int scriptTallyhookSnakeBitten(lua_State* lua);
int scriptTallyhookItemAction(lua_State* lua);
// "endGame" (): the game ends and its saved progress goes.
int scriptEndGame(lua_State* lua);
