#pragma once

#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "support/story/SortApothecaryItemsMoves.h"

#include "engine/core/StringBase.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/sort_apothecary_items/MinigameSortApothecaryItems.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsPlay.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <cstdio>
#include <string>

// The sample game walked from the square into the apothecary and its cabinet (six shelves, the toad oil
// missing, the healing salve a reward), without splashes.
class SortApothecaryItemsTest : public MinigameTest<FsmStates::MinigameSortApothecaryItems>
{
protected:
    SortApothecaryItemsTest() { folders.push_back(MW_TEST_DATA_DIR "/game/sort_apothecary_items/play"); }

    typedef Gamecore::Minigames::Puzzles::SortApothecaryItems::Minigame Record;
    typedef FsmStates::SortApothecaryItemsStates::ControlStates::Init Init;
    typedef FsmStates::SortApothecaryItemsStates::ControlStates::SelectFirst SelectFirst;
    typedef FsmStates::SortApothecaryItemsStates::ControlStates::SelectSecond SelectSecond;
    typedef FsmStates::SortApothecaryItemsStates::ControlStates::FxSwapItems FxSwapItems;
    typedef FsmStates::SortApothecaryItemsStates::ControlStates::ApplyItemToShelf ApplyItemToShelf;

    static constexpr std::uint32_t toadOil = 3;
    static constexpr std::uint32_t salve = 5;

    // A new game, then the square's sign into the apothecary.
    Fsm& playIntoApothecary()
    {
        return playInto("apothecary");
    }

    // The apothecary's cabinet clicked: the minigame with Init done. The toad oil and the baking soda,
    // the prize of the square's stall, are carried as the story hands them over before the cabinet.
    const FsmStates::MinigameSortApothecaryItems* enterCabinet()
    {
        const Name<Gamecore::InventoryObject> toadOil("toad_oil");
        if (!gameData->inventory->wasTaken(toadOil))
        {
            game->machine().addInventoryObject(toadOil, false);
            game->machine().addInventoryObject(Name<Gamecore::InventoryObject>("baking_soda"), false);
        }
        GameDriver::seed(7);
        // Init done and the HUD's strip settled.
        return enterBy("mg_sort_apothecary_items", 30);
    }

    const FsmStates::MinigameSortApothecaryItems* top() const
    {
        return game->state<FsmStates::MinigameSortApothecaryItems>();
    }
    Record& record() const { return *gameData->sortApothecaryItems; }

    static std::string numbered(const char* prefix, std::uint32_t index)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%s%02u", prefix, index + 1);
        return text;
    }
    const SceneObject2d* item(std::uint32_t i) const { return object(numbered("item_", i)); }
    const SceneObject2d* shelf(std::uint32_t s) const { return object(numbered("shelf_", s)); }
    bool enabled(const char* name) const
    {
        const SceneObject2d* found = object(name);
        return found && found->isEnabled();
    }

    // Item i wears the picture "items/<id>" or "items/<id>_inplace".
    bool showsPicture(std::uint32_t i, bool inPlace) const
    {
        const SceneObject2d* found = item(i);
        const std::string path =
            "/minigames/sort_apothecary_items/items/" + record().items[i].id + (inPlace ? "_inplace" : "");
        return found && found->getPicture() && found->getPicture()->getTexture() == textureMan->get(path);
    }
    // Item i stands visible at the mark of shelf s.
    bool standsOn(std::uint32_t i, std::uint32_t s) const
    {
        const SceneObject2d* found = item(i);
        const SceneObject2d* mark = object(numbered("shelf_", s) + "_item_pos");
        return found && mark && found->isVisible() && found->getPosition().x == mark->getPosition().x &&
               found->getPosition().y == mark->getPosition().y;
    }

    void clickItem(std::uint32_t i) { ASSERT_TRUE(StoryMoves::clickSortItem(*game, i)); }
    void clickShelf(std::uint32_t s) { ASSERT_TRUE(StoryMoves::clickSortShelf(*game, s)); }
    // Steps until the swap under way is over and the cabinet redrawn; false when it never ends.
    bool runUntilSwapped() { return StoryMoves::waitForSortSwap(*game); }
    // The first empty shelf, or the count when none.
    std::uint32_t emptyShelf() const
    {
        std::uint32_t s = 0;
        while (s < record().shelves.size() && record().shelves[s])
            ++s;
        return s;
    }

    static std::string hint(const std::string& key)
    {
        return stringBase->get(Name<StringBase>("puzzles/sort_apothecary_items/hints/" + key));
    }
    bool carried(const char* name) const
    {
        return gameData && gameData->inventory->isCarried(Name<Gamecore::InventoryObject>(name));
    }

    void clickExit()
    {
        const SceneObject2d* exit = object("exit");
        ASSERT_NE(exit, nullptr);
        game->clickOn(*exit);
        game->step(3);
    }
    bool runUntilApothecary()
    {
        return game->waitForLocation("apothecary");
    }
};
