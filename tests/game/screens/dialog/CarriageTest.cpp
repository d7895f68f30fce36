/*
 * Tests the carriage travel map in two parts: reading its configuration text into CarriageConfig,
 * and the Carriage state opened from the well of a new game. TravelMap places the player at the
 * well with the manor zone open or closed, and TestTravelMap adds test data with more
 * destinations. The tests check which destination buttons show and where, and that the open map
 * keeps mouse input, extra maps and dialogs away from the rest of the game. They also check that
 * picking a destination closes the map, saves, and travels through the loading screen.
 */
#include "game/screens/location/LocationRig.h"

#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/states/Gameplay.h"
#include "game/screens/dialog/Carriage.h"
#include "game/screens/dialog/DialogEvents.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/loading/Loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using FsmStates::Carriage;
using FsmStates::CarriageConfig;

TEST(CarriageConfiguration, AFileLackingWhatItNeedsOffersNothing)
{
    const std::string destinations = "<destinations><destination zone='manor' location='hall' button='to_hall'/>"
                                     "<destination zone='manor' location='cellar' button='to_cellar'/></destinations>";
    struct Case
    {
        std::string text;
        bool read;
        std::size_t destinations;
        unsigned x, y, stepX, stepY;
    };
    // Each case gives the text, the expected result of read, the destination count and the four
    // layout numbers. Missing attributes read as 0. A missing layout or button_step, a destination
    // without a zone, a negative or non-numeric value, a wrong root or an unclosed tag makes read
    // fail.
    const Case cases[] = {
        {"<carriage>" + destinations +
             "<layout><first_button x='10' y='20'/><button_step x='30' y='40'/></layout></carriage>",
         true, 2, 10, 20, 30, 40},
        {"<carriage>" + destinations + "<layout><first_button y='20'/><button_step x='30'/></layout></carriage>", true,
         2, 0, 20, 30, 0},
        {"<carriage><destinations/><layout><first_button/><button_step/></layout></carriage>", true, 0, 0, 0, 0, 0},
        {"<carriage>" + destinations + "</carriage>", false, 0, 0, 0, 0, 0},
        {"<carriage>" + destinations + "<layout><first_button/></layout></carriage>", false, 0, 0, 0, 0, 0},
        {"<carriage><destinations><destination location='hall' button='to_hall'/></destinations>"
         "<layout><first_button/><button_step/></layout></carriage>",
         false, 0, 0, 0, 0, 0},
        {"<carriage>" + destinations + "<layout><first_button x='-1'/><button_step/></layout></carriage>", false, 0, 0,
         0, 0, 0},
        {"<carriage>" + destinations + "<layout><first_button/><button_step y='abc'/></layout></carriage>", false, 0, 0,
         0, 0, 0},
        {"<travel/>", false, 0, 0, 0, 0, 0},
        {"<carriage>", false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        CarriageConfig config;
        // Three placeholder destinations go in first; every case expects them replaced or cleared,
        // even when read fails.
        config.destinations.resize(3);
        const bool read = CarriageConfig::read(c.text.c_str(), config);
        EXPECT_EQ(read, c.read) << c.text;
        EXPECT_EQ(config.destinations.size(), c.destinations) << c.text;
        EXPECT_EQ(config.firstButtonX, c.x) << c.text;
        EXPECT_EQ(config.firstButtonY, c.y) << c.text;
        EXPECT_EQ(config.buttonStepX, c.stepX) << c.text;
        EXPECT_EQ(config.buttonStepY, c.stepY) << c.text;
    }
    CarriageConfig config;
    ASSERT_TRUE(CarriageConfig::read(cases[0].text.c_str(), config));
    EXPECT_EQ(config.destinations[1].zone, nameHashString("manor"));
    EXPECT_EQ(config.destinations[1].location, nameHashString("cellar"));
    EXPECT_TRUE(config.destinations[1].button.matches(Name<Gui::Widget>("to_cellar")));
}

// A new game at the well; the sample's travel map, or the test's with more destinations.
class TravelMap : public LocationScreenTest
{
protected:
    void atTheWell(bool manorOpen)
    {
        playIntoSquare();
        go("village", "well");
        ASSERT_EQ(shown(), "well");
        game->step(2);
        // Set after the location is shown, so the value is in place when the map is opened later.
        gameData->findZone(key("manor"))->accessible = manorOpen;
        newProbes();
    }

    const Carriage* map() const { return game->state<Carriage>(); }

    const Gui::Widget* widget(const char* name) const
    {
        return map()->getGui().getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false);
    }

    // The visible buttons of the map with their places, as "name x y".
    std::vector<std::string> shownButtons() const
    {
        std::vector<std::string> shown;
        // Missing or hidden buttons are left out; the order follows this list, not the screen.
        for (const char* name : {"to_square", "to_hall", "to_nowhere", "to_cellar", "button_no_destinations_available"})
            if (const Gui::Widget* button = widget(name))
                if (button->isVisible())
                    shown.push_back(std::string(name) + " " + std::to_string(button->getX()) + " " +
                                    std::to_string(button->getY()));
        return shown;
    }
};

class TestTravelMap : public TravelMap
{
protected:
    TestTravelMap() { folders.push_back(MW_TEST_DATA_DIR "/game/carriage"); }
};
}

TEST_F(TestTravelMap, OnlyDestinationsInOtherZonesThePlayerMayEnterAreOffered)
{
    atTheWell(true);
    game->machine().processEvent(FsmEvents::GotoCarriage());
    ASSERT_NE(map(), nullptr);
    // Five destinations are read, but only two are offered.
    EXPECT_EQ(map()->getDestinations().size(), 5u);
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"to_hall 100 200", "to_cellar 250 210"}))
        << "not the own zone, an unknown zone or a destination without its button";

    gameData->findZone(key("manor"))->accessible = false;
    // Re-reading the file applies the closed manor: no destination remains, and only the fallback
    // button shows.
    const_cast<Carriage*>(map())->reloadFile(Carriage::configPath);
    EXPECT_EQ(shownButtons(), std::vector<std::string>{"button_no_destinations_available 362 300"});
    game->step();
    game->clickOn(map()->getGui(), "button_no_destinations_available");
    EXPECT_NE(map(), nullptr) << "it closes at the next delivery";
    game->step();
    EXPECT_EQ(map(), nullptr);
    EXPECT_NE(game->state<FsmStates::DialogStates::Closed>(), nullptr);
    EXPECT_FALSE(currentCursorRequest().overlayOpen);
}

TEST_F(TestTravelMap, WhileTheMapIsOpenTheMouseGoesNowhereElse)
{
    atTheWell(true);
    // With no map open, a click at (800, 520) reaches the carriage object.
    game->click(800, 520);
    game->step();
    EXPECT_EQ(newProbes(), std::vector<std::string>{"carriage"}) << "the carriage takes clicks without the map";

    Fsm& machine = game->machine();
    machine.processEvent(FsmEvents::GotoCarriage());
    ASSERT_NE(map(), nullptr);
    EXPECT_TRUE(currentCursorRequest().overlayOpen);
    game->step();
    game->moveMouse(800, 520);
    game->step();
    // Over the carriage, the cursor stays idle while the map is open.
    EXPECT_TRUE(currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>("idle")));
    game->click(800, 520);
    game->click(300, 700);
    game->step();
    EXPECT_TRUE(newProbes().empty()) << "neither the location nor the HUD hears the mouse";
    EXPECT_NE(map(), nullptr);

    const Carriage* open = map();
    // A dialog request and a second GotoCarriage arriving while the map is open are dropped, not
    // queued.
    machine.processEvent(DialogEvents::OpenDialog("message", "dropped", "", "", "", "", nullptr));
    machine.processEvent(FsmEvents::GotoCarriage());
    game->step();
    EXPECT_EQ(map(), open) << "a second map and a dialog are dropped";
    EXPECT_EQ(game->state<FsmStates::DialogStates::Open>(), nullptr);

    game->clickOn(map()->getGui(), "button_exit");
    game->step();
    EXPECT_EQ(map(), nullptr);
    EXPECT_EQ(game->state<FsmStates::DialogStates::Open>(), nullptr) << "the dropped dialog does not come back";
    game->click(800, 520);
    game->step();
    EXPECT_EQ(newProbes(), std::vector<std::string>{"carriage"});
}

TEST_F(TravelMap, ADestinationClosesTheMapSavesAndTravelsThroughTheLoadingScreen)
{
    atTheWell(true);
    Fsm& machine = game->machine();
    machine.processEvent(FsmEvents::GotoCarriage());
    ASSERT_NE(map(), nullptr);
    game->step();
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"to_hall 232 300", "to_cellar 452 300"}))
        << "the two manor destinations side by side";

    bool mapOpenAtTheMove = true;
    // For each GotoLocation the machine handles, notes whether the map was still open at that
    // moment.
    machine.processedEventListener = [this, &mapOpenAtTheMove](const boost::statechart::event_base& event) {
        if (dynamic_cast<const FsmEvents::GotoLocation*>(&event))
            mapOpenAtTheMove = map() != nullptr;
    };
    game->clickOn(map()->getGui(), "to_hall");
    // A second click, at x 542 to the right of to_hall, must add no second GotoLocation.
    game->click(232 + 90 + 220, 330);
    // The journey is deferred, so it is still pending before the next step.
    const auto gotos = machine.pendingDeferredEvents<FsmEvents::GotoLocation>();
    ASSERT_EQ(gotos.size(), 1u) << "one journey per map";
    EXPECT_EQ(gotos[0].zone, key("manor"));
    EXPECT_EQ(gotos[0].location, key("hall"));
    const std::string before = game->readUserFile("profiles.dat");

    game->step();
    // Removed before the later steps, which do not need it.
    machine.processedEventListener = nullptr;
    EXPECT_FALSE(mapOpenAtTheMove) << "the map is gone before the move is handled";
    EXPECT_NE(game->state<FsmStates::Loading>(), nullptr);
    const std::string after = game->readUserFile("profiles.dat");
    EXPECT_NE(after, before) << "the progress was saved";
    EXPECT_NE(after.find("mirewick"), std::string::npos);
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(600));
    game->step();
    EXPECT_EQ(shown(), "hall");
    EXPECT_EQ(game->state<FsmStates::Gameplay>()->getZone(), gameData->findZone(key("manor")));
}
