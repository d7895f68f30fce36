/*
 * Stores and restores a minigame's way back. fill records name hashes as a location starts a
 * minigame. handToLocation copies them into Location's static next-entry slots.
 * clearMinigameReturnTargets empties every listed static target.
 */
#include "game/minigames/MinigameReturnTarget.h"

#include "game/data/Location.h"
#include "game/data/Zone.h"
#include "game/minigames/banish_spirits/MinigameBanishSpirits.h"
#include "game/minigames/blocked_well/MinigameBlockedWell.h"
#include "game/minigames/cellar_doors/MinigameCellarDoors.h"
#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"
#include "game/minigames/dove_cote/MinigameDoveCote.h"
#include "game/minigames/hex_bones/MinigameHexBones.h"
#include "game/minigames/leeches/MinigameLeeches.h"
#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"
#include "game/minigames/piano/MinigamePiano.h"
#include "game/minigames/rats/MinigameRats.h"
#include "game/minigames/sail/MinigameSail.h"
#include "game/minigames/skulls_obey/MinigameSkullsObey.h"
#include "game/minigames/sort_apothecary_items/MinigameSortApothecaryItems.h"
#include "game/minigames/spirit_lock/MinigameSpiritLock.h"
#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"
#include "game/minigames/voodoo_doll/MinigameVoodooDoll.h"
#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"
#include "game/screens/location/Location.h"

FsmStates::MinigameReturnTarget FsmStates::simpleSpellmixingReturnTarget;

void FsmStates::MinigameReturnTarget::fill(const Gamecore::Location& current, const Gamecore::Location* back)
{
    // Clearing first means a plain-location fill drops a host left by an earlier inset fill.
    clear();
    if (back)
    {
        // A location without a zone stores 0, and that still counts as filled.
        zone = back->zone ? back->zone->key : 0u;
        shown = current.key;
        host = back->key;
    }
    else
    {
        zone = current.zone ? current.zone->key : 0u;
        shown = current.key;
    }
}

bool FsmStates::MinigameReturnTarget::handToLocation() const
{
    // Only empty optionals refuse; a stored zero is handed on.
    if (!zone || !shown)
        return false;
    Location::nextZone = *zone;
    Location::nextLocation = *shown;
    // With no host, 0 is handed as the back location, the same as a plain location entry.
    Location::nextBackLocation = host.value_or(0u);
    return true;
}

void FsmStates::MinigameReturnTarget::clear()
{
    zone = boost::none;
    shown = boost::none;
    host = boost::none;
}

void FsmStates::clearMinigameReturnTargets()
{
    // simpleSpellmixingReturnTarget appears once here but serves all three simple potions.
    for (MinigameReturnTarget* target :
         {&MinigameBanishSpirits::returnTarget, &simpleSpellmixingReturnTarget,
          &MinigameVoodooDoll::returnTarget, &MinigameWindowCleaning::returnTarget, &MinigameHexBones::returnTarget,
          &MinigameOuijiBoard::returnTarget, &MinigamePiano::returnTarget, &MinigameDoveCote::returnTarget,
          &MinigameRats::returnTarget, &MinigameCellarDoors::returnTarget, &MinigameSortApothecaryItems::returnTarget,
          &MinigameSpiritLock::returnTarget, &MinigameBlockedWell::returnTarget, &MinigameSail::returnTarget,
          &MinigameLeeches::returnTarget, &MinigameCemeteryGate::returnTarget, &MinigameVoodooCircle::returnTarget,
          &MinigameSkullsObey::returnTarget})
        target->clear();
}
