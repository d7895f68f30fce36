/*
 * Checks the location screen's behaviour in the game state machine: script order on the first and
 * later visits, the starting state of each region, tracking events, insets drawn over a location
 * behind them, ignored targets, leaving for a hidden-object scene or a cutscene, hint requests,
 * the once-per-frame step, file reloads, and music and ambient sound. Most tests play into the
 * square, send FsmEvents directly to the machine, and then look at three things. The first is
 * newProbes, the script names reported since the last call. The second is pendingDeferredEvents,
 * the events queued but not yet delivered. The third is screen(), the current location state, or
 * null once the location is left. newDriver replaces the whole game for cases that need a fresh
 * start inside one test.
 */
#include "LocationRig.h"

#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/HintBottle.h"
#include "game/data/HintDesc.h"
#include "game/data/HintRegistry.h"
#include "game/fsm/PauseMenuEvents.h"
#include "game/fsm/states/GameplayInteractive.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/HudEvents.h"
#include "game/screens/book/Book.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/hob/Hob.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/pausemenu/PauseMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Adds nothing; every helper comes from LocationScreenTest.
class LocationScreen : public LocationScreenTest
{
};
}

TEST_F(LocationScreen, TheFirstVisitRunsItsScriptsInOrderAndRecordsTheLocation)
{
    Fsm& machine = playIntoSquare();
    // The start script reports before the square's own scripts, and first_visit runs before enter.
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"start", "first_visit", "enter"}));
    const FsmStates::Location* location = screen();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(shown(), "square");
    // A plain location has nothing behind it; the back location and the back scene are set only
    // while an inset is open.
    EXPECT_EQ(location->getBackLocation(), nullptr);
    EXPECT_EQ(location->getBackScene(), nullptr);
    // One entry for each object in the square's record.
    EXPECT_EQ(location->getObjectEntries().size(), 4u);
    // Entering sets the visited flag and lastVisitedLocation at once, without waiting for a frame.
    EXPECT_TRUE(record("village", "square")->visited);
    ASSERT_TRUE(gameData->lastVisitedLocation);
    EXPECT_EQ(gameData->lastVisitedLocation->zone, key("village"));
    EXPECT_EQ(gameData->lastVisitedLocation->location, key("square"));
    ASSERT_NE(location->getBlackOverlay(), nullptr);
    EXPECT_FALSE(location->getBlackOverlay()->isEnabled()) << "shown only by the fade-in";
    EXPECT_EQ(location->getBlackOverlay()->getWidth(), 1024.0f);
    EXPECT_FALSE(location->isFadeInRequested());

    // Every region starts in its initial state.
    EXPECT_NE(game->state<FsmStates::HudStates::Visible>(), nullptr) << "the HUD shows itself at the first delivery";
    EXPECT_NE(game->state<FsmStates::DialogStates::Closed>(), nullptr);
    const auto* books = game->state<FsmStates::BookStates::Closed>();
    ASSERT_NE(books, nullptr);
    EXPECT_EQ(books->getSpellDelay(), 0.0);
    EXPECT_EQ(books->getPlantDelay(), 0.0);
    ASSERT_NE(game->state<FsmStates::PauseMenuStates::Closed>(), nullptr);

    bool entered = false;
    // Any one tracking record is enough: an "enter" of kind Adventure whose level name contains
    // the square.
    for (const GameDriver::TrackingRecord& record : game->tracking())
        entered = entered || (record.what == "enter" && record.kind == L"Adventure" &&
                              record.levelName.find(L"square") != std::wstring::npos);
    EXPECT_TRUE(entered) << "the square's level was entered";
    (void)machine;
}

TEST_F(LocationScreen, TheRegionsIgnoreClosingWhatIsNotOpenAndThePauseMenuOpens)
{
    Fsm& machine = playIntoSquare();
    // A delayed opening is kept by the closed books' state and lost when it is entered anew: it tells a
    // state left alone from one built again at the freed one's address.
    machine.processEvent(BookEvents::OpenPlantBook(30.0));
    // The spell book, the plant book and the pause menu are all closed, so these three events must
    // leave their regions' states untouched.
    machine.processEvent(BookEvents::CloseSpellBook());
    machine.processEvent(BookEvents::ClosePlantBook());
    machine.processEvent(PauseMenuEvents::Close());
    const auto* books = game->state<FsmStates::BookStates::Closed>();
    ASSERT_NE(books, nullptr);
    EXPECT_EQ(books->getPlantDelay(), 30.0) << "the closed books were left alone";
    EXPECT_NE(game->state<FsmStates::PauseMenuStates::Closed>(), nullptr);
    EXPECT_EQ(shown(), "square");
    // Opening moves the pause region out of Closed, so only the Open state remains.
    machine.processEvent(PauseMenuEvents::Open());
    EXPECT_NE(game->state<FsmStates::PauseMenuStates::Open>(), nullptr);
    EXPECT_EQ(game->state<FsmStates::PauseMenuStates::Closed>(), nullptr);
}

TEST_F(LocationScreen, ASecondVisitRunsOnlyEnterAndLeavingRunsExitAtOnce)
{
    Fsm& machine = playIntoSquare();
    // Discards the first visit's probes so that only what the move causes is compared.
    newProbes();
    go("village", "apothecary");
    // The exit script runs during the event itself, before any frame is stepped.
    EXPECT_EQ(newProbes(), std::vector<std::string>{"exit"});
    // The tracking exit event is queued rather than delivered. The test checks that it names the
    // square and carries reason 2, as the screen sets it.
    const auto exits = machine.pendingDeferredEvents<FsmEvents::TallyhookExitLevel>();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].reason, 2);
    EXPECT_NE(exits[0].levelName.find(L"square"), std::wstring::npos);
    EXPECT_EQ(machine.pendingDeferredEvents<HudEvents::HideInsetHud>().size(), 1u);
    EXPECT_EQ(shown(), "apothecary");
    EXPECT_EQ(gameData->lastVisitedLocation->location, key("apothecary"));
    game->step();

    // A hidden-object scene hands over a script for the next entry.
    FsmStates::Location::pendingScript = std::string("/scripts/pending");
    go("village", "square");
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"pending", "enter"}));
    EXPECT_FALSE(FsmStates::Location::pendingScript);
}

TEST_F(LocationScreen, ALocationWithoutATrackingCodeSendsNoTrackingEvents)
{
    Fsm& machine = playIntoSquare();
    // An empty tallycode stops the tracking events both on entering and on leaving the graveyard.
    record("village", "graveyard")->tallycode.clear();
    go("village", "graveyard");
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmEvents::TallyhookEnterLevel>().empty());
    game->step();
    go("village", "square");
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmEvents::TallyhookExitLevel>().empty());
    // The square has its code, so arriving there still queues an enter event.
    EXPECT_EQ(machine.pendingDeferredEvents<FsmEvents::TallyhookEnterLevel>().size(), 1u);
}

TEST_F(LocationScreen, AnInsetIsDrawnOverItsLocationAndClosesBackToIt)
{
    Fsm& machine = playIntoSquare();
    go("village", "apothecary");
    game->step();
    // Opening the shelf inset over the apothecary sets the apothecary as the back location and
    // keeps its scene to draw behind the inset.
    machine.processEvent(FsmEvents::GotoInSet(key("village"), key("apothecary_shelf")));
    EXPECT_EQ(shown(), "apothecary_shelf");
    ASSERT_NE(screen()->getBackLocation(), nullptr);
    EXPECT_EQ(screen()->getBackLocation()->name, "apothecary");
    EXPECT_NE(screen()->getBackScene(), nullptr);
    const auto shows = machine.pendingDeferredEvents<HudEvents::ShowInsetHud>();
    ASSERT_EQ(shows.size(), 1u);
    // The close button is placed at the frame's right edge, 232 + 560, at the frame's y of 174.
    EXPECT_EQ(shows[0].x, 232 + 560) << "the frame's x plus its picture's width";
    EXPECT_EQ(shows[0].y, 174);
    EXPECT_EQ(gameData->lastVisitedLocation->location, key("apothecary")) << "an inset is never recorded";
    game->step();
    // The room behind shows as scenery: nothing that looks clickable there (its sign to the square, its
    // shelf, its mortar), since no click reaches it while the inset is open.
    std::vector<std::string> behind;
    // Collects the names of the back scene's top-level nodes, skipping the camera, so that only
    // the scenery is left to compare.
    for (const SceneNode* node : screen()->getBackScene()->getRoot()->getChildren())
        if (node->getNameText() != "camera")
            behind.push_back(node->getNameText());
    EXPECT_EQ(behind, std::vector<std::string>{"village.apothecary.background"});

    // While an inset is open, a second GotoInSet is ignored rather than stacked.
    machine.processEvent(FsmEvents::GotoInSet(key("village"), key("well")));
    EXPECT_EQ(shown(), "apothecary_shelf") << "a second inset changes nothing";

    machine.processEvent(FsmEvents::CloseInset());
    EXPECT_EQ(shown(), "apothecary");
    EXPECT_EQ(screen()->getBackLocation(), nullptr);
    EXPECT_EQ(screen()->getBackScene(), nullptr);
    EXPECT_EQ(gameData->lastVisitedLocation->location, key("apothecary"));
    game->step();

    const FsmStates::Location* before = screen();
    // With no inset open, CloseInset keeps the same screen object and queues no HideInsetHud.
    machine.processEvent(FsmEvents::CloseInset());
    EXPECT_EQ(screen(), before) << "nothing to close";
    EXPECT_TRUE(machine.pendingDeferredEvents<HudEvents::HideInsetHud>().empty());

    // An inset without a frame object shows no close button.
    machine.processEvent(FsmEvents::GotoInSet(key("village"), key("graveyard")));
    EXPECT_EQ(shown(), "graveyard");
    EXPECT_TRUE(machine.pendingDeferredEvents<HudEvents::ShowInsetHud>().empty());
}

TEST_F(LocationScreen, TargetsTheZoneLacksAreIgnored)
{
    Fsm& machine = playIntoSquare();
    newProbes();
    const FsmStates::Location* before = screen();
    // None of these three targets exists in the current zone's data: an unknown location, an
    // unknown inset, and a location in another zone.
    machine.processEvent(FsmEvents::GotoInZoneLocation(key("village"), key("nowhere")));
    machine.processEvent(FsmEvents::GotoInSet(key("village"), key("nowhere")));
    machine.processEvent(FsmEvents::GotoInSet(key("manor"), key("hall")));
    // The same state object shows that the square was neither rebuilt nor left.
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(shown(), "square");
    EXPECT_TRUE(newProbes().empty()) << "the square was not left";
}

TEST_F(LocationScreen, AHiddenObjectSceneOrACutsceneLeavesTheLocation)
{
    Fsm& machine = playIntoSquare();
    // The hidden-object scene is entered from an open inset.
    machine.processEvent(FsmEvents::GotoInSet(key("village"), key("well")));
    newProbes();
    machine.processEvent(FsmEvents::GotoHob(nullptr));
    EXPECT_NE(game->state<FsmStates::Hob>(), nullptr);
    EXPECT_EQ(screen(), nullptr);
    // The hidden-object scene replaces the location but stays inside GameplayInteractive.
    EXPECT_NE(game->state<FsmStates::GameplayInteractive>(), nullptr);

    // The cutscene case starts from a fresh game and a fresh probe count.
    newDriver();
    Fsm& second = playIntoSquare();
    newProbes();
    second.processEvent(FsmEvents::GotoCutscene("intro", "/scripts/start", true));
    EXPECT_NE(game->state<FsmStates::Cutscene>(), nullptr);
    // A cutscene leaves GameplayInteractive altogether, and the location runs its exit script on
    // the way out.
    EXPECT_EQ(game->state<FsmStates::GameplayInteractive>(), nullptr);
    EXPECT_EQ(newProbes(), std::vector<std::string>{"exit"});
}

TEST_F(LocationScreen, AHintRequestRunsTheHintScriptsAndTheScenarioDoesNotHearIt)
{
    Fsm& machine = playIntoSquare();
    newProbes();
    machine.processEvent(FsmEvents::HintRequested());
    // The hint script reports before the hint_request script.
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"hint", "hint_request"}));
    game->step();
    // The hint sound shows up only after a frame is stepped.
    const std::vector<std::string>& sounds = game->sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sound/sfx/sfx_hint_on"), sounds.end());
}

TEST_F(LocationScreen, TheHintTutorialComesOnTheWayToTheFrontGateOnlyWhenNothingExplainedItYet)
{
    struct Case
    {
        const char* what;
        bool tutorials;
        bool hintUsed;
        bool bubbleShown;
        bool fromInset;
        const char* name;
        bool charged;
    };
    // Only the first row charges the bottle. Each other row breaks exactly one condition:
    // tutorials off, a hint already used, the bubble already shown, starting from an inset, or a
    // target that is not front_gate.
    const Case cases[] = {
        {"first time", true, false, false, false, "front_gate", true},
        {"tutorials off", false, false, false, false, "front_gate", false},
        {"a hint was used", true, true, false, false, "front_gate", false},
        {"bubble shown", true, false, true, false, "front_gate", false},
        {"from an inset", true, false, false, true, "front_gate", false},
        {"another location", true, false, false, false, "graveyard", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        newDriver();
        Fsm& machine = playIntoSquare();
        // Renaming the graveyard record lets it serve as the front_gate target, so each case goes
        // to the same location record.
        record("village", "graveyard")->name = c.name;
        gameData->tutorialsEnabled = c.tutorials;
        if (c.hintUsed)
        {
            // Any hint works here; it only has to be enabled and used, so that isAnyHintUsed
            // becomes true.
            const Gamecore::HintDesc hint(Gamecore::HintDesc::Key("g"), Gamecore::HintDesc::Key("s"),
                                          Gamecore::HintDesc::Key("t"));
            gameData->hintRegistry->enableHint(hint);
            gameData->hintRegistry->useHint(hint);
            ASSERT_TRUE(gameData->hintRegistry->isAnyHintUsed());
        }
        if (c.bubbleShown)
            gameData->shownTutorialBubbles.insert(7);
        if (c.fromInset)
            machine.processEvent(FsmEvents::GotoInSet(key("village"), key("well")));
        // The bottle starts part-charged, so a charge of 1.0 afterwards shows the tutorial filled
        // it and 0.25 shows it did not.
        gameData->hintBottle->charge = 0.25f;
        machine.processEvent(FsmEvents::GotoInZoneLocation(key("village"), key("graveyard")));
        EXPECT_EQ(gameData->hintBottle->charge, c.charged ? 1.0f : 0.25f);
        EXPECT_EQ(shown(), c.name);
    }
}

TEST_F(LocationScreen, TheFrameStepRunsOncePerFrameNumber)
{
    Fsm& machine = playIntoSquare();
    Gamecore::Object* stall = record("village", "square")->findObject(key("stall"));
    stall->setTimer(10.0);
    const std::uint32_t frame = machine.frameNumber;
    // Both updates carry the same frame number, so only the first counts: the timer goes from 10
    // to 9.5, not to 9.0.
    machine.processEvent(FsmEvents::Update(frame, 0.5));
    machine.processEvent(FsmEvents::Update(frame, 0.5));
    ASSERT_TRUE(stall->timer);
    EXPECT_DOUBLE_EQ(*stall->timer, 9.5);
}

TEST_F(LocationScreen, AReReadLocationFileRebuildsTheScreenWithTheSameLocations)
{
    Fsm& machine = playIntoSquare();
    newProbes();
    // Reloading the file of the location on screen queues one reload event; the screen is rebuilt
    // on the next step.
    gameData->findZone(key("village"))->reloadFile("/locations/square/square.loc");
    EXPECT_EQ(machine.pendingDeferredEvents<FsmStates::Location::EventReload>().size(), 1u);
    game->step();
    EXPECT_EQ(shown(), "square");
    // The rebuild runs exit and then enter; first_visit does not run again because the square
    // stays visited.
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"exit", "enter"})) << "a visited location stays visited";

    gameData->findZone(key("village"))->reloadFile("/locations/well/well.loc");
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmStates::Location::EventReload>().empty()) << "not the shown one";
}

TEST_F(LocationScreen, TheSquareStartsItsMusicAndAmbientLoopAndAQuietLocationKeepsThem)
{
    playIntoSquare();
    // Collects, from all stream records since the start, the names of every play in the given
    // group.
    auto started = [this](const std::string& group) {
        std::vector<std::string> names;
        for (const GameDriver::StreamRecord& record : game->streams())
            if (record.what == "play" && record.group == group)
                names.push_back(record.name);
        return names;
    };
    std::vector<std::string> music = started("music");
    // Removes the menu's theme, leaving only what the square started.
    music.erase(std::remove(music.begin(), music.end(), "/music/01_Main_Theme"), music.end());
    ASSERT_EQ(music.size(), 1u) << "one track of the shuffled list after the menu's";
    EXPECT_TRUE(music[0] == "/music/square_morning" || music[0] == "/music/square_evening") << music[0];
    EXPECT_EQ(started("ambient"), std::vector<std::string>{"/sound/ambient/square_wind"});

    // Marks where the stream log stands, so the scan below sees only what the move to the
    // apothecary caused.
    const std::size_t before = game->streams().size();
    go("village", "apothecary"); // no music list, no ambient loop
    game->step();
    // The music keeps going: one more track starts although the apothecary has no playlist.
    EXPECT_EQ(started("music").size(), music.size() + 1) << "the playlist runs on";
    bool ambientStopped = false;
    for (std::size_t i = before; i < game->streams().size(); ++i)
        ambientStopped = ambientStopped || (game->streams()[i].what == "stop" && game->streams()[i].group == "ambient");
    EXPECT_TRUE(ambientStopped) << "a location without an ambient loop stops the old one";
}

// An inset without an ambient loop of its own is heard over the location behind it: the loop goes on.
TEST_F(LocationScreen, AnInsetWithoutItsOwnAmbientKeepsTheOneBehindIt)
{
    Fsm& machine = playIntoSquare();
    // The scenario state holds the ambient file and the stream id of the loop now playing; both
    // are compared across the inset.
    const FsmStates::GameplayScenario* scenario = game->state<FsmStates::GameplayScenario>();
    ASSERT_NE(scenario, nullptr);
    ASSERT_EQ(scenario->getAmbientFile(), "/sound/ambient/square_wind");
    // The stream id tells the same loop apart from a restarted one playing the same file.
    const SoundThread::StreamId loop = scenario->getCurrentAmbient();
    const std::size_t before = game->streams().size();
    machine.processEvent(FsmEvents::GotoInSet(key("village"), key("apothecary_shelf")));
    game->step();
    ASSERT_EQ(shown(), "apothecary_shelf");
    ASSERT_FALSE(gameData->findZone(key("village"))->findLocation(key("apothecary_shelf"))->ambient);
    EXPECT_EQ(scenario->getAmbientFile(), "/sound/ambient/square_wind");
    EXPECT_EQ(scenario->getCurrentAmbient(), loop);
    // Every stream record written since the inset opened must be outside the ambient group: no
    // stop and no restart.
    for (std::size_t i = before; i < game->streams().size(); ++i)
        EXPECT_NE(game->streams()[i].group, "ambient") << game->streams()[i].what << " " << game->streams()[i].name;

    machine.processEvent(FsmEvents::CloseInset());
    game->step();
    EXPECT_EQ(scenario->getCurrentAmbient(), loop) << "the square's own loop, still the same";
}
