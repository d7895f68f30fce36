#include "game/data/Location.h"
#include "game/data/Zone.h"

#include "ZoneTestRig.h"
#include "engine/core/NameHash.h"
#include "engine/resources/ResourcePackage.h"
#include "game/scripting/LuaFsmInst.h"
#include "game/scripting/LuaFsmMan.h"
#include "support/MountedTree.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Gamecore::Location;
using Gamecore::Zone;

namespace
{
// The sample game's zones, read from the mounted sample tree.
struct SampleZoneTest : ::testing::Test
{
    MountedTree tree{{MW_BIN_DIR "/resources"}};
    LuaFsmMan scripts;
    LuaFsmMan* previousScripts = luaFsmMan;

    SampleZoneTest() { luaFsmMan = &scripts; }
    ~SampleZoneTest() override { luaFsmMan = previousScripts; }

    static std::vector<std::string> locationNames(const Zone& zone)
    {
        std::vector<std::string> names;
        for (const auto& entry : zone.locations)
            names.push_back(entry.second->name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SampleZoneTest, EveryLocationHasItsBackgroundAndTallycode)
{
    const std::pair<const char*, std::vector<std::string>> zones[] = {
        {"village", {"apothecary", "apothecary_shelf", "graveyard", "square", "well"}},
        {"manor", {"attic", "cellar", "hall", "shore"}},
    };
    for (const auto& [zoneName, locations] : zones)
    {
        const std::unique_ptr<Zone> zone = Zone::load(zoneName, std::string("/zones/") + zoneName + ".zone");
        EXPECT_EQ(locationNames(*zone), locations) << zoneName;
        EXPECT_EQ(zone->dependencyDirs.size(), locations.size()) << zoneName;
        EXPECT_GE(zone->getResourcePackage()->getJobs().size(), locations.size()) << "one background each at least";
        for (const auto& entry : zone->locations)
        {
            const Location& location = *entry.second;
            EXPECT_EQ(location.tallycode, location.name);
            const Gamecore::Object* background = location.findObject(nameHashString("background"));
            ASSERT_NE(background, nullptr) << location.name;
            EXPECT_EQ(location.objects.front().get(), background) << "drawn first";
            EXPECT_EQ(background->texture, "/locations/" + location.name + "/background");
            EXPECT_EQ(background->width, 1024.0f);
            EXPECT_EQ(background->height, 768.0f);
            EXPECT_FALSE(background->interactive);
            EXPECT_FALSE(location.music) << "no music yet";
        }
    }
}

TEST_F(SampleZoneTest, TheSquaresObjectsCarryTheirOwnScripts)
{
    const std::unique_ptr<Zone> village = Zone::load("village", "/zones/village.zone");
    const Location* square = village->findLocation(nameHashString("square"));
    ASSERT_NE(square, nullptr);
    for (const char* name : {"stall", "note", "to_apothecary", "to_graveyard", "to_well"})
    {
        const Gamecore::Object* object = square->findObject(nameHashString(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->fullName, std::string("village.square.") + name);
        EXPECT_TRUE(object->interactive);
        EXPECT_EQ(object->texture, std::string("/locations/square/") + name);
        ASSERT_TRUE(object->script) << name;
        EXPECT_EQ(object->script->fsm->name, std::string("/locations/square/") + name) << "not the default machine";
        EXPECT_TRUE(object->script->fsm->hasState(nameHashString("idle"))) << name;
    }
    EXPECT_EQ(square->objects.size(), 6u);
}

// The village as the game reads it: the scripts start in their initial states, a click on a square
// object runs its script, and its progress survives a save and a load into a freshly read village.
TEST_F(SampleZoneTest, TheVillageStartsItsScriptsAnswersClicksAndSavesWhatItLoads)
{
    // The script API functions the square's scripts call, standing in until the game's own exist.
    ZoneTesting::ScriptReports reports{"gotoLocation", "gotoHob", "showMessageDialog", "getString"};
    const std::unique_ptr<Zone> village = Zone::load("village", "/zones/village.zone");
    ASSERT_EQ(village->locations.size(), 5u);
    village->initObjectScripts();
    Location* square = village->findLocation(nameHashString("square"));
    ASSERT_NE(square, nullptr);
    for (const Gamecore::ObjectPtr& object : square->objects)
    {
        if (object->script)
        {
            EXPECT_EQ(object->script->currentState, nameHashString("idle")) << object->fullName;
        }
    }
    EXPECT_TRUE(reports.take().empty()) << "no script reacts to its start";

    const std::pair<const char*, std::vector<std::string>> clicks[] = {
        {"stall", {"gotoHob|/hobs/square/scene.xml|round1"}},
        {"note", {"getString|locations/square/note", "showMessageDialog|locations/square/note"}},
        {"to_apothecary", {"gotoLocation|village.apothecary"}},
        {"to_graveyard", {"gotoLocation|village.graveyard"}},
        {"to_well", {"gotoLocation|village.well"}},
    };
    for (const auto& [name, expected] : clicks)
    {
        square->findObject(nameHashString(name))->onMouseEvent(1);
        EXPECT_EQ(reports.take(), expected) << name;
    }

    village->accessible = true;
    square->visited = true;
    square->findObject(nameHashString("note"))->visible = false;
    const std::string saved = ZoneTesting::savedText(*village);

    const std::unique_ptr<Zone> fresh = Zone::load("village", "/zones/village.zone");
    fresh->initObjectScripts();
    ZoneTesting::loadText(*fresh, saved);
    EXPECT_TRUE(fresh->findLocation(nameHashString("square"))->visited);
    EXPECT_EQ(ZoneTesting::savedText(*fresh), saved);
}
}
