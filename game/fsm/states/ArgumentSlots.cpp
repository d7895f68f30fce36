/*
 * Defines the transition argument slots with their empty values, and resets them all to those
 * values.
 */
#include "game/fsm/states/ArgumentSlots.h"

boost::optional<bool> FsmStates::gameLoadsProgress;
bool FsmStates::createFirstProfile = false;
bool FsmStates::travellingBetweenZones = false;

void FsmStates::clearTopLevelSlots()
{
    gameLoadsProgress = boost::none;
    createFirstProfile = false;
    travellingBetweenZones = false;
}
