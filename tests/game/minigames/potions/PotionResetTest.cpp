/*
 * Checks what the graveyard grease does after a wrong ingredient order, once for each of four test
 * folders of reset actions, then the mixing screen's drawn pixels, and a layout without the
 * arrows. Each test first lays the model out with layEverything and then enters the minigame by
 * its event, so the game opens on the mortar or the pestle rather than on an empty loa.
 */
#include "PotionRig.h"

#include "support/DrawRig.h"

#include <cstdlib>

namespace
{
using namespace SpellmixingStates;

void layEverything(Gamecore::Minigames::Spellmixing::ModelBase& model)
{
    // Ingredient k goes on loa slot k, and bottleState 1 puts the bottle on its slot, so the
    // grease opens past laying.
    for (unsigned int k = 0; k < model.ingredientStates.size(); ++k)
        model.setLoaSlot(k, k);
    model.bottleState = 1;
}

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb)
{
    // Shifts 0, 8 and 16 check blue, green and red; alpha is skipped. Example: 0xFF705530 against
    // 0x6E5032 differs by 2, 5 and 2, all within 6, so it is near.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 6)
            return false;
    return true;
}

// Graveyard grease with the reset actions of a test folder; whether the reset waits for a timer.
struct ResetCase
{
    const char* folder;
    bool waits;
};

class PotionResetTest : public PotionTest, public testing::WithParamInterface<ResetCase>
{
protected:
    PotionResetTest()
    {
        // This folder is pushed after the base fixture's "front" folder.
        folders.push_back(std::string(MW_TEST_DATA_DIR "/game/potions/") + GetParam().folder);
    }
};

TEST_P(PotionResetTest, AWrongOrderAlwaysLaysTheRoundOutAgainAndReturns)
{
    Fsm& machine = playIntoApothecary();
    Model& model = *gameData->graveyardGrease;
    layEverything(model);
    machine.processEvent(FsmEvents::GotoMinigameGraveyardGrease());
    ASSERT_TRUE(game->runUntil<Grease>(30));
    game->step(3);
    intoMortar<Grease>("lard_in_loa");
    listen();
    // Crow feather before grave soil: the round resets with the lard in the mortar.
    intoMortar<Grease>("crow_feather_in_loa");
    // With a timer, the Reset state still holds right after the drop; without one, the round has
    // already reset.
    EXPECT_EQ(inner<Reset<Grease>>() != nullptr, GetParam().waits);
    // One second lets a timed reset run out before the check.
    game->stepSeconds(1.0);
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Grease>>());
    const std::vector<std::string> events = takeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "ResetCurrentRound"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ResetComplete"), 1);
    EXPECT_EQ(model.countIngredientsInMortar(), 0u);
    // The lard has come back from the mortar, so all three ingredients lie on the loa again.
    EXPECT_EQ(model.countIngredientsOnLoa(), 3u);
    EXPECT_TRUE(object<Grease>("lard_in_loa")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ResetActions, PotionResetTest,
                         testing::Values(ResetCase{"unreadable_reset", false}, ResetCase{"empty_reset", false},
                                         ResetCase{"timed_reset", true}, ResetCase{"timer_only_reset", true}));

TEST_F(PotionTest, TheMixingScreenShowsTheFullMortarThePestleAndTheClockwiseArrow)
{
    Fsm& machine = playIntoApothecary();
    Model& model = *gameData->graveyardGrease;
    layEverything(model);
    model.putIntoMortar(0);
    model.putIntoMortar(1);
    machine.processEvent(FsmEvents::GotoMinigameGraveyardGrease());
    ASSERT_TRUE(game->runUntil<Grease>(30));
    // The pointer rests on empty floor, so no hover changes the sampled pixels.
    game->moveMouse(floorX, floorY);
    game->step(3);
    ASSERT_TRUE(inner<Mix<Grease>>());
    const ReadbackFrame frame = game->frame();
    EXPECT_TRUE(near(frame.at(700, 520), 0x6E5032)) << std::hex << frame.at(700, 520) << ": the full mortar";
    EXPECT_TRUE(near(frame.at(715, 463), 0xF0E6D2)) << std::hex << frame.at(715, 463) << ": the pestle in it";
    EXPECT_TRUE(near(frame.at(666, 384), 0xF0F0F0)) << std::hex << frame.at(666, 384) << ": the clockwise arrow";
}
}

namespace
{
class PotionWithoutArrowsTest : public PotionTest
{
protected:
    PotionWithoutArrowsTest() { folders.push_back(MW_TEST_DATA_DIR "/game/potions/no_arrows"); }
};

TEST_F(PotionWithoutArrowsTest, ALayoutWithoutTheArrowsMixesWithoutTheCounts)
{
    Fsm& machine = playIntoApothecary();
    Model& model = *gameData->graveyardGrease;
    layEverything(model);
    model.putIntoMortar(0);
    model.putIntoMortar(1);
    machine.processEvent(FsmEvents::GotoMinigameGraveyardGrease());
    ASSERT_TRUE(game->runUntil<Grease>(30));
    game->step(3);
    ASSERT_TRUE(inner<Mix<Grease>>());
    const Grease* top = game->state<Grease>();
    // Without the arrows, the layout has no count text under them.
    EXPECT_FALSE(top->getScene().getRoot()->findChild(Name<SceneNode>("hint_text_cw")));
    // The pestle is pressed once and held through the turns that follow, then released below.
    circle(true, true);
    circle(true, false);
    circle(false, false);
    releasePestle();
    EXPECT_TRUE(model.mixedRounds[0]);
    EXPECT_TRUE(inner<ChooseIngredientForMortar<Grease>>());
}
}
