// Prints the pause a player feels after clicking the apothecary's mortar: the time from the delivery of
// the graveyard-grease start event to the first drawn frame of the minigame on the sample data (its
// scene, layout, count texts with their font, and the scene synchronisation of the first frame). Each
// entry is left through the exit before the next one.
//
//   bench_mixing_entry [entries]
//
// Without an argument it enters 20 times. Needs a display (run it under xvfb-run as the tests are).

#include "support/GameDriver.h"
#include "bench/support/DriverStart.h"

#include "bench/support/Stopwatch.h"
#include "game/fsm/Fsm.h"
#include "game/minigames/graveyard_grease/MinigameGraveyardGrease.h"
#include "game/screens/location/Location.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long entries = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20;
    if (entries < 1)
    {
        std::fprintf(stderr, "usage: bench_mixing_entry [entries >= 1]\n");
        return 2;
    }
    GameDriver game;
    if (!startNewGame(game, "apothecary"))
        return 1;
    Fsm& machine = game.machine();

    double total = 0.0;
    double first = 0.0;
    for (long i = 0; i < entries; ++i)
    {
        const Clock::time_point start = Clock::now();
        machine.processEvent(FsmEvents::GotoMinigameGraveyardGrease());
        game.step();
        const double took = millisecondsSince(start);
        if (!game.state<FsmStates::MinigameGraveyardGrease>())
        {
            std::fprintf(stderr, "the minigame did not open\n");
            return 1;
        }
        if (i == 0)
            first = took;
        total += took;
        machine.processEvent(FsmEvents::ExitMinigame());
        game.step(2);
    }
    std::printf("graveyard grease entry to first frame: %.3f ms the first time, %.3f ms on average (%ld entries)\n",
                first, total / entries, entries);
    return 0;
}
