/*
 * Two bounded frame loops that story helpers call between moves. One steps until a location in
 * Normal mode takes input; the other steps until the HUD's inventory strip has nothing in flight.
 */
#include "support/story/StoryWaits.h"

#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

testing::AssertionResult StoryMoves::waitForNormal(GameDriver& game, const std::string& what, unsigned frames)
{
    for (unsigned frame = 0; frame < frames; ++frame)
    {
        // Both tests are needed: the Location state can be active while its mode is still
        // something other than Normal.
        if (game.state<FsmStates::Location>() && game.state<FsmStates::LocationStates::Normal>())
            return testing::AssertionSuccess();
        // One frame at a time, so the check above runs after every frame.
        game.stepClosingBooks(1);
    }
    return testing::AssertionFailure() << what << ": no location took input within " << frames << " frames";
}

testing::AssertionResult StoryMoves::waitForInventoryFlights(GameDriver& game, const std::string& what, unsigned frames)
{
    for (unsigned frame = 0; frame < frames; ++frame)
    {
        const FsmStates::HudStates::Visible* hud = game.state<FsmStates::HudStates::Visible>();
        // With no visible HUD nothing can be in flight, so the wait succeeds at once.
        if (!hud || hud->objectsInFlight() == 0)
            return testing::AssertionSuccess();
        game.step();
    }
    return testing::AssertionFailure() << what << ": an object still flies into the inventory after " << frames
                                       << " frames";
}
