/*
 * Drives the whole game through GameDriver, from the main menu into a GameplayScenario, and checks
 * how the scenario behaves. It covers the music playlist and its shuffle, the ambient loop, hint
 * bubbles, the text message and the hint description, service calls made outside the scenario,
 * hint requests and one rendered frame. The fixture writes a profiles file, starts the machine,
 * waits for the menu, and records every event that no state consumes. Sound checks read the
 * driver's stream records for one group from a position taken just before the action, so only the
 * records that action made are counted. play() leaves the scenario with no music and no ambient
 * loop, so each test starts from silence.
 */
#include "game/fsm/states/GameplayScenario.h"

#include "engine/core/NameHash.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/data/GameData.h"
#include "game/data/HintRegistry.h"
#include "game/data/Location.h"
#include "game/data/Zone.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/screens/Hint.h"
#include "game/screens/HudEvents.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/Tooltip.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/location/Location.h"
#include "game/screens/menu/MainMenu.h"
#include "game/scripting/ScriptApi.h"
#include "platform/DataFolders.h"
#include "platform/Random.h"
#include "support/GameDriver.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

namespace
{
typedef GameDriver::StreamRecord StreamRecord;

// A global shared with noteHintScript, so the hint test resets it before use.
int hintScriptRuns = 0;

// Registered under the name "noteHintScript" by the hint test. It returns 0, so no values go back
// to Lua.
int noteHintScript(lua_State*)
{
    ++hintScriptRuns;
    return 0;
}

// One profile, also named as the current one.
const char* const oneProfile = "<profiles current=\"Tess\"><profile name=\"Tess\" /></profiles>";

// The sample game with no splashes and a hint script that reports its runs, played from a profile
// that exists into a new game. The square's music plays "/music/square_morning" (2 s of silence after
// it) and then "/music/square_evening" (none); its ambient loop is "/sound/ambient/square_wind".
class GameplayScenarioTest : public GameTest
{
protected:
    // The driver is built from folders, so the scenario's data is found next to the base fixture's
    // folders.
    GameplayScenarioTest() { folders.push_back(MW_TEST_DATA_DIR "/game/scenario"); }

    void TearDown() override
    {
        // The driver and its state machine are destroyed before the base fixture's own teardown
        // runs.
        game.reset();
        GameTest::TearDown();
    }

    // Runs frames until the condition holds, at most `frames` of them.
    bool stepUntil(const std::function<bool()>& reached, unsigned frames)
    {
        // The condition is checked before every frame, so no frame runs if it already holds. The
        // final check reports whether it held when the frame limit ran out.
        for (unsigned i = 0; i < frames && !reached(); ++i)
            game->step();
        return reached();
    }

    // Starts the game on the given profiles and waits in the main menu; every event no state
    // consumes is noted from then on.
    Fsm& startInMenu(const std::string& profiles = oneProfile)
    {
        // Written before start() so the game reads these profiles when it starts. Binary mode
        // writes the text byte for byte.
        std::ofstream(profilesFilePath(), std::ios::binary) << profiles;
        Fsm& machine = game->start();
        // Set only after start(), so events from start-up are not recorded. Toggle events also
        // keep their registry, so a test can compare it with gameData's.
        machine.unconsumedEventListener = [this](const boost::statechart::event_base& event) {
            unconsumed.push_back(std::type_index(typeid(event)));
            if (const auto* toggle = dynamic_cast<const HudEvents::ToggleHintSelectionDialog*>(&event))
                toggledRegistries.push_back(toggle->registry);
        };
        // EXPECT rather than ASSERT, so the machine is returned even if the menu never appeared.
        EXPECT_TRUE(stepUntil([this] { return game->state<FsmStates::MainMenu>() != nullptr; }, 10));
        return machine;
    }

    // Starts a new game (or continues the saved one) from the main menu and waits for the scenario.
    FsmStates::GameplayScenario* play(bool continueGame = false)
    {
        // With continueGame true the saved game is loaded instead of a new one.
        game->machine().process_event(FsmStates::MainMenu::EventGotoLoadingScreen(continueGame));
        // A new game's intro cutscene is skipped.
        stepUntil(
            [this] {
                // The key is pressed on every frame in which a Cutscene state is live, for up to
                // 60 frames.
                if (game->state<FsmStates::Cutscene>())
                    game->press(27);
                return FsmStates::GameplayScenario::live() != nullptr;
            },
            60);
        // This can be null if the scenario never came up, so callers ASSERT on it.
        FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
        // The square starts its own music and ambient loop; the tests begin in a silent scenario.
        if (scenario)
        {
            scenario->stopMusic();
            // A location without an ambient file stops the square's loop.
            scenario->playLocationAmbient(location({}));
            // The location's entry reset the frame timer, and the HUD's entry at the next delivery: the
            // frames after them take no time.
            game->step(2);
        }
        return scenario;
    }

    // The lookup dereferences without checks, so the sample data must hold the zone "village" with
    // the location "square".
    static Gamecore::Location& square()
    {
        Gamecore::Zone* village = gameData->findZone(nameHashString("village"));
        return *village->findLocation(nameHashString("square"));
    }

    // A location of the square's zone with the given tracks (path, silence after) and ambient loop.
    Gamecore::Location& location(const std::vector<Gamecore::MusicTrack>& music,
                                 const boost::optional<std::string>& ambient = boost::none)
    {
        // Each made-up location is owned by made through a unique_ptr, so the returned reference
        // stays valid while the vector grows, until the fixture ends.
        made.emplace_back(new Gamecore::Location(square().zone, "made"));
        made.back()->music = music;
        made.back()->ambient = ambient;
        return *made.back();
    }

    // The stream records of one group from position `from` on.
    std::vector<StreamRecord> streams(std::size_t from, const std::string& group) const
    {
        // Records before from are ignored; the other groups are filtered out.
        std::vector<StreamRecord> found;
        for (std::size_t i = from; i < game->streams().size(); ++i)
            if (game->streams()[i].group == group)
                found.push_back(game->streams()[i]);
        return found;
    }

    std::size_t count(const std::string& sound) const
    {
        const std::vector<std::string>& sounds = game->sounds();
        // How many times this sound name appears in the driver's log of played sounds.
        return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), sound));
    }

    template <class Event>
    bool wasUnconsumed() const
    {
        // A type_index comparison matches the exact event type only, not types derived from it.
        return std::find(unconsumed.begin(), unconsumed.end(), std::type_index(typeid(Event))) != unconsumed.end();
    }

    // The events waiting for the next delivery that are bubble closings, by their types.
    std::vector<int> closedBubblesWaiting() const
    {
        // The types come in the order the closings are pending.
        std::vector<int> types;
        for (const FsmEvents::HintBubbleClosed& closed : game->machine().pendingDeferredEvents<FsmEvents::HintBubbleClosed>())
            types.push_back(closed.type);
        return types;
    }

    // Owns every location that location() hands out.
    std::vector<std::unique_ptr<Gamecore::Location>> made;
    // Types of the events no state consumed, in arrival order.
    std::vector<std::type_index> unconsumed;
    std::vector<Gamecore::HintRegistry*> toggledRegistries;
};

// A music start is a non-looping play with a 3.0 s fade. Any other record, or another file, fails.
bool isMusicPlay(const StreamRecord& record, const std::string& name)
{
    return record.what == "play" && record.name == name && !record.loop && record.fade == 3.0;
}

// An entry without a file is listed as "-".
std::vector<std::string> files(const std::vector<FsmStates::GameplayScenario::MusicEntry>& playlist)
{
    std::vector<std::string> names;
    for (const auto& entry : playlist)
        names.push_back(entry.file.value_or("-"));
    return names;
}

const std::string morning = "/music/square_morning";
const std::string evening = "/music/square_evening";
const std::string wind = "/sound/ambient/square_wind";
}

TEST_F(GameplayScenarioTest, ThePlaylistIsShuffledWithOneDrawPerEntryAfterTheFirst)
{
    startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);
    Gamecore::Location& six = location({{"/music/a", 1.0}, {"/music/b", 2.0}, {"/music/c", 3.0}, {"/music/d", 4.0},
                                        {"/music/e", 5.0}, {"/music/f", 6.0}});
    const std::size_t before = game->streams().size();

    // Seed 1 draws 41, 18467, 6334, 26500, 19169: swaps 1-1, 2-2, 3-2, 4-0, 5-5; the next value is 15724.
    Random::srand(1);
    // Each swap pairs entry i with the draw modulo i + 1. For example 6334 % 4 = 2 swaps d and c,
    // giving a b d c e f, and 26500 % 5 = 0 swaps e and a, giving e b d c a f.
    scenario->playLocationMusic(six);
    EXPECT_EQ(files(scenario->getPlaylist()),
              (std::vector<std::string>{"/music/e", "/music/b", "/music/d", "/music/c", "/music/a", "/music/f"}));
    // Silence travels with its file: e had 5.0 before the shuffle.
    EXPECT_EQ(scenario->getPlaylist()[0].silenceAfter, 5.0) << "an entry keeps its silence";
    // Exactly five draws were used for six entries, so the next value in the sequence is still
    // unread.
    EXPECT_EQ(Random::rand(), 15724);

    // Entry 0 has no file to play: no track is current, so nothing follows it.
    const std::vector<StreamRecord> music = streams(before, "music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(isMusicPlay(music[0], "/music/e"));
    EXPECT_EQ(music[0].id, 0u);
    EXPECT_EQ(scenario->getCurrentTrack(), 0u);
    game->step(5);
    EXPECT_EQ(streams(before, "music").size(), 1u);
}

TEST_F(GameplayScenarioTest, APlaylistHoldingThePlayingTrackKeepsItAndAnyOtherReplacesIt)
{
    Fsm& machine = startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);
    const std::size_t before = game->streams().size();

    // Seed 1 keeps the order of two or three entries (its first draws are 41 and 18467).
    Random::srand(1);
    // With two entries, the only draw is 41 % 2 = 1, which swaps entry 1 with itself, so the order
    // stays.
    scenario->playLocationMusic(square());
    EXPECT_EQ(files(scenario->getPlaylist()), (std::vector<std::string>{morning, evening}));
    EXPECT_EQ(scenario->getPlaylist()[0].silenceAfter, 2.0);
    std::vector<StreamRecord> music = streams(before, "music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(isMusicPlay(music[0], morning));
    // The square's file yields a real stream id, unlike the made-up files above.
    const SoundThread::StreamId track = music[0].id;
    ASSERT_NE(track, 0u);
    EXPECT_EQ(scenario->getCurrentTrack(), track);

    // The track ends; its silence has begun when the next location holds it.
    machine.musicSounds.stop(track, 0.0);
    game->step();
    ASSERT_GT(scenario->getSilence(), 0.0);
    const std::size_t kept = game->streams().size();
    Random::srand(1);
    // Both draws swap an entry with itself (41 % 2 = 1, 18467 % 3 = 2), so morning stays at index
    // 2. The playing track is kept, the index moves to it, and the silence is cleared.
    scenario->playLocationMusic(location({{evening, 0.0}, {"/music/other", 0.0}, {morning, 1.0}}));
    EXPECT_EQ(scenario->getCurrentTrack(), track);
    EXPECT_EQ(scenario->getPlaylistIndex(), 2u);
    EXPECT_EQ(scenario->getSilence(), 0.0);
    EXPECT_TRUE(streams(kept, "music").empty()) << "no restart";

    // A list without it: the track fades out and the new entry 0 fades in.
    const std::size_t replaced = game->streams().size();
    // Morning is not in this list, so it must be replaced.
    scenario->playLocationMusic(location({{evening, 0.0}}));
    music = streams(replaced, "music");
    ASSERT_EQ(music.size(), 2u);
    // The stop record comes before the play of the new entry.
    EXPECT_EQ(music[0].what, "stop");
    EXPECT_EQ(music[0].id, track);
    EXPECT_EQ(music[0].fade, 3.0);
    EXPECT_TRUE(isMusicPlay(music[1], evening));
    EXPECT_NE(music[1].id, 0u);
    EXPECT_EQ(scenario->getCurrentTrack(), music[1].id);
    EXPECT_EQ(scenario->getPlaylistIndex(), 0u);
}

TEST_F(GameplayScenarioTest, AnEndedTrackIsFollowedByTheNextEntryOnlyAfterItsSilence)
{
    Fsm& machine = startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);
    Random::srand(1);
    // Seed 1 keeps the two entries in order, so morning plays first with 0.25 s of silence after
    // it.
    scenario->playLocationMusic(location({{morning, 0.25}, {evening, 0.0}}));
    ASSERT_EQ(files(scenario->getPlaylist()), (std::vector<std::string>{morning, evening}));
    const SoundThread::StreamId first = scenario->getCurrentTrack();
    ASSERT_NE(first, 0u);

    // A quarter of a second of silence after the morning track, counted in frames from its end.
    machine.musicSounds.stop(first, 0.0);
    const std::size_t ended = game->streams().size();
    // The record messages count frames of 1/60 s: 14 frames are 0.233 s, short of 0.25.
    game->step(14);
    EXPECT_TRUE(streams(ended, "music").empty()) << "0.233 s of silence";
    EXPECT_EQ(scenario->getCurrentTrack(), first);
    // Two more frames make 16, or 0.267 s, past the silence, so the evening entry starts.
    game->step(2);
    std::vector<StreamRecord> music = streams(ended, "music");
    ASSERT_EQ(music.size(), 1u) << "0.267 s of silence";
    EXPECT_TRUE(isMusicPlay(music[0], evening));
    EXPECT_EQ(scenario->getCurrentTrack(), music[0].id);
    EXPECT_EQ(scenario->getPlaylistIndex(), 1u);
    EXPECT_EQ(scenario->getSilence(), 0.0);

    // The evening track has no silence after it: the frame after its end starts the list over.
    machine.musicSounds.stop(music[0].id, 0.0);
    const std::size_t second = game->streams().size();
    // Evening has no silence, so one frame after its end the list starts over at index 0 without a
    // new shuffle.
    game->step();
    music = streams(second, "music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(isMusicPlay(music[0], morning));
    EXPECT_EQ(scenario->getPlaylistIndex(), 0u);
    EXPECT_EQ(files(scenario->getPlaylist()), (std::vector<std::string>{morning, evening})) << "the order stays";
}

TEST_F(GameplayScenarioTest, AnEmptyMusicListAndStopMusicEndThePlaylistAndNothingStartsAgain)
{
    Fsm& machine = startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);

    // The same checks run for both ways of ending the playlist.
    for (const bool emptyList : {true, false})
    {
        SCOPED_TRACE(emptyList ? "a location with an empty music list" : "stopMusic");
        // The playlist is empty at the start of the second pass, so this starts a track again.
        scenario->playLocationMusic(square());
        const SoundThread::StreamId track = scenario->getCurrentTrack();
        ASSERT_NE(track, 0u);
        const std::size_t before = game->streams().size();
        if (emptyList)
            scenario->playLocationMusic(location({}));
        else
            scenario->stopMusic();
        std::vector<StreamRecord> music = streams(before, "music");
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0].what, "stop");
        EXPECT_EQ(music[0].id, track);
        EXPECT_EQ(music[0].fade, 3.0);
        EXPECT_EQ(scenario->getCurrentTrack(), 0u);
        EXPECT_TRUE(scenario->getPlaylist().empty());

        // The faded track leaves the group; the playlist stays silent.
        machine.musicSounds.stop(track, 0.0);
        // Three frames add no play: an empty playlist never restarts.
        game->step(3);
        EXPECT_EQ(streams(before, "music").size(), 2u) << "only the test's own stop";
    }

    // A location without a music list leaves the playlist as it is.
    scenario->playLocationMusic(square());
    const SoundThread::StreamId track = scenario->getCurrentTrack();
    const std::size_t before = game->streams().size();
    Gamecore::Location& silent = location({});
    // No music list at all, which is different from an empty list.
    silent.music = boost::none;
    scenario->playLocationMusic(silent);
    EXPECT_TRUE(streams(before, "music").empty());
    EXPECT_EQ(scenario->getCurrentTrack(), track);
    EXPECT_EQ(scenario->getPlaylist().size(), 2u);
}

TEST_F(GameplayScenarioTest, TheAmbientLoopStaysForTheSameFileCrossfadesToAnotherAndStopsForNone)
{
    startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);

    std::size_t before = game->streams().size();
    scenario->playLocationAmbient(square());
    std::vector<StreamRecord> ambient = streams(before, "ambient");
    ASSERT_EQ(ambient.size(), 1u);
    EXPECT_EQ(ambient[0].what, "play");
    EXPECT_EQ(ambient[0].name, wind);
    EXPECT_TRUE(ambient[0].loop);
    EXPECT_EQ(ambient[0].fade, 3.0);
    const SoundThread::StreamId first = ambient[0].id;
    ASSERT_NE(first, 0u);

    before = game->streams().size();
    // The same file as the playing loop: no record is made and the stream id stays.
    scenario->playLocationAmbient(location({}, wind));
    EXPECT_TRUE(streams(before, "ambient").empty()) << "the same file plays on";
    EXPECT_EQ(scenario->getCurrentAmbient(), first);

    before = game->streams().size();
    // A different file: the old loop is stopped first, then the new one plays, both with a 3.0 s
    // fade.
    scenario->playLocationAmbient(location({}, morning));
    ambient = streams(before, "ambient");
    ASSERT_EQ(ambient.size(), 2u);
    EXPECT_EQ(ambient[0].what, "stop");
    EXPECT_EQ(ambient[0].id, first);
    EXPECT_EQ(ambient[0].fade, 3.0);
    EXPECT_EQ(ambient[1].what, "play");
    EXPECT_EQ(ambient[1].name, morning);
    EXPECT_TRUE(ambient[1].loop);
    EXPECT_EQ(ambient[1].fade, 3.0);
    EXPECT_EQ(scenario->getCurrentAmbient(), ambient[1].id);
    EXPECT_EQ(scenario->getAmbientFile(), morning);

    const SoundThread::StreamId second = ambient[1].id;
    before = game->streams().size();
    // No ambient file: only a stop is recorded, and the current id and file are cleared.
    scenario->playLocationAmbient(location({}));
    ambient = streams(before, "ambient");
    ASSERT_EQ(ambient.size(), 1u);
    EXPECT_EQ(ambient[0].what, "stop");
    EXPECT_EQ(ambient[0].id, second);
    EXPECT_EQ(ambient[0].fade, 3.0);
    EXPECT_EQ(scenario->getCurrentAmbient(), 0u);
    EXPECT_EQ(scenario->getAmbientFile(), "");
}

TEST_F(GameplayScenarioTest, LeavingTheGameFadesTheTrackAndTheAmbientLoopOut)
{
    Fsm& machine = startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);
    scenario->playLocationMusic(square());
    scenario->playLocationAmbient(square());
    const SoundThread::StreamId track = scenario->getCurrentTrack();
    const SoundThread::StreamId ambient = scenario->getCurrentAmbient();
    const std::size_t before = game->streams().size();

    // Shutting the machine down exits the scenario, and that exit fades out both streams.
    machine.process_event(FsmEvents::ShutdownStatemachine());
    ASSERT_EQ(FsmStates::GameplayScenario::live(), nullptr);
    const std::vector<StreamRecord> music = streams(before, "music");
    const std::vector<StreamRecord> loops = streams(before, "ambient");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].what, "stop");
    EXPECT_EQ(music[0].id, track);
    EXPECT_EQ(music[0].fade, 3.0);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].what, "stop");
    EXPECT_EQ(loops[0].id, ambient);
    EXPECT_EQ(loops[0].fade, 3.0);
}

TEST_F(GameplayScenarioTest, BubbleEightShowsOncePerSavedGameEvenAfterAReloadAndThirteenEveryTime)
{
    Fsm& first = startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);
    // Bubbles show only while tutorials are enabled, as the later test shows.
    gameData->tutorialsEnabled = true;

    // true means the bubble will show, but it appears only after a frame.
    EXPECT_TRUE(first.showHintBubble(8));
    game->step();
    ASSERT_EQ(scenario->getBubble().type, boost::optional<int>(8));
    EXPECT_EQ(count("sound/sfx/sfx_hint"), 1u);
    first.hideHintBubble();
    game->step();
    EXPECT_FALSE(scenario->getBubble().type);

    // The type is already recorded as shown, so the second request is refused and no sound plays.
    EXPECT_FALSE(first.showHintBubble(8));
    // The scenario refuses it by itself too.
    first.process_event(ScenarioEvents::ShowHintBubble(8));
    EXPECT_FALSE(scenario->getBubble().type);
    EXPECT_EQ(count("sound/sfx/sfx_hint"), 1u);

    // Leaving the game saves the progress; a new machine continues it.
    first.process_event(FsmEvents::ShutdownStatemachine());
    std::ifstream in(profilesFilePath(), std::ios::binary);
    // The whole saved profiles file is read, to start the next machine from it.
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The first driver is destroyed before the second is made, so two games never run at once.
    game.reset();
    game.reset(new GameDriver(folders));
    Fsm& second = startInMenu(saved);
    // Continues the saved game instead of starting a new one.
    scenario = play(true);
    ASSERT_NE(scenario, nullptr);
    ASSERT_TRUE(gameData->tutorialsEnabled);

    // The shown type survived the save and the reload, so 8 is still refused.
    EXPECT_FALSE(second.showHintBubble(8));
    second.process_event(ScenarioEvents::ShowHintBubble(8));
    EXPECT_FALSE(scenario->getBubble().type);

    // Bubble 13 shows on each of the two requests, and each one adds a hint sound.
    for (int time = 1; time <= 2; ++time)
    {
        SCOPED_TRACE(time);
        EXPECT_TRUE(second.showHintBubble(13));
        game->step();
        EXPECT_EQ(scenario->getBubble().type, boost::optional<int>(13));
        EXPECT_EQ(count("sound/sfx/sfx_hint"), static_cast<std::size_t>(time));
        second.hideHintBubble();
        game->step();
    }
}

TEST_F(GameplayScenarioTest, ASecondBubbleClosesTheFirstBeforeItShows)
{
    Fsm& machine = startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);
    gameData->tutorialsEnabled = true;
    // Sent straight to the machine, the event shows the bubble without waiting for a frame.
    machine.process_event(ScenarioEvents::ShowHintBubble(4));
    ASSERT_EQ(scenario->getBubble().type, boost::optional<int>(4));
    EXPECT_TRUE(closedBubblesWaiting().empty());

    machine.process_event(ScenarioEvents::ShowHintBubble(13));
    // The first bubble's closing waits for the next delivery instead of being handled at once.
    EXPECT_EQ(closedBubblesWaiting(), std::vector<int>{4}) << "the first closed, its closing deferred";
    EXPECT_EQ(scenario->getBubble().type, boost::optional<int>(13));
    ASSERT_NE(scenario->getBubble().box, nullptr);
    EXPECT_TRUE(scenario->getBubble().box->isBoxVisible());
    EXPECT_EQ(scenario->getBubble().scene, static_cast<Scene*>(&scenario->getHintsScene()));
    EXPECT_EQ(count("sound/sfx/sfx_hint"), 2u);
    // Both types are recorded as shown.
    EXPECT_EQ(gameData->shownTutorialBubbles, (std::set<std::uint32_t>{4, 13}));

    // The closing reaches the scenario, which takes it; a left-button release closes the second.
    game->step();
    EXPECT_FALSE(wasUnconsumed<FsmEvents::HintBubbleClosed>());
    game->click(5, 5);
    game->step();
    EXPECT_FALSE(scenario->getBubble().type);
}

TEST_F(GameplayScenarioTest, ABubbleShowsItsStringTableTextAtItsTablePlaceOrTheEventsPoint)
{
    Fsm& machine = startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);
    gameData->tutorialsEnabled = true;

    machine.process_event(ScenarioEvents::ShowHintBubble(1));
    const Tooltip* box = scenario->getBubble().box.get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().getText(), L"Your inventory holds what you found. Click an object to pick it up.");
    // Centred on its place, as far as the screen's left edge lets it.
    EXPECT_EQ(box->piece(0).getPosition().x, std::max(0.0f, std::trunc(185.0f - box->boxWidth() / 2.0f)));
    // A point 4 px inside the box's first piece, past its top-left corner.
    const int insideX = static_cast<int>(box->piece(0).getPosition().x) + 4;
    const int insideY = static_cast<int>(box->piece(0).getPosition().y) + 4;
    EXPECT_TRUE(machine.isOverHintBubble(insideX, insideY));
    // 10 px up and to the left of that point lies outside the box.
    EXPECT_FALSE(machine.isOverHintBubble(insideX - 10, insideY - 10));

    // An event with its own point: the box is centred on x = 300 instead of the table's place.
    machine.process_event(ScenarioEvents::ShowHintBubble(14, Math::Vector3(300.0f, 400.0f, 0.0f)));
    box = scenario->getBubble().box.get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().getText(), L"Drag a piece to move it; click it to turn it.");
    EXPECT_EQ(box->piece(0).getPosition().x, std::max(0.0f, std::trunc(300.0f - box->boxWidth() / 2.0f)));
    EXPECT_LT(box->piece(0).getPosition().y, 400.0f) << "above the event's point, not at the table's (0, 0)";

    // Without tutorials nothing shows, and the type is not spent.
    machine.process_event(ScenarioEvents::HideHintBubble());
    // The bubble is hidden first, so nothing shown remains when tutorials are turned off.
    gameData->tutorialsEnabled = false;
    EXPECT_FALSE(machine.showHintBubble(0));
    machine.process_event(ScenarioEvents::ShowHintBubble(0));
    EXPECT_FALSE(scenario->getBubble().type);
    // The refused type is not recorded, so it can still show later.
    EXPECT_EQ(gameData->shownTutorialBubbles.count(0), 0u);
    // Only the two bubbles shown earlier played the hint sound.
    EXPECT_EQ(count("sound/sfx/sfx_hint"), 2u);
}

TEST_F(GameplayScenarioTest, ATextMessageAndTheHintDescriptionHideEachOther)
{
    Fsm& machine = startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);

    machine.setHint("What the hint means");
    game->step();
    ASSERT_TRUE(scenario->getHintDescription().isShown());
    // (260, 310) lies over the shown description, while (1000, 10) does not.
    EXPECT_TRUE(machine.isOverHintDescription(20 + 240, 200 + 110));
    EXPECT_FALSE(machine.isOverHintDescription(1000, 10));

    // Showing the message hides the description, so the same point no longer counts as over it.
    machine.showTextMessage("A text message");
    game->step();
    EXPECT_TRUE(scenario->getTextMessage().isShown());
    EXPECT_FALSE(scenario->getHintDescription().isShown());
    EXPECT_FALSE(machine.isOverHintDescription(20 + 240, 200 + 110));
    EXPECT_EQ(machine.lastTextMessage(), "A text message");

    // Setting the hint again hides the message in turn.
    machine.setHint("What the hint means");
    game->step();
    EXPECT_TRUE(scenario->getHintDescription().isShown());
    EXPECT_FALSE(scenario->getTextMessage().isShown());

    // A removal that honours the minimum show time waits for it; one that does not hides at once.
    machine.removeHint(true);
    game->step();
    EXPECT_TRUE(scenario->getHintDescription().isShown());
    machine.removeHint(false);
    game->step();
    EXPECT_FALSE(scenario->getHintDescription().isShown());
}

TEST_F(GameplayScenarioTest, ServiceOperationsOutsideTheScenarioDoNothing)
{
    Fsm& machine = startInMenu();
    // One frame runs, then the events recorded so far are dropped, so only the calls below are
    // checked.
    game->step();
    unconsumed.clear();
    const std::size_t sounds = game->sounds().size();

    machine.showTextMessage("Nobody sees this");
    machine.removeTextMessage(false);
    machine.setTooltip(10, 10, "Nor this");
    machine.setHint("Nor this");
    machine.removeHint(false);
    machine.hideHintBubble();
    EXPECT_FALSE(machine.showHintBubble(13));
    EXPECT_FALSE(machine.isOverHintDescription(20 + 240, 200 + 110));
    EXPECT_FALSE(machine.isOverHintBubble(40, 470));
    // Two frames let any deferred event be delivered before the checks.
    game->step(2);

    EXPECT_EQ(game->sounds().size(), sounds);
    EXPECT_EQ(machine.lastTextMessage(), "");
    EXPECT_FALSE(wasUnconsumed<ScenarioEvents::SetTextMessage>());
    EXPECT_FALSE(wasUnconsumed<ScenarioEvents::RemoveTextMessage>());
    EXPECT_FALSE(wasUnconsumed<ScenarioEvents::SetTooltip>());
    EXPECT_FALSE(wasUnconsumed<ScenarioEvents::SetHint>());
    EXPECT_FALSE(wasUnconsumed<ScenarioEvents::RemoveHint>());
    EXPECT_FALSE(wasUnconsumed<ScenarioEvents::HideHintBubble>());
    EXPECT_FALSE(wasUnconsumed<ScenarioEvents::ShowHintBubble>());
    // Update is recorded, so the listener is working while none of the scenario events shows up as
    // unconsumed.
    EXPECT_TRUE(wasUnconsumed<FsmEvents::Update>()) << "the listener hears what the menu leaves";
}

TEST_F(GameplayScenarioTest, AHintRequestRunsTheHintScriptOnceAndTogglesTheHintSelection)
{
    // The probe is registered only for this test's scope.
    const ScopedScriptFunction probe("noteHintScript", guardedScriptFunction<noteHintScript>);
    // The counter is global, so it is reset before the game runs.
    hintScriptRuns = 0;
    Fsm& machine = startInMenu();
    ASSERT_NE(play(), nullptr);
    unconsumed.clear();

    machine.process_event(FsmEvents::HintRequested());
    EXPECT_EQ(hintScriptRuns, 1);
    EXPECT_FALSE(wasUnconsumed<FsmEvents::HintRequested>());
    // A shown HUD answers with its hint selection; before it shows, the toggle reaches no state.
    if (const FsmStates::HudStates::Visible* hud = FsmStates::HudStates::Visible::live())
    {
        EXPECT_TRUE(hud->isHintDialogOpen());
        EXPECT_TRUE(toggledRegistries.empty());
    }
    else
    {
        ASSERT_EQ(toggledRegistries.size(), 1u);
        EXPECT_EQ(toggledRegistries[0], gameData->hintRegistry.get());
    }
}

TEST_F(GameplayScenarioTest, AFrameShowsTheTextMessageBubbleAtItsPlace)
{
    Fsm& machine = startInMenu();
    FsmStates::GameplayScenario* scenario = play();
    ASSERT_NE(scenario, nullptr);
    // The pointer is moved to (1000, 20), away from the pixels read below.
    game->moveMouse(1000, 20);
    game->step(2);
    // A frame without the message, kept to compare the pixel beside the picture.
    const ReadbackFrame square = game->frame();

    machine.showTextMessage("A text message");
    // The pop-up sound plays at the call, before any frame.
    EXPECT_EQ(count("sound/sfx/sfx_reactive_pop_up"), 1u);
    game->step(2);
    ASSERT_TRUE(scenario->getTextMessage().isShown());
    const ReadbackFrame frame = game->frame();
    // The sample's text-message picture at (384, 620): its light fill inside, the square beside it.
    EXPECT_EQ(DrawRig::rgb(frame.at(384 + 240, 620 + 80)), 0xFAFAEBu);
    // The pixel just left of the picture is the same as before the message was shown.
    EXPECT_EQ(DrawRig::rgb(frame.at(384 - 2, 620 + 80)), DrawRig::rgb(square.at(384 - 2, 620 + 80)));
}
