/*
 * Tests the spellmixing Config reader. Two sample configurations must load with their ingredients,
 * rounds, gestures and scene objects. The remaining tests write a configuration text into a
 * temporary folder that MountedTree makes visible at a fixed path, then build a Config there. From
 * that one path they check every field, refused files, coordinate and duration bounds, the limit
 * on ingredients and slots, lookups by name, a second load and reset actions. A refused file keeps
 * whatever was read before the failure, so the tests also count the ingredients left behind.
 */
#include "game/minigames/mixing/Config.h"

#include "MixingConfigText.h"

#include "engine/core/TiXmlExt.h"
#include "engine/scene/SceneNode.h"
#include "game/data/Inventory.h"
#include "game/minigames/mixing/ResetActions.h"
#include "game/minigames/mixing/SceneObjectIds.h"
#include "support/DrawRig.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Gamecore::InventoryObject;
using Gamecore::Minigames::Spellmixing::Config;
using Gamecore::Minigames::Spellmixing::EMixDirection;
namespace Ids = Gamecore::Minigames::Spellmixing::SceneObjectIds;

// The mounted name of the file that read writes, relative to the temporary folder.
const char* const path = "/minigames/_spellmixing_test/_config.xml";

struct MixingConfigTest : ::testing::Test
{
    TempDir temp;
    // Declared after temp, so the folder exists when the tree mounts it.
    MountedTree tree{{temp.path()}};

    // A configuration read from the text.
    std::unique_ptr<Config> read(const std::string& text)
    {
        temp.write("minigames/_spellmixing_test/_config.xml", text);
        // Building the Config reads the file at once; the tests check loaded without calling load.
        return std::unique_ptr<Config>(new Config(path));
    }

    // For example, slotsFor(2) gives the slot0 and slot1 elements, in that order.
    static std::string slotsFor(unsigned count)
    {
        std::string slots;
        for (unsigned i = 0; i < count; ++i)
            slots += "<loa_ingredient_slot name='slot" + std::to_string(i) + "'/>";
        return slots;
    }
};
}

TEST(MixingSampleConfig, TheBanishSpiritsConfigurationLoadsWithItsTwoTableIngredientsFirst)
{
    MountedTree tree({DrawRig::sampleResources()});
    // instance() hands back a shared configuration, so load() is called explicitly against the
    // mounted sample resources.
    Config& config = Gamecore::Minigames::Spellmixing::BanishSpirits::Config::instance();
    config.load();
    ASSERT_TRUE(config.loaded);
    ASSERT_EQ(config.ingredients.size(), 3u);
    const char* const items[3] = {"graveyard_ash", "holy_water", "poisoned_apple"};
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_EQ(config.ingredients[i].item.str(), items[i]);
        // Only the first two ingredients, graveyard_ash and holy_water, come from the table.
        EXPECT_EQ(config.ingredients[i].fromTable, i < 2) << items[i];
    }
    EXPECT_TRUE(config.bottleItem == Name<InventoryObject>("empty_bottle"));
    ASSERT_EQ(config.rounds.size(), 1u);
    EXPECT_EQ(config.rounds[0]->ingredients, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(config.rounds[0]->gestures, (std::vector<EMixDirection>{EMixDirection::Cw, EMixDirection::Ccw}));
    // With three ingredients configured, the expected count takes two ids off Ids::count for each
    // of the maxIngredients - 3 unused ingredient places.
    EXPECT_EQ(config.sceneObjects.size(), Ids::count - (Ids::maxIngredients - 3) * 2);
}

TEST(MixingSampleConfig, TheGraveyardGreaseConfigurationLoads)
{
    MountedTree tree({DrawRig::sampleResources()});
    Config& config = Gamecore::Minigames::Spellmixing::GraveyardGrease::Config::instance();
    config.load();
    ASSERT_TRUE(config.loaded);
    ASSERT_EQ(config.ingredients.size(), 3u);
    EXPECT_EQ(config.ingredients[2].item.str(), "crow_feather");
    EXPECT_TRUE(config.bottleItem == Name<InventoryObject>("bowl"));
    ASSERT_EQ(config.rounds.size(), 2u);
    EXPECT_EQ(config.rounds[0]->ingredients, (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(config.rounds[0]->gestures, (std::vector<EMixDirection>{EMixDirection::Cw, EMixDirection::Cw,
                                                                       EMixDirection::Ccw}));
    EXPECT_TRUE(config.resetOnWrongIngredientOrder);
    EXPECT_FALSE(config.resetOnWrongMixing);
    EXPECT_EQ(config.sceneObjects.size(), Ids::count - (Ids::maxIngredients - 3) * 2);
    EXPECT_DOUBLE_EQ(config.minTimeBeforeFirstFailure, 1.0);
    EXPECT_DOUBLE_EQ(config.minFailureTimeAfterDirectionSwitch, 0.5);

    Config::ActionList actions;
    // Reset actions are read with a null first argument here; the single reset_round action
    // carries one end_reset follow-up.
    ASSERT_NO_THROW(config.loadResetActions(nullptr, actions));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->followUps.size(), 1u) << "end_reset follows reset_round";
}

TEST_F(MixingConfigTest, AValidFileFillsEveryField)
{
    const std::unique_ptr<Config> config = read(MixingConfigText().text());
    ASSERT_TRUE(config->loaded);
    EXPECT_EQ(config->onFinishScript, "/minigames/_spellmixing_test/finish");
    EXPECT_TRUE(config->onExitScript.empty());
    ASSERT_EQ(config->ingredients.size(), 2u);
    const Config::Ingredient& lard = config->ingredients[0];
    // The lard ingredient has no from_table attribute, which reads as false.
    EXPECT_FALSE(lard.fromTable) << "absent means false";
    EXPECT_EQ(lard.addScript, std::string("/minigames/_spellmixing_test/scripts/add_lard"));
    EXPECT_EQ(lard.mixScript, std::string("/scripts/mix_lard"));
    EXPECT_FALSE(lard.cursorObjectAfterLoa);
    const Config::Ingredient& soil = config->ingredients[1];
    EXPECT_TRUE(soil.fromTable);
    EXPECT_TRUE(soil.cursorObjectAfterLoa == Name<InventoryObject>("soil_pinch"));
    EXPECT_FLOAT_EQ(soil.loaPivotX, 1.5f);
    EXPECT_FALSE(config->resetOnWrongIngredientOrder);
    EXPECT_TRUE(config->resetOnWrongMixing);
    EXPECT_EQ(config->hintTextColour, 0xFF00FF00u);
    EXPECT_DOUBLE_EQ(config->minTimeBeforeFirstFailure, 1.5);
    EXPECT_EQ(config->hintTextFont, "/minigames/_spellmixing_test/fonts/count");
    EXPECT_EQ(config->mortarRect.right, 800);
    EXPECT_EQ(config->hintTextCcwOffset.x, -4);

    // Every id is bound, one name per id.
    const std::vector<std::pair<unsigned, std::string>> bindings = {
        {0, "slot_a"}, {1, "slot_b"}, {20, "bottle_slot"}, {21, "lard_in_loa"}, {22, "soil_in_loa"},
        {41, "bowl_in_loa"}, {42, "full_bottle"}, {51, "pestle"}, {56, "hint_ccw"}, {57, "hint_text_cw"},
        {58, "hint_text_ccw"}, {59, "fx"}};
    for (const auto& binding : bindings)
    {
        EXPECT_EQ(config->sceneObjectName(binding.first).str(), binding.second) << binding.first;
        // The lookup ignores the instance, so a name with instance 3 still finds its id.
        EXPECT_EQ(config->findSceneObjectId(Name<SceneNode>(binding.second).withInstance(3)), binding.first);
    }
    // An unbound name gives an empty optional; optional_io lets gtest print optionals. An id with
    // nothing bound, such as 23, gives an invalid name.
    EXPECT_FALSE(config->findSceneObjectId(Name<SceneNode>("exit")));
    EXPECT_FALSE(config->sceneObjectName(23).valid());
}

TEST_F(MixingConfigTest, RefusedFilesKeepWhatWasReadBeforeTheFailure)
{
    struct Case
    {
        const char* what;
        std::function<void(MixingConfigText&)> change;
        // Most failures come after the ingredients, which keeps both of them. The from_table='2'
        // case fails on the second ingredient, so only one is kept.
        std::size_t ingredientsKept = 2;
    };
    // The bound on positions is 100,000 either way. Durations must be finite and not negative.
    // Each name may bind only one id, at least one round is needed, and the riddle object must be
    // present.
    const std::vector<Case> cases = {
        {"an ingredient twice in one round",
         [](MixingConfigText& t) { t.rounds += "<round><ingredients><lard/><lard/></ingredients><gestures/></round>"; }},
        {"an ingredient that is not configured",
         [](MixingConfigText& t) { t.rounds = "<round><ingredients><toad/></ingredients><gestures/></round>"; }},
        {"a gesture other than cw or ccw",
         [](MixingConfigText& t) { t.rounds = "<round><ingredients/><gestures><up/></gestures></round>"; }},
        {"from_table 2",
         [](MixingConfigText& t) { t.ingredients.replace(t.ingredients.find("from_table='1'"), 14, "from_table='2'"); },
         1},
        {"a colour that is not hexadecimal", [](MixingConfigText& t) { t.colour = "FF00GG00"; }},
        {"a colour with a sign", [](MixingConfigText& t) { t.colour = "-1"; }},
        {"a number that is no number", [](MixingConfigText& t) { t.firstFailureMs = "soon"; }},
        {"a mortar with right = left",
         [](MixingConfigText& t) { t.mortar = "<mortar left='600' top='450' right='600' bottom='550'/>"; }},
        {"a mortar upside down",
         [](MixingConfigText& t) { t.mortar = "<mortar left='600' top='550' right='800' bottom='450'/>"; }},
        // Positions beyond 100,000 pixels would overflow the pestle's arithmetic.
        {"a mortar reaching past the bound",
         [](MixingConfigText& t) { t.mortar = "<mortar left='-2147483648' top='450' right='2147483647' bottom='550'/>"; }},
        {"a mortar just past the bound",
         [](MixingConfigText& t) { t.mortar = "<mortar left='600' top='450' right='100001' bottom='550'/>"; }},
        {"a pestle start past the bound", [](MixingConfigText& t) { t.pestleStart = "x='700' y='-100001'"; }},
        {"a negative duration", [](MixingConfigText& t) { t.firstFailureMs = "-1"; }},
        {"a duration that is not a number", [](MixingConfigText& t) { t.firstFailureMs = "nan"; }},
        {"an endless duration", [](MixingConfigText& t) { t.switchFailureMs = "inf"; }},
        {"a name bound to two ids",
         [](MixingConfigText& t) { t.slots = "<loa_ingredient_slot name='slot_a'/><loa_ingredient_slot name='mortar'/>"; }},
        {"no rounds", [](MixingConfigText& t) { t.rounds.clear(); }},
        {"a missing fixed object",
         [](MixingConfigText& t) {
             // Erases the riddle element from "<riddle" through its closing "/>"; the + 2 takes in
             // those two characters.
             const std::size_t at = t.fixedObjects.find("<riddle");
             t.fixedObjects.erase(at, t.fixedObjects.find("/>", at) + 2 - at);
         }},
    };
    for (const Case& c : cases)
    {
        MixingConfigText text;
        c.change(text);
        // Each case rewrites the file and builds a new Config, so no case sees another's content.
        const std::unique_ptr<Config> config = read(text.text());
        EXPECT_FALSE(config->loaded) << c.what;
        EXPECT_EQ(config->ingredients.size(), c.ingredientsKept) << c.what;
    }
}

// The bounds are inclusive: ±100000 is accepted, and a zero duration loads as 0.0.
TEST_F(MixingConfigTest, TheMortarAndThePestleMayReachTheBoundAndDurationsMayBeZero)
{
    MixingConfigText text;
    text.mortar = "<mortar left='-100000' top='-100000' right='100000' bottom='100000'/>";
    text.pestleStart = "x='100000' y='-100000'";
    text.firstFailureMs = "0";
    const std::unique_ptr<Config> config = read(text.text());
    ASSERT_TRUE(config->loaded);
    EXPECT_EQ(config->mortarRect.left, -100000);
    EXPECT_EQ(config->pestleStartPos.x, 100000);
    EXPECT_DOUBLE_EQ(config->minTimeBeforeFirstFailure, 0.0);
}

TEST_F(MixingConfigTest, OneIngredientInTwoRoundsLoads)
{
    MixingConfigText text;
    text.rounds += "<round><ingredients><lard/><grave_soil/></ingredients><gestures/></round>";
    const std::unique_ptr<Config> config = read(text.text());
    ASSERT_TRUE(config->loaded);
    // With the two ingredients of the added round, the first three rounds hold 4 ingredients in
    // all.
    EXPECT_EQ(config->firstRoundWithIngredient(0), 0u);
    EXPECT_EQ(config->firstRoundWithIngredient(1), 1u);
    EXPECT_EQ(config->countIngredientsOfRounds(3), 4u);
    EXPECT_TRUE(config->rounds[2]->gestures.empty()) << "a round without gestures is accepted";
}

// Three ingredients need three slots, but the text has two. The check comes once all ingredients
// are read, so all three stay, while rounds, mortar and colour keep their defaults.
TEST_F(MixingConfigTest, ThreeIngredientsOnTwoSlotsAreRefusedAfterTheIngredients)
{
    MixingConfigText text;
    text.ingredients += "<ingredient inventory='feather' in_loa='feather_in_loa' loa_pivot_x='0' loa_pivot_y='0'/>";
    const std::unique_ptr<Config> config = read(text.text());
    EXPECT_FALSE(config->loaded);
    EXPECT_EQ(config->ingredients.size(), 3u);
    EXPECT_TRUE(config->rounds.empty());
    EXPECT_EQ(config->mortarRect.left, -1) << "later fields keep their defaults";
    EXPECT_EQ(config->hintTextColour, 0xFF000000u);
}

TEST_F(MixingConfigTest, MoreThanTwentyIngredientsOrSlotsAreRefused)
{
    MixingConfigText text;
    text.ingredients.clear();
    // A single empty round replaces the text's rounds, so no round names an ingredient that was
    // removed.
    text.rounds = "<round><ingredients/><gestures/></round>";
    for (unsigned i = 0; i < 20; ++i)
        text.ingredients += "<ingredient inventory='item" + std::to_string(i) + "' in_loa='loa" + std::to_string(i) +
                            "' loa_pivot_x='0' loa_pivot_y='0'/>";
    text.slots = slotsFor(20);
    // Twenty ingredients on twenty slots is the most that loads. Twenty-one ingredients, or
    // twenty-one slots alone, are refused.
    EXPECT_TRUE(read(text.text())->loaded) << "twenty fit the id table";

    MixingConfigText more = text;
    more.ingredients += "<ingredient inventory='item20' in_loa='loa20' loa_pivot_x='0' loa_pivot_y='0'/>";
    more.slots = slotsFor(21);
    EXPECT_FALSE(read(more.text())->loaded);

    MixingConfigText slots = text;
    slots.slots = slotsFor(21);
    EXPECT_FALSE(read(slots.text())->loaded);
}

TEST_F(MixingConfigTest, IngredientsAreFoundByNameWhateverTheVariant)
{
    const std::unique_ptr<Config> config = read(MixingConfigText().text());
    // The variant of the name does not matter: grave_soil with instance 4 is found as ingredient
    // 1.
    EXPECT_EQ(config->findIngredient(Name<InventoryObject>("grave_soil").withInstance(4)), 1u);
    EXPECT_EQ(config->findIngredient(Name<InventoryObject>("lard")), 0u);
    EXPECT_FALSE(config->findIngredient(Name<InventoryObject>("bowl")));
}

TEST_F(MixingConfigTest, ReadingAgainClearsTheFormerContent)
{
    const std::unique_ptr<Config> config = read(MixingConfigText().text());
    ASSERT_TRUE(config->loaded);
    temp.write("minigames/_spellmixing_test/_config.xml", "<spellmixing/>");
    // A second load first clears everything, so a bare <spellmixing/> leaves empty lists and
    // default flags rather than the former content.
    config->load();
    EXPECT_FALSE(config->loaded);
    EXPECT_TRUE(config->ingredients.empty());
    EXPECT_TRUE(config->sceneObjects.empty());
    EXPECT_TRUE(config->resetOnWrongIngredientOrder);
    EXPECT_TRUE(config->onFinishScript.empty());
}

TEST_F(MixingConfigTest, ResetActionsAreReadFromTheFileEachTime)
{
    MixingConfigText text;
    text.resetActions = "<end_reset/><reset_round><end_reset/><unknown/></reset_round>";
    const std::unique_ptr<Config> config = read(text.text());
    Config::ActionList actions;
    // Reset actions are parsed from the file on every call, so rewriting the file changes what the
    // next call reads.
    config->loadResetActions(nullptr, actions);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_TRUE(actions[0]->followUps.empty());
    EXPECT_EQ(actions[1]->followUps.size(), 1u) << "a follow-up no reader takes is left out";

    text.resetActions = "<reset_round/><no_such_action/>";
    temp.write("minigames/_spellmixing_test/_config.xml", text.text());
    // An unknown action at the top level throws, while an unknown follow-up is only skipped. A
    // file that does not parse throws as well.
    EXPECT_THROW(config->loadResetActions(nullptr, actions), TiXmlExt::Exception) << "an unknown top-level action";
    temp.write("minigames/_spellmixing_test/_config.xml", "<spellmixing>");
    EXPECT_THROW(config->loadResetActions(nullptr, actions), TiXmlExt::Exception) << "a file that does not parse";
}
