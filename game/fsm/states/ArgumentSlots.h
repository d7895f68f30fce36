#pragma once

#include <boost/optional.hpp>

// The values that a reaction hands to the state it enters: filled just before the transition, read
// and cleared by the target's entry. They outlive one machine, so the game driver empties them between
// tests.
namespace FsmStates
{
// Set by the menus: a continued game (true) or a new one (false). Read by the game's entry.
extern boost::optional<bool> gameLoadsProgress;
// The create-profile screen was reached because no profile exists yet.
extern bool createFirstProfile;
// A zone change is under way: the loading screen plays the travel sound.
extern bool travellingBetweenZones;

// Empties every slot above.
void clearTopLevelSlots();
}
