#include "game/data/Location.h"
#include "game/data/Zone.h"

#include "ZoneTestRig.h"
#include "engine/core/NameHash.h"
#include "engine/resources/ResourcePackage.h"
#include "game/scripting/LuaFsmInst.h"
#include "game/scripting/LuaFsmMan.h"
#include "support/GameDriver.h"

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
// The sample game's zones, read by the started game: its file tree, its script manager and the Lua
// bridge's interpreters.
class SampleZoneTest : public GameTest
{
protected:
    // The zone as the game reads it, once the game runs.
    std::unique_ptr<Zone> loadZone(const std::string& name)
    {
        if (!game->started())
            game->start();
        EXPECT_NE(luaFsmMan, nullptr) << "the game's script manager";
        return Zone::load(name, "/zones/" + name + ".zone");
    }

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
        const std::unique_ptr<Zone> zone = loadZone(zoneName);
        EXPECT_EQ(locationNames(*zone), locations) << zoneName;
        EXPECT_EQ(zone->dependencyDirs.size(), locations.size()) << zoneName;
        EXPECT_GE(zone->getResourcePackage()->getJobs().size(), locations.size()) << "one background each at least";
        for (const auto& entry : zone->locations)
        {
            const Location& location = *entry.second;
            EXPECT_EQ(location.tallycode, location.name);
            if (location.name == "apothecary_shelf")
            {
                // An inset: its frame, drawn over the location behind it, takes the background's place.
                const Gamecore::Object* frame = location.findObject(nameHashString("inset"));
                ASSERT_NE(frame, nullptr);
                EXPECT_EQ(location.objects.front().get(), frame) << "drawn first";
                EXPECT_EQ(frame->texture, std::string("/locations/apothecary_shelf/frame"));
                EXPECT_FALSE(frame->interactive);
                continue;
            }
            const Gamecore::Object* background = location.findObject(nameHashString("background"));
            ASSERT_NE(background, nullptr) << location.name;
            EXPECT_EQ(location.objects.front().get(), background) << "drawn first";
            EXPECT_EQ(background->texture, "/locations/" + location.name + "/background");
            EXPECT_EQ(background->width, 1024.0f);
            EXPECT_EQ(background->height, 768.0f);
            EXPECT_FALSE(background->interactive);
            EXPECT_FALSE(background->script);
            if (location.name == "square")
            {
                ASSERT_TRUE(location.music);
                EXPECT_EQ(location.music->size(), 2u);
                EXPECT_EQ(location.ambient, boost::optional<std::string>("/sound/ambient/square_wind"));
            }
            else
                EXPECT_FALSE(location.music) << "no music yet";
        }
    }
}

// The village in the running game: the square's objects carry their own scripts, which start in their
// initial states; a click on an object runs its script in the state it is in; and the village's
// progress survives a save and a load into a freshly read village.
TEST_F(SampleZoneTest, TheVillageStartsItsScriptsAnswersClicksAndSavesWhatItLoads)
{
    // The script API functions the square's scripts call, standing in until the game's own exist.
    ZoneTesting::ScriptReports reports{"gotoLocation", "gotoHob", "showMessageDialog", "getString"};
    const std::unique_ptr<Zone> village = loadZone("village");
    ASSERT_EQ(village->locations.size(), 5u);
    Location* square = village->findLocation(nameHashString("square"));
    ASSERT_NE(square, nullptr);
    // The background, the lantern and the crowbar to pick up besides the scripted objects below.
    ASSERT_EQ(square->objects.size(), 8u);
    const char* const scripted[] = {"stall", "note", "to_apothecary", "to_graveyard", "to_well"};
    for (const char* name : scripted)
    {
        const Gamecore::Object* object = square->findObject(nameHashString(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->fullName, std::string("village.square.") + name);
        EXPECT_TRUE(object->interactive);
        EXPECT_EQ(object->texture, std::string("/locations/square/") + name);
        ASSERT_TRUE(object->script) << name;
        EXPECT_EQ(object->script->fsm->name, std::string("/locations/square/") + name) << "not the default machine";
        EXPECT_FALSE(object->script->currentState) << name << " has no state before the zone gives it one";
    }

    village->initObjectScripts();
    for (const char* name : scripted)
        EXPECT_EQ(square->findObject(nameHashString(name))->script->currentState, nameHashString("idle")) << name;
    EXPECT_TRUE(reports.take().empty()) << "no script reacts to its start";
    game->step(3);
    EXPECT_TRUE(reports.take().empty()) << "the game's frames leave the village alone";

    // Each report carries the state the clicked object is in while its function runs.
    const std::pair<const char*, std::vector<std::string>> clicks[] = {
        {"stall", {"gotoHob|/hobs/square/scene.xml|round1 @idle"}},
        {"note", {"showMessageDialog|%square_note%|4000|%square_note_more% @idle"}},
        {"to_apothecary", {"gotoLocation|village.apothecary @idle"}},
        {"to_graveyard", {"gotoLocation|village.graveyard @idle"}},
        {"to_well", {"gotoLocation|village.well @idle"}},
    };
    for (const auto& [name, expected] : clicks)
    {
        Gamecore::Object* object = square->findObject(nameHashString(name));
        reports.watch(object);
        object->onMouseEvent(1);
        EXPECT_EQ(reports.take(), expected) << name;
    }

    // Out of "idle" the stall's script has no "onLMouseUp" to run; the zone puts it back.
    Gamecore::Object* stall = square->findObject(nameHashString("stall"));
    stall->gotoState(nameHashString("closed"));
    stall->onMouseEvent(1);
    EXPECT_TRUE(reports.take().empty()) << "a state the machine lacks runs nothing";
    village->initObjectScripts();
    EXPECT_EQ(stall->script->currentState, nameHashString("idle"));
    reports.watch(nullptr);

    village->accessible = true;
    square->visited = true;
    square->findObject(nameHashString("note"))->visible = false;
    const std::string saved = ZoneTesting::savedText(*village);

    const std::unique_ptr<Zone> fresh = loadZone("village");
    fresh->initObjectScripts();
    ZoneTesting::loadText(*fresh, saved);
    EXPECT_TRUE(fresh->accessible);
    const Location* freshSquare = fresh->findLocation(nameHashString("square"));
    EXPECT_TRUE(freshSquare->visited);
    EXPECT_FALSE(freshSquare->findObject(nameHashString("note"))->visible);
    EXPECT_EQ(freshSquare->findObject(nameHashString("stall"))->script->currentState, nameHashString("idle"));
    EXPECT_EQ(ZoneTesting::savedText(*fresh), saved);
}
}
