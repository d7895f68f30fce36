#pragma once

#include "support/GameDriver.h"
#include "support/story/PuzzleSteps.h"

#include "engine/core/NameHash.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Zone.h"
#include "game/fsm/states/Gameplay.h"
#include "game/screens/dialog/Carriage.h"
#include "game/screens/location/Location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Opens the zone for travel as the script function "allowZoneAccess" does: a test's fixture for a
// destination the story has not opened yet. False without game data or such a zone.
inline bool allowZoneAccess(const std::string& zone)
{
    Gamecore::Zone* found = gameData ? gameData->findZone(nameHashString(zone.c_str())) : nullptr;
    if (found)
        found->accessible = true;
    return found != nullptr;
}

// Travels into the zone as a player does: walks on foot to the location of the zone on show that holds
// the carriage (an object named "carriage" or "to_carriage"), clicks it, clicks the travel map's first
// destination in that zone and waits until its location shows and takes input. The zone must be open to
// travel (its destination offered on the map); otherwise the map is closed again and the failure says so.
inline testing::AssertionResult travelByCarriage(GameDriver& game, const std::string& zone)
{
    const FsmStates::Gameplay* gameplay = game.state<FsmStates::Gameplay>();
    const Gamecore::Zone* here = gameplay ? gameplay->getZone() : nullptr;
    if (!here || !gameData)
        return testing::AssertionFailure() << "travel to " << zone << ": no zone is played";
    // Where the carriage stands in this zone, and the object that calls it.
    const Gamecore::Location* stand = nullptr;
    std::string sign;
    for (const auto& location : here->locations)
        for (const auto& object : location.second->objects)
        {
            const std::size_t dot = object->fullName.rfind('.');
            const std::string name = dot == std::string::npos ? object->fullName : object->fullName.substr(dot + 1);
            if (!stand && (name == "carriage" || name == "to_carriage"))
            {
                stand = location.second.get();
                sign = name;
            }
        }
    if (!stand)
        return testing::AssertionFailure() << "travel to " << zone << ": no carriage in the zone " << here->name;
    if (!game.walkTo(stand->name))
        return testing::AssertionFailure() << "travel to " << zone << ": did not walk to the " << stand->name;
    if (!game.clickLocationObject(sign) || !game.runUntil<FsmStates::Carriage>(60))
        return testing::AssertionFailure() << "travel to " << zone << ": the " << sign << " in the " << stand->name
                                           << " opened no travel map";
    // A drawn frame lays the map's buttons out.
    game.step();
    const FsmStates::Carriage* map = game.state<FsmStates::Carriage>();
    const std::uint32_t zoneKey = nameHashString(zone.c_str());
    for (const FsmStates::CarriageDestination& destination : map->getDestinations())
    {
        if (destination.zone != zoneKey)
            continue;
        const Gui::Widget* button =
            map->getGui().getRootWidget().findWidget(destination.button.withInstance(-1), false);
        if (!button || !button->isVisible())
            continue;
        const Gamecore::Zone* target = gameData->findZone(zoneKey);
        const Gamecore::Location* arrival = target ? target->findLocation(destination.location) : nullptr;
        if (!arrival)
            return testing::AssertionFailure() << "travel to " << zone << ": the map's destination is no location";
        const std::string arrivalName = arrival->name;
        game.clickOn(map->getGui(), destination.button.str());
        if (!game.waitForLocation(arrivalName, 900))
            return testing::AssertionFailure() << "travel to " << zone << ": the " << arrivalName
                                               << " did not show after the travel map";
        return testing::AssertionSuccess();
    }
    // The map is closed again, so that the game goes on in the location.
    game.clickOn(map->getGui(), "button_exit");
    game.step(2);
    return testing::AssertionFailure() << "travel to " << zone << ": the travel map offers no destination there";
}

// The sample game without its splashes, a player with a profile, and test scripts in front of the
// sample's: the start script, the hint script and the square's four scripts report through "probe".
class LocationScreenTest : public GameTest
{
protected:
    LocationScreenTest() { folders.push_back(MW_TEST_DATA_DIR "/game/location/front"); }

    static std::uint32_t key(const char* name) { return nameHashString(name); }

    // The machine at the main menu.
    Fsm& startAtMenu()
    {
        game->writeUserFile("profiles.dat", GameDriver::oneProfile());
        Fsm& machine = game->start();
        game->step();
        return machine;
    }

    // A new game played into the square, its first frame drawn.
    Fsm& playIntoSquare()
    {
        Fsm& machine = startAtMenu();
        EXPECT_TRUE(game->startGame(false));
        game->step();
        return machine;
    }

    static Gamecore::Location* record(const char* zone, const char* location)
    {
        Gamecore::Zone* found = gameData ? gameData->findZone(nameHashString(zone)) : nullptr;
        return found ? found->findLocation(nameHashString(location)) : nullptr;
    }

    const FsmStates::Location* screen() const { return game->state<FsmStates::Location>(); }

    // The name of the location shown, "" without a location screen.
    std::string shown() const
    {
        return StoryMoves::locationShown(*game);
    }

    // The first argument of every probe since the last call.
    std::vector<std::string> newProbes()
    {
        std::vector<std::string> names;
        const auto& calls = game->probes();
        for (; seenProbes < calls.size(); ++seenProbes)
            names.push_back(calls[seenProbes].empty() ? std::string() : calls[seenProbes][0]);
        return names;
    }

    // A fresh driver over the same folders, not started.
    void newDriver()
    {
        game.reset();
        game.reset(new GameDriver(folders));
        seenProbes = 0;
    }

    // Goes to a location of the current zone as a script does, at once.
    void go(const char* zone, const char* location)
    {
        game->machine().processEvent(FsmEvents::GotoLocation(key(zone), key(location)));
    }

private:
    std::size_t seenProbes = 0;
};
