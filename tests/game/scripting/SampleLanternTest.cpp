#include "ScriptFunctionsRig.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/NameHash.h"
#include "engine/core/StringBase.h"
#include "engine/core/TextConvert.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/RevealSpirits.h"
#include "game/screens/book/Book.h"
#include "game/screens/book/BookEvents.h"
#include "game/screens/location/LocationModes.h"
#include "game/scripting/LuaFsmInst.h"
#include "game/scripting/ScriptCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{
// The sample game as it is: its square's lantern and the candle of the apothecary's shelf.
class SampleLantern : public ScriptFunctionsTest
{
protected:
    SampleLantern() { folders = GameDriver::sampleTree(); }

    static bool inState(const char* path, const char* state)
    {
        const Gamecore::Object* found = object(path);
        return found && found->script && found->script->currentState == nameHashString(state);
    }

    // Goes where a script's navigation function sends the player, and waits there with the books shut.
    void travel(const std::string& call, const char* location)
    {
        run(call);
        for (int frame = 0; frame < 600; ++frame)
        {
            const FsmStates::Location* screen = game->state<FsmStates::Location>();
            if (screen && screen->getCurrentLocation() && screen->getCurrentLocation()->name == location &&
                game->state<FsmStates::LocationStates::Normal>() && game->state<FsmStates::BookStates::Closed>())
                break;
            if (!game->state<FsmStates::BookStates::Closed>())
            {
                game->machine().processEvent(BookEvents::CloseSpellBook());
                game->machine().processEvent(BookEvents::ClosePlantBook());
            }
            game->step();
        }
        game->step();
        const FsmStates::Location* screen = game->state<FsmStates::Location>();
        ASSERT_TRUE(screen && screen->getCurrentLocation());
        ASSERT_EQ(screen->getCurrentLocation()->name, location);
    }

    static std::uint32_t red(std::uint32_t argb) { return (argb >> 16) & 0xFFu; }
    static std::uint32_t green(std::uint32_t argb) { return (argb >> 8) & 0xFFu; }
    static std::uint32_t blue(std::uint32_t argb) { return argb & 0xFFu; }
};

const char* const lantern = "village.square.lantern";
const char* const candle = "village.apothecary_shelf.candle";
}

TEST_F(SampleLantern, TheLanternStaysLitAndTheCandleTakenThroughASaveAndReload)
{
    Fsm& machine = playIntoSquare();
    ASSERT_TRUE(inState(lantern, "unlit"));
    EXPECT_EQ(*object(lantern)->texture, "/locations/square/lantern_unlit");

    // A click lights it: the lit picture, the flame, the tone.
    game->click(294, 270);
    EXPECT_TRUE(inState(lantern, "lit"));
    EXPECT_EQ(*object(lantern)->texture, "/locations/square/lantern_lit");
    ASSERT_EQ(slotsOf(*node(lantern), "/locations/square/flame").size(), 1u);
    EXPECT_EQ(std::count(game->sounds().begin(), game->sounds().end(), "/locations/square/light"), 1);

    // The flame ends and says so with a hint; the timer dims the light, and brightens it again.
    game->stepSeconds(0.6);
    EXPECT_EQ(machine.lastTextMessage(), stringBase->get(Name<StringBase>("locations/square/lantern_lit")));
    EXPECT_EQ(object(lantern)->alpha, 0.8f);
    game->stepSeconds(0.5);
    EXPECT_EQ(object(lantern)->alpha, 1.0f);

    // The lit glass on screen: warm yellow, where the unlit glass was a dark grey-blue.
    const std::uint32_t glass = game->frame().at(282, 262);
    EXPECT_GT(red(glass), 200u);
    EXPECT_GT(green(glass), 150u);
    EXPECT_LT(blue(glass), 120u);

    // The candle of the shelf's close-up goes into the inventory and is gone from the shelf.
    travel("gotoLocation('village.apothecary')", "apothecary");
    travel("gotoInSet('village.apothecary_shelf')", "apothecary_shelf");
    ASSERT_NE(node(candle), nullptr);
    EXPECT_TRUE(node(candle)->isVisible());
    game->click(512, 362);
    game->step();
    EXPECT_TRUE(inState(candle, "taken"));
    EXPECT_TRUE(gameData->inventory->isCarried(Name<Gamecore::InventoryObject>("candle")));
    EXPECT_FALSE(node(candle)->isVisible());

    // Away and back: still gone.
    travel("gotoLocation('village.square')", "square");
    travel("gotoLocation('village.apothecary')", "apothecary");
    travel("gotoInSet('village.apothecary_shelf')", "apothecary_shelf");
    ASSERT_NE(node(candle), nullptr);
    EXPECT_FALSE(node(candle)->isVisible());

    // Saved as the game saves when it ends, and continued in a new run.
    machine.processEvent(FsmEvents::ShutdownStatemachine());
    game->step();
    const std::string store = game->readUserFile("profiles.dat");
    game.reset();
    game.reset(new GameDriver(folders));
    game->writeUserFile("profiles.dat", store);
    game->start();
    game->step();
    ASSERT_TRUE(game->skipSplashes());
    ASSERT_TRUE(game->startGame(true));
    EXPECT_TRUE(inState(lantern, "lit"));
    EXPECT_EQ(*object(lantern)->texture, "/locations/square/lantern_lit");
    EXPECT_TRUE(inState(candle, "taken"));
    EXPECT_FALSE(object(candle)->visible);
    EXPECT_TRUE(gameData->inventory->isCarried(Name<Gamecore::InventoryObject>("candle")));
}

// Lit, the lantern is not yet done with: the word its flame ends with tells the player, who might take the
// step for done, that a click takes the lit lantern along, and that click does.
TEST_F(SampleLantern, TheLitLanternSaysThatItIsTakenAlong)
{
    Fsm& machine = playIntoSquare();
    GetTextExt catalogue;
    ASSERT_TRUE(catalogue.load("mirewick.mo"));
    game->click(294, 270);
    game->stepSeconds(0.6);
    ASSERT_TRUE(inState(lantern, "lit"));
    const std::string said = wideToUtf8(catalogue.expandText(machine.lastTextMessage()));
    EXPECT_NE(said.find("lit lantern again to take it"), std::string::npos) << said;

    game->click(294, 270);
    game->step();
    EXPECT_TRUE(inState(lantern, "taken"));
    EXPECT_TRUE(gameData->inventory->isCarried(Name<Gamecore::InventoryObject>("lantern")));
}

// The lantern serves the graveyard twice, in the sweep that shows its spirits and in their banishing: it
// leaves the inventory with the last of the two, whichever that is, as that one ends; a game saved with
// both done and the lantern still carried loses it as the player comes to the graveyard.
TEST_F(SampleLantern, LeavesTheInventoryWithTheLastOfItsTwoUses)
{
    playIntoSquare();
    // Each as the game ends it: the sweep's exit script once both spirits were found, the banishing's
    // finish script once its record counts it as mixed, the graveyard's arrival script.
    const auto sweep = [] {
        run("gotoState('village.graveyard.ghost_a', 'found') gotoState('village.graveyard.ghost_b', 'found')");
        runScriptFile("/minigames/reveal_spirits/on_exit");
    };
    const auto banish = [] {
        gameData->banishSpirits->finished = true;
        runScriptFile("/minigames/_spellmixing_banish_spirits/on_finish");
    };
    const auto bothOfOldAndArrive = [] {
        gameData->revealSpirits->finished = true;
        gameData->banishSpirits->finished = true;
        runScriptFile("/locations/graveyard/enter");
    };
    const auto nothing = [] {};
    struct Order
    {
        const char* name;
        std::function<void()> first;
        std::function<void()> last;
    };
    const Order orders[] = {
        {"the sweep, then the banishing", sweep, banish},
        {"the banishing, then the sweep", banish, sweep},
        {"both in a game saved before, then the graveyard", nothing, bothOfOldAndArrive},
    };
    const Name<Gamecore::InventoryObject> item("lantern");
    for (const Order& order : orders)
    {
        SCOPED_TRACE(order.name);
        gameData->revealSpirits->finished = false;
        gameData->banishSpirits->finished = false;
        game->machine().removeInventoryObject(item);
        ASSERT_TRUE(game->machine().addInventoryObject(item, false));
        order.first();
        game->step();
        EXPECT_TRUE(gameData->inventory->isCarried(item)) << "one use still to come";
        order.last();
        game->step();
        EXPECT_FALSE(gameData->inventory->isCarried(item)) << "both uses done";
    }
}
