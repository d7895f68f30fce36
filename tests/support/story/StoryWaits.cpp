#include "support/story/StoryWaits.h"

#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

testing::AssertionResult StoryMoves::waitForNormal(GameDriver& game, const std::string& what, unsigned frames)
{
    for (unsigned frame = 0; frame < frames; ++frame)
    {
        if (game.state<FsmStates::Location>() && game.state<FsmStates::LocationStates::Normal>())
            return testing::AssertionSuccess();
        game.stepClosingBooks(1);
    }
    return testing::AssertionFailure() << what << ": no location took input within " << frames << " frames";
}
