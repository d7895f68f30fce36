#pragma once

struct lua_State;

// The script functions on the player's inventory and books. Items, spells and pages are named by their
// plain names; a name that exists nowhere finds nothing. While no game data is installed they do
// nothing and give no result.

// "addInventoryObject" (item): taken into the inventory with the pick-up effect; nothing when it is not
// among the items still to be found.
int scriptAddInventoryObject(lua_State* lua);
// "removeInventoryObject" (item): a carried item leaves the inventory.
int scriptRemoveInventoryObject(lua_State* lua);
// "reAddInventoryObject" (item): a carried item becomes the newest one, without the effect.
int scriptReAddInventoryObject(lua_State* lua);
// "hasInventoryObject" (item): carried now. "wasInventoryObjectFound" (item): carried now or before.
int scriptHasInventoryObject(lua_State* lua);
int scriptWasInventoryObjectFound(lua_State* lua);

// "isSpellBookEnabled" (); "enableSpellBook" (): the HUD offers the book, which opens at once.
int scriptIsSpellBookEnabled(lua_State* lua);
int scriptEnableSpellBook(lua_State* lua);
// "isSpellEnabled" (spell): false for a spell the book lacks.
int scriptIsSpellEnabled(lua_State* lua);
// "enableSpell" (spell): shows the spell's page and, the first time, enables it and makes it the page
// the book opens at; every call plays the book's update sound and offers the new-spell bubble.
int scriptEnableSpell(lua_State* lua);
// "openSpellBook" (spell (optional), seconds (optional)): opens the book, at the spell's page when the
// book has it, after the seconds (only when a spell text is given; negative counts as none).
int scriptOpenSpellBook(lua_State* lua);
// "isPlantBookEnabled" (); "enablePlantBook" (): the HUD offers the plant book, which opens at once.
int scriptIsPlantBookEnabled(lua_State* lua);
int scriptEnablePlantBook(lua_State* lua);
// "enablePlantBookPage" (page), "enableJournalPage" (page): the page of the plants or the journal
// section becomes readable.
int scriptEnablePlantBookPage(lua_State* lua);
int scriptEnableJournalPage(lua_State* lua);
