#include "LocationRig.h"
#include "support/story/VillageGates.h"

#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/Inventory.h"
#include "game/data/Object.h"
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/RevealSpirits.h"
#include "game/minigames/blocked_well/MinigameBlockedWell.h"
#include "game/screens/dialog/Carriage.h"
#include "game/screens/location/LocationModes.h"
#include "game/screens/location/RevealSpirits.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/scripting/ScriptCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The sample village at several points of its story, the records of the steps before set by hand: what
// the gates of the location scripts show and hide, the names the well learns, the carriage's manor.
class StoryGates : public LocationScreenTest
{
protected:
    StoryGates() { folders = GameDriver::sampleTree(); }

    static bool visible(const char* location, const std::string& object)
    {
        const Gamecore::Location* place = record("village", location);
        const Gamecore::Object* found = place ? place->findObject(key(object.c_str())) : nullptr;
        return found && found->visible;
    }

    // The graveyard's objects that show, of those its gates rule.
    static std::vector<std::string> graveyardShows()
    {
        std::vector<std::string> shown;
        for (const char* name : {"mg_cemetery_gate", "mg_skulls_obey", "mg_voodoo_circle", "reveal_spot",
                                 "mg_banish_spirits", "apple", "poisoned_apple", "empty_bottle", "red_string",
                                 "to_square"})
            if (visible("graveyard", name))
                shown.push_back(name);
        return shown;
    }

    // Walks on foot round the village from wherever the player stands, back to where it started: each
    // place leads on by its signs.
    void walkRound(const std::string& back)
    {
        for (const char* place : {"square", "apothecary", "graveyard", "well", "square"})
            ASSERT_TRUE(game->walkTo(place)) << "to " << place << " from " << shown();
        ASSERT_TRUE(game->walkTo(back)) << back;
    }

    // The dialog the last click opened, answered by its "ok" unless it closed by itself (a talking face
    // closes as its voice ends), back in the location.
    void closeDialog(std::size_t opened)
    {
        for (int frame = 0; frame < 60 && game->dialogs().size() < opened; ++frame)
            game->step();
        ASSERT_EQ(game->dialogs().size(), opened);
        game->step(3);
        for (int frame = 0; frame < 300 && game->state<FsmStates::DialogStates::Open>(); frame += 10)
        {
            game->clickOn(game->state<FsmStates::DialogStates::Open>()->getGui(), "button_ok");
            game->step(10);
        }
        EXPECT_TRUE(game->dialogs().back().closed);
        ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(120));
    }

    const FsmStates::Carriage* openMap()
    {
        if (!game->clickLocationObject("carriage") || !game->runUntil<FsmStates::Carriage>(60))
            return nullptr;
        game->step(2);
        return game->state<FsmStates::Carriage>();
    }

    static bool buttonShown(const FsmStates::Carriage& map, const char* name)
    {
        const Gui::Widget* button =
            map.getGui().getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false);
        return button && button->isVisible();
    }

    static bool manorOpen()
    {
        const Gamecore::Zone* manor = gameData->findZone(key("manor"));
        return manor && manor->accessible;
    }
};
}

TEST_F(StoryGates, TheVillageOpensAsItsStoryGoesOnAndEveryPlaceLeadsOnOnFoot)
{
    game->writeUserFile("profiles.dat", GameDriver::oneProfile());
    game->start();
    ASSERT_TRUE(game->skipSplashes());
    ASSERT_TRUE(game->startGame(false));
    ASSERT_TRUE(game->waitForLocation("square"));
    const Name<Gamecore::InventoryObject> lantern("lantern");
    const Name<Gamecore::InventoryObject> toadOil("toad_oil");

    // The square's lantern: the first click lights it, the next takes it along.
    ASSERT_TRUE(game->clickLocationObject("lantern"));
    game->stepSeconds(1.0);
    EXPECT_FALSE(gameData->inventory->isCarried(lantern));
    ASSERT_TRUE(game->clickLocationObject("lantern"));
    game->stepSeconds(1.5);
    EXPECT_TRUE(gameData->inventory->isCarried(lantern));
    EXPECT_FALSE(visible("square", "lantern"));
    // The stall's round, finished, gives its prize once: the cabinet's toad oil and its look-alike.
    runScriptFile("/hobs/square/complete");
    game->step();
    EXPECT_TRUE(gameData->inventory->isCarried(toadOil));
    EXPECT_TRUE(gameData->inventory->isCarried(Name<Gamecore::InventoryObject>("baking_soda")));
    gameData->inventory->remove(toadOil);
    runScriptFile("/hobs/square/complete");
    game->step();
    EXPECT_FALSE(gameData->inventory->isCarried(toadOil)) << "given once";

    // A fresh game: behind the cemetery gate nothing shows but the gate and the way back.
    ASSERT_NO_FATAL_FAILURE(walkRound("graveyard"));
    EXPECT_EQ(graveyardShows(), (std::vector<std::string>{"mg_cemetery_gate", "to_square"}));

    // The well knows no name yet: its click shows a message with the well's picture instead of the
    // minigame; the old woman speaks with her face; the carriage's map offers no journey.
    ASSERT_TRUE(game->walkTo("well"));
    const std::size_t dialogsBefore = game->dialogs().size();
    ASSERT_TRUE(game->clickLocationObject("mg_blocked_well"));
    ASSERT_NO_FATAL_FAILURE(closeDialog(dialogsBefore + 1));
    EXPECT_EQ(game->state<FsmStates::MinigameBlockedWell>(), nullptr);
    ASSERT_TRUE(game->clickLocationObject("villager"));
    ASSERT_NO_FATAL_FAILURE(closeDialog(dialogsBefore + 2));
    EXPECT_EQ(game->dialogs()[dialogsBefore].kind, "message_with_image");
    EXPECT_EQ(game->dialogs()[dialogsBefore].image, "/locations/well/mg_blocked_well");
    EXPECT_EQ(game->dialogs()[dialogsBefore + 1].kind, "talking_face");
    EXPECT_EQ(game->dialogs()[dialogsBefore + 1].image, "/locations/well/villager_face");
    const FsmStates::Carriage* map = openMap();
    ASSERT_TRUE(map);
    EXPECT_FALSE(manorOpen());
    EXPECT_FALSE(buttonShown(*map, "to_hall"));
    EXPECT_TRUE(buttonShown(*map, "button_no_destinations_available"));
    game->clickOn(map->getGui(), "button_exit");
    ASSERT_TRUE(game->waitForLocation("well"));

    // The cemetery gate solved: the wheel, the ring and the things to take show; the trampled ground
    // waits for the spirit-revealing mixture and the lantern; a thing taken stays taken, also in a
    // continued game.
    StoryFixtures::openCemeteryGate();
    ASSERT_TRUE(game->walkTo("graveyard"));
    EXPECT_EQ(graveyardShows(), (std::vector<std::string>{"mg_cemetery_gate", "mg_skulls_obey", "mg_voodoo_circle",
                                                          "apple", "poisoned_apple", "empty_bottle", "red_string",
                                                          "to_square"}));
    // What answers a click names its cursor: the sign back and the apple to take.
    const std::pair<const char*, const char*> cursors[] = {{"to_square", "interact"}, {"apple", "interact_taking"}};
    for (const auto& named : cursors)
    {
        const Gamecore::Object* object = record("village", "graveyard")->findObject(key(named.first));
        const SceneObject2d* node = object ? screen()->findObjectNode(object) : nullptr;
        ASSERT_NE(node, nullptr) << named.first;
        const std::pair<int, int> at = GameDriver::centreOf(*node);
        EXPECT_EQ(game->cursorAt(at.first, at.second).str(), named.second) << named.first;
    }
    ASSERT_TRUE(game->clickLocationObject("apple"));
    game->step(90);
    EXPECT_TRUE(gameData->inventory->isCarried(Name<Gamecore::InventoryObject>("apple")));
    gameData->spiritRevealingMixture->finished = true;
    game->restart();
    ASSERT_TRUE(game->skipSplashes());
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(game->waitForLocation("graveyard"));
    EXPECT_EQ(graveyardShows(), (std::vector<std::string>{"mg_cemetery_gate", "mg_skulls_obey", "mg_voodoo_circle",
                                                          "reveal_spot", "poisoned_apple", "empty_bottle",
                                                          "red_string", "to_square"}));

    // The trampled ground opens the sweep, the lantern put on it or a click. Left before both spirits are
    // found, it counts for nothing and waits for another try; left with both found, the sweep is done and
    // the ground has nothing more to show.
    const auto sweepAndLeave = [this, &lantern](bool withLantern) {
        if (withLantern)
        {
            ASSERT_TRUE(game->takeFromInventory(lantern));
            game->step(2);
        }
        EXPECT_FALSE(visible("graveyard", "leave_spirits")) << "the way out of the sweep shows for the sweep alone";
        ASSERT_TRUE(game->clickLocationObject("reveal_spot"));
        ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::RevealSpirits>(withLantern ? 3 : 60));
        game->step(3);
        ASSERT_TRUE(game->clickLocationObject("leave_spirits"));
        ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(60));
        game->step();
        EXPECT_FALSE(visible("graveyard", "leave_spirits")) << "hidden again once the sweep is left";
    };
    ASSERT_NO_FATAL_FAILURE(sweepAndLeave(true));
    EXPECT_FALSE(gameData->revealSpirits->finished);
    EXPECT_TRUE(visible("graveyard", "reveal_spot"));
    runScriptString("gotoState('village.graveyard.ghost_a', 'found') gotoState('village.graveyard.ghost_b', 'found')",
                    "/locations/graveyard/test");
    ASSERT_NO_FATAL_FAILURE(sweepAndLeave(false));
    EXPECT_TRUE(gameData->revealSpirits->finished);
    EXPECT_FALSE(visible("graveyard", "reveal_spot"));
    EXPECT_FALSE(visible("graveyard", "mg_banish_spirits")) << "the circle is not drawn yet";

    // The skulls obey: the well learns its names as the player walks in, and its click starts the minigame.
    StoryFixtures::solveSkullsObey();
    ASSERT_NO_FATAL_FAILURE(walkRound("well"));
    EXPECT_TRUE(gameData->blockedWell->areAllNamesKnown());
    ASSERT_TRUE(game->clickLocationObject("mg_blocked_well"));
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameBlockedWell>(60));
    game->step(3);
    const SceneObject2d* exit = game->state<FsmStates::MinigameBlockedWell>()->findObject(Name<SceneNode>("exit"));
    ASSERT_TRUE(exit);
    game->clickOn(*exit);
    ASSERT_TRUE(game->waitForLocation("well"));

    // The circle drawn and the spirits found: the altar shows, the trampled ground has nothing more.
    StoryFixtures::openBanishing();
    ASSERT_TRUE(game->walkTo("graveyard"));
    EXPECT_EQ(graveyardShows(), (std::vector<std::string>{"mg_cemetery_gate", "mg_skulls_obey", "mg_voodoo_circle",
                                                          "mg_banish_spirits", "poisoned_apple", "empty_bottle",
                                                          "red_string", "to_square"}));

    // The village at peace: the carriage opens the manor, and its map travels there.
    StoryFixtures::solveVillage();
    ASSERT_NO_FATAL_FAILURE(walkRound("well"));
    map = openMap();
    ASSERT_TRUE(map);
    EXPECT_TRUE(manorOpen());
    ASSERT_TRUE(buttonShown(*map, "to_hall"));
    game->clickOn(map->getGui(), "to_hall");
    ASSERT_TRUE(game->waitForLocation("hall"));
}
