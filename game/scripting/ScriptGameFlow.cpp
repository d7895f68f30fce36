/*
 * Each function reads its arguments with the shared helpers and does nothing unless they all read
 * and a machine or game data is there. Screen changes go to the machine as deferred events. The
 * skip goes to its queue with postEvent. Zone access and apply-anywhere scripts are written
 * straight into the game data. Every item argument passes knownItemArgument first, so an item the
 * inventory does not know is dropped without an effect.
 */
#include "game/scripting/ScriptGameFlow.h"

#include "engine/core/NameHash.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/ObjectPath.h"
#include "game/data/Zone.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/Game.h"
#include "game/screens/hud/Hud.h"
#include "game/scripting/ScriptTargets.h"

#include <lua.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// The item argument when the inventory knows it (carried, or among its definitions). Nothing is known
// while the game data is still being built (its lookups are not installed yet).
boost::optional<Name<Gamecore::InventoryObject>> knownItemArgument(lua_State* lua, int index)
{
    // Any missing link (no readable name, no game data, no inventory, or an unknown item) gives
    // none.
    const boost::optional<Name<Gamecore::InventoryObject>> item = nameArgument<Gamecore::InventoryObject>(lua, index);
    GameData* data = scriptGameData();
    if (!item || !data || !data->inventory || !data->inventory->isKnownObject(*item))
        return boost::none;
    return item;
}

// Shared by allowZoneAccess and disallowZoneAccess; a zone argument that finds no zone changes
// nothing.
int setZoneAccess(lua_State* lua, bool accessible)
{
    if (Gamecore::Zone* zone = zoneArgument(lua, 1))
        zone->accessible = accessible;
    return noResult();
}

// The HUD's skip button is active and nothing on the screen blocks a skip.
bool hudOffersSkip(const FsmStates::HudStates::Visible& hud)
{
    return hud.canSkipPuzzle();
}
}

// The header's scriptGotoMinigame template posts its start event through this; it is null while no
// machine runs.
FsmBase* scriptMachine()
{
    return fsm;
}

int scriptGotoCarriage(lua_State*)
{
    if (fsm)
        fsm->postDeferredEvent(FsmEvents::GotoCarriage());
    return noResult();
}

int scriptGotoRevealSpiritsMode(lua_State* lua)
{
    // Arguments 1 and 3 must read as strings before the item is looked up, so the list below
    // always holds at least one spirit.
    const boost::optional<std::string> name = stringArgument(lua, 2);
    if (!stringArgument(lua, 1) || !name || !stringArgument(lua, 3))
        return noResult();
    const boost::optional<Name<Gamecore::InventoryObject>> item = knownItemArgument(lua, 1);
    if (!item)
        return noResult();
    // Every argument from 3 to the last that reads as a string joins the list in order; the list
    // is shared with the posted event.
    std::shared_ptr<std::vector<std::string>> spirits = std::make_shared<std::vector<std::string>>();
    const int count = lua_gettop(lua);
    for (int index = 3; index <= count; ++index)
        if (const boost::optional<std::string> spirit = stringArgument(lua, index))
            spirits->push_back(*spirit);
    if (fsm)
        fsm->postDeferredEvent(FsmEvents::GotoRevealSpiritsMode(*item, *name, spirits));
    return noResult();
}

int scriptGotoCutscene(lua_State* lua)
{
    const boost::optional<std::string> cutscene = stringArgument(lua, 1);
    // The script path is resolved against the calling script; skippable must be a boolean, or
    // nothing is sent.
    const boost::optional<std::string> script = scriptPathArgument(lua, 2);
    const boost::optional<bool> skippable = booleanArgument(lua, 3);
    if (cutscene && script && skippable && fsm)
        fsm->postDeferredEvent(FsmEvents::GotoCutscene(*cutscene, *script, *skippable));
    return noResult();
}

int scriptExitMinigame(lua_State*)
{
    if (fsm)
        fsm->postDeferredEvent(FsmEvents::ExitMinigame());
    return noResult();
}

int scriptSkipMinigame(lua_State*)
{
    const FsmStates::HudStates::Visible* hud = FsmStates::HudStates::Visible::live();
    // The HUD must be visible and offer its skip, and the meter must equal exactly 1.0f; a meter
    // of 0.99 sends nothing.
    if (!fsm || !hud || !hudOffersSkip(*hud) || fsm->skipMeterProgress != 1.0f)
        return noResult();
    // Posted to the queue rather than deferred, unlike the screen changes in this file.
    fsm->postEvent(FsmEvents::SkipPuzzleRequested());
    return noResult();
}

int scriptAllowZoneAccess(lua_State* lua)
{
    return setZoneAccess(lua, true);
}

int scriptDisallowZoneAccess(lua_State* lua)
{
    return setZoneAccess(lua, false);
}

int scriptAddAnywhereAppliable(lua_State* lua)
{
    const boost::optional<std::string> script = scriptPathArgument(lua, 3);
    if (!stringArgument(lua, 1) || !stringArgument(lua, 2) || !script)
        return noResult();
    // Location is argument 1, item argument 2, script argument 3; the map assignment replaces any
    // earlier script for the same item.
    const boost::optional<Name<Gamecore::InventoryObject>> item = knownItemArgument(lua, 2);
    if (!item)
        return noResult();
    if (Gamecore::Location* location = locationArgument(lua, 1))
        location->anywhereAppliable[*item] = *script;
    return noResult();
}

int scriptRemoveAnywhereAppliable(lua_State* lua)
{
    if (!stringArgument(lua, 1))
        return noResult();
    // Erasing an item that has no entry leaves the map unchanged.
    const boost::optional<Name<Gamecore::InventoryObject>> item = knownItemArgument(lua, 2);
    if (!item)
        return noResult();
    if (Gamecore::Location* location = locationArgument(lua, 1))
        location->anywhereAppliable.erase(*item);
    return noResult();
}

int scriptSetCurrentChapter(lua_State* lua)
{
    const boost::optional<double> number = numberArgument(lua, 1);
    if (!number || !std::isfinite(*number))
        return noResult();
    // Truncation goes toward zero: 2.9 gives chapter 2 and -2.9 gives -2; NaN and infinities were
    // already refused.
    const double chapter = std::trunc(*number);
    // Outside 32 signed bits the conversion has no defined result: nothing is sent.
    if (chapter < static_cast<double>(std::numeric_limits<int>::min()) ||
        chapter > static_cast<double>(std::numeric_limits<int>::max()))
        return noResult();
    if (fsm)
        fsm->postDeferredEvent(FsmEvents::ChapterChanged(static_cast<int>(chapter)));
    return noResult();
}

int scriptTallyhookSnakeBitten(lua_State*)
{
    // The level tracking of this game records nothing for these hooks.
    return noResult();
}

int scriptTallyhookItemAction(lua_State* lua)
{
    // The text is read and dropped; the good and wrong item hooks both map here.
    stringArgument(lua, 1);
    return noResult();
}

int scriptEndGame(lua_State*)
{
    // Deferred like the other screen changes; nothing happens without a machine.
    if (fsm)
        fsm->postDeferredEvent(FsmEvents::EndGame());
    return noResult();
}
