/*
 * Checks the voodoo doll minigame record in three ways: a config file gives the ingredient list or
 * is refused, progress saves and loads back, and the effect actions are read from the mounted file
 * on each call. Each case mounts a config under the minigame's path through ReadRecord or
 * DataFiles, then builds a record or calls the static loaders. Saved progress is compared as
 * nested XML built from the progress rig's value helpers. Loading keeps the flags and the skip
 * meter but drops spot entries that do not fit the ingredients.
 */
#include "game/minigames/MinigameRecords.h"

#include "engine/core/TiXmlExt.h"
#include "game/data/ProgressTestRig.h"
#include "game/screens/cutscene/CutsceneAction.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
namespace VoodooDoll = Gamecore::Minigames::Spellmixing::VoodooDoll;

// The central attribute is left out when empty, so ingredient("twine", "") has no central
// attribute at all, and the record reads that as false. The show and hide attributes are always
// written, even when empty.
std::string ingredient(const std::string& item, const std::string& central, const std::string& show = "",
                       const std::string& hide = "", const std::string& body = "")
{
    return "<ingredient inventory_item=\"" + item + "\"" + (central.empty() ? "" : " central=\"" + central + "\"") +
           " show_scene_objects=\"" + show + "\" hide_scene_objects=\"" + hide + "\">" + body + "</ingredient>";
}

// Any extra elements, such as onFinish, go inside voodoo before the ingredients element.
std::string configuration(const std::string& ingredients, const std::string& extra = "")
{
    return "<config><voodoo>" + extra + "<ingredients>" + ingredients + "</ingredients></voodoo></config>";
}

// Two side ingredients: twine with no central attribute and moss with central "0"; both read as
// not central.
const std::string sides = ingredient("twine", "", "doll_string") + ingredient("moss", "0", "doll_moss");
// The sample's layout: the central sticks first, then the two sides.
const std::string threeIngredients = ingredient("sticks", "1", "doll_sticks", "doll_outline") + sides;

// files is declared before record, so the config file is mounted before the record is built and
// loaded from it.
struct ReadRecord
{
    explicit ReadRecord(const std::string& file) : files({{"minigames/_spellmixing_voodoo_doll/_config.xml", file}}) {}
    DataFiles files;
    VoodooDoll::Minigame record;
};

// Turns scene names into plain strings so whole lists can be compared with EXPECT_EQ.
std::vector<std::string> texts(const std::vector<Name<SceneNode>>& names)
{
    std::vector<std::string> result;
    for (const Name<SceneNode>& name : names)
        result.push_back(name.str());
    return result;
}

// Gives count ingredients: the central sticks, then count − 1 sides named item1, item2 and so on.
// many(20) is accepted and many(21) is refused, so twenty is the most allowed.
std::string many(int count)
{
    std::string list = ingredient("sticks", "1");
    for (int i = 1; i < count; ++i)
        list += ingredient("item" + std::to_string(i), "");
    return list;
}

TEST(VoodooDollRecordTest, TheConfigurationGivesTheIngredientsOrIsRefused)
{
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
    };
    // Read together, the cases require one to twenty ingredients, exactly one central ingredient,
    // that central one first, and central given as "1", "0" or not at all. Each ingredient needs
    // its inventory_item and hide_scene_objects attributes. Unknown elements between ingredients
    // are skipped.
    const Case cases[] = {
        {"the sample's shape", configuration(threeIngredients), true},
        {"the central one alone", configuration(ingredient("sticks", "1")), true},
        {"twenty ingredients", configuration(many(20)), true},
        {"21 ingredients", configuration(many(21)), false},
        {"central \"2\"", configuration(ingredient("sticks", "2") + sides), false},
        {"central \"true\"", configuration(ingredient("sticks", "true") + sides), false},
        {"no central one", configuration(ingredient("sticks", "0") + sides), false},
        {"a second central one", configuration(threeIngredients + ingredient("salt", "1")), false},
        {"the central one not first", configuration(sides + ingredient("sticks", "1")), false},
        {"no ingredient", configuration(""), false},
        {"no ingredients element", "<config><voodoo/></config>", false},
        {"no voodoo element", "<config><doll/></config>", false},
        {"no inventory item", configuration("<ingredient central=\"1\" show_scene_objects=\"\" hide_scene_objects=\"\"/>"),
         false},
        {"no hide list", configuration("<ingredient inventory_item=\"a\" central=\"1\" show_scene_objects=\"\"/>"), false},
        {"not XML", "<config><voodoo>", false},
        {"other elements between", configuration(ingredient("sticks", "1") + "<note/>" + sides), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ReadRecord read(c.file);
        EXPECT_EQ(c.loaded, read.record.loaded);
        // A refused file leaves no spots; a loaded one has one spot entry per ingredient.
        EXPECT_EQ(c.loaded ? read.record.ingredientCount() : 0u, read.record.spots.size());
        // Right after loading, nothing counts as added and not every ingredient is placed, whether
        // or not the file was accepted.
        EXPECT_EQ(0u, read.record.addedCount);
        EXPECT_FALSE(read.record.areAllIngredientsPlaced());
    }

    // The show list ",doll_sticks,, doll base," splits on commas: the empty pieces are dropped and
    // the leading space of " doll base" is kept.
    const ReadRecord read(configuration(ingredient("sticks", "1", ",doll_sticks,, doll base,", "doll_outline") + sides));
    const VoodooDoll::Minigame& record = read.record;
    ASSERT_TRUE(record.loaded);
    ASSERT_EQ(3u, record.ingredientCount());
    EXPECT_TRUE(record.ingredient(0).central);
    EXPECT_FALSE(record.ingredient(1).central) << "a missing \"central\" is false";
    EXPECT_FALSE(record.ingredient(2).central);
    EXPECT_EQ((std::vector<std::string>{"doll_sticks", " doll base"}), texts(record.ingredient(0).showSceneObjects))
        << "empty items dropped, the blank kept";
    EXPECT_EQ((std::vector<std::string>{"doll_outline"}), texts(record.ingredient(0).hideSceneObjects));
    EXPECT_TRUE(record.ingredient(1).hideSceneObjects.empty());
    EXPECT_EQ(1u, *record.findIngredient(Name<Gamecore::InventoryObject>("twine")));
    // The instance number is ignored by the lookup: moss with instance 3 is still found at index
    // 2.
    EXPECT_EQ(2u, *record.findIngredient(Name<Gamecore::InventoryObject>("moss").withInstance(3)));
    EXPECT_FALSE(record.findIngredient(Name<Gamecore::InventoryObject>("candle")));
    // spotOf takes an ingredient index; one past the spot list gives an empty optional rather than
    // failing.
    EXPECT_FALSE(record.spotOf(7)) << "an index without a spot entry";
}

TEST(VoodooDollRecordTest, SavesTheSpotsAndLoadsThemBackUnlessTheyDoNotFitTheIngredients)
{
    ReadRecord read(configuration(threeIngredients));
    VoodooDoll::Minigame& record = read.record;
    // The saved layout is solved, entered, the skip meter, a list (its length, then one entry per
    // ingredient, each a flag with the spot index when set), and the added count.
    EXPECT_EQ(nested(boolValue(false) + boolValue(false) + "<float value=\"0\" />" +
                     nested(intValue(3) + nested(boolValue(false)) + nested(boolValue(false)) + nested(boolValue(false))) +
                     uintValue(0)),
              savedXml(record))
        << "fresh: three empty spots, nothing added";

    record.entered = true;
    record.skipProgress = 0.25f;
    // spots is indexed by ingredient: here ingredient 0 goes to spot 2 and ingredient 2 to spot 0,
    // so findIngredientAtSpot(0) below gives 2.
    record.setSpot(0, 2);
    record.setSpot(2, 0);
    record.addedCount = 1;
    EXPECT_EQ(2u, record.countPlaced());
    EXPECT_FALSE(record.areAllIngredientsPlaced());
    EXPECT_EQ(2u, *record.findIngredientAtSpot(0));
    EXPECT_FALSE(record.findIngredientAtSpot(1));
    const std::string saved = savedXml(record);
    EXPECT_EQ(nested(boolValue(false) + boolValue(true) + "<float value=\"0.25\" />" +
                     nested(intValue(3) + nested(boolValue(true) + uintValue(2)) + nested(boolValue(false)) +
                            nested(boolValue(true) + uintValue(0))) +
                     uintValue(1)),
              saved)
        << "solved, entered, skip progress, the spots, the added count";

    {
        VoodooDoll::Minigame loaded;
        // A default-built record loads the same three spot entries because the config from read is
        // still mounted.
        loadXml(loaded, saved);
        EXPECT_TRUE(loaded.entered);
        EXPECT_FALSE(loaded.solved);
        EXPECT_FLOAT_EQ(0.25f, loaded.skipProgress);
        EXPECT_EQ(record.spots, loaded.spots);
        EXPECT_EQ(1u, loaded.addedCount);
        // Ingredient 1 into spot 1 fills the last empty entry, so all three are placed.
        loaded.setSpot(1, 1);
        EXPECT_TRUE(loaded.areAllIngredientsPlaced());
    }

    // Progress that does not fit the three ingredients is dropped; the flags and the meter stay.
    const auto spot = [](int value) { return value < 0 ? nested(boolValue(false)) : nested(boolValue(true) + uintValue(value)); };
    // Builds progress with solved and entered set and a meter of 0.5; a spot value of −1 writes an
    // empty entry.
    const auto save = [&](std::vector<int> spots, unsigned added) {
        std::string list = intValue(static_cast<int>(spots.size()));
        for (int value : spots)
            list += spot(value);
        return nested(boolValue(true) + boolValue(true) + "<float value=\"0.5\" />" + nested(list) + uintValue(added));
    };
    struct Case
    {
        const char* what;
        std::vector<int> spots;
        unsigned added;
        bool kept;
    };
    // By these cases, kept progress needs one entry per ingredient, spot values below the count,
    // no spot used twice, the central ingredient 0 only at spot 2, and no side ingredient there.
    // Two added with ingredient 1 unplaced is refused even though two entries are placed, and
    // added may not exceed the count.
    const Case cases[] = {
        {"all placed, two added", {2, 0, 1}, 2, true},
        {"nothing placed", {-1, -1, -1}, 0, true},
        {"a spot out of range", {2, 3, -1}, 1, false},
        {"a spot held twice", {2, 0, 0}, 1, false},
        {"added above the count", {2, 0, 1}, 4, false},
        {"an added one without a spot", {2, -1, 0}, 2, false},
        {"the central one on a side spot", {0, 2, -1}, 0, false},
        {"a side one in the middle", {-1, 2, -1}, 0, false},
        {"two spots", {2, 0}, 1, false},
        {"four spots", {2, 0, 1, -1}, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VoodooDoll::Minigame loaded;
        loadXml(loaded, save(c.spots, c.added));
        EXPECT_TRUE(loaded.solved);
        EXPECT_TRUE(loaded.entered);
        EXPECT_FLOAT_EQ(0.5f, loaded.skipProgress);
        // Whatever length was saved, the record keeps one spot entry per ingredient.
        ASSERT_EQ(3u, loaded.spots.size());
        // Kept progress restores the added count and the placements; dropped progress resets both
        // to zero. The flags and the meter survive either way.
        EXPECT_EQ(c.kept ? c.added : 0u, loaded.addedCount);
        EXPECT_EQ(c.kept ? static_cast<unsigned>(std::count_if(c.spots.begin(), c.spots.end(), [](int s) { return s >= 0; }))
                         : 0u,
                  loaded.countPlaced());
    }
}

TEST(VoodooDollRecordTest, TheEffectsAreReadAfreshAndAnUnreadableOneThrows)
{
    const std::string effect = "<fx_actions><timer ms=\"100\"><end_fx/></timer><timer ms=\"50\"/></fx_actions>";
    DataFiles files({{"minigames/_spellmixing_voodoo_doll/_config.xml",
                      configuration(ingredient("sticks", "1", "", "", effect) + ingredient("twine", ""),
                                    "<onFinish script=\"finish\">" + effect + "</onFinish>")}});
    CutsceneAction::ActionList actions;
    // Each call reads the given ingredient's fx_actions and appends them. Here two top-level
    // timers are appended, and end_fx becomes a follow-up of the first timer instead of a third
    // action.
    VoodooDoll::Minigame::loadIngredientFxActions(nullptr, 0, actions);
    ASSERT_EQ(2u, actions.size());
    EXPECT_EQ(1u, actions[0]->followUps.size()) << "the end follows the timer";
    VoodooDoll::Minigame::loadIngredientFxActions(nullptr, 1, actions);
    EXPECT_EQ(2u, actions.size()) << "no effect appends nothing";
    // The onFinish block holds the same two timers, bringing the list to four.
    VoodooDoll::Minigame::loadFinishFxActions(nullptr, actions);
    EXPECT_EQ(4u, actions.size());
    // Index 2 is past the two ingredients, so the loader throws rather than appending nothing.
    EXPECT_THROW(VoodooDoll::Minigame::loadIngredientFxActions(nullptr, 2, actions), TiXmlExt::Exception)
        << "no third ingredient";

    struct Case
    {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"an unknown action", configuration(ingredient("sticks", "1", "", "", "<fx_actions><dance/></fx_actions>"))},
        {"a timer without time", configuration(ingredient("sticks", "1", "", "", "<fx_actions><timer/></fx_actions>"))},
        {"a text without a scene",
         configuration(ingredient("sticks", "1", "", "", "<fx_actions><text msg=\"a\" time=\"5\"/></fx_actions>"))},
        {"not XML", "<config><voodoo>"},
        {"no ingredients", "<config><voodoo/></config>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The file is rewritten before each call, and the loader must see the new contents, so
        // nothing read earlier is reused.
        files.write("minigames/_spellmixing_voodoo_doll/_config.xml", c.file);
        CutsceneAction::ActionList list;
        EXPECT_THROW(VoodooDoll::Minigame::loadIngredientFxActions(nullptr, 0, list), TiXmlExt::Exception);
    }
    // The finish may have no effect at all.
    files.write("minigames/_spellmixing_voodoo_doll/_config.xml", configuration(ingredient("sticks", "1")));
    // A config with no onFinish element leaves the finish list empty instead of throwing.
    CutsceneAction::ActionList none;
    VoodooDoll::Minigame::loadFinishFxActions(nullptr, none);
    EXPECT_TRUE(none.empty());
}
}
