/*
 * Tests the loading screen of the game's state machine by driving it with frame updates. They
 * check its stage counter (0 to 5), its progress bar, the loading of the common and per-zone
 * resource packages, and how it picks a target location. The handover is a deferred GotoLocation
 * (or a cutscene or the main menu), which stays queued until a test calls flushDeferredEvents. The
 * LoadingScreen fixture adds helpers on top of LocationScreenTest, and LoadingLayout reruns one
 * check against data folders whose layout lacks a usable progress indicator.
 */
#include "LocationRig.h"

#include "engine/gui/ProgressIndicator.h"
#include "engine/resources/ResourcePackage.h"
#include "engine/sound/SoundInst.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/states/Gameplay.h"
#include "game/fsm/states/GameplayInteractive.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/menu/MainMenu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class LoadingScreen : public LocationScreenTest
{
protected:
    // A game started from the menu, its loading screen run by frame updates alone: nothing deferred is
    // delivered, so what the screen hands over waits in the queue.
    const FsmStates::Loading* startLoading(bool loadProgress)
    {
        // The event's flag is passed through unchanged; every test here passes false, which the
        // new-game tests treat as a fresh start.
        Fsm& machine = startAtMenu();
        machine.processEvent(FsmStates::MainMenu::EventGotoLoadingScreen(loadProgress));
        // Null if the event did not lead into Loading, so callers assert before using the pointer.
        return game->state<FsmStates::Loading>();
    }

    void update() { game->machine().update(game->frameTime); }

    // Frame updates until the game data is built (the third frame).
    void updateUntilBuilt()
    {
        // Exactly three updates, because gameData first appears on frame 3 in the test below; with
        // fewer, the assertion fails.
        for (int i = 0; i < 3; ++i)
            update();
        ASSERT_NE(gameData, nullptr);
    }

    // Frame updates until the loading screen hands over (or is gone).
    void updateUntilHandedOver(unsigned frames = 600)
    {
        // The frame cap makes a stalled loader end the helper instead of hanging the test; callers
        // check the result themselves.
        for (unsigned i = 0; i < frames; ++i)
        {
            const FsmStates::Loading* loading = game->state<FsmStates::Loading>();
            // Stage 5 is the handover. A missing Loading state means the screen has already left,
            // for a cutscene or the menu, so getStage is never called on null.
            if (!loading || loading->getStage() == 5)
                return;
            update();
        }
    }
};
}

TEST_F(LoadingScreen, ANewGameDrawsTwoFramesBuildsTheDataLoadsThePackageAndRunsTheStartScript)
{
    const FsmStates::Loading* loading = startLoading(false);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getStage(), 0);
    ASSERT_NE(loading->getProgressBar(), nullptr);
    EXPECT_EQ(loading->getCarriageSound(), nullptr) << "a start from the menu plays no carriage sound";

    // A non-empty cursor is set first so that the switch made on the first frame can be seen.
    currentCursorRequest().cursor = Name<Gamecore::Cursor>("idle");
    update();
    EXPECT_TRUE(currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>(""))) << "frame 1: the empty cursor";
    EXPECT_EQ(loading->getStage(), 1);
    update();
    EXPECT_EQ(loading->getStage(), 2) << "frame 2: nothing yet";
    EXPECT_EQ(gameData, nullptr);
    update();
    ASSERT_NE(gameData, nullptr) << "frame 3: the job runs";
    gameData->introCutscene.clear(); // without the sample's intro the loading screen runs the start script
    EXPECT_EQ(loading->getStage(), 2);
    EXPECT_EQ(loading->getPackage(), nullptr);

    std::vector<std::uint32_t> bar;
    // Records the bar after each frame until stage 5. The 600-entry cap stops a stuck stage from
    // looping forever.
    while (loading->getStage() < 5 && bar.size() < 600)
    {
        update();
        ASSERT_NE(loading->getPackage(), nullptr);
        EXPECT_EQ(loading->getPackage(), gameData->getResourcePackage().get()) << "the common package";
        bar.push_back(loading->getProgressBar()->getProgress());
        if (loading->getStage() == 3)
        {
            // In stage 3 the bar is the package's fraction scaled to 0..1000 and truncated; for
            // example, progress 0.4567 gives trunc(456.7) = 456.
            EXPECT_EQ(bar.back(), static_cast<std::uint32_t>(std::trunc(loading->getPackage()->progress() * 1000.0f)));
        }
    }
    ASSERT_EQ(loading->getStage(), 5);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "the bar only rises";
    EXPECT_EQ(bar.back(), 1000u);
    // Jobs still listed with getNext back at 0 means the package was reset after loading, not
    // emptied.
    EXPECT_EQ(gameData->getResourcePackage()->getNext(), 0u) << "a later game loads the package again";
    EXPECT_FALSE(gameData->getResourcePackage()->getJobs().empty());
    EXPECT_EQ(loading->getTargetZone(), gameData->findZone(key("village")));
    // The screen fixes no location itself; the start script's queued GotoLocation below names the
    // square.
    EXPECT_EQ(loading->getTargetLocation(), nullptr);

    EXPECT_EQ(newProbes(), std::vector<std::string>{"start"}) << "the start script runs in stage 5";
    // The start script's goto is deferred, so it waits in the queue and exactly one is expected
    // there.
    const auto gotos = game->machine().pendingDeferredEvents<FsmEvents::GotoLocation>();
    ASSERT_EQ(gotos.size(), 1u);
    EXPECT_EQ(gotos[0].zone, key("village"));
    EXPECT_EQ(gotos[0].location, key("square"));

    // Delivering the queued goto moves the machine into Gameplay with the square shown.
    game->machine().flushDeferredEvents();
    EXPECT_EQ(shown(), "square");
    const auto* gameplay = game->state<FsmStates::Gameplay>();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(gameplay->getZone(), gameData->findZone(key("village")));
    // The static nextZone slot is expected to be empty once the zone change has been taken.
    EXPECT_FALSE(FsmStates::Gameplay::nextZone);
}

TEST_F(LoadingScreen, AnIntroCutsceneTakesTheStartScriptInsteadOfRunningIt)
{
    startLoading(false);
    updateUntilBuilt();
    // Set after the data is built but before stage 5, so the screen finds the intro when it hands
    // over.
    gameData->introCutscene = "intro";
    updateUntilHandedOver();
    EXPECT_NE(game->state<FsmStates::Cutscene>(), nullptr);
    EXPECT_EQ(game->state<FsmStates::GameplayInteractive>(), nullptr);
    EXPECT_TRUE(newProbes().empty()) << "the cutscene runs the start script when it ends";
}

TEST_F(LoadingScreen, TheTargetComesFromTheLastVisitedLocationTheStartZoneOrNothing)
{
    // Each case sets the saved last visit and the start zone, then checks where the handover lands
    // and whether the start script ran.
    struct Case
    {
        const char* what;
        boost::optional<Gamecore::Mirewick::LastVisitedLocation> lastVisited;
        const char* startZone;
        const char* expectedLocation; // "" for the main menu
        bool startScriptRuns;
    };
    // A valid last visit goes straight to the well without the start script. A last visit naming
    // an unknown zone or location falls back to the start zone, whose script sends the square. An
    // unknown start zone with no last visit ends at the main menu.
    const Case cases[] = {
        {"last visited the well", Gamecore::Mirewick::LastVisitedLocation(key("village"), key("well")), "village",
         "well", false},
        {"last visited zone gone", Gamecore::Mirewick::LastVisitedLocation(key("nowhere"), key("well")), "village",
         "square", true},
        {"last visited location gone", Gamecore::Mirewick::LastVisitedLocation(key("village"), key("nowhere")),
         "village", "square", true},
        {"start zone unknown", boost::none, "nowhere", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh driver for each case, so each load starts from the beginning.
        newDriver();
        startLoading(false);
        updateUntilBuilt();
        gameData->introCutscene.clear();
        gameData->lastVisitedLocation = c.lastVisited;
        gameData->startZoneKey = key(c.startZone);
        updateUntilHandedOver();
        game->machine().flushDeferredEvents();
        if (*c.expectedLocation)
            EXPECT_EQ(shown(), c.expectedLocation);
        else
            EXPECT_NE(game->state<FsmStates::MainMenu>(), nullptr);
        const std::vector<std::string> probes = newProbes();
        // Only the first probe is checked, so later scripts do not change the outcome.
        EXPECT_EQ(!probes.empty() && probes[0] == "start", c.startScriptRuns);
    }
}

TEST_F(LoadingScreen, AContinuedGameResumesWhereItWasLeftAndNeverInAnInset)
{
    std::string store;
    // The fixture's driver is dropped so that a separate first session can write the save into the
    // same folders.
    game.reset();
    {
        GameDriver first(folders);
        first.writeUserFile("profiles.dat", GameDriver::oneProfile());
        first.start();
        first.step();
        ASSERT_TRUE(first.startGame(false));
        first.machine().processEvent(FsmEvents::GotoLocation(key("village"), key("apothecary")));
        // Entering the shelf inset from the apothecary means the saved position lies inside an
        // inset.
        first.machine().processEvent(FsmEvents::GotoInSet(key("village"), key("apothecary_shelf")));
        ASSERT_EQ(first.state<FsmStates::Location>()->getCurrentLocation()->name, "apothecary_shelf");
        // The shutdown is stepped once before the profile file is read back, so the saved data can
        // include this visit.
        first.machine().processEvent(FsmEvents::ShutdownStatemachine());
        first.step();
        store = first.readUserFile("profiles.dat");
    }
    newDriver();
    game->writeUserFile("profiles.dat", store);
    game->start();
    game->step();
    ASSERT_TRUE(game->startGame(true));
    // The continued game shows the inset's parent location and sets no back location.
    EXPECT_EQ(shown(), "apothecary");
    EXPECT_EQ(screen()->getBackLocation(), nullptr);
    EXPECT_TRUE(newProbes().empty()) << "neither the start script nor the square's scripts";
}

TEST_F(LoadingScreen, AZoneChangeLoadsTheZonesOwnPackageUnderTheCarriageSound)
{
    Fsm& machine = playIntoSquare();
    // A change to another zone passes through Loading instead of going straight to the location.
    go("manor", "hall");
    const FsmStates::Loading* loading = game->state<FsmStates::Loading>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->getCarriageSound(), nullptr);
    EXPECT_EQ(&loading->getCarriageSound()->group(), &machine.ambientSounds);
    EXPECT_TRUE(loading->getCarriageSound()->isLooping());
    // Counted before the load so the common package can be shown to gain no jobs from the zone
    // change.
    const std::size_t commonJobs = gameData->getResourcePackage()->getJobs().size();
    // Returns false if the interactive state is not reached within 600 frames.
    ASSERT_TRUE(game->runUntil<FsmStates::GameplayInteractive>(600));
    EXPECT_EQ(shown(), "hall");
    EXPECT_EQ(game->state<FsmStates::Gameplay>()->getZone()->name, "manor");
    EXPECT_EQ(FsmStates::Loading::nextLocation, nullptr);
    EXPECT_EQ(gameData->getResourcePackage()->getJobs().size(), commonJobs) << "only the target zone's package";
    const ResourcePackage& manor = *gameData->findZone(key("manor"))->getResourcePackage();
    EXPECT_FALSE(manor.getJobs().empty());
    EXPECT_EQ(manor.getNext(), 0u) << "loaded, then made ready to load again";
}

TEST_F(LoadingScreen, AZoneChangeToALocationItsZoneLacksComesBackToTheLastVisitedLocation)
{
    playIntoSquare();
    go("village", "well");
    // The manor has no such location, so the handover falls back to the well visited just before.
    go("manor", "nowhere");
    ASSERT_NE(game->state<FsmStates::Loading>(), nullptr);
    ASSERT_TRUE(game->runUntil<FsmStates::GameplayInteractive>(600));
    EXPECT_EQ(shown(), "well");
}

TEST_F(LoadingScreen, ALocationTheZoneLacksShowsAnEmptyScreenThatRecordsAndRunsNothing)
{
    startLoading(false);
    updateUntilBuilt();
    // Processed at once while Loading is still active, naming a location the village lacks.
    game->machine().processEvent(FsmEvents::GotoLocation(key("village"), key("nowhere")));
    const FsmStates::Location* location = screen();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->getCurrentLocation(), nullptr);
    EXPECT_TRUE(location->getObjectEntries().empty());
    EXPECT_FALSE(gameData->lastVisitedLocation);
    EXPECT_TRUE(newProbes().empty());
    // Frames, a hint request and closing an inset must each leave the empty screen in place.
    game->step(2);
    EXPECT_NE(screen(), nullptr);
    game->machine().processEvent(FsmEvents::HintRequested());
    game->machine().processEvent(FsmEvents::CloseInset());
    EXPECT_NE(screen(), nullptr);
}

namespace
{
class LoadingLayout : public LoadingScreen, public ::testing::WithParamInterface<const char*>
{
protected:
    // Each parameter names a folder appended after the fixture's folders; it supplies a loading
    // layout with no usable progress indicator.
    LoadingLayout() { folders.push_back(std::string(MW_TEST_DATA_DIR "/game/location/") + GetParam()); }
};
}

TEST_P(LoadingLayout, WithoutAProgressIndicatorNamedProgressThereIsNoBarAndTheGameStillLoads)
{
    const FsmStates::Loading* loading = startLoading(false);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getProgressBar(), nullptr);
    ASSERT_TRUE(game->runUntil<FsmStates::GameplayInteractive>(600));
    EXPECT_EQ(shown(), "square");
}

// The test runs once for each of the two layout folders.
INSTANTIATE_TEST_SUITE_P(Layouts, LoadingLayout, ::testing::Values("noprogress", "wrongkind"));
