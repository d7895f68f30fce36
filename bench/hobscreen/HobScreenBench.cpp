// Opens the sample's hidden-object round through the real game as the square's stall does, and prints
// the time from the delivery of the event that opens the screen to the end of the first frame that
// draws the round. The round is left through its panel and opened again for every measurement; the
// first opening loads the round and its pictures, the later ones find them kept.
//
//   bench_hobscreen [openings]
//
// Without an argument it measures 20 openings. Needs a display (run it under xvfb-run as the tests are).

#include "support/GameDriver.h"
#include "bench/support/DriverStart.h"
#include "support/TempDir.h"
#include "bench/support/Stopwatch.h"

#include "game/screens/hob/Hob.h"
#include "game/screens/location/Location.h"
#include "game/scripting/ScriptCalls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const long openings = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20;
    if (openings < 1)
    {
        std::fprintf(stderr, "usage: bench_hobscreen [openings >= 1]\n");
        return 2;
    }
    TempDir front;
    front.write("splashes.xml", "<splashes/>");
    std::vector<std::string> folders = GameDriver::sampleTree();
    folders.push_back(front.path());

    GameDriver game(folders);
    if (!startNewGame(game))
        return 1;
    game.step(9);

    std::vector<double> times;
    for (long i = 0; i < openings; ++i)
    {
        // The stall's call: the event waits for the next frame's delivery, which the step starts with.
        runScriptString("gotoHob(\"/hobs/square/scene.xml\", \"round1\")", "/locations/square/stall");
        const Clock::time_point start = Clock::now();
        game.step();
        // The frame is over once the GL has drawn it: reading a pixel back waits for that.
        game.frame();
        times.push_back(millisecondsSince(start));
        const FsmStates::Hob* screen = game.state<FsmStates::Hob>();
        if (!screen)
        {
            std::fprintf(stderr, "the round did not open\n");
            return 1;
        }
        const_cast<FsmStates::Hob*>(screen)->leave(false);
        if (!game.runUntil<FsmStates::Location>(10))
        {
            std::fprintf(stderr, "the round was not left\n");
            return 1;
        }
        game.step(2);
    }

    std::printf("openings: %ld\n", openings);
    std::printf("first opening:   %9.3f ms\n", times.front());
    if (times.size() > 1)
    {
        std::vector<double> later(times.begin() + 1, times.end());
        std::sort(later.begin(), later.end());
        double sum = 0.0;
        for (double t : later)
            sum += t;
        std::printf("later openings:  %9.3f ms mean, %9.3f ms median, %9.3f ms max\n",
                    sum / static_cast<double>(later.size()), later[later.size() / 2], later.back());
    }
    return 0;
}
