#pragma once

#include "support/GameDriver.h"
#include "support/story/PuzzleSteps.h"
#include "support/story/ZoneTravel.h"

#include "engine/core/NameHash.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Zone.h"
#include "game/fsm/states/Gameplay.h"
#include "game/screens/dialog/Carriage.h"
#include "game/screens/location/Location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The sample game without its splashes, a player with a profile, and test scripts in front of the
// sample's: the start script, the hint script and the square's four scripts report through "probe".
class LocationScreenTest : public GameTest
{
protected:
    LocationScreenTest() { folders.push_back(MW_TEST_DATA_DIR "/game/location/front"); }

    static std::uint32_t key(const char* name) { return nameHashString(name); }

    // The machine at the main menu.
    Fsm& startAtMenu()
    {
        game->writeUserFile("profiles.dat", GameDriver::oneProfile());
        Fsm& machine = game->start();
        game->step();
        return machine;
    }

    // A new game played into the square, its first frame drawn.
    Fsm& playIntoSquare()
    {
        EXPECT_TRUE(game->newGame());
        return game->machine();
    }

    static Gamecore::Location* record(const char* zone, const char* location)
    {
        Gamecore::Zone* found = gameData ? gameData->findZone(nameHashString(zone)) : nullptr;
        return found ? found->findLocation(nameHashString(location)) : nullptr;
    }

    const FsmStates::Location* screen() const { return game->state<FsmStates::Location>(); }

    // The name of the location shown, "" without a location screen.
    std::string shown() const
    {
        return StoryMoves::locationShown(*game);
    }

    // The first argument of every probe since the last call.
    std::vector<std::string> newProbes()
    {
        std::vector<std::string> names;
        const auto& calls = game->probes();
        for (; seenProbes < calls.size(); ++seenProbes)
            names.push_back(calls[seenProbes].empty() ? std::string() : calls[seenProbes][0]);
        return names;
    }

    // A fresh driver over the same folders, not started.
    void newDriver()
    {
        game.reset();
        game.reset(new GameDriver(folders));
        seenProbes = 0;
    }

    // Goes to a location of the current zone as a script does, at once.
    void go(const char* zone, const char* location)
    {
        game->machine().processEvent(FsmEvents::GotoLocation(key(zone), key(location)));
    }

private:
    std::size_t seenProbes = 0;
};
