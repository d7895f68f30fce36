/*
 * Functions on the inventory, the spell book and the plant book of the installed game data. Most
 * of them first check that the game data, the part they touch and the machine are present, and do
 * nothing otherwise. Checks return booleans. Actions change the book or inventory at once and post
 * deferred events to the machine for the screens. Enabling a book sets its flag, then posts an
 * event that opens it and one that enables its HUD button, in that order.
 */
#include "game/scripting/ScriptInventory.h"

#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/PlantBook.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/fsm/Fsm.h"
#include "game/screens/HudEvents.h"
#include "game/screens/book/BookEvents.h"
#include "game/scripting/ScriptArguments.h"
#include "game/scripting/ScriptTargets.h"

#include <lua.hpp>

namespace
{
typedef Name<Gamecore::InventoryObject> ItemName;

// Played on the effects group each time enableSpell enables a page.
const char* const bookUpdatedSound = "sound/sfx/sfx_book_updated";
const int newSpellBubble = 15;

// The running machine, while game data is installed.
Fsm* gameMachine()
{
    // Null when no game data is installed, even if a machine runs, so the inventory calls never
    // reach a machine without data.
    return scriptGameData() ? fsm : nullptr;
}

// Section 0 takes plant pages and section 1 journal pages; the page name is argument 1.
int enablePageOf(lua_State* lua, int section)
{
    GameData* data = scriptGameData();
    const boost::optional<Name<Gamecore::PlantBookPage>> page = nameArgument<Gamecore::PlantBookPage>(lua, 1);
    if (data && page && data->plantBook)
        data->plantBook->sections[section].enablePage(*page);
    return noResult();
}
}

int scriptAddInventoryObject(lua_State* lua)
{
    Fsm* machine = gameMachine();
    const boost::optional<ItemName> item = nameArgument<Gamecore::InventoryObject>(lua, 1);
    // The second argument is true here and false when reAddInventoryObject adds the item back.
    if (machine && item)
        machine->addInventoryObject(*item, true);
    return noResult();
}

int scriptRemoveInventoryObject(lua_State* lua)
{
    Fsm* machine = gameMachine();
    const boost::optional<ItemName> item = nameArgument<Gamecore::InventoryObject>(lua, 1);
    if (machine && item)
        machine->removeInventoryObject(*item);
    return noResult();
}

int scriptReAddInventoryObject(lua_State* lua)
{
    Fsm* machine = gameMachine();
    const boost::optional<ItemName> item = nameArgument<Gamecore::InventoryObject>(lua, 1);
    // The item is added back only when removal reports success, so an item that could not be
    // removed is not added.
    if (machine && item && machine->removeInventoryObject(*item))
        machine->addInventoryObject(*item, false);
    return noResult();
}

int scriptHasInventoryObject(lua_State* lua)
{
    GameData* data = scriptGameData();
    const boost::optional<ItemName> item = nameArgument<Gamecore::InventoryObject>(lua, 1);
    if (!data || !item || !data->inventory)
        return noResult();
    // isCarried answers for the item held now, while wasInventoryObjectFound asks wasTaken.
    return booleanResult(lua, data->inventory->isCarried(*item));
}

int scriptWasInventoryObjectFound(lua_State* lua)
{
    GameData* data = scriptGameData();
    const boost::optional<ItemName> item = nameArgument<Gamecore::InventoryObject>(lua, 1);
    if (!data || !item || !data->inventory)
        return noResult();
    return booleanResult(lua, data->inventory->wasTaken(*item));
}

int scriptIsSpellBookEnabled(lua_State* lua)
{
    GameData* data = scriptGameData();
    if (!data || !data->spellBook)
        return noResult();
    return booleanResult(lua, data->spellBook->enabled);
}

int scriptEnableSpellBook(lua_State*)
{
    GameData* data = scriptGameData();
    if (!data || !data->spellBook || !fsm)
        return noResult();
    data->spellBook->enabled = true;
    // Opened with a delay of 0.0 and no page, then the HUD is told the book is enabled.
    fsm->postDeferredEvent(BookEvents::OpenSpellBook(0.0));
    fsm->postDeferredEvent(HudEvents::EnableSpellBook());
    return noResult();
}

int scriptIsSpellEnabled(lua_State* lua)
{
    GameData* data = scriptGameData();
    const boost::optional<Name<Gamecore::Spell>> spell = nameArgument<Gamecore::Spell>(lua, 1);
    if (!data || !spell || !data->spellBook)
        return noResult();
    const Gamecore::Spell* page = data->spellBook->findSpell(*spell);
    // An unknown spell gives false rather than no result.
    return booleanResult(lua, page && page->enabled);
}

int scriptEnableSpell(lua_State* lua)
{
    GameData* data = scriptGameData();
    const boost::optional<Name<Gamecore::Spell>> spell = nameArgument<Gamecore::Spell>(lua, 1);
    if (!data || !spell || !data->spellBook || !fsm)
        return noResult();
    Gamecore::Spell* page = data->spellBook->findSpell(*spell);
    if (!page)
        return noResult();
    // Enabling is followed by the book-updated sound and the new-spell bubble, every time a known
    // spell is named.
    data->spellBook->enableSpell(*page);
    playSoundFx(fsm->effectsSounds, soundFxList(), bookUpdatedSound);
    fsm->showHintBubble(newSpellBubble);
    return noResult();
}

int scriptOpenSpellBook(lua_State* lua)
{
    GameData* data = scriptGameData();
    if (!data || !data->spellBook || !fsm)
        return noResult();
    // The page stays unset when argument 1 is no spell name, and the book then opens without one.
    boost::optional<unsigned int> page;
    double delay = 0.0;
    if (const boost::optional<Name<Gamecore::Spell>> spell = nameArgument<Gamecore::Spell>(lua, 1))
    {
        // Whatever indexOfSpell returns is passed on, including for a spell the book lacks.
        page = data->spellBook->indexOfSpell(*spell);
        // The delay counts only beside a spell text: "openSpellBook(nil, 2)" opens at once.
        if (const boost::optional<double> seconds = numberArgument(lua, 2))
            delay = *seconds > 0.0 ? *seconds : 0.0;
    }
    fsm->postDeferredEvent(BookEvents::OpenSpellBook(delay, page));
    return noResult();
}

int scriptIsPlantBookEnabled(lua_State* lua)
{
    GameData* data = scriptGameData();
    if (!data || !data->plantBook)
        return noResult();
    return booleanResult(lua, data->plantBook->enabled);
}

int scriptEnablePlantBook(lua_State*)
{
    GameData* data = scriptGameData();
    if (!data || !data->plantBook || !fsm)
        return noResult();
    data->plantBook->enabled = true;
    // Same order as the spell book: open the book first, then enable its HUD button.
    fsm->postDeferredEvent(BookEvents::OpenPlantBook());
    fsm->postDeferredEvent(HudEvents::EnablePlantBook());
    return noResult();
}

int scriptEnablePlantBookPage(lua_State* lua)
{
    return enablePageOf(lua, 0);
}

int scriptEnableJournalPage(lua_State* lua)
{
    // Journal pages live in the plant book's second section.
    return enablePageOf(lua, 1);
}
