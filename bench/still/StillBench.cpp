// What a still screen costs: the sample game started as a player starts it, shown in its window and
// paced to the display, the splashes clicked away, then left on the main menu with the pointer at
// rest. Prints the game's CPU seconds (every thread of the process) per wall second over `seconds`,
// the frames it ran and the frames it drew meanwhile. Beside it the minimal program bench_floor
// shows the menu's pictures in a window of the same size at the same rate, drawing every frame.
//
//   bench_still [seconds]
//
// Without an argument it measures 10 s. Needs a display (run it under xvfb-run).
// "--engine seconds quads-file [every]" is the game's run (the menu's pictures written to the file);
// with "every" it draws every frame, as the game did before it left still frames undrawn.

#include "bench/support/BenchGame.h"
#include "bench/support/BenchReport.h"
#include "bench/support/ScenePictures.h"

#include "engine/gui/GuiRoot.h"
#include "engine/render/RenderWnd.h"
#include "engine/scene/SceneGame.h"
#include "game/fsm/states/Intro.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MenuGui.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace
{
int fail(const std::string& what)
{
    std::fprintf(stderr, "bench_still: %s\n", what.c_str());
    return 1;
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

int engineRun(double seconds, const std::string& quadsFile, bool drawEveryFrame)
{
    BenchGame game;
    if (!game.ready())
        return fail(game.whyNot());
    game.start(false);
    for (int i = 0; i < 3000 && !game.state<FsmStates::MainMenu>(); ++i)
    {
        if (game.state<FsmStates::Intro>() && i % 10 == 0)
            game.click(512, 384);
        game.frame();
    }
    const FsmStates::MainMenu* menu = game.state<FsmStates::MainMenu>();
    if (!menu)
        return fail("the main menu never came");
    // The pointer rests away from every button; a second to settle.
    game.machine().onMouseMove(*game.machine().window, 5, 5);
    for (int i = 0; i < 60; ++i)
        game.frame();

    std::ostringstream quads;
    unsigned pictures = 0;
    writeScenePictures(*menu->getScene().getRoot(), quads, pictures);
    writeScenePictures(*menu->getGui().root().getScene().getRoot(), quads, pictures);
    std::ofstream(quadsFile) << quads.str();

    RenderWnd& window = *game.machine().window;
    const std::uint64_t drawnBefore = window.getFramesDrawn();
    const double cpuBefore = processCpuSeconds();
    const long long began = BenchGame::nowMicroseconds();
    long frames = 0;
    while (double(BenchGame::nowMicroseconds() - began) / 1e6 < seconds)
    {
        if (drawEveryFrame)
            window.requestRedraw();
        game.frame();
        ++frames;
    }
    const double wall = double(BenchGame::nowMicroseconds() - began) / 1e6;
    std::printf("pictures %u\n", pictures);
    std::printf("frames_per_second %.2f\n", double(frames) / wall);
    std::printf("drawn_frames %llu\n", static_cast<unsigned long long>(window.getFramesDrawn() - drawnBefore));
    std::printf("cpu_per_wall %.4f\n", (processCpuSeconds() - cpuBefore) / wall);
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc > 3 && std::strcmp(argv[1], "--engine") == 0)
    {
        try
        {
            return engineRun(std::strtod(argv[2], nullptr), argv[3], argc > 4 && std::strcmp(argv[4], "every") == 0);
        }
        catch (const std::exception& error)
        {
            return fail(error.what());
        }
    }
    const double seconds = argc > 1 ? std::strtod(argv[1], nullptr) : 10.0;
    if (!(seconds > 0.0))
    {
        std::fprintf(stderr, "usage: bench_still [seconds > 0]\n");
        return 2;
    }
    char quadsPattern[] = "/tmp/mirewick-menu-quads-XXXXXX";
    const int quadsHandle = mkstemp(quadsPattern);
    if (quadsHandle < 0)
        return fail("cannot make a temporary file");
    close(quadsHandle);
    const std::string quadsFile = quadsPattern;
    const std::string count = std::to_string(seconds);

    const std::string engine = BenchReport::runChild(BenchReport::besideMe("bench_still"), {"--engine", count, quadsFile}, {});
    const std::string floor = BenchReport::runChild(BenchReport::besideMe("bench_floor"), {quadsFile, "1", "0", count}, {});
    const std::string every =
        BenchReport::runChild(BenchReport::besideMe("bench_still"), {"--engine", count, quadsFile, "every"}, {});
    std::remove(quadsFile.c_str());
    double engineCpu = 0, floorCpu = 0, rate = 0, drawn = 0, pictures = 0, everyCpu = 0;
    BenchReport::valueOf(every, "cpu_per_wall", everyCpu);
    if (!BenchReport::valueOf(engine, "cpu_per_wall", engineCpu))
        return fail("the game's run failed");
    if (!BenchReport::valueOf(floor, "cpu_per_wall", floorCpu))
        return fail("the floor's run failed");
    BenchReport::valueOf(engine, "frames_per_second", rate);
    BenchReport::valueOf(engine, "drawn_frames", drawn);
    BenchReport::valueOf(engine, "pictures", pictures);

    using BenchReport::row;
    std::printf("# still main menu: %.0f pictures, %.1f s shown\n", pictures, seconds);
    row("still main menu: game CPU per wall second (all threads)", engineCpu * 100.0, "%", "<= 5 %", 5.0);
    row("  frames the game ran per second (its update's rate)", rate, "1/s");
    row("  frames the game drew meanwhile", drawn, "");
    row("  floor: the same pictures drawn and shown 60 times a second", floorCpu * 100.0, "%");
    row("  the game drawing every frame (as without the still-screen rule)", everyCpu * 100.0, "%");
    return 0;
}
