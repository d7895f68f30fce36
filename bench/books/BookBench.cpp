// Turns the pages of the sample's books through the real game and prints the time of one spell-book
// page turn (leaving the open book and entering it again with the next page, which copies the page's
// GUI into the book's scene) and of one plant-book page turn (the next spread).
//
//   bench_books [turns]
//
// Without an argument it measures 200 turns of each. Needs a display (run it under xvfb-run as the
// tests are).

#include "support/GameDriver.h"
#include "bench/support/DriverStart.h"
#include "support/TempDir.h"
#include "bench/support/Stopwatch.h"

#include "game/data/GameData.h"
#include "game/data/PlantBook.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/screens/book/PlantBookOpen.h"
#include "game/screens/book/SpellBookOpen.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long turns = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200;
    if (turns < 1)
    {
        std::fprintf(stderr, "usage: bench_books [turns >= 1]\n");
        return 2;
    }
    TempDir front;
    front.write("splashes.xml", "<splashes/>");
    std::vector<std::string> folders = GameDriver::sampleTree();
    folders.push_back(front.path());

    GameDriver game(folders);
    if (!startNewGame(game))
        return 1;
    Fsm& machine = game.machine();

    // Every spell enabled, so that each spell page lists its ingredients.
    Gamecore::SpellBook& spellBook = *gameData->spellBook;
    for (auto& spell : spellBook.spells)
        spell->enabled = true;
    machine.postDeferredEvent(BookEvents::OpenSpellBook(0.0, 0u));
    game.step();
    if (!game.state<FsmStates::BookStates::SpellBookOpen>())
    {
        std::fprintf(stderr, "the spell book did not open\n");
        return 1;
    }
    double spellTotal = 0.0;
    const unsigned int spellCount = static_cast<unsigned int>(spellBook.spells.size());
    for (long i = 0; i < turns; ++i)
    {
        FsmStates::BookStates::SpellBookOpen::request(true, static_cast<unsigned int>(i + 1) % spellCount);
        const Clock::time_point start = Clock::now();
        machine.processEvent(BookEvents::ReloadSpellBook());
        spellTotal += millisecondsSince(start);
    }
    machine.processEvent(BookEvents::CloseSpellBook());

    Gamecore::PlantBookSection& plants = gameData->plantBook->sections[0];
    for (const auto& page : std::vector<std::string>{"nightshade", "mandrake", "wolfsbane", "garlic", "rue"})
        plants.enablePage(Name<Gamecore::PlantBookPage>(page));
    machine.postDeferredEvent(BookEvents::OpenPlantBook());
    game.step();
    if (!game.state<FsmStates::BookStates::PlantBookOpen>())
    {
        std::fprintf(stderr, "the plant book did not open\n");
        return 1;
    }
    double plantTotal = 0.0;
    for (long i = 0; i < turns; ++i)
    {
        FsmStates::BookStates::PlantBookOpen::requestPage = static_cast<unsigned int>((i + 1) % 3) * 2u;
        const Clock::time_point start = Clock::now();
        machine.processEvent(BookEvents::ReloadPlantBook());
        plantTotal += millisecondsSince(start);
    }

    const double n = static_cast<double>(turns);
    std::printf("page turns: %ld of each\n", turns);
    std::printf("spell book page turn: %9.4f ms\n", spellTotal / n);
    std::printf("plant book page turn: %9.4f ms\n", plantTotal / n);
    return 0;
}
