// Starts the sample game several times, each in a fresh process as a player starts it, and prints the
// medians of:
// - process start to the first present of the game window (the first splash frame);
// - process start to the first present of the main menu, the splashes clicked away as they come;
// - the main menu posting a new game to the first frame drawn on the square's location screen (the
//   loading screen in between);
// - the deferral of FsmEvents::GotoHob with the square's sample round, taken from the hidden-object
//   registry as a script takes it, to the first frame drawn by the hidden-object state;
// - the peak resident set at the main menu and inside the hidden-object scene.
//
//   bench_startup [starts]
//
// Without an argument it starts the game 5 times. Needs a display (run it under xvfb-run). Each start
// runs this program again with "--child", which plays the game through once and prints its figures.

#include "bench/support/BenchGame.h"
#include "bench/support/BenchReport.h"

#include "engine/core/Name.h"
#include "game/data/GameData.h"
#include "game/data/Hob.h"
#include "game/data/HobRegistry.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayInteractive.h"
#include "game/fsm/states/Intro.h"
#include "game/screens/hob/Hob.h"
#include "engine/gui/ProgressIndicator.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/location/Location.h"
#include "game/screens/menu/MainMenu.h"
#include "platform/window/VirtualKey.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>
#include <cstdint>

namespace
{
const unsigned maxFrames = 1200;

int fail(const char* what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what);
    return 1;
}

// One start of the game, printing "name value" lines for the parent.
int playOnce()
{
    std::printf("main_entered %lld\n", BenchGame::nowMicroseconds());
    BenchGame game;
    if (!game.ready())
        return fail(game.whyNot().c_str());
    game.start(false);
    std::printf("started %lld\n", BenchGame::nowMicroseconds());

    game.frame();
    std::printf("first_present %lld\n", BenchGame::nowMicroseconds());

    // A second of a splash: paced to a 60 Hz display it takes at least a second (longer only when a
    // frame costs more than a refresh period).
    long long paced = BenchGame::nowMicroseconds();
    for (int i = 0; i < 60; ++i)
        game.frame();
    std::printf("splash_60_frames_s %.3f\n", double(BenchGame::nowMicroseconds() - paced) / 1e6);

    unsigned frames = 0;
    for (; frames < maxFrames && !game.state<FsmStates::MainMenu>(); ++frames)
    {
        if (game.state<FsmStates::Intro>())
            game.click(512, 384);
        game.frame();
    }
    if (!game.state<FsmStates::MainMenu>())
        return fail("the main menu never came");
    std::printf("menu_present %lld\n", BenchGame::nowMicroseconds());
    for (int i = 0; i < 30; ++i)
        game.frame();
    std::printf("menu_peak_kib %ld\n", BenchGame::peakResidentKiB());

    long long start = BenchGame::nowMicroseconds();
    game.machine().processEvent(FsmStates::MainMenu::EventGotoLoadingScreen(false));
    // The loading screen as the frames leave it: how many different values its progress bar showed,
    // its longest frame (the bar cannot move within a frame) and when it was left. The new game's intro
    // cutscene is skipped with escape as soon as it shows, as a player in a hurry does.
    std::vector<std::uint32_t> progressShown;
    double longestLoadingFrame = 0.0;
    long long loadingLeft = 0;
    const FsmStates::Cutscene* skipped = nullptr;
    for (frames = 0; frames < maxFrames; ++frames)
    {
        const bool loadingShown = game.state<FsmStates::Loading>() != nullptr;
        const long long frameStart = BenchGame::nowMicroseconds();
        game.frame();
        const FsmStates::Loading* loading = game.state<FsmStates::Loading>();
        if (loadingShown || loading)
            longestLoadingFrame = std::max(longestLoadingFrame, double(BenchGame::nowMicroseconds() - frameStart));
        if (loading && loading->getProgressBar())
        {
            const std::uint32_t value = loading->getProgressBar()->getProgress();
            if (progressShown.empty() || progressShown.back() != value)
                progressShown.push_back(value);
        }
        if (!loading && loadingLeft == 0)
            loadingLeft = BenchGame::nowMicroseconds();
        const FsmStates::Cutscene* cutscene = game.state<FsmStates::Cutscene>();
        if (cutscene && cutscene != skipped)
        {
            skipped = cutscene;
            game.press(Platform::Vk::Escape);
        }
        const FsmStates::Location* location = game.state<FsmStates::Location>();
        if (location && location->getCurrentLocation() && game.state<FsmStates::GameplayInteractive>())
            break;
    }
    if (frames == maxFrames)
        return fail("the square's location screen never came");
    std::printf("location_ms %.3f\n", double(BenchGame::nowMicroseconds() - start) / 1000.0);
    std::printf("progress_steps %zu\n", progressShown.size());
    std::printf("loading_screen_ms %.3f\n", double(loadingLeft - start) / 1000.0);
    std::printf("longest_loading_frame_ms %.3f\n", longestLoadingFrame / 1000.0);
    for (int i = 0; i < 30; ++i)
        game.frame();

    if (!gameData || !gameData->hobRegistry)
        return fail("no game data");
    const Name<Gamecore::Hob> file("hobs/square/scene.xml");
    Gamecore::Hob* round = gameData->hobRegistry->getHob("round1", 1, file.index, -1);
    start = BenchGame::nowMicroseconds();
    game.machine().postDeferredEvent(FsmEvents::GotoHob(round));
    for (frames = 0; frames < maxFrames && !game.state<FsmStates::Hob>(); ++frames)
        game.frame();
    if (!game.state<FsmStates::Hob>())
        return fail("the hidden-object scene never came");
    std::printf("hob_ms %.3f\n", double(BenchGame::nowMicroseconds() - start) / 1000.0);
    for (int i = 0; i < 30; ++i)
        game.frame();
    std::printf("hob_peak_kib %ld\n", BenchGame::peakResidentKiB());
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
    {
        try
        {
            return playOnce();
        }
        catch (const std::exception& error)
        {
            return fail(error.what());
        }
    }
    const long starts = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 5;
    if (starts < 1)
    {
        std::fprintf(stderr, "usage: bench_startup [starts >= 1]\n");
        return 2;
    }
    std::vector<double> first, menu, location, hob, menuPeak, hobPeak, entered, started, splash, progress, loadingScreen,
        longestFrame;
    for (long i = 0; i < starts; ++i)
    {
        long long startedAt = 0;
        const std::string output = BenchReport::runChild("/proc/self/exe", {"--child"}, {}, &startedAt);
        double value = 0.0;
        if (!BenchReport::valueOf(output, "hob_peak_kib", value))
            return fail("a start of the game failed");
        BenchReport::valueOf(output, "main_entered", value);
        entered.push_back((value - double(startedAt)) / 1e6);
        BenchReport::valueOf(output, "started", value);
        started.push_back((value - double(startedAt)) / 1e6);
        BenchReport::valueOf(output, "first_present", value);
        first.push_back((value - double(startedAt)) / 1e6);
        BenchReport::valueOf(output, "splash_60_frames_s", value);
        splash.push_back(value);
        BenchReport::valueOf(output, "menu_present", value);
        menu.push_back((value - double(startedAt)) / 1e6);
        BenchReport::valueOf(output, "location_ms", value);
        location.push_back(value / 1000.0);
        BenchReport::valueOf(output, "progress_steps", value);
        progress.push_back(value);
        BenchReport::valueOf(output, "loading_screen_ms", value);
        loadingScreen.push_back(value / 1000.0);
        BenchReport::valueOf(output, "longest_loading_frame_ms", value);
        longestFrame.push_back(value);
        BenchReport::valueOf(output, "hob_ms", value);
        hob.push_back(value / 1000.0);
        BenchReport::valueOf(output, "menu_peak_kib", value);
        menuPeak.push_back(value * 1024.0 / 1e6);
        BenchReport::valueOf(output, "hob_peak_kib", value);
        hobPeak.push_back(value * 1024.0 / 1e6);
    }
    // The same starts of the minimal SDL2/GL program (bench_floor), from its start to the end of its
    // first frame presented in a shown window of the game's size: what no program on this GL and
    // display can beat.
    std::vector<double> floorStart, floorPeak;
    for (long i = 0; i < starts; ++i)
    {
        long long startedAt = 0;
        const std::string output = BenchReport::runChild(BenchReport::besideMe("bench_floor"), {"/dev/null", "1", "0", "0.001"}, {}, &startedAt);
        double value = 0.0;
        if (BenchReport::valueOf(output, "first_frame_us", value))
            floorStart.push_back((value - double(startedAt)) / 1e6);
        if (BenchReport::valueOf(output, "peak_kib", value))
            floorPeak.push_back(value * 1024.0 / 1e6);
    }

    using BenchReport::median;
    using BenchReport::row;
    const std::string of = " (median of " + std::to_string(starts) + ")";
    const double floorStartSeconds = median(floorStart);
    const double floorPeakMB = median(floorPeak);
    auto limit = [](double base, double add, double times) { return base > 0.0 ? base * times + add : -1.0; };
    row("start to the first frame of the game window" + of, median(first), "s", "<= 1.3 x floor",
        limit(floorStartSeconds, 0.0, 1.3));
    row("  of which process start to main (loading the libraries)", median(entered), "s");
    row("  of which start to the machine's first state (start-up order)", median(started), "s");
    row("  floor: start to the end of a minimal SDL2/GL program's frame" + of, floorStartSeconds, "s");
    row("60 frames of the first splash shown in the window" + of, median(splash), "s", "<= 1.05 s", 1.05);
    row("start to the first main-menu frame, splashes clicked" + of, median(menu), "s");
    row("new game to the square's first frame (loading, intro skipped)" + of, median(location), "s", "<= 1 s", 1.0);
    row("  of which the loading screen" + of, median(loadingScreen), "s");
    // The bar can move only between frames: no frame of the loading screen may hold it still for long.
    row("  the loading screen's longest frame" + of, median(longestFrame), "ms", "<= 100 ms", 100.0);
    row("  values the loading screen's progress bar showed" + of, median(progress), "");
    row("entering the hidden-object scene (GotoHob)" + of, median(hob), "s", "<= 0.1 s", 0.1);
    row("peak resident set at the main menu" + of, median(menuPeak), "MB", "<= floor+50 MB", limit(floorPeakMB, 50.0, 1.0));
    row("peak resident set in the hidden-object scene" + of, median(hobPeak), "MB", "<= floor+70 MB",
        limit(floorPeakMB, 70.0, 1.0));
    row("  floor: peak resident set of a minimal SDL2/GL program" + of, floorPeakMB, "MB");
    return 0;
}
