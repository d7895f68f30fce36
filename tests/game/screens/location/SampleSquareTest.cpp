#include "LocationRig.h"

#include "game/screens/location/LocationModes.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/Object.h"

#include <gtest/gtest.h>

namespace
{
// The sample's own square, as a player meets it in a new game.
class SampleSquare : public LocationScreenTest
{
protected:
    SampleSquare() { folders = GameDriver::sampleTree(); }
};

// The HUD lies over the bottom of the screen and takes the clicks there: every sign has to stand clear of
// it for a click on its middle to walk on.
TEST_F(SampleSquare, EachSignWalksToItsPlaceWithAClickOnItsMiddle)
{
    game->writeUserFile("profiles.dat", GameDriver::oneProfile());
    game->start();
    ASSERT_TRUE(game->skipSplashes());
    ASSERT_TRUE(game->startGame(false));
    // The apothecary comes last: its first visit opens the books over the screen.
    const std::pair<const char*, const char*> signs[] = {
        {"to_graveyard", "graveyard"},
        {"to_well", "well"},
        {"to_apothecary", "apothecary"},
    };
    for (const auto& [sign, place] : signs)
    {
        if (shown() != "square")
            go("village", "square");
        ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(300)) << sign;
        game->stepSeconds(1.0);
        const SceneObject2d* node = screen()->findObjectNode(record("village", "square")->findObject(key(sign)));
        ASSERT_NE(node, nullptr) << sign;
        game->clickOn(*node);
        for (int frame = 0; frame < 300 && shown() != place; ++frame)
            game->step();
        EXPECT_EQ(shown(), place) << sign;
    }
}
}
