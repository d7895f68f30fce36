#include "LocationRig.h"
#include "support/NamedCase.h"
#include "support/story/RevealSpiritsMoves.h"
#include "support/story/VillageGates.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/Inventory.h"
#include "game/data/Object.h"
#include "game/minigames/RevealSpirits.h"
#include "game/screens/location/LocationModes.h"
#include "game/screens/location/RevealSpirits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the player did with the graveyard's sweep before the try that finds both spirits.
enum class Before
{
    Nothing,
    // The first spirit found, the sweep left by its box.
    OneFoundLeft,
    // The second spirit brushed to half its light, the sweep left by its box and opened again at once.
    OneHalfShownLeft,
    // The same, then the graveyard left for the square and the sweep opened on the way back.
    OneHalfShownLeftAndWalkedAway,
};

struct SweepCase : NamedCase
{
    Before before;
};

// The sample's graveyard with its gate open and the spirit-revealing mixture made, the lantern carried:
// the sweep for its two spirits, however it was tried before, leaves the graveyard as one sweep that
// finds both does.
class SampleSweepTest : public LocationScreenTest, public testing::WithParamInterface<SweepCase>
{
protected:
    SampleSweepTest() { folders = GameDriver::sampleTree(); }

    void playIntoGraveyard()
    {
        // The lantern carried before the walk: the graveyard shows its trampled ground to a player who has
        // it.
        ASSERT_TRUE(game->newGame("graveyard", [this] {
            StoryFixtures::openCemeteryGate();
            StoryFixtures::mixSpiritRevealingMixture();
            game->machine().addInventoryObject(Name<Gamecore::InventoryObject>("lantern"), false);
        }));
        game->stepClosingBooks();
    }

    SceneObject2d* node(const char* name) const
    {
        const Gamecore::Location* graveyard = record("village", "graveyard");
        const Gamecore::Object* object = graveyard ? graveyard->findObject(key(name)) : nullptr;
        return object && screen() ? screen()->findObjectNode(object) : nullptr;
    }

    float alpha(const char* name) const
    {
        const SceneObject2d* found = node(name);
        return found ? found->getAlpha() : -1.0f;
    }

    static bool shows(const char* name)
    {
        const Gamecore::Object* object = record("village", "graveyard")->findObject(key(name));
        return object && object->visible;
    }

    bool sweeping() const { return game->state<FsmStates::LocationStates::RevealSpirits>() != nullptr; }

    // The pointer brushed to and fro over the spirit's area, a move a frame, until the spirit shows at
    // least `light`.
    void brush(const char* spirit, float light)
    {
        const SceneObject2d* mask = node((std::string(spirit) + "_mask").c_str());
        ASSERT_TRUE(mask);
        const std::pair<int, int> at = GameDriver::centreOf(*mask);
        for (unsigned k = 0; k < 120 && alpha(spirit) < light; ++k)
        {
            game->moveMouse(at.first + static_cast<int>(k % 2) * 4, at.second);
            game->step();
        }
        ASSERT_GE(alpha(spirit), light) << spirit;
    }

    void leaveByTheBox()
    {
        ASSERT_TRUE(game->clickLocationObject("leave_spirits"));
        ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(60));
        game->step();
    }

    // The graveyard as a player leaves it with both spirits found: both shown whole, the sweep done, the
    // trampled ground and the sweep's box gone, the lantern back in the strip.
    void expectBothFound(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(gameData->revealSpirits->finished);
        for (const char* spirit : {"ghost_a", "ghost_b"})
        {
            EXPECT_FLOAT_EQ(1.0f, alpha(spirit)) << spirit;
            EXPECT_TRUE(shows(spirit)) << spirit;
        }
        EXPECT_FALSE(shows("reveal_spot"));
        EXPECT_FALSE(shows("leave_spirits"));
        EXPECT_TRUE(gameData->inventory->isCarried(Name<Gamecore::InventoryObject>("lantern")));
    }
};

TEST_P(SampleSweepTest, EndsAsOneSweepThatFindsBothSpirits)
{
    ASSERT_NO_FATAL_FAILURE(playIntoGraveyard());
    const Before before = GetParam().before;
    if (before != Before::Nothing)
    {
        ASSERT_TRUE(StoryMoves::enterRevealSpirits(*game));
        if (before == Before::OneFoundLeft)
        {
            ASSERT_TRUE(StoryMoves::revealSpirit(*game, "ghost_a"));
            game->step(30);
        }
        else
            ASSERT_NO_FATAL_FAILURE(brush("ghost_b", 0.4f));
        ASSERT_NO_FATAL_FAILURE(leaveByTheBox());
        EXPECT_FALSE(gameData->revealSpirits->finished);
        EXPECT_TRUE(shows("reveal_spot")) << "a sweep left before both are found may be tried again";
        if (before == Before::OneHalfShownLeftAndWalkedAway)
        {
            ASSERT_TRUE(game->walkTo("square"));
            ASSERT_TRUE(game->walkTo("graveyard"));
            game->stepSeconds(3.0);
            EXPECT_FLOAT_EQ(0.0f, alpha("ghost_b")) << "a spirit left half shown fades away";
        }
    }
    ASSERT_TRUE(StoryMoves::revealSpirits(*game));
    game->step(30);
    expectBothFound("back from the sweep");

    // Found spirits stay in sight when the player comes back.
    ASSERT_TRUE(game->walkTo("square"));
    ASSERT_TRUE(game->walkTo("graveyard"));
    game->step(30);
    expectBothFound("back in the graveyard");
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, SampleSweepTest,
    testing::Values(SweepCase{{"InOneTry"}, Before::Nothing}, SweepCase{{"OneFoundThenLeft"}, Before::OneFoundLeft},
                    SweepCase{{"OneHalfShownThenLeft"}, Before::OneHalfShownLeft},
                    SweepCase{{"OneHalfShownThenLeftAndWalkedAway"}, Before::OneHalfShownLeftAndWalkedAway}),
    testing::PrintToStringParamName());
}
