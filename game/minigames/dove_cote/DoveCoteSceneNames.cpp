/*
 * Fills the scene-name array in the id order the header sets out and builds the name-to-id table
 * from it.
 */
#include "game/minigames/dove_cote/DoveCoteSceneNames.h"

#include "game/data/Inventory.h"

#include <cstdio>
#include <string>

namespace
{
typedef Name<SceneNode> Key;

std::string numbered(const char* prefix, std::uint32_t number)
{
    char text[32];
    // Numbers get at least two digits, so roll 1 gives "roll_01" and door 10 gives "door_open_10".
    std::snprintf(text, sizeof(text), "%s%02u", prefix, number);
    return text;
}

std::array<Key, DoveCoteSceneNames::count> makeNames()
{
    using namespace DoveCoteSceneNames;
    std::array<Key, count> keys;
    keys[exitId] = Key("exit");
    keys[doveId] = Key("dove");
    keys[birdFeederId] = Key("bird_feeder");
    keys[seedsId] = Key("seeds");
    // Twenty rolls fill ids 4 to 23 and their knots fill 24 to 43; ten doors fill 44 to 73 in
    // three runs, so all 74 slots get a name.
    for (std::uint32_t i = 0; i < 20; ++i)
    {
        keys[firstRollId + i] = Key(numbered("roll_", i + 1));
        keys[firstKnotId + i] = Key(numbered("rope_knot_", i + 1));
    }
    for (std::uint32_t i = 0; i < 10; ++i)
    {
        keys[firstOpenDoorId + i] = Key(numbered("door_open_", i + 1));
        keys[firstClosedDoorId + i] = Key(numbered("door_closed_", i + 1));
        keys[firstLockPipeId + i] = Key(numbered("lock_pipe_", i + 1));
    }
    return keys;
}
}

// In this order in one file, so the array is made before its table.
const std::array<Key, DoveCoteSceneNames::count> DoveCoteSceneNames::names = makeNames();
const NameIndexTable DoveCoteSceneNames::table(names.data(), names.size());
const Name<Gamecore::InventoryObject> DoveCoteSceneNames::rope("rope");
const Name<Gamecore::InventoryObject> DoveCoteSceneNames::seeds("seeds");
