#include "game/scripting/ShownObject.h"

#include "game/data/Object.h"
#include "game/screens/location/Location.h"

// Asks the live location screen for an object's scene object and sound, and reports shown only
// when that screen's current location is the object's own.
ShownObject findShownObject(const Gamecore::Object& object)
{
    ShownObject found;
    const FsmStates::Location* screen = FsmStates::Location::live();
    // A screen with no current location counts as not showing, even for an object whose location
    // is null.
    if (!screen || !screen->getCurrentLocation() || screen->getCurrentLocation() != object.location)
        return found;
    found.shown = true;
    found.node = screen->findObjectNode(&object);
    found.sound = screen->findObjectSound(&object);
    return found;
}
