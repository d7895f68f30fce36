#pragma once

// The ways between the zones of the story: the carriage and the travel map it opens.

#include <gtest/gtest.h>

#include <string>

class GameDriver;

// Opens the zone for travel as the script function "allowZoneAccess" does: a test's fixture for a
// destination the story has not opened yet. False without game data or such a zone.
bool allowZoneAccess(const std::string& zone);

// Travels into the zone as a player does: walks on foot to the location of the zone on show that holds
// the carriage (an object named "carriage" or "to_carriage"), clicks it, clicks the travel map's first
// destination in that zone and waits until its location shows and takes input. The zone must be open to
// travel (its destination offered on the map); otherwise the map is closed again and the failure says so.
testing::AssertionResult travelByCarriage(GameDriver& game, const std::string& zone);
