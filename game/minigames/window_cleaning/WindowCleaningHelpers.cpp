/*
 * Gives the window-cleaning states their shared helpers. It covers scene lookups by table id,
 * inventory queries that read as false without a game, and hints fetched from the string table and
 * shown at once or queued. It also covers the cursor hold and its release, effect sounds, and the
 * reset of the inner states' static argument slots. resetStatics is handed to
 * MinigameSlots::Registration by a namespace-scope object.
 */
#include "game/minigames/window_cleaning/WindowCleaningHelpers.h"

#include "game/minigames/window_cleaning/Apply.h"
#include "game/minigames/window_cleaning/Cleaning.h"
#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"
#include "game/minigames/window_cleaning/SectionAnimations.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"
#include "game/minigames/puzzles/frame/SlotResets.h"

#include <string>

namespace FsmStates
{
namespace WindowCleaningStates
{
namespace
{
// A namespace-scope object, so it is built during static initialisation, before any state of the
// minigame runs.
const MinigameSlots::Registration registration(&resetStatics);

std::string hintText(const char* name)
{
    // Without a string table every hint is the empty string instead of a lookup through null.
    if (!stringBase)
        return std::string();
    return stringBase->get(Name<StringBase>(std::string("puzzles/window_cleaning/hints/") + name));
}
}

SceneObject2d* findObjectById(const MinigameWindowCleaning& top, std::uint32_t id)
{
    // The id indexes the scene-name table directly, so an id past its end gives null instead of
    // reading out of range.
    if (id >= MinigameSceneNames::windowCleaning.size())
        return nullptr;
    return top.findObject(MinigameSceneNames::windowCleaning[id]);
}

bool isCarried(const Name<Gamecore::InventoryObject>& object)
{
    // Each link is checked in turn, so no game or no inventory reads as not carried.
    return gameData && gameData->inventory && gameData->inventory->isCarried(object);
}

bool wasTaken(const Name<Gamecore::InventoryObject>& object)
{
    return gameData && gameData->inventory && gameData->inventory->wasTaken(object);
}

void showHint(Fsm& machine, const char* name)
{
    machine.showTextMessage(hintText(name));
}

void postHint(Fsm& machine, const char* name)
{
    // The message goes into the machine's deferred queue, so it shows at the next flush instead of
    // inside the handler running now.
    machine.postDeferredEvent(FsmEvents::ShowTextMessage(hintText(name)));
}

void holdOnCursor(Fsm& machine, const Name<Gamecore::InventoryObject>& object)
{
    putOnCursor(machine, object);
}

void releaseFromCursor(Fsm& machine)
{
    // Only the picture's hiding depends on a picture existing; both flags are cleared in every
    // case, so the object counts as released even without one.
    if (machine.attachedCursorSprite)
        machine.attachedCursorSprite->setVisible(false);
    machine.attachedCursorAllowed = false;
    currentCursorRequest().objectHeld = false;
}

void playEffect(Fsm& machine, const char* sound)
{
    playSoundFx(machine.effectsSounds, soundFxList(), sound);
}

void resetStatics()
{
    // Every pending item, cell, sound flag and countdown of the Apply, Cleaning, AnimClean and
    // AnimDirty states is emptied, so a new game starts with nothing left over from the last.
    ControlStates::Apply::nextItem = boost::none;
    ControlStates::Apply::suppressPickSound = false;
    ControlStates::Cleaning::nextWet = boost::none;
    ControlStates::Cleaning::nextColumn = boost::none;
    ControlStates::Cleaning::nextRow = boost::none;
    ControlStates::Cleaning::removeFxCountdown = 0.0;
    ControlStates::AnimClean::nextColumn = boost::none;
    ControlStates::AnimClean::nextRow = boost::none;
    ControlStates::AnimDirty::nextColumn = boost::none;
    ControlStates::AnimDirty::nextRow = boost::none;
}
}
}
