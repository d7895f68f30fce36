/*
 * Moves the story between zones. allowZoneAccess marks a zone accessible in gameData.
 * travelByCarriage plays the whole trip: it finds the location in the current zone that holds a
 * carriage object, walks there, clicks the object, and on the Carriage map clicks the first
 * visible button whose destination lies in the wanted zone. Success means the destination location
 * showed within the wait.
 */
#include "support/story/ZoneTravel.h"

#include "support/GameDriver.h"

#include "engine/core/NameHash.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Zone.h"
#include "game/fsm/states/Gameplay.h"
#include "game/screens/dialog/Carriage.h"

bool allowZoneAccess(const std::string& zone)
{
    // Zones are looked up by the hash of their name, so the string must hash to the same key the
    // zone was stored under.
    Gamecore::Zone* found = gameData ? gameData->findZone(nameHashString(zone.c_str())) : nullptr;
    if (found)
        found->accessible = true;
    return found != nullptr;
}

testing::AssertionResult travelByCarriage(GameDriver& game, const std::string& zone)
{
    const FsmStates::Gameplay* gameplay = game.state<FsmStates::Gameplay>();
    const Gamecore::Zone* here = gameplay ? gameplay->getZone() : nullptr;
    if (!here || !gameData)
        return testing::AssertionFailure() << "travel to " << zone << ": no zone is played";
    // Where the carriage stands in this zone, and the object that calls it.
    const Gamecore::Location* stand = nullptr;
    std::string sign;
    // Matches on the part of each object's full name after its last dot, so a name without a dot
    // counts whole. The first match in the order of the zone's locations is used.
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
    // Destinations in other zones are skipped, as are those whose button is missing or hidden, so
    // the first visible match wins.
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
        // The arrival name is copied before the click, while the map and its data are still on
        // show.
        const std::string arrivalName = arrival->name;
        game.clickOn(map->getGui(), destination.button.str());
        // Waits up to 900 for the arrival location; clicking the button alone does not count as
        // having travelled.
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
