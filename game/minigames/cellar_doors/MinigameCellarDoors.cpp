/*
 * Runs the cellar doors puzzle's top state and its Control region. One static table maps ids to
 * scene names, so object, syllableObject and highlightObject find layout objects by number. The
 * same table feeds nameTable, so a clicked id reaches postClick and cursorFor with the same
 * numbering. prepareScene and showRecord make the scene match the saved record, and arrangeSolved
 * finishes the record for a skip. The skip sets choiceEndedBySkip, and the Init that the rebuilt
 * Control enters checks it to darken stray fades before showing the door. Init moves to Idle only
 * once the record, the configuration and the layout are all loaded.
 */
#include "game/minigames/cellar_doors/MinigameCellarDoors.h"

#include "game/minigames/cellar_doors/CellarDoorsEntry.h"
#include "game/minigames/cellar_doors/CellarDoorsIds.h"
#include "game/minigames/cellar_doors/Idle.h"

#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/screens/location/Location.h"

#include <array>
#include <cstdio>

namespace
{
// The storage behind the static returnTarget reference set further down.
FsmStates::MinigameReturnTarget cellarDoorsTarget;

namespace CellarDoors = Gamecore::Minigames::Puzzles::CellarDoors;
using namespace CellarDoorsIds;

// "exit", "cellar_doors_mask", "letters_covered", "fx_ash", "syllable_00" to "syllable_19", then
// "syllable_00_hl" to "syllable_19_hl".
const std::array<Name<SceneNode>, tableSize>& cellarDoorsNames()
{
    // Built once, on the first call. Slots 0 to 3 hold the fixed objects, then each syllable's
    // name goes to firstSyllableId + i and its highlight to firstHighlightId + i; for i = 7 these
    // are "syllable_07" and "syllable_07_hl". The buffer holds the longest name, "syllable_19_hl",
    // with room to spare.
    static const std::array<Name<SceneNode>, tableSize> names = [] {
        std::array<Name<SceneNode>, tableSize> keys{{Name<SceneNode>("exit"), Name<SceneNode>("cellar_doors_mask"),
                                                     Name<SceneNode>("letters_covered"), Name<SceneNode>("fx_ash")}};
        for (std::uint32_t i = 0; i < CellarDoors::maxSyllables; ++i)
        {
            char name[24];
            std::snprintf(name, sizeof(name), "syllable_%02u", static_cast<unsigned>(i));
            keys[firstSyllableId + i] = Name<SceneNode>(name);
            std::snprintf(name, sizeof(name), "syllable_%02u_hl", static_cast<unsigned>(i));
            keys[firstHighlightId + i] = Name<SceneNode>(name);
        }
        return keys;
    }();
    return names;
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameCellarDoors::returnTarget = cellarDoorsTarget;

const FsmStates::MinigameSettings FsmStates::MinigameCellarDoors::settings = {"scene_pz07", "cellar_doors",
                                                                              CellarDoors::configRoot, "1700"};

FsmStates::MinigameCellarDoors::Record* FsmStates::MinigameCellarDoors::findRecord()
{
    // Null while there is no game data.
    return gameData ? gameData->cellarDoors.get() : nullptr;
}

const Name<Gamecore::InventoryObject>& FsmStates::MinigameCellarDoors::ash()
{
    static const Name<Gamecore::InventoryObject> name("ash");
    return name;
}

std::string FsmStates::MinigameCellarDoors::hintText(const char* key)
{
    // Without a string table every hint is empty text.
    if (!stringBase)
        return std::string();
    return stringBase->get(Name<StringBase>(std::string("puzzles/cellar_doors/hints/") + key));
}

FsmStates::sc::result FsmStates::enterCellarDoors(Location& location)
{
    return Location::enterMinigame<MinigameCellarDoors>(location);
}

FsmStates::MinigameCellarDoors::MinigameCellarDoors(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

void FsmStates::MinigameCellarDoors::prepareScene()
{
    Record& record = *data;
    // Only a complete choice that is wrong is cleared, since it could never grow into the word.
    // For a three-syllable word, an attempt of three wrong syllables starts empty, but an attempt
    // of two is kept so the player can go on.
    if (record.attempt.size() == record.word.size() && !record.attemptIsWord())
        record.resetAttempt();
    // A door solved by a skip of an older game still shows its word.
    if (record.solved && record.loaded && !record.attemptIsWord())
        record.spellWord();
    showRecord();
}

void FsmStates::MinigameCellarDoors::showRecord()
{
    const Record& record = *data;
    // A covered door keeps the look the layout gives it.
    if (!layoutLoaded || !record.lettersRevealed)
        return;
    if (SceneObject2d* doors = object(doorsId))
        doors->setInteractive(false);
    if (SceneObject2d* cover = object(coverId))
        cover->setVisible(false);
    if (SceneObject2d* ashes = object(ashId))
        ashes->setVisible(true);
    for (std::uint32_t k = 0; k < record.syllableNames.size(); ++k)
        if (SceneObject2d* highlight = highlightObject(k))
            highlight->setAlphaRecursive(k < record.syllableUsed.size() && record.syllableUsed[k] ? 1.0f : 0.0f);
}

bool FsmStates::MinigameCellarDoors::isSkipAllowed() const
{
    // The ash needs to have been taken once, not to be carried now.
    return !data->solved && gameData && gameData->inventory && gameData->inventory->wasTaken(ash());
}

void FsmStates::MinigameCellarDoors::arrangeSolved()
{
    if (gameData && gameData->inventory && gameData->inventory->isCarried(ash()))
        machine().removeInventoryObject(ash());
    if (data->loaded)
        data->spellWord();
    // Picked up by the next Init, which clears it.
    choiceEndedBySkip = true;
}

void FsmStates::MinigameCellarDoors::darkenHighlights()
{
    for (std::uint32_t k = 0; k < data->syllableNames.size(); ++k)
        if (SceneObject2d* highlight = highlightObject(k))
        {
            // Releasing the instances ends their effects; their listeners have gone with their states.
            for (AnimationSetSlot& slot : highlight->getAnimationSetSlots())
            {
                // The slot is freed as well as its instance dropped, so the slot can take a new
                // effect.
                slot.used = false;
                slot.instance.reset();
            }
            // The alpha is set after the effects are gone, so no fade can change it again.
            highlight->setAlphaRecursive(0.0f);
        }
}

SceneObject2d* FsmStates::MinigameCellarDoors::object(std::uint32_t id) const
{
    // Ids past the table find nothing rather than read beyond it.
    if (id >= tableSize)
        return nullptr;
    return findObject(cellarDoorsNames()[id]);
}

SceneObject2d* FsmStates::MinigameCellarDoors::syllableObject(std::uint32_t syllable) const
{
    // Keeps a large index from reaching into the highlight part of the table.
    return syllable < CellarDoors::maxSyllables ? object(firstSyllableId + syllable) : nullptr;
}

SceneObject2d* FsmStates::MinigameCellarDoors::highlightObject(std::uint32_t syllable) const
{
    return syllable < CellarDoors::maxSyllables ? object(firstHighlightId + syllable) : nullptr;
}

const NameIndexTable& FsmStates::CellarDoorsStates::Control::nameTable()
{
    // Built over the same names as object, so a clicked id and an object id are the same number.
    static const NameIndexTable table(cellarDoorsNames().data(), cellarDoorsNames().size());
    return table;
}

bool FsmStates::CellarDoorsStates::Control::isConfiguredSyllable(std::uint32_t id) const
{
    // The first test keeps the subtraction from wrapping. With five configured syllables, the ids
    // from firstSyllableId to firstSyllableId + 4 count, but "syllable_05" does not, even if the
    // layout has it.
    return id >= firstSyllableId && id < firstHighlightId && id - firstSyllableId < data.syllableNames.size();
}

void FsmStates::CellarDoorsStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    // Events are posted rather than handled here, so the active substate decides what to do with
    // them. Any other id becomes an IdleClick.
    if (id == doorsId)
        machine.postDeferredEvent(CellarDoorsEvents::DoorsClicked());
    else if (isConfiguredSyllable(id))
        machine.postDeferredEvent(CellarDoorsEvents::SyllableClicked(id - firstSyllableId));
    else
        machine.postDeferredEvent(CellarDoorsEvents::IdleClick());
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::CellarDoorsStates::Control::cursorFor(std::uint32_t id) const
{
    if (id == doorsId)
        return outermost_context().attachedCursorAllowed ? MinigameFrame::interactCursor() : MinigameFrame::viewCursor();
    if (isConfiguredSyllable(id))
    {
        const std::uint32_t k = id - firstSyllableId;
        const bool chosen = k < data.syllableUsed.size() && data.syllableUsed[k];
        // A chosen syllable, or any syllable of a solved door, gets the idle cursor, since a click
        // on it is discarded.
        return chosen || data.solved ? MinigameFrame::idleCursor() : MinigameFrame::interactCursor();
    }
    // Other ids get no cursor of their own here.
    return boost::none;
}

FsmStates::CellarDoorsStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    MinigameCellarDoors& top = this->context<MinigameCellarDoors>();
    if (top.choiceEndedBySkip)
    {
        // Cleared first so the cleanup runs for a single entry only.
        top.choiceEndedBySkip = false;
        if (top.layoutLoaded)
            top.darkenHighlights();
        top.showRecord();
    }
    // Until everything is loaded, Init stays put and its deferral holds inventory clicks back.
    if (!top.everythingLoaded())
        return;
    const MinigameCellarDoors::Record& record = *top.data;
    // Once the door is revealed, the door itself stops taking clicks and the syllables take them.
    if (record.lettersRevealed)
    {
        if (SceneObject2d* doors = top.object(doorsId))
            doors->setInteractive(false);
        for (std::uint32_t k = 0; k < record.syllableNames.size(); ++k)
            if (SceneObject2d* syllable = top.syllableObject(k))
                syllable->setInteractive(true);
    }
    // A constructor cannot transit, so the move to Idle goes through a posted event.
    outermost_context().postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::Init::react(const EventContinue&)
{
    return transit<Idle>();
}
