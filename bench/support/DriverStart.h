#pragma once

// How the measuring programs that play through the tests' game driver begin. Each says on stderr why it
// could not, for the program to end with a failure.

#include "support/GameDriver.h"

#include <cstdio>
#include <functional>
#include <string>

// False without a graphics device.
inline bool driverReady(const GameDriver& game)
{
    if (!game.ready())
        std::fprintf(stderr, "no graphics device: %s\n", game.whyNot().c_str());
    return game.ready();
}

// A new game on a first profile walked to the location (GameDriver::newGame); false where it stopped.
inline bool startNewGame(GameDriver& game, const std::string& location = std::string(),
                         const std::function<void()>& prepare = nullptr)
{
    if (!driverReady(game))
        return false;
    const testing::AssertionResult started = game.newGame(location, prepare);
    if (!started)
        std::fprintf(stderr, "%s\n", started.message());
    return static_cast<bool>(started);
}
