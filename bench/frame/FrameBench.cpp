// The frame of a busy screen against the floor. The sample square is filled like the busiest screen
// the game has (300 pictures with alpha over the background, 5 of them with particle systems) and
// played through the whole engine: the real game, its frame loop (update, render stages, present to
// a swap chain kept offscreen) at 60 frames a second of game time. Beside it, on the same GL, the
// minimal program bench_floor draws the same number of textured, blended quads of the same sizes
// straight through SDL2 and OpenGL. Prints both medians per frame (each frame waited for with
// glFinish), their ratio, and the engine's CPU time per frame from a third run whose GL draws nothing
// (Mesa's GALLIUM_NOOP), so that the driver's drawing is left out.
//
//   bench_frame [frames]
//
// Without an argument each run measures 300 frames. Needs a display (run it under xvfb-run).
// "--engine frames quads-file" is one run of the game (the quads of its pictures written to the file,
// "-" for none); the parent starts it twice and bench_floor once.

#include "bench/support/BenchGame.h"
#include "bench/support/BenchReport.h"
#include "bench/support/BusySquare.h"
#include "bench/support/ScenePictures.h"

#include "engine/render/RenderSystemDX.h"
#include "engine/scene/SceneGame.h"
#include "game/fsm/states/GameplayInteractive.h"
#include "game/screens/location/Location.h"
#include "game/screens/menu/MainMenu.h"
#include "platform/gfx/Device.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
int fail(const std::string& what)
{
    std::fprintf(stderr, "bench_frame: %s\n", what.c_str());
    return 1;
}


void write(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// One run of the game on the busy square; prints "name value" lines.
int engineRun(long frames, const std::string& quadsFile)
{
    char pattern[] = "/tmp/mirewick-busy-XXXXXX";
    if (!mkdtemp(pattern))
        return fail("cannot make a temporary folder");
    const std::filesystem::path front = pattern;
    write(front / "splashes.xml", "<splashes/>");
    write(front / "locations/square/square.loc", busySquare());

    int code = 0;
    {
        Platform::ManualClock clock(1'000'000);
        BenchGame game({front.string()}, &clock);
        if (!game.ready())
            return fail(game.whyNot());
        game.start(true);
        auto step = [&] {
            clock.advance(16'667);
            game.frame();
        };
        for (int i = 0; i < 600 && !game.state<FsmStates::MainMenu>(); ++i)
            step();
        game.machine().processEvent(FsmStates::MainMenu::EventGotoLoadingScreen(false));
        const FsmStates::Location* screen = nullptr;
        for (int i = 0; i < 3000; ++i)
        {
            step();
            screen = game.state<FsmStates::Location>();
            if (screen && screen->getCurrentLocation() && game.state<FsmStates::GameplayInteractive>())
                break;
            screen = nullptr;
        }
        if (!screen)
            return fail("the square was never shown");
        for (int i = 0; i < 60; ++i)
            step();

        unsigned pictures = 0;
        std::ostringstream quads;
        writeScenePictures(*screen->getLocationScene()->getRoot(), quads, pictures);
        if (quadsFile != "-")
            std::ofstream(quadsFile) << quads.str();

        const Gfx::Device& device = RenderSystemDX::instance().getDevice();
        std::vector<double> wall, updateCpu, renderCpu, renderWall;
        const Gfx::Device::DrawTally before = device.drawTally();
        for (long i = 0; i < frames; ++i)
        {
            const long long start = BenchGame::nowMicroseconds();
            const double cpu = BenchGame::threadCpuSeconds();
            step();
            const double frameCpu = BenchGame::threadCpuSeconds() - cpu;
            glFinish();
            wall.push_back(double(BenchGame::nowMicroseconds() - start) / 1000.0);
            renderCpu.push_back(game.lastRenderCost().cpuSeconds * 1000.0);
            renderWall.push_back(game.lastRenderCost().wallSeconds * 1000.0);
            updateCpu.push_back((frameCpu - game.lastRenderCost().cpuSeconds) * 1000.0);
        }
        const Gfx::Device::DrawTally after = device.drawTally();
        using BenchReport::median;
        std::printf("pictures %u\n", pictures);
        std::printf("draws %.1f\n", double(after.draws - before.draws) / double(frames));
        std::printf("primitives %.1f\n", double(after.primitives - before.primitives) / double(frames));
        std::printf("frame_ms %.4f\n", median(wall));
        std::printf("render_wall_ms %.4f\n", median(renderWall));
        std::printf("update_cpu_ms %.4f\n", median(updateCpu));
        std::printf("render_cpu_ms %.4f\n", median(renderCpu));
    }
    std::error_code ignored;
    std::filesystem::remove_all(front, ignored);
    return code;
}
}

int main(int argc, char** argv)
{
    if (argc > 3 && std::strcmp(argv[1], "--engine") == 0)
    {
        try
        {
            return engineRun(std::strtol(argv[2], nullptr, 10), argv[3]);
        }
        catch (const std::exception& error)
        {
            return fail(error.what());
        }
    }
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 300;
    if (frames < 1)
    {
        std::fprintf(stderr, "usage: bench_frame [frames >= 1]\n");
        return 2;
    }
    const std::string count = std::to_string(frames);
    char quadsPattern[] = "/tmp/mirewick-quads-XXXXXX";
    const int quadsHandle = mkstemp(quadsPattern);
    if (quadsHandle < 0)
        return fail("cannot make a temporary file");
    close(quadsHandle);
    const std::string quadsFile = quadsPattern;

    // The engine and the floor take turns, a few rounds, so that a change in the machine's load
    // falls on both; the medians of the rounds are compared.
    const int rounds = 3;
    std::vector<double> engineRounds, floorRounds;
    double draws = 0, primitives = 0, pictures = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const std::string engine =
            BenchReport::runChild(BenchReport::besideMe("bench_frame"), {"--engine", count, quadsFile}, {});
        double engineMs = 0;
        if (!BenchReport::valueOf(engine, "frame_ms", engineMs))
            return fail("the engine run failed");
        BenchReport::valueOf(engine, "draws", draws);
        BenchReport::valueOf(engine, "primitives", primitives);
        BenchReport::valueOf(engine, "pictures", pictures);
        engineRounds.push_back(engineMs);

        // The floor draws the pictures, and as many small quads as the engine drew beyond them
        // (particles, text): every engine quad is two triangles.
        const long extra = std::max(0L, static_cast<long>(primitives / 2.0 - pictures + 0.5));
        const std::string floor =
            BenchReport::runChild(BenchReport::besideMe("bench_floor"), {quadsFile, count, std::to_string(extra)}, {});
        double floorMs = 0;
        if (!BenchReport::valueOf(floor, "frame_ms", floorMs))
            return fail("the floor run failed");
        floorRounds.push_back(floorMs);
    }
    std::remove(quadsFile.c_str());
    const double engineMs = BenchReport::median(engineRounds);
    const double floorMs = BenchReport::median(floorRounds);

    const std::string noop = BenchReport::runChild(BenchReport::besideMe("bench_frame"), {"--engine", count, "-"}, {"GALLIUM_NOOP=1"});
    double updateCpu = 0, renderCpu = 0;
    if (!BenchReport::valueOf(noop, "update_cpu_ms", updateCpu) ||
        !BenchReport::valueOf(noop, "render_cpu_ms", renderCpu))
        return fail("the run without drawing failed");

    using BenchReport::row;
    std::ostringstream scene;
    scene << "busy square: " << pictures << " pictures, " << draws << " draws, " << primitives << " triangles/frame";
    std::printf("# %s; medians of %ld frames, %d rounds\n", scene.str().c_str(), frames, rounds);
    row("busy screen frame through the engine", engineMs, "ms");
    row("same quads drawn by the minimal SDL2/GL program", floorMs, "ms");
    row("engine frame / minimal program frame", floorMs > 0 ? engineMs / floorMs : 0.0, "x", "<= 1.1", 1.1);
    row("engine CPU per frame, GL draws discarded (update+render)", updateCpu + renderCpu, "ms", "<= 0.5 ms", 0.5);
    row("  of which update (tree, events, machine, cursor)", updateCpu, "ms");
    row("  of which render items and draw calls (with GL front end)", renderCpu, "ms");
    return 0;
}
