#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace Rats
{
class Minigame;

// Where the light of the window runs with the mirrors as they stand: the beams it lights and the rat
// it ends at, fled or not.
struct LightTrace
{
    // One flag per configured beam.
    std::vector<bool> beamsShown;
    boost::optional<std::uint32_t> ratReached;
};

// Follows the window's beam from mirror to mirror: at each mirror the first route of its current
// position that leaves from where the light came; no such route, the window or a wall ends the light,
// and so does a rat, which it reaches. A mirror reached a second time from the same endpoint would
// send the light round the same loop again: the light ends there. Nothing for a record whose
// configuration was not loaded.
LightTrace traceLight(const Minigame& record);
}
}
}
}
