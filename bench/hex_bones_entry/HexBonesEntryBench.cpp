// Prints the pause a player feels after clicking the hall's bowl of bones with the largest board the
// minigame takes: the time from the delivery of the hex bones start event to the first drawn frame on
// a generated phrase of 100 letters (the slots and their tilts, the scramble of a fresh puzzle, the 100
// bone objects and their pictures, the layout, and the first frame with its redraw of the board). The
// puzzle is made fresh again before each entry, and each entry is left through the exit.
//
//   bench_hex_bones_entry [entries]
//
// Without an argument it enters 20 times. Needs a display (run it under xvfb-run as the tests are).

#include "support/GameDriver.h"
#include "bench/support/DriverStart.h"
#include "support/TempDir.h"

#include "bench/support/Stopwatch.h"
#include "game/data/GameData.h"
#include "game/fsm/Fsm.h"
#include "game/minigames/hex_bones/MinigameHexBones.h"
#include "game/screens/location/Location.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// 100 letters, bone 0 locked and 10 more right by chance, the slots in ten rows of ten.
std::string configuration()
{
    std::string phrase;
    std::string positions;
    for (int i = 0; i < 100; ++i)
    {
        phrase += static_cast<char>('a' + (i * 7) % 26);
        positions += "<bone x=\"" + std::to_string(40 + (i % 10) * 95) + "\" y=\"" + std::to_string(20 + (i / 10) * 60) +
                     "\"/>";
    }
    return "<config><hex_bones><swap_bones time_seconds=\"0.8\" deviation=\"40\" discretization=\"8\"/>"
           "<alphabet>abcdefghijklmnopqrstuvwxyz</alphabet><phrase>" +
           phrase +
           "</phrase><locked_bones><bone index=\"0\"/></locked_bones><num_random_locked_bones value=\"10\"/>"
           "<positions>" +
           positions + "</positions></hex_bones></config>";
}
}

int main(int argc, char** argv)
{
    const long entries = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20;
    if (entries < 1)
    {
        std::fprintf(stderr, "usage: bench_hex_bones_entry [entries >= 1]\n");
        return 2;
    }
    TempDir front;
    front.write("minigames/hex_bones/_config.xml", configuration());
    std::vector<std::string> folders = GameDriver::sampleTree();
    folders.push_back(front.path());
    GameDriver game(folders);
    if (!startNewGame(game, "hall"))
        return 1;
    Fsm& machine = game.machine();
    if (!gameData || !gameData->hexBones->loaded || gameData->hexBones->phrase.size() != 100)
    {
        std::fprintf(stderr, "the generated configuration was not read\n");
        return 1;
    }

    double total = 0.0;
    double first = 0.0;
    for (long i = 0; i < entries; ++i)
    {
        gameData->hexBones->started = false;
        gameData->hexBones->arrangement = gameData->hexBones->phrase;
        const Clock::time_point start = Clock::now();
        machine.processEvent(FsmEvents::GotoMinigameHexBones());
        game.step();
        const double took = millisecondsSince(start);
        const FsmStates::MinigameHexBones* top = game.state<FsmStates::MinigameHexBones>();
        if (!top || !top->bonesCreated)
        {
            std::fprintf(stderr, "the minigame did not open with its bones\n");
            return 1;
        }
        if (i == 0)
            first = took;
        total += took;
        machine.processEvent(FsmEvents::ExitMinigame());
        game.step(2);
    }
    std::printf("hex bones entry (100 bones) to first frame: %.3f ms the first time, %.3f ms on average (%ld entries)\n",
                first, total / entries, entries);
    return 0;
}
