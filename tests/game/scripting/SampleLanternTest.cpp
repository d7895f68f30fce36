#include "ScriptFunctionsRig.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/NameHash.h"
#include "engine/core/StringBase.h"
#include "engine/core/TextConvert.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/screens/book/Book.h"
#include "game/screens/book/BookEvents.h"
#include "game/screens/location/LocationModes.h"
#include "game/scripting/LuaFsmInst.h"

#include <gtest/gtest.h>

#include <algorithm>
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
