// Plays a busy square through the real game: 300 objects with pictures, 5 of them with particle
// systems, entered through the loading screen and the location screen, and prints over a few hundred
// frames the engine's CPU time per frame for the location's parts (object update, store-back, scene
// update, draw submission) and the whole frame on the GL in use.
//
//   bench_location [frames]
//
// Without an argument it measures 300 frames. Needs a display (run it under xvfb-run as the tests are).

#include "support/GameDriver.h"
#include "bench/support/DriverStart.h"
#include "support/TempDir.h"
#include "bench/support/Stopwatch.h"
#include "bench/support/BusySquare.h"

#include "engine/render/RenderWnd.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/screens/location/Location.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace
{


struct Totals
{
    double objects = 0.0;
    double storeBack = 0.0;
    double scene = 0.0;
    double draw = 0.0;
    double frame = 0.0;
};
}

int main(int argc, char** argv)
{
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 300;
    if (frames < 1)
    {
        std::fprintf(stderr, "usage: bench_location [frames >= 1]\n");
        return 2;
    }
    TempDir front;
    front.write("splashes.xml", "<splashes/>");
    front.write("locations/square/square.loc", busySquare());
    std::vector<std::string> folders = GameDriver::sampleTree();
    folders.push_back(front.path());

    GameDriver game(folders);
    if (!startNewGame(game))
        return 1;
    game.step(9);
    const FsmStates::Location* screen = game.state<FsmStates::Location>();
    if (!screen || !screen->getCurrentLocation())
    {
        std::fprintf(stderr, "no location is shown\n");
        return 1;
    }
    Gamecore::Location& location = *screen->getCurrentLocation();
    RenderWnd& window = *game.machine().window;

    // The parts first, each as the location's frame step runs it, then whole frames.
    Totals totals;
    const double dt = game.frameTime;
    for (long i = 0; i < frames; ++i)
    {
        Clock::time_point start = Clock::now();
        location.update(dt);
        totals.objects += millisecondsSince(start);

        start = Clock::now();
        screen->getLocationScene()->update(dt);
        totals.scene += millisecondsSince(start);

        start = Clock::now();
        for (const FsmStates::Location::ObjectEntry& entry : screen->getObjectEntries())
            FsmStates::Location::storeObjectState(*entry.node, *entry.object);
        totals.storeBack += millisecondsSince(start);

        start = Clock::now();
        if (window.begin())
            screen->getLocationScene()->getCamera()->render(1.0f);
        window.end();
        totals.draw += millisecondsSince(start);
    }
    for (long i = 0; i < frames; ++i)
    {
        const Clock::time_point start = Clock::now();
        game.step();
        // The frame is over once the GL has drawn it: reading a pixel back waits for that.
        game.frame();
        totals.frame += millisecondsSince(start);
    }

    const double n = static_cast<double>(frames);
    std::printf("location objects: %zu, frames: %ld\n", screen->getObjectEntries().size(), frames);
    std::printf("object update:   %9.4f ms/frame\n", totals.objects / n);
    std::printf("store-back:      %9.4f ms/frame\n", totals.storeBack / n);
    std::printf("scene update:    %9.4f ms/frame\n", totals.scene / n);
    std::printf("draw submission: %9.4f ms/frame\n", totals.draw / n);
    std::printf("whole frame:     %9.4f ms/frame (with one read-back)\n", totals.frame / n);
    return 0;
}
