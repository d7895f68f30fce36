/*
 * Builds the rats scene's object names as one array indexed by object id, and a NameIndexTable
 * over it that maps names to those ids.
 */
#include "game/minigames/rats/RatsSceneNames.h"

#include <cstdio>
#include <string>

namespace
{
typedef Name<SceneNode> Key;

std::string twoDigits(std::uint32_t number)
{
    // Large enough for any 32-bit unsigned number. The names are zero-padded to two digits, so 7
    // gives "07" and 12 gives "12".
    char text[12];
    std::snprintf(text, sizeof(text), "%02u", number);
    return text;
}

std::array<Key, RatsSceneNames::count> makeNames()
{
    using namespace RatsSceneNames;
    std::array<Key, count> keys;
    keys[exitId] = Key("exit");
    keys[seedsId] = Key("seeds");
    // Ten mirrors of five positions, ten rats and a hundred beams fill ids 2 to 161, which is
    // exactly count.
    for (std::uint32_t mirror = 0; mirror < 10; ++mirror)
        for (std::uint32_t position = 0; position < positionsPerMirror; ++position)
            keys[mirrorId(mirror, position)] = Key("mirror_" + twoDigits(mirror) + "_" + twoDigits(position));
    for (std::uint32_t rat = 0; rat < 10; ++rat)
        keys[firstRatId + rat] = Key("rat_" + twoDigits(rat));
    for (std::uint32_t beam = 0; beam < 100; ++beam)
        keys[firstBeamId + beam] = Key("beam_" + twoDigits(beam));
    return keys;
}
}

// In this order in one file, so the array is made before its table.
const std::array<Key, RatsSceneNames::count> RatsSceneNames::names = makeNames();
const NameIndexTable RatsSceneNames::table(names.data(), names.size());
