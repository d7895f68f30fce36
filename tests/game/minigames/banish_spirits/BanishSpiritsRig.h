#pragma once

#include "game/minigames/potions/PotionRig.h"
#include "support/story/VillageGates.h"

#include "support/story/BanishSpiritsMoves.h"
#include "support/story/MortarMoves.h"

#include "game/minigames/banish_spirits/MinigameBanishSpirits.h"
#include "game/screens/Hint.h"
#include "game/screens/dialog/DialogOpen.h"

#include <cstdlib>
#include <string>

// The sample game played from the square into the graveyard, where the altar opens banish spirits; the
// potions' steps (laying on the loa, the mortar, the pestle's circles) and their records.
class BanishSpiritsTest : public PotionTest
{
protected:
    typedef FsmStates::MinigameBanishSpirits Banish;
    typedef FsmStates::BanishSpiritsStates::Control Control;

    // Scene points of the sample layout: the two objects of the side table (their middles).
    static constexpr int ashX = 836;
    static constexpr int ashY = 216;
    static constexpr int waterX = 926;
    static constexpr int waterY = 216;

    std::string shownLocation() const
    {
        const FsmStates::Location* location = game->state<FsmStates::Location>();
        return location && location->getCurrentLocation() ? location->getCurrentLocation()->name : std::string();
    }

    // Clicks the object of the location on show, then runs until the location is shown again (or
    // another is), shutting the books a first visit opens.
    void clickInLocation(const char* name, unsigned frames = 30)
    {
        ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(300)) << name;
        ASSERT_TRUE(game->clickLocationObject(name)) << name;
        game->stepClosingBooks(frames);
    }

    // A new game from the main menu, walked from the square to the graveyard by its sign. As the story
    // leaves it before the altar: the gate open, the circle drawn and the spirits found.
    Fsm& playIntoGraveyard()
    {
        EXPECT_TRUE(game->newGame("graveyard", StoryFixtures::openBanishing));
        return game->machine();
    }

    // Clicks the graveyard's altar and waits for the minigame; Init done and the HUD's first frame drawn.
    const Banish* enterFromAltar()
    {
        clickInLocation("mg_banish_spirits", 1);
        if (!game->runUntil<Banish>(60))
            return nullptr;
        game->step(3);
        return game->state<Banish>();
    }

    // The player clicks the object's slot in the HUD's inventory strip.
    void takeFromStrip(const char* name)
    {
        ASSERT_TRUE(game->clickInventoryObject(name)) << name;
        game->step(2);
    }

    // Lays the object taken from the strip on the point of the loa.
    void layFromStrip(const char* name, std::pair<int, int> point)
    {
        EXPECT_TRUE(StoryMoves::layOnLoa(*game, name, point));
    }

    // Presses on the point and holds the button for the drag delay and a little more.
    void holdAt(int x, int y)
    {
        game->moveMouse(x, y);
        game->leftDown(x, y);
        game->stepSeconds(gameData->dragStartDelay + 0.1);
    }

    // The text message is on screen.
    bool messageShown() const
    {
        const FsmStates::GameplayScenario* scenario = game->state<FsmStates::GameplayScenario>();
        return scenario && scenario->getTextMessage().isShown();
    }

    const SceneObject2d* tableObject(unsigned index) const
    {
        return object<Banish>(index == 0 ? "graveyard_ash_big" : "holy_water_big");
    }

    // The HUD's skip button, then the confirmation's yes.
    void skipThroughHud()
    {
        const FsmStates::HudStates::Visible* hud = FsmStates::HudStates::Visible::live();
        ASSERT_TRUE(hud);
        game->clickOn(hud->getGui(), "button_skip_puzzle");
        game->step(3);
        const FsmStates::DialogStates::Open* dialog = game->state<FsmStates::DialogStates::Open>();
        ASSERT_TRUE(dialog) << "the confirmation";
        game->clickOn(dialog->getGui(), "button_yes");
        game->step(3);
    }

    // Each channel within a few steps of the colour 0xRRGGBB.
    static bool near(std::uint32_t argb, std::uint32_t rgb)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 6)
                return false;
        return true;
    }
};
