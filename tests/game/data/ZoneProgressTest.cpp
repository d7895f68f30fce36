/*
 * Checks that a zone's progress survives saving and loading, into a freshly read zone and into one
 * read from changed files. The fixture writes a shared Lua script, a zone file listing locations
 * and one file per location, and load() reads the zone "town" from them. play() makes changes that
 * a game would, and the tests then save, may rewrite the files, read the zone again, load the
 * saved text into it, and compare.
 */
#include "game/data/Location.h"
#include "game/data/Zone.h"

#include "ZoneTestRig.h"
#include "engine/core/NameHash.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/TiXmlExt.h"
#include "game/scripting/LuaFsmInst.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Gamecore::Location;
using Gamecore::Object;
using Gamecore::Zone;

namespace
{
// A zone "town" with the locations "well" and "mill" whose files the tests rewrite between saving and
// loading, as a game update would.
struct ZoneProgressTest : ZoneTesting::DataFiles
{
    ZoneProgressTest()
    {
        write("locations/lamp.lua", "---off\n---on\n");
        writeZone({"well", "mill"});
        writeLocation("well", R"(<object name="rope"><script src="../lamp"/></object><object name="bucket"/>)");
        writeLocation("mill", R"(<object name="wheel"><script src="../lamp"/></object>)");
    }

    void writeZone(const std::vector<std::string>& locations)
    {
        std::string entries;
        for (const std::string& name : locations)
            entries += "<location name=\"" + name + "\" src=\"../locations/" + name + "/" + name + "\"/>";
        write("zones/town.zone", "<zone><locations>" + entries + "</locations></zone>");
    }

    void writeLocation(const std::string& name, const std::string& objects)
    {
        write("locations/" + name + "/" + name + ".loc", "<location><objects>" + objects + "</objects></location>");
    }

    static std::unique_ptr<Zone> load() { return Zone::load("town", "/zones/town.zone"); }

    static Object& object(Zone& zone, const char* location, const char* name)
    {
        Location* found = zone.findLocation(nameHashString(location));
        // Throws with the names instead of dereferencing null, so a missing object fails the test
        // with a readable message.
        if (!found || !found->findObject(nameHashString(name)))
            throw std::runtime_error(std::string("no object ") + location + "." + name);
        return *found->findObject(nameHashString(name));
    }

    // Changes of play on the freshly read zone.
    static void play(Zone& zone)
    {
        zone.accessible = true;
        Location& well = *zone.findLocation(nameHashString("well"));
        well.visited = true;
        well.anywhereAppliable[Name<Gamecore::InventoryObject>("key")] = "/scripts/key";
        object(zone, "well", "rope").alpha = 0.5f;
        object(zone, "well", "rope").script->currentState = nameHashString("on");
        object(zone, "well", "bucket").visible = false;
        object(zone, "mill", "wheel").timer = 3.0;
        object(zone, "mill", "wheel").script->currentState = nameHashString("off");
    }
};

TEST_F(ZoneProgressTest, SavingLoadingIntoAFreshZoneAndSavingAgainGivesTheSameText)
{
    const std::unique_ptr<Zone> played = load();
    play(*played);
    const std::string saved = ZoneTesting::savedText(*played);

    const std::unique_ptr<Zone> fresh = load();
    ZoneTesting::loadText(*fresh, saved);
    EXPECT_TRUE(fresh->accessible);
    EXPECT_TRUE(fresh->findLocation(nameHashString("well"))->visited);
    EXPECT_FALSE(fresh->findLocation(nameHashString("mill"))->visited);
    EXPECT_TRUE(fresh->findLocation(nameHashString("well"))->isAnywhereAppliable(Name<Gamecore::InventoryObject>("key")));
    EXPECT_EQ(object(*fresh, "well", "rope").script->currentState, nameHashString("on"));
    // Saving the loaded zone again has to reproduce the text exactly.
    EXPECT_EQ(ZoneTesting::savedText(*fresh), saved);
}

TEST_F(ZoneProgressTest, ALocationAddedAfterTheSaveStartsWithItsFileState)
{
    const std::unique_ptr<Zone> played = load();
    play(*played);
    const std::string saved = ZoneTesting::savedText(*played);

    writeLocation("shed", R"(<object name="door"><alpha value="0.5"/></object>)");
    // shed is put between the saved locations, so mill's progress lands on mill only if entries
    // are matched by name rather than position.
    writeZone({"well", "shed", "mill"});
    const std::unique_ptr<Zone> updated = load();
    ZoneTesting::loadText(*updated, saved);
    Location* shed = updated->findLocation(nameHashString("shed"));
    ASSERT_NE(shed, nullptr);
    EXPECT_FALSE(shed->visited);
    // The shed was not in the save, so its object keeps the alpha from its file.
    EXPECT_EQ(object(*updated, "shed", "door").alpha, 0.5f);
    EXPECT_EQ(object(*updated, "mill", "wheel").timer, 3.0);
}

TEST_F(ZoneProgressTest, SavedEntriesTheFilesNoLongerDefineAreSkipped)
{
    const std::unique_ptr<Zone> played = load();
    play(*played);
    const std::string saved = ZoneTesting::savedText(*played);

    // The mill is gone, the rope lost its script and the bucket is gone: everything after each skipped
    // entry still lands where it belongs.
    writeZone({"well"});
    writeLocation("well", R"(<object name="rope"/><object name="pail"/>)");
    const std::unique_ptr<Zone> updated = load();
    ZoneTesting::loadText(*updated, saved);
    EXPECT_EQ(updated->locations.size(), 1u);
    Location& well = *updated->findLocation(nameHashString("well"));
    EXPECT_TRUE(well.visited);
    EXPECT_EQ(object(*updated, "well", "rope").alpha, 0.5f);
    // The rope has no script in the new file, so its saved script state is skipped.
    EXPECT_FALSE(object(*updated, "well", "rope").script);
    // pail is new and keeps its default visibility, while the saved entry for bucket is dropped.
    EXPECT_TRUE(object(*updated, "well", "pail").visible);
    EXPECT_EQ(well.getAnywhereAppliableScript(Name<Gamecore::InventoryObject>("key")), "/scripts/key");
}

TEST_F(ZoneProgressTest, AnArchiveThatRunsOutFailsWithItsException)
{
    const std::unique_ptr<Zone> played = load();
    const std::string saved = ZoneTesting::savedText(*played);
    // A count far larger than the entries stored: the loop ends at the archive's end, allocating nothing.
    const std::string cut = "<archive><serializable><string value=\"town\"/><bool value=\"1\"/>"
                            "<uint value=\"4294967295\"/><uint value=\"1\"/></serializable></archive>";
    const std::unique_ptr<Zone> fresh = load();
    // Running out of entries throws a TiXmlExt exception.
    EXPECT_THROW(ZoneTesting::loadText(*fresh, cut), TiXmlExt::Exception);
    // The same zone can still load a complete archive after the failed attempt.
    EXPECT_NO_THROW(ZoneTesting::loadText(*fresh, saved));
}
}
