// Plays the sample game into the square and prints what the HUD costs: building its effect scenes
// (part of every start), one entry of the HUD (paid whenever the interactive gameplay begins) and one
// frame while the inventory strip opens (its update and its drawing), and a busy frame: taken objects
// flying in with their sparks and name tooltips, the bottle's effect and the strip opening together.
//
//   bench_hud [repetitions]
//
// Without an argument it repeats each measurement 50 times. Needs a display (run it under xvfb-run as
// the tests are).

#include "support/GameDriver.h"
#include "bench/support/DriverStart.h"
#include "bench/support/Stopwatch.h"

#include "engine/render/RenderWnd.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/screens/HudEvents.h"
#include "game/screens/HudResources.h"
#include "game/screens/hud/Hud.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long repetitions = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 50;
    if (repetitions < 1)
    {
        std::fprintf(stderr, "usage: bench_hud [repetitions >= 1]\n");
        return 2;
    }
    GameDriver game;
    if (!startNewGame(game))
        return 1;
    if (!game.runUntil<FsmStates::HudStates::Visible>(60))
    {
        std::fprintf(stderr, "the square shows no HUD\n");
        return 1;
    }
    Fsm& machine = game.machine();
    for (const auto& entry : gameData->inventory->getDefinitions())
        machine.addInventoryObject(entry.first, false);
    game.step(10);

    double resources = 0.0;
    for (long i = 0; i < repetitions; ++i)
    {
        const Clock::time_point start = Clock::now();
        HudResources built(*machine.window);
        resources += millisecondsSince(start);
    }

    double entry = 0.0;
    for (long i = 0; i < repetitions; ++i)
    {
        const Clock::time_point start = Clock::now();
        machine.processEvent(HudEvents::ShowHud("/hud/location/hud.gui"));
        entry += millisecondsSince(start);
    }

    // Frames of the opening strip: the graves rise, then the slots fade in; closed again between runs.
    double update = 0.0;
    double draw = 0.0;
    long frames = 0;
    RenderWnd& window = *machine.window;
    for (long i = 0; i < repetitions; ++i)
    {
        machine.processEvent(HudEvents::CloseInventory(false));
        machine.processEvent(HudEvents::OpenInventory(true));
        const FsmStates::HudStates::Visible* hud = FsmStates::HudStates::Visible::live();
        while (hud && hud->isOpening() && frames < repetitions * 200)
        {
            Clock::time_point start = Clock::now();
            machine.processEvent(FsmEvents::Update(machine.frameNumber++, game.frameTime));
            update += millisecondsSince(start);
            start = Clock::now();
            if (window.begin())
                machine.processEvent(HudEvents::RenderHud());
            window.end();
            draw += millisecondsSince(start);
            ++frames;
        }
    }

    // Busy frames: eight taken objects flying in (five trailing sparks), then their eight name tooltips,
    // the bottle's usage effect and the strip opening, all at once; until the last object has landed.
    double busyUpdate = 0.0;
    double busyDraw = 0.0;
    long busyFrames = 0;
    for (long i = 0; i < repetitions; ++i)
    {
        machine.processEvent(HudEvents::CloseInventory(false));
        const FsmStates::HudStates::Visible* hud = FsmStates::HudStates::Visible::live();
        unsigned flying = 0;
        for (const auto& object : gameData->inventory->getCarried())
            if (flying < 8)
            {
                machine.processEvent(HudEvents::PlayAddInventoryObjectFx(object->name, nullptr));
                ++flying;
            }
        machine.processEvent(HudEvents::HintBottleUsed());
        machine.processEvent(HudEvents::OpenInventory(true));
        long guard = 0;
        while (hud && (hud->objectsInFlight() > 0 || hud->isOpening()) && guard++ < 600)
        {
            Clock::time_point start = Clock::now();
            machine.processEvent(FsmEvents::Update(machine.frameNumber++, game.frameTime));
            busyUpdate += millisecondsSince(start);
            start = Clock::now();
            if (window.begin())
                machine.processEvent(HudEvents::RenderHud());
            window.end();
            busyDraw += millisecondsSince(start);
            ++busyFrames;
        }
    }

    const double n = static_cast<double>(repetitions);
    const double f = frames > 0 ? static_cast<double>(frames) : 1.0;
    const double b = busyFrames > 0 ? static_cast<double>(busyFrames) : 1.0;
    std::printf("carried objects: %zu, repetitions: %ld, opening frames: %ld\n",
                gameData->inventory->getCarried().size(), repetitions, frames);
    std::printf("HUD resources built: %9.4f ms\n", resources / n);
    std::printf("HUD entry:           %9.4f ms\n", entry / n);
    std::printf("opening frame:       %9.4f ms update, %9.4f ms draw submission\n", update / f, draw / f);
    std::printf("busy frame:          %9.4f ms update, %9.4f ms draw submission (%ld frames)\n", busyUpdate / b,
                busyDraw / b, busyFrames);
    return 0;
}
