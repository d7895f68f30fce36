#pragma once

#include "engine/core/Name.h"

class Fsm;

namespace Gamecore
{
struct InventoryObject;
}

namespace SpellmixingUtils
{
// Hangs the inventory object's picture on the cursor (no picture for an object the inventory does
// not define) and plays the pick sound; the HUD selects it when `select` is set and it is carried.
void takeOntoCursor(Fsm& machine, const Name<Gamecore::InventoryObject>& object, bool select);
// Takes the object off the cursor and plays the sound; the HUD's selection is cleared when
// `clearSelection` is set.
void putDownFromCursor(Fsm& machine, const char* sound, bool clearSelection);
}
