#pragma once

#include "engine/core/Name.h"

#include <cstdint>

class Fsm;
class SceneObject2d;
namespace Gamecore
{
struct InventoryObject;
}

// What the window-cleaning states share: the inventory objects they use, the hints, the carried
// object on the cursor and the scene's objects by id.
namespace FsmStates
{
struct MinigameWindowCleaning;

namespace WindowCleaningStates
{
// Ids of the minigame's table besides the sections.
const std::uint32_t tableId = 0;
const std::uint32_t tableFxId = 1;
const std::uint32_t cleaningMixtureId = 2;
const std::uint32_t spongeDryId = 13;
const std::uint32_t spongeWetId = 14;
const std::uint32_t correctFxId = 15;
const std::uint32_t exitId = 16;

// The object of that id in the minigame's scene; null when the layout lacks it.
SceneObject2d* findObjectById(const MinigameWindowCleaning& top, std::uint32_t id);

// The running game's inventory: carried now, and carried now or at any time before. False without a game.
bool isCarried(const Name<Gamecore::InventoryObject>& object);
bool wasTaken(const Name<Gamecore::InventoryObject>& object);

// The text of "puzzles/window_cleaning/hints/<name>" as the text message, now or at the next delivery.
void showHint(Fsm& machine, const char* name);
void postHint(Fsm& machine, const char* name);

// The carried object on the cursor (`putOnCursor`: the machine and the cursor request hold it also
// without a picture); then the undoing of it.
void holdOnCursor(Fsm& machine, const Name<Gamecore::InventoryObject>& object);
void releaseFromCursor(Fsm& machine);

// A one-shot sound in the effects group.
void playEffect(Fsm& machine, const char* sound);

// The argument slots of the inner states and the minigame's statics empty themselves between games.
void resetStatics();
}
}
