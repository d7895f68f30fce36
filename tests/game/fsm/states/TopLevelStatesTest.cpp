/*
 * Tests the top-level states of the game machine through a GameDriver over the sample game, with a
 * front folder laid over it: the first start leading to a profile creation or the main menu,
 * loading into gameplay, travel between zones, shutdown, the end of the game, and builds or saves
 * that fail. Most tests write a profile store into the user data folder before starting, and many
 * then begin a game with startGame. The states share static argument slots in FsmStates and the
 * global gameData, which the tests read directly; building a new driver empties those slots.
 * storeWithSavedGame replaces the fixture's driver, so it must be called before the test's machine
 * is started.
 */
#include "support/GameDriver.h"

#include "engine/core/NameHash.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/data/Zone.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/Game.h"
#include "game/fsm/states/Gameplay.h"
#include "game/fsm/states/GameplayInteractive.h"
#include "game/fsm/states/MainIdle.h"
#include "game/fsm/states/ProfileChecker.h"
#include "game/screens/HudEvents.h"
#include "game/screens/book/Book.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/hob/Hob.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/location/Location.h"
#include "game/screens/menu/Credits.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/ProfilesCreateMenu.h"
#include "game/screens/pausemenu/PauseMenu.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace
{
// Its front and broken subfolders are appended to the driver's folder list by the fixtures.
const std::string toplevelData = MW_TEST_DATA_DIR "/game/toplevel";

// A folder nothing may be written into while this lives. Permissions do not stop root, who acts as nobody
// meanwhile.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const std::string& path) : path(path)
    {
        // 0555 leaves read and execute for all, so files can still be read but none created or
        // replaced.
        EXPECT_EQ(::chmod(path.c_str(), 0555), 0);
        // Only root switches its effective user; the result is kept so the destructor switches
        // back only when the switch happened.
        if (::geteuid() == 0)
            asNobody = ::seteuid(65534) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (asNobody)
        {
            // Back to root first, so the folder's permissions can be restored below.
            EXPECT_EQ(::seteuid(0), 0);
        }
        ::chmod(path.c_str(), 0755);
    }
    // Copies are deleted so the user and the permissions are restored once.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::string path;
    bool asNobody = false;
};

// Hashes a zone or location name into the key that GotoLocation takes.
std::uint32_t key(const char* name)
{
    return nameHashString(name);
}

// The sample game without its splashes, started by a player who has a profile.
class TopLevelStates : public GameTest
{
protected:
    // Appended to the folders the driver is built from.
    TopLevelStates() { folders.push_back(toplevelData + "/front"); }

    Fsm& startWithProfile(const std::string& store = GameDriver::oneProfile())
    {
        // The store is written before start so the machine finds the profile; the single step runs
        // the frame that ends the splashes.
        game->writeUserFile("profiles.dat", store);
        Fsm& machine = game->start();
        game->step();
        return machine;
    }

    // A game played into the square, then saved by leaving it: the store it leaves behind. The
    // fixture's driver is made again afterwards.
    std::string storeWithSavedGame()
    {
        // The fixture's driver is dropped before a second one is made.
        game.reset();
        std::string store;
        {
            GameDriver first(folders);
            first.writeUserFile("profiles.dat", GameDriver::oneProfile());
            first.start();
            EXPECT_TRUE(first.startGame(false));
            // Chapter 3 marks the game data so a continued game can show that its progress was
            // loaded.
            gameData->chapter = 3;
            first.machine().processEvent(FsmEvents::ShutdownStatemachine());
            first.step();
            store = first.readUserFile("profiles.dat");
        }
        // A fresh driver on the same folders replaces the fixture's one; the caller passes the
        // returned store to startWithProfile.
        game.reset(new GameDriver(folders));
        return store;
    }
};
}

TEST_F(TopLevelStates, WithoutAProfileTheSplashesLeadToTheFirstProfileCreation)
{
    Fsm& machine = game->start();
    game->step();
    const auto* create = machine.state_downcast<const FsmStates::ProfilesCreateMenu*>();
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->isFirstProfile());
    // The slot asking for a first profile is cleared once read.
    EXPECT_FALSE(FsmStates::createFirstProfile);
}

TEST_F(TopLevelStates, AProfileLeadsToTheMainMenuWithinTheFrameThatEndsTheSplashes)
{
    Fsm& machine = startWithProfile();
    EXPECT_NE(machine.state_downcast<const FsmStates::MainMenu*>(), nullptr);
    EXPECT_EQ(machine.state_downcast<const FsmStates::ProfileChecker*>(), nullptr);
}

TEST_F(TopLevelStates, ANewGameLoadsAndOpensTheInteractiveGameplayInTheStartZone)
{
    Fsm& machine = startWithProfile();
    const std::string before = game->readUserFile("profiles.dat");
    machine.processEvent(FsmStates::MainMenu::EventGotoLoadingScreen(false));
    const auto* loading = machine.state_downcast<const FsmStates::Loading*>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(machine.findGame(), nullptr);
    EXPECT_EQ(machine.findGame()->getPlayTime(), 0.0);
    // The slot telling the loading screen to load progress is read and cleared as the loading
    // screen is entered.
    EXPECT_FALSE(FsmStates::gameLoadsProgress) << "read and cleared";
    EXPECT_EQ(gameData, nullptr) << "the loading screen builds the game data";

    // The loading screen's frames; what the gameplay defers as it is entered waits for the next frame.
    ASSERT_TRUE(game->runUntil<FsmStates::GameplayInteractive>(600));
    ASSERT_NE(gameData, nullptr);
    EXPECT_TRUE(gameData->isSavable());
    const auto* gameplay = machine.state_downcast<const FsmStates::Gameplay*>();
    ASSERT_NE(gameplay, nullptr);
    ASSERT_NE(gameplay->getZone(), nullptr);
    EXPECT_EQ(gameplay->getZone()->name, "village");
    EXPECT_FALSE(FsmStates::Gameplay::nextZone);
    EXPECT_NE(machine.state_downcast<const FsmStates::GameplayInteractive*>(), nullptr);
    EXPECT_NE(machine.state_downcast<const FsmStates::Location*>(), nullptr);
    EXPECT_NE(machine.state_downcast<const FsmStates::BookStates::Closed*>(), nullptr);
    EXPECT_NE(machine.state_downcast<const FsmStates::DialogStates::Closed*>(), nullptr);
    EXPECT_NE(machine.state_downcast<const FsmStates::PauseMenuStates::Closed*>(), nullptr);
    EXPECT_NE(machine.findGameplayScenario(), nullptr);
    // The HUD shows at the delivery after the gameplay's entry: in the same frame when the intro's end
    // entered it at the frame's first delivery.
    if (machine.findHudInvisible())
    {
        const auto shows = machine.pendingDeferredEvents<HudEvents::ShowHud>();
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0].layoutPath, "/hud/location/hud.gui");
    }
    else
        EXPECT_NE(machine.state_downcast<const FsmStates::HudStates::Visible*>(), nullptr);
    EXPECT_EQ(game->readUserFile("profiles.dat"), before) << "starting a game saves nothing";

    // The location's entry restarts the frame timer: its first frame takes no time. So does the HUD's
    // entry at the first delivery, one frame later.
    game->step(2);
    const double loadingTime = machine.findGame()->getPlayTime();
    EXPECT_GT(loadingTime, 0.0) << "the loading screen's frames count";
    game->step(30);
    // Thirty steps of frameTime each, within 1e-4 s.
    EXPECT_NEAR(machine.findGame()->getPlayTime() - loadingTime, 30 * game->frameTime, 1e-4)
        << "the frame timer counts whole microseconds";
}

TEST_F(TopLevelStates, AFrameUpdateReachingTheGameTwiceCountsOnce)
{
    Fsm& machine = startWithProfile();
    ASSERT_TRUE(game->startGame(false));
    const double before = machine.findGame()->getPlayTime();
    // Both events carry the current frame number, so the second one adds nothing: the play time
    // grows by 0.5 once.
    machine.processEvent(FsmEvents::Update(machine.frameNumber, 0.5));
    machine.processEvent(FsmEvents::Update(machine.frameNumber, 0.5));
    EXPECT_DOUBLE_EQ(machine.findGame()->getPlayTime(), before + 0.5);
}

TEST_F(TopLevelStates, ShuttingDownDuringAGameSavesTheProgressAndRestsIdle)
{
    const std::string saved = storeWithSavedGame();
    // The saved game appears in the store under the name mirewick.
    EXPECT_NE(saved.find("mirewick"), std::string::npos) << saved;

    // The saved game goes on in a second machine of the same process.
    Fsm& machine = startWithProfile(saved);
    EXPECT_FALSE(FsmStates::Gameplay::nextZone);
    // Shows the first game's pending loading tasks were cleared when the driver was rebuilt.
    EXPECT_EQ(FsmStates::Loading::firstTasks, nullptr) << "no job of the first game waits";
    EXPECT_TRUE(GameData::hasSavedProgress(machine.profiles));
    ASSERT_TRUE(game->startGame(true));
    ASSERT_NE(gameData, nullptr);
    EXPECT_EQ(gameData->chapter, 3u) << "the progress was loaded";
}

// Closing the window during a continued game on a folder that has become read-only: the progress cannot be
// saved, and the player is told so before the game ends, even when a failed save in the game was told
// already. The store keeps the saved game it had.
TEST_F(TopLevelStates, AProgressSaveThatFailsOnTheWayOutIsToldBeforeTheGameEnds)
{
    // One run without and one with a save failure during play, so shutting down must add a message
    // to 0 or 1 earlier ones.
    for (const bool failedInTheGame : {false, true})
    {
        const std::string saved = storeWithSavedGame();
        Fsm& machine = startWithProfile(saved);
        ASSERT_TRUE(game->startGame(true));
        // The profile's own folder in the user data folder; making it read-only blocks the store
        // from being rewritten.
        const std::string folder = game->userDataFolder() + "/Mirewick Derezud";
        const std::string store = folder + "/profiles.dat";
        {
            ReadOnlyFolder readOnly(folder);
            std::size_t told = 0;
            if (failedInTheGame)
            {
                // Another zone: the game saves on the way there, and tells the failure at the next frame.
                machine.processEvent(FsmEvents::GotoLocation(key("manor"), key("attic")));
                game->step();
                told = 1;
                ASSERT_EQ(game->messages().size(), told);
            }
            game->shutDown();
            ASSERT_EQ(game->messages().size(), told + 1) << "failed in the game: " << failedInTheGame;
            const std::string& message = game->messages().back();
            // The message names the store's full path in quotes.
            EXPECT_NE(message.find("\"" + store + "\" cannot be written"), std::string::npos) << message;
        }
        // Once the folder is writable again, the store still equals what storeWithSavedGame
        // returned.
        EXPECT_EQ(game->readUserFile("profiles.dat"), saved) << "the saved game is kept";
        // No temporary file with ".saving-" in its name may be left behind.
        for (const auto& entry : boost::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
    }
}

TEST_F(TopLevelStates, ShutdownLeavesTheGameForTheIdleStateWithTheProgressSaved)
{
    Fsm& machine = startWithProfile();
    ASSERT_TRUE(game->startGame(false));
    machine.processEvent(FsmEvents::ShutdownStatemachine());
    EXPECT_NE(machine.state_downcast<const FsmStates::MainIdle*>(), nullptr);
    EXPECT_EQ(gameData, nullptr) << "the game data goes with the game";
    EXPECT_EQ(machine.findGame(), nullptr);
    EXPECT_EQ(machine.findGameplayScenario(), nullptr);
    // The exit report is deferred, not handled at once.
    EXPECT_EQ(machine.pendingDeferredEvents<FsmEvents::TallyhookExitGame>().size(), 1u);
    // The store is saved here so that the saved progress can be checked in it.
    machine.profiles.save();
    EXPECT_TRUE(GameData::hasSavedProgress(machine.profiles));
}

TEST_F(TopLevelStates, AGotoLocationInTheCurrentZoneStaysWithoutSaving)
{
    Fsm& machine = startWithProfile();
    ASSERT_TRUE(game->startGame(false));
    // Saved once, so the comparison below is against a store as the save writes it, not as
    // startWithProfile wrote it.
    machine.profiles.save();
    const std::string before = game->readUserFile("profiles.dat");
    const auto* gameplay = machine.state_downcast<const FsmStates::Gameplay*>();
    // A new game starts in the village zone, so the gameplay state is kept.
    machine.processEvent(FsmEvents::GotoLocation(key("village"), key("graveyard")));
    EXPECT_EQ(machine.state_downcast<const FsmStates::Gameplay*>(), gameplay) << "the same gameplay";
    EXPECT_EQ(machine.state_downcast<const FsmStates::Loading*>(), nullptr);
    machine.profiles.save();
    EXPECT_EQ(game->readUserFile("profiles.dat"), before);
}

TEST_F(TopLevelStates, AGotoLocationInAnotherZoneSavesFirstAndComesBackThroughTheLoadingScreen)
{
    Fsm& machine = startWithProfile();
    ASSERT_TRUE(game->startGame(false));
    // Chapter 2 marks the game data, to show it survives the trip through the loading screen.
    gameData->chapter = 2;
    machine.processEvent(FsmEvents::GotoLocation(key("manor"), key("attic")));
    ASSERT_NE(machine.state_downcast<const FsmStates::Loading*>(), nullptr);
    ASSERT_NE(machine.findGame(), nullptr) << "the game goes on";
    // The target location waits in a static slot for the loading screen.
    ASSERT_NE(FsmStates::Loading::nextLocation, nullptr);
    EXPECT_EQ(FsmStates::Loading::nextLocation->name, "attic");
    EXPECT_TRUE(FsmStates::travellingBetweenZones);
    EXPECT_NE(game->readUserFile("profiles.dat").find("mirewick"), std::string::npos)
        << "saved before the loading screen shows";

    ASSERT_TRUE(game->runUntil<FsmStates::GameplayInteractive>(600));
    const auto* gameplay = machine.state_downcast<const FsmStates::Gameplay*>();
    ASSERT_NE(gameplay, nullptr);
    ASSERT_NE(gameplay->getZone(), nullptr);
    EXPECT_EQ(gameplay->getZone()->name, "manor");
    EXPECT_EQ(gameData->chapter, 2u) << "the same game data";
}

TEST_F(TopLevelStates, AGotoLocationIntoAnUnknownZoneIsIgnored)
{
    Fsm& machine = startWithProfile();
    ASSERT_TRUE(game->startGame(false));
    const auto* gameplay = machine.state_downcast<const FsmStates::Gameplay*>();
    // The zone is unknown, so the slots that start a trip stay empty.
    machine.processEvent(FsmEvents::GotoLocation(key("nowhere"), key("square")));
    EXPECT_EQ(machine.state_downcast<const FsmStates::Gameplay*>(), gameplay);
    EXPECT_EQ(FsmStates::Loading::nextLocation, nullptr);
    EXPECT_FALSE(FsmStates::travellingBetweenZones);
}

TEST_F(TopLevelStates, TheEndOfTheGameDeletesTheSavedGameAndShowsTheCredits)
{
    Fsm& machine = startWithProfile(storeWithSavedGame());
    ASSERT_TRUE(game->startGame(true));
    // Twelve frames give the game a play time to compare with the exit report.
    game->step(12);
    const double playTime = machine.findGame()->getPlayTime();
    machine.processEvent(FsmEvents::EndGame());
    EXPECT_NE(machine.state_downcast<const FsmStates::Credits*>(), nullptr);
    EXPECT_EQ(gameData, nullptr);
    EXPECT_FALSE(GameData::hasSavedProgress(machine.profiles));
    const auto exits = machine.pendingDeferredEvents<FsmEvents::TallyhookExitGame>();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_DOUBLE_EQ(exits[0].playTime, playTime);
    // The assertion's message labels the flag value 1 as a finished game.
    EXPECT_EQ(exits[0].flags, 1u) << "finished";
    machine.profiles.save();
    EXPECT_EQ(game->readUserFile("profiles.dat").find("name=\"mirewick\""), std::string::npos);
}

TEST_F(TopLevelStates, EventsOfTheRunningGame)
{
    Fsm& machine = startWithProfile();
    ASSERT_TRUE(game->startGame(false));
    machine.processEvent(FsmEvents::ChapterChanged(4));
    EXPECT_EQ(gameData->chapter, 4u);
    // The script records its run as a probe that the driver collects.
    machine.processEvent(FsmEvents::ExecuteScript("/scripts/report"));
    ASSERT_EQ(game->probes().size(), 1u);
    EXPECT_EQ(game->probes()[0], std::vector<std::string>{"report ran"});
}

TEST_F(TopLevelStates, TheDriverEmptiesTheArgumentSlotsBetweenGames)
{
    // Every slot is given a non-empty value, then the driver is destroyed and made again; each
    // slot must read empty afterwards.
    FsmStates::gameLoadsProgress = true;
    FsmStates::createFirstProfile = true;
    FsmStates::travellingBetweenZones = true;
    FsmStates::Gameplay::nextZone = 5u;
    FsmStates::Loading::addTask(nullptr);
    FsmStates::Cutscene::nextName = "intro";
    FsmStates::Hob::nextReturnZone = 7u;
    FsmStates::Location::nextZone = 3u;
    FsmStates::Location::pendingScript = std::string("/scripts/report");
    FsmStates::Location::fadeInOnEntry = true;
    game.reset();
    game.reset(new GameDriver(folders));
    EXPECT_FALSE(FsmStates::gameLoadsProgress);
    EXPECT_FALSE(FsmStates::createFirstProfile);
    EXPECT_FALSE(FsmStates::travellingBetweenZones);
    EXPECT_FALSE(FsmStates::Gameplay::nextZone);
    EXPECT_EQ(FsmStates::Loading::firstTasks, nullptr);
    EXPECT_EQ(FsmStates::Cutscene::nextName, "");
    EXPECT_EQ(FsmStates::Hob::nextReturnZone, 0u);
    EXPECT_FALSE(FsmStates::Location::nextZone);
    EXPECT_FALSE(FsmStates::Location::pendingScript);
    EXPECT_FALSE(FsmStates::Location::fadeInOnEntry);
}

namespace
{
// The sample game with a broken definition in front.
class BrokenGame : public TopLevelStates
{
protected:
    // The broken folder is appended after the front folder.
    BrokenGame() { folders.push_back(toplevelData + "/broken"); }
};
}

TEST_F(BrokenGame, AGameThatCannotBeBuiltGoesBackToTheMenuAndSavesNothing)
{
    Fsm& machine = startWithProfile();
    machine.processEvent(FsmStates::MainMenu::EventGotoLoadingScreen(false));
    // Within ten frames the machine must be back in the main menu.
    EXPECT_TRUE(game->runUntil<FsmStates::MainMenu>(10));
    EXPECT_EQ(gameData, nullptr);
    EXPECT_EQ(game->readUserFile("profiles.dat"), GameDriver::oneProfile()) << "nothing was saved";
}

TEST_F(TopLevelStates, ADamagedSavedGameGoesBackToTheMenuAndKeepsTheStoreAsItWas)
{
    std::string store = storeWithSavedGame();
    // The archive's first value cannot be read.
    const std::size_t value = store.find("<", store.find("name=\"mirewick\""));
    ASSERT_NE(value, std::string::npos);
    store.insert(value, "<broken>x</broken>");
    Fsm& machine = startWithProfile(store);
    machine.processEvent(FsmStates::MainMenu::EventGotoLoadingScreen(true));
    EXPECT_TRUE(game->runUntil<FsmStates::MainMenu>(10));
    // The failed load must not rewrite the store.
    EXPECT_EQ(game->readUserFile("profiles.dat"), store) << "byte for byte";
}
