/*
 * Tests that a zone read from its XML file gathers its dependency folders, loads each listed
 * location from that location's own file, and keys each location by the hash of its name. They
 * also check that reading a location file again refills the existing location in place. Each test
 * writes files into the rig's mounted temporary folder and then reads "/zones/town.zone" through
 * the fixture's read. For that reason, the src paths of dependencies and locations are written
 * relative to the zones folder.
 */
#include "game/data/Location.h"
#include "game/data/Zone.h"

#include "ZoneTestRig.h"
#include "engine/core/NameHash.h"
#include "engine/resources/ResourcePackage.h"
#include "game/scripting/LuaFsmInst.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Gamecore::Location;
using Gamecore::Zone;

namespace
{
struct ZoneTest : ZoneTesting::DataFiles
{
    // Writes the text as "/zones/town.zone" and reads it.
    std::unique_ptr<Zone> read(const std::string& text)
    {
        write("zones/town.zone", text);
        return Zone::load("town", "/zones/town.zone");
    }

    // Writes "locations/<name>/<name>.loc" with the given XML inside its objects element. This
    // matches the extension-less src form "../locations/<name>/<name>" used in the zone texts;
    // test one shows the zone appends ".loc" itself.
    void writeLocation(const std::string& name, const std::string& objects)
    {
        write("locations/" + name + "/" + name + ".loc", "<location><objects>" + objects + "</objects></location>");
    }

    // Collects location names in map order. Along the way it expects each entry's map key to equal
    // the location's own key, and each location to point back at this zone.
    static std::vector<std::string> locationNames(const Zone& zone)
    {
        std::vector<std::string> names;
        for (const auto& entry : zone.locations)
        {
            EXPECT_EQ(entry.first, entry.second->key);
            EXPECT_EQ(entry.second->zone, &zone);
            names.push_back(entry.second->name);
        }
        return names;
    }
};

TEST_F(ZoneTest, ReadsDependencyFoldersAndLocations)
{
    write("pics/a.png", "x");
    write("pics/deep/b.png", "x");
    writeLocation("well", R"(<object name="rope"/>)");
    const std::unique_ptr<Zone> zone = read(R"(<zone>
        <dependencies><dir src="../pics"/></dependencies>
        <locations><location name="well" src="../locations/well/well"/></locations>
      </zone>)");
    EXPECT_EQ(zone->name, "town");
    EXPECT_EQ(zone->key, nameHashString("town"));
    EXPECT_FALSE(zone->accessible);
    // The src "../pics" is resolved against the zone file's folder "/zones", which gives "/pics".
    EXPECT_EQ(zone->dependencyDirs, (std::vector<std::string>{"/pics"}));
    // The two jobs are pics/a.png and pics/deep/b.png, so the folder is added together with its
    // sub-folder.
    EXPECT_EQ(zone->getResourcePackage()->getJobs().size(), 2u) << "folders are added with their sub-folders";
    EXPECT_EQ(locationNames(*zone), (std::vector<std::string>{"well"}));
    Location* well = zone->findLocation(nameHashString("well"));
    ASSERT_NE(well, nullptr);
    ASSERT_EQ(well->objects.size(), 1u);
    // An object's full name joins the zone, location and object names with dots.
    EXPECT_EQ(well->objects[0]->fullName, "town.well.rope");
    // The zone records each location's resolved file path, with ".loc" appended, mapped to that
    // location's name.
    EXPECT_EQ(zone->locationFiles, (std::map<std::string, std::string>{{"/locations/well/well.loc", "well"}}));
}

TEST_F(ZoneTest, AMissingFileOrAnotherRootGivesAnEmptyZone)
{
    // With a root element other than zone, nothing is read, even though a location entry is
    // present.
    const std::unique_ptr<Zone> wrongRoot = read(R"(<area><locations><location name="a" src="a"/></locations></area>)");
    EXPECT_TRUE(wrongRoot->locations.empty());
    EXPECT_TRUE(wrongRoot->dependencyDirs.empty());

    // No file was written for "gone". The zone still takes its key from the given name.
    const std::unique_ptr<Zone> missing = Zone::load("gone", "/zones/gone.zone");
    EXPECT_EQ(missing->key, nameHashString("gone"));
    EXPECT_TRUE(missing->locations.empty());
    EXPECT_TRUE(missing->getResourcePackage()->load(0)) << "an empty package is loaded at once";
}

TEST_F(ZoneTest, LocationsWithoutDependenciesGiveAnEmptyPackage)
{
    writeLocation("well", "");
    const std::unique_ptr<Zone> zone = read(R"(<zone><locations><location name="well" src="../locations/well/well"/></locations></zone>)");
    EXPECT_EQ(locationNames(*zone), (std::vector<std::string>{"well"}));
    EXPECT_TRUE(zone->getResourcePackage()->getJobs().empty());
    // A package with no jobs reports full progress.
    EXPECT_EQ(zone->getResourcePackage()->progress(), 1.0f);
}

TEST_F(ZoneTest, EntriesWithoutTheirAttributesAreSkipped)
{
    write("a/x.png", "x");
    write("b/y.png", "x");
    writeLocation("well", "");
    writeLocation("mill", "");
    // The first and third dir entries lack src, so they are dropped. The first two location
    // entries lack name or src, so they are dropped too.
    const std::unique_ptr<Zone> zone = read(R"(<zone>
        <dependencies><dir/><dir src="../a"/><dir source="../c"/><dir src="../b"/></dependencies>
        <locations>
          <location src="../locations/well/well"/>
          <location name="well"/>
          <location name="well" src="../locations/well/well"/>
          <location name="mill" src="../locations/mill/mill"/>
        </locations>
      </zone>)");
    EXPECT_EQ(zone->dependencyDirs, (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(zone->getResourcePackage()->getJobs().size(), 2u);
    // The two locations that remain are "well", from its third entry, and "mill".
    EXPECT_EQ(zone->locations.size(), 2u);
    EXPECT_NE(zone->findLocation(nameHashString("mill")), nullptr);
}

// Both entries map to the key of "well", so the second entry replaces the first.
TEST_F(ZoneTest, TheLaterOfTwoLocationsOfOneNameStays)
{
    writeLocation("first", R"(<object name="a"/>)");
    writeLocation("second", R"(<object name="b"/>)");
    const std::unique_ptr<Zone> zone = read(R"(<zone><locations>
        <location name="well" src="../locations/first/first"/>
        <location name="well" src="../locations/second/second"/>
      </locations></zone>)");
    ASSERT_EQ(zone->locations.size(), 1u);
    Location* well = zone->findLocation(nameHashString("well"));
    ASSERT_NE(well, nullptr);
    EXPECT_NE(well->findObject(nameHashString("b")), nullptr);
    EXPECT_EQ(well->findObject(nameHashString("a")), nullptr);
    EXPECT_EQ(zone->findLocation(0), nullptr) << "key 0 (a missing part of an object path) finds nothing";
}

// Appends "<name>:<locationKey>" to a log shared by all listeners, so the log shows the order of
// the calls.
struct RecordingListener : Gamecore::LocationUpdateCallback
{
    explicit RecordingListener(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void onLocationUpdated(std::uint32_t locationKey) override
    {
        log.push_back(name + ":" + std::to_string(locationKey));
    }
    std::vector<std::string>& log;
    std::string name;
};

TEST_F(ZoneTest, ReadingALocationFileAgainKeepsItsVisitedFlagAndTellsTheListeners)
{
    write("locations/well/well.loc", R"(<location tallycode="w1">
        <music><track src="old"/></music>
        <objects><object name="rope"><alpha value="0.5"/></object></objects>
      </location>)");
    const std::unique_ptr<Zone> zone = read(R"(<zone><locations><location name="well" src="../locations/well/well"/></locations></zone>)");
    Location* well = zone->findLocation(nameHashString("well"));
    ASSERT_NE(well, nullptr);
    // Sets state that no location file holds, to check that reloading keeps it.
    well->visited = true;
    well->anywhereAppliable[Name<Gamecore::InventoryObject>("key")] = "/k";

    std::vector<std::string> log;
    RecordingListener first(log, "first");
    // The second listener lives on the heap and is destroyed right after it is added. The expected
    // log below has no line from it.
    auto second = std::make_unique<RecordingListener>(log, "second");
    RecordingListener third(log, "third");
    zone->addLocationListener(&first);
    zone->addLocationListener(second.get());
    zone->addLocationListener(&third);
    second.reset();

    // The new file differs in tallycode, onEnter, music and object order, and it gives rope no
    // alpha.
    write("locations/well/well.loc", R"(<location tallycode="w2">
        <onEnter script="enter"/>
        <music><track src="new"/></music>
        <objects><object name="bucket"/><object name="rope"/></objects>
      </location>)");
    zone->reloadFile("/locations/well/well.loc");

    EXPECT_EQ(zone->findLocation(nameHashString("well")), well) << "the location is refilled in place";
    EXPECT_TRUE(well->visited);
    // The script name is resolved against the location's own folder.
    EXPECT_EQ(well->onEnter, std::string("/locations/well/enter"));
    ASSERT_EQ(well->objects.size(), 2u);
    EXPECT_EQ(well->objects[0]->fullName, "town.well.bucket");
    EXPECT_EQ(well->objects[0]->location, well);
    // Objects are rebuilt in the new file's order, so rope is now the second object.
    EXPECT_EQ(well->findObject(nameHashString("rope")), well->objects[1].get());
    // Rope's alpha is back to 1.0, because the new file sets none and the earlier 0.5 is not kept.
    EXPECT_EQ(well->findObject(nameHashString("rope"))->alpha, 1.0f);
    EXPECT_EQ((*well->music)[0].path, "/locations/well/old") << "music, ambient, tallycode and apply-anywhere stay";
    EXPECT_EQ(well->tallycode, "w1");
    EXPECT_TRUE(well->isAnywhereAppliable(Name<Gamecore::InventoryObject>("key")));
    const std::string key = std::to_string(nameHashString("well"));
    EXPECT_EQ(log, (std::vector<std::string>{"first:" + key, "third:" + key})) << "a listener that is gone is left out";

    // This path is not in the zone's location files, so no listener is called.
    zone->reloadFile("/locations/other/other.loc");
    EXPECT_EQ(log.size(), 2u) << "a file that is no location of the zone changes nothing";
}
}
