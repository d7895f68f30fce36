#pragma once

#include "engine/core/Name.h"

namespace Gamecore
{
struct InventoryObject;
}

// The listener of the HUD's pick-up effect: told when a taken object has landed in the strip, and
// when its arrival tooltip has ended (or there was no place to show one).
class AddInventoryObjectFxCallback
{
public:
    virtual ~AddInventoryObjectFxCallback() = default;

    virtual void onObjectArrived(const Name<Gamecore::InventoryObject>& object) = 0;
    virtual void onArrivalShown(const Name<Gamecore::InventoryObject>& object) = 0;
};
