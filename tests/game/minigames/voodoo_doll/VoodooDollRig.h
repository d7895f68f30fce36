#pragma once

#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "support/story/PuzzleSteps.h"
#include "support/story/VoodooDollMoves.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/voodoo_doll/MinigameVoodooDoll.h"
#include "game/minigames/voodoo_doll/VoodooDollEffects.h"
#include "game/minigames/voodoo_doll/VoodooDollPlay.h"
#include "game/screens/Tooltip.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The sample game walked from the square into the apothecary and onto its shelf, where the small doll
// opens the voodoo doll and its three ingredients lie to be taken: the sticks (the central one), the
// twine and the moss. The sample's data without its splashes.
class VoodooDollTest : public MinigameTest<FsmStates::MinigameVoodooDoll>
{
protected:
    VoodooDollTest() { folders.push_back(MW_TEST_DATA_DIR "/game/voodoo_doll/play"); }

    typedef FsmStates::MinigameVoodooDoll Top;
    typedef Gamecore::Minigames::Spellmixing::VoodooDoll::Minigame Record;
    typedef FsmStates::VoodooDollStates::ControlStates::Idle Idle;
    typedef FsmStates::VoodooDollStates::ControlStates::ApplyIngredient Apply;
    typedef FsmStates::VoodooDollStates::ControlStates::FxAddIngredient FxAdd;
    typedef FsmStates::VoodooDollStates::ControlStates::FxFinish FxFinish;

    // Scene points of the sample layout: the middles of the side slots, of the middle slot, a point of the
    // pentagram to the right of the second slot, and a point where nothing is.
    static std::pair<int, int> slot(int k) { return k == 0 ? std::make_pair(332, 340) : std::make_pair(692, 340); }
    static constexpr int middleX = 512;
    static constexpr int middleY = 380;
    static constexpr int pentagramX = 760;
    static constexpr int pentagramY = 420;
    static constexpr int nothingX = 950;
    static constexpr int nothingY = 300;

    // A new game on the apothecary's shelf.
    Fsm& playOntoShelf()
    {
        Fsm& machine = playInto("");
        EXPECT_TRUE(openShelf());
        return machine;
    }

    // From the apothecary (or wherever the game stands) onto its shelf; true when the shelf shows.
    bool openShelf()
    {
        if (shown() != "apothecary_shelf")
        {
            if (shown() != "apothecary" && !game->walkTo("apothecary"))
                return false;
            game->stepClosingBooks(40);
            if (!game->clickLocationObject("shelf"))
                return false;
        }
        for (int frame = 0; frame < 120; ++frame)
        {
            if (shown() == "apothecary_shelf" && game->state<FsmStates::LocationStates::Normal>())
                return true;
            game->stepClosingBooks(1);
        }
        return false;
    }

    std::string shown() const
    {
        return StoryMoves::locationShown(*game);
    }

    // Takes the shelf's objects of those names as a player does, each click with the frames its flight
    // into the strip takes.
    void takeFromShelf(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            ASSERT_TRUE(game->clickLocationObject(name)) << name;
            game->step(90);
            game->step();
            EXPECT_TRUE(carried(name)) << name;
        }
    }

    static bool carried(const char* name) { return gameData && gameData->inventory->isCarried(item(name)); }

    // The small doll, clicked: the minigame, Init done.
    const Top* enterDoll()
    {
        return enterBy("mg_voodoo_doll");
    }

    Record& record() const { return *gameData->voodooDoll; }

    // The ingredient object k stands in the middle of the spot object.
    bool standsOn(int k, const std::string& spot) const
    {
        const SceneObject2d* ingredient = object("ingredient_0" + std::to_string(k + 1));
        const SceneObject2d* place = object(spot);
        if (!ingredient || !place || !ingredient->isVisible())
            return false;
        return GameDriver::centreOf(*ingredient) == GameDriver::centreOf(*place);
    }

    // The text of a string-table key, as the minigame shows it.
    static std::string text(const char* key) { return stringBase->get(Name<StringBase>(key)); }

    // Takes the ingredient from the strip and drops it at the point with a click; steps past the rebuild.
    void layAt(const char* name, int x, int y) { ASSERT_TRUE(StoryMoves::layOnDoll(*game, name, {x, y})); }

    // Steps until no effect plays; false when one never ends.
    bool runUntilNotBusy() { return StoryMoves::waitForDollEffects(*game); }

    // The text the scenario's tooltip shows (or showed last).
    std::string tooltip() const
    {
        const FsmStates::GameplayScenario* scenario = game->state<FsmStates::GameplayScenario>();
        return scenario ? scenario->getTooltip().getShownText() : std::string();
    }

    void clickExit()
    {
        const SceneObject2d* exit = object("exit");
        ASSERT_NE(exit, nullptr);
        game->clickOn(*exit);
        game->step(3);
    }
};
