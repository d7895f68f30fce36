/*
 * Checks that parseObjectPath hashes the text before the first dot as the zone, the text up to the
 * second dot as the location, and all the rest, further dots included, as the object; an empty
 * part leaves its field 0.
 */
#include "game/data/ObjectPath.h"

#include "engine/core/NameHash.h"

#include <gtest/gtest.h>

TEST(ParseObjectPath, SplitsAtTheFirstTwoDotsAndHashesEachPart)
{
    const std::uint32_t cellar = nameHashString("cellar");
    const std::uint32_t stairs = nameHashString("stairs");
    struct Case
    {
        const char* text;
        ObjectPath expected;
    };
    const Case cases[] = {
        {"cellar", {cellar, 0, 0}},
        {"cellar.stairs", {cellar, stairs, 0}},
        {"cellar.stairs.door", {cellar, stairs, nameHashString("door")}},
        {"cellar.stairs.door.knob", {cellar, stairs, nameHashString("door.knob")}},
        {"cellar.stairs.", {cellar, stairs, 0}},   // a final dot leaves the object part 0
        {"", {0, 0, 0}},
        {".", {0, 0, 0}},
        {".stairs.door", {0, stairs, nameHashString("door")}},
        {"cellar..door", {cellar, 0, nameHashString("door")}},
    };
    for (const Case& c : cases)
    {
        const ObjectPath path = parseObjectPath(c.text);
        EXPECT_EQ(path.zone, c.expected.zone) << c.text;
        EXPECT_EQ(path.location, c.expected.location) << c.text;
        EXPECT_EQ(path.object, c.expected.object) << c.text;
    }
}
