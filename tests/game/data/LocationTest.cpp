/*
 * Checks Location::load on a location file written by the fixture. Scripts, music tracks and the
 * ambient sound are read as paths resolved against the location's folder. Objects are kept in file
 * order and indexed by name hash. A reading error keeps what was read before it and skips the
 * rest. A file that cannot be parsed, or is missing, still yields a location with its name and key
 * but nothing else.
 */
#include "game/data/Location.h"
#include "game/data/Zone.h"

#include "ZoneTestRig.h"
#include "engine/core/NameHash.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Gamecore::Location;

namespace
{
struct LocationTest : ZoneTesting::DataFiles
{
    // Object full names join this zone name, the location name and the object name, as in
    // town.well.rope.
    Gamecore::Zone zone{"town"};

    // Writes the text as "/locations/well/well.loc" and reads it.
    std::unique_ptr<Location> read(const std::string& text)
    {
        write("locations/well/well.loc", text);
        return Location::load(&zone, "well", "/locations/well/well.loc");
    }

    static std::vector<std::string> objectNames(const Location& location)
    {
        std::vector<std::string> names;
        for (const Gamecore::ObjectPtr& object : location.objects)
            names.push_back(object->fullName);
        return names;
    }
};

TEST_F(LocationTest, ReadsScriptsMusicAmbientAndObjectsInFileOrder)
{
    const std::unique_ptr<Location> location = read(R"(<location tallycode="w1">
        <onFirstVisit script="first"/>
        <onEnter script="/scripts/enter"/>
        <onExit script="../exit"/>
        <onHintRequest script="hint"/>
        <music>
          <track src="/music/a" silence_after="2.5"/>
          <track src="b"/>
        </music>
        <ambient src="wind"/>
        <objects>
          <object name="rope"/>
          <object name="bucket"/>
        </objects>
      </location>)");
    EXPECT_EQ(location->name, "well");
    EXPECT_EQ(location->key, nameHashString("well"));
    EXPECT_EQ(location->zone, &zone);
    EXPECT_FALSE(location->visited);
    EXPECT_EQ(location->tallycode, "w1");
    // Relative paths resolve against /locations/well/: first becomes /locations/well/first,
    // ../exit climbs to /locations/exit, and a path that starts with a slash is kept as it is.
    EXPECT_EQ(location->onFirstVisit, std::string("/locations/well/first"));
    EXPECT_EQ(location->onEnter, std::string("/scripts/enter"));
    EXPECT_EQ(location->onExit, std::string("/locations/exit"));
    EXPECT_EQ(location->onHintRequest, std::string("/locations/well/hint"));
    ASSERT_TRUE(location->music);
    ASSERT_EQ(location->music->size(), 2u);
    EXPECT_EQ((*location->music)[0].path, "/music/a");
    EXPECT_EQ((*location->music)[0].silenceAfter, 2.5);
    EXPECT_EQ((*location->music)[1].path, "/locations/well/b");
    // A track without silence_after gets 0.
    EXPECT_EQ((*location->music)[1].silenceAfter, 0.0);
    EXPECT_EQ(location->ambient, std::string("/locations/well/wind"));
    EXPECT_EQ(objectNames(*location), (std::vector<std::string>{"town.well.rope", "town.well.bucket"}));
    EXPECT_EQ(location->findObject(nameHashString("bucket")), location->objects[1].get());
    // Key 0 matches neither object.
    EXPECT_EQ(location->findObject(0), nullptr);
}

TEST_F(LocationTest, MusicWithoutTracksIsAnEmptyPlaylistAndNoMusicLeavesItUnset)
{
    // An empty music element still sets music, while no music element leaves it unset; the
    // messages tie these to replacing or keeping the running playlist.
    const std::unique_ptr<Location> silent = read("<location><music/><objects/></location>");
    ASSERT_TRUE(silent->music) << "an empty playlist replaces the running one";
    EXPECT_TRUE(silent->music->empty());

    const std::unique_ptr<Location> none = read("<location><objects/></location>");
    EXPECT_FALSE(none->music) << "no music element leaves the running playlist alone";
    EXPECT_FALSE(none->ambient);
    EXPECT_EQ(none->tallycode, "");
}

TEST_F(LocationTest, AReadingErrorKeepsWhatWasReadBeforeIt)
{
    // No objects element: the four scripts already read remain and the object list stays empty.
    const std::unique_ptr<Location> noObjects = read(R"(<location>
        <onFirstVisit script="a"/><onEnter script="b"/><onExit script="c"/><onHintRequest script="d"/>
      </location>)");
    EXPECT_EQ(noObjects->onFirstVisit, std::string("/locations/well/a"));
    EXPECT_EQ(noObjects->onHintRequest, std::string("/locations/well/d"));
    EXPECT_TRUE(noObjects->objects.empty());

    // The second track's silence_after is not a number, so reading stops there. The first track
    // stays, and the ambient sound and objects after it are never read.
    const std::unique_ptr<Location> badSilence = read(R"(<location>
        <onEnter script="b"/>
        <music><track src="a" silence_after="1"/><track src="b" silence_after="long"/></music>
        <ambient src="wind"/>
        <objects><object name="rope"/></objects>
      </location>)");
    EXPECT_EQ(badSilence->onEnter, std::string("/locations/well/b"));
    ASSERT_TRUE(badSilence->music);
    EXPECT_EQ(badSilence->music->size(), 1u) << "the reading stops at the bad number";
    EXPECT_FALSE(badSilence->ambient);
    EXPECT_TRUE(badSilence->objects.empty());

    // An onEnter without a script attribute also stops reading: onEnter stays unset and the
    // objects after it are skipped.
    const std::unique_ptr<Location> noScript = read(R"(<location><onEnter/><objects><object name="rope"/></objects></location>)");
    EXPECT_FALSE(noScript->onEnter);
    EXPECT_TRUE(noScript->objects.empty());
}

TEST_F(LocationTest, AFileThatDoesNotParseGivesTheEmptyLocation)
{
    // An unterminated root, an empty file and a root not named location each give a location with
    // only its name and key, as does a path with no file.
    const std::string cases[] = {
        "<location><onEnter script=\"b\"/><objects><object name=\"rope\"/></objects>",
        "",
        "<other><objects><object name=\"rope\"/></objects></other>",
    };
    for (const std::string& text : cases)
    {
        const std::unique_ptr<Location> location = read(text);
        EXPECT_EQ(location->name, "well") << text;
        EXPECT_EQ(location->key, nameHashString("well"));
        EXPECT_FALSE(location->onEnter);
        EXPECT_TRUE(location->objects.empty());
    }
    const std::unique_ptr<Location> missing = Location::load(&zone, "gone", "/locations/gone/gone.loc");
    EXPECT_EQ(missing->key, nameHashString("gone"));
    EXPECT_TRUE(missing->objects.empty());
}

TEST_F(LocationTest, BadObjectsAreLeftOutAndTheOthersLoad)
{
    // Object b has a non-numeric position, c has a sound of type music, and the fourth has no
    // name. Each is dropped on its own while a and d load.
    const std::unique_ptr<Location> location = read(R"(<location><objects>
        <object name="a"/>
        <object name="b"><position x="ten"/></object>
        <object name="c"><sound type="music" src="x"/></object>
        <object/>
        <object name="d"/>
      </objects></location>)");
    EXPECT_EQ(objectNames(*location), (std::vector<std::string>{"town.well.a", "town.well.d"}));
    EXPECT_EQ(location->findObject(nameHashString("b")), nullptr);
}

TEST_F(LocationTest, TwoObjectsOfOneNameAreBothDrawnButOnlyTheLaterIsFound)
{
    // Both twins stay in objects, but objectsByKey holds one entry per name, and the later twin,
    // alpha 0.75, replaces the earlier one.
    const std::unique_ptr<Location> location = read(R"(<location><objects>
        <object name="twin"><alpha value="0.25"/></object>
        <object name="other"/>
        <object name="twin"><alpha value="0.75"/></object>
      </objects></location>)");
    ASSERT_EQ(location->objects.size(), 3u);
    EXPECT_EQ(location->objectsByKey.size(), 2u);
    EXPECT_EQ(location->findObject(nameHashString("twin")), location->objects[2].get());
    EXPECT_EQ(location->findObject(nameHashString("twin"))->alpha, 0.75f);
}

TEST_F(LocationTest, AnywhereAppliableNamesMatchExactly)
{
    // Lookups in anywhereAppliable need the exact name: rope with instance 0 is a different key
    // from rope as written, and an absent name gives an empty script.
    Location location(&zone, "well");
    const Name<Gamecore::InventoryObject> rope("rope");
    location.anywhereAppliable[rope] = "/scripts/rope";
    EXPECT_TRUE(location.isAnywhereAppliable(rope));
    EXPECT_EQ(location.getAnywhereAppliableScript(rope), "/scripts/rope");
    EXPECT_FALSE(location.isAnywhereAppliable(rope.withInstance(0))) << "name and instance must both match";
    EXPECT_FALSE(location.isAnywhereAppliable(Name<Gamecore::InventoryObject>("bucket")));
    EXPECT_EQ(location.getAnywhereAppliableScript(Name<Gamecore::InventoryObject>("bucket")), "");
}
}
