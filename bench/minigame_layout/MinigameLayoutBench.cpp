// Prints what building a minigame's scene from its "layout.xml" costs: the wait a player feels when a
// minigame opens. The layout holds 208 pictured objects, as many as the largest minigame names (the
// ouija board), over a handful of pictures; each build marks the previous objects for deletion, reads
// the file again and updates the scene once, as the frame's layout reader does at every entry.
//
//   bench_minigame_layout [repetitions]
//
// Without an argument it builds the scene 50 times. Needs a display (run it under xvfb-run as the
// tests are).

#include "support/GameDriver.h"
#include "bench/support/DriverStart.h"
#include "support/TempDir.h"

#include "game/fsm/Fsm.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

const int objectCount = 208;

// "/minigames/bench_layout/layout.xml" with its objects in a grid, on pictures of the sample game.
void writeLayout(const TempDir& root)
{
    const char* const pictures[] = {"/locations/square/note", "/common/black", "/cursors/idle",
                                    "/locations/square/stall"};
    std::string layout = "<objects>\n";
    for (int i = 0; i < objectCount; ++i)
        layout += "  <object name=\"smb" + std::to_string(i) + "\"><position x=\"" + std::to_string((i % 16) * 60) +
                  "\" y=\"" + std::to_string((i / 16) * 48) + "\" z=\"0.5\"/><texture src=\"" + pictures[i % 4] +
                  "\"/></object>\n";
    layout += "</objects>\n";
    root.write("minigames/bench_layout/layout.xml", layout);
}
}

int main(int argc, char** argv)
{
    const long repetitions = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 50;
    if (repetitions < 1)
    {
        std::fprintf(stderr, "usage: bench_minigame_layout [repetitions >= 1]\n");
        return 2;
    }
    TempDir data;
    writeLayout(data);
    std::vector<std::string> folders = GameDriver::sampleTree();
    folders.push_back(data.path());
    GameDriver game(folders);
    if (!driverReady(game))
        return 1;
    game.writeUserFile("profiles.dat", GameDriver::oneProfile());
    Fsm& machine = game.start();
    game.step();

    const FsmStates::MinigameSettings settings{"scene_bench", "bench_layout", "bench_layout", "????"};
    FsmStates::MinigameFrame frame(machine, settings);
    // The first build loads the pictures; the player's later entries find them loaded.
    frame.readLayout();
    if (!frame.layoutLoaded)
    {
        std::fprintf(stderr, "the layout was not read\n");
        return 1;
    }
    double total = 0.0;
    for (long i = 0; i < repetitions; ++i)
    {
        const Clock::time_point start = Clock::now();
        frame.readLayout();
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    std::printf("minigame layout of %d objects: %.3f ms per build (%ld builds)\n", objectCount, total / repetitions,
                repetitions);
    return 0;
}
