/*
 * Tests ModelBase against a configuration that the fixture writes from MixingConfigText into a
 * temporary folder, together with four one-line scripts, and mounts as the file tree. The cases
 * cover the start state, moving ingredients between loa slots, resetting a round with a seeded
 * random draw, solving, and saving and loading, including saves that do not fit the configuration.
 * Each script calls the Lua function mark, which appends to the fixture's marked list through the
 * global pointer marks, so the order in which the model runs scripts can be checked.
 */
#include "game/minigames/mixing/ModelBase.h"

#include "MixingConfigText.h"

#include "game/data/ProgressTestRig.h"
#include "game/minigames/mixing/Config.h"
#include "game/scripting/ScriptApi.h"
#include "platform/Random.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <set>
#include <string>
#include <vector>

namespace
{
using Gamecore::InventoryObject;
using Gamecore::Minigames::Spellmixing::Config;
using Gamecore::Minigames::Spellmixing::EIngredientState;
using Gamecore::Minigames::Spellmixing::ModelBase;
using Gamecore::Minigames::Spellmixing::SolveServices;

// Short names for the ingredient states used in the expectations.
const EIngredientState notOnLoa = EIngredientState::NotOnLoa;
const EIngredientState onTable = EIngredientState::OnTable;
const EIngredientState onLoa = EIngredientState::OnLoa;
const EIngredientState inMortar = EIngredientState::InMortar;

// Set by the fixture's constructor and cleared by its destructor; while it is null, mark drops its
// text.
std::vector<std::string>* marks = nullptr;

// mark(text): what the add and mix scripts leave behind.
int mark(lua_State* lua)
{
    // Anything that Lua does not take for a string is ignored; mark returns no values to Lua.
    if (marks && lua_isstring(lua, 1))
        marks->push_back(lua_tostring(lua, 1));
    return 0;
}

// The carried inventory as the solution sees it.
struct Carried : SolveServices
{
    bool isCarried(const Name<InventoryObject>& item) const override { return items.count(item.str()) > 0; }
    // removed keeps the order of removals for the solve test.
    void removeInventoryObject(const Name<InventoryObject>& item) override
    {
        items.erase(item.str());
        removed.push_back(item.str());
    }
    std::set<std::string> items;
    std::vector<std::string> removed;
};

// Lard (from the inventory) in round 0, grave soil (from the table) in round 1, with scripts that mark.
struct MixingModelTest : ::testing::Test
{
    MixingModelTest()
    {
        // Paths match MixingConfigText: relative script names under the minigame's scripts folder,
        // mix_lard with a leading slash at the root.
        for (const char* script : {"add_lard", "add_soil", "mix_soil"})
            temp.write(std::string("minigames/_spellmixing_test/scripts/") + script + ".lua",
                       std::string("mark('") + script + "')");
        temp.write("scripts/mix_lard.lua", "mark('mix_lard')");
        temp.write("minigames/_spellmixing_test/_config.xml", MixingConfigText().text());
        // The files are written before the tree is mounted and the configuration read.
        tree.reset(new MountedTree({temp.path()}));
        config.reset(new Config("/minigames/_spellmixing_test/_config.xml"));
        marks = &marked;
    }
    ~MixingModelTest() override { marks = nullptr; }

    TempDir temp;
    std::unique_ptr<MountedTree> tree;
    std::unique_ptr<Config> config;
    std::vector<std::string> marked;
    // Registered for the fixture's lifetime, so the scripts can call mark.
    ScopedScriptFunction markFunction{"mark", guardedScriptFunction<mark>};
};
}

TEST_F(MixingModelTest, InitPutsEachIngredientAtItsStart)
{
    ASSERT_TRUE(config->loaded);
    ModelBase model(*config);
    // Lard starts off the loa, grave soil on the table because of its from_table attribute.
    EXPECT_EQ(model.ingredientStates, (std::vector<EIngredientState>{notOnLoa, onTable}));
    EXPECT_EQ(model.mixedRounds, (std::vector<bool>{false, false}));
    EXPECT_EQ(model.bottleState, 0);
    EXPECT_TRUE(model.loaSlots.empty());
    EXPECT_EQ(model.countIngredientsOnLoa(), 0u);
    EXPECT_FALSE(model.isLoaComplete());
    EXPECT_EQ(model.firstUnmixedRound(), 0u);
    EXPECT_FALSE(model.isCurrentRoundInMortar());
    EXPECT_EQ(model.firstFreeLoaSlot(), 0u);
}

TEST_F(MixingModelTest, SettingASlotMovesIngredientsOneToOne)
{
    ModelBase model(*config);
    model.setLoaSlot(0, 0u);
    EXPECT_EQ(model.ingredientStates[0], onLoa);
    EXPECT_EQ(model.loaSlotOfIngredient(0), 0u);
    model.setLoaSlot(0, 0u);
    EXPECT_EQ(model.ingredientStates[0], onLoa) << "the same ingredient again changes nothing";
    EXPECT_EQ(model.loaSlots.size(), 1u);

    model.setLoaSlot(1, 1u);
    // Trace: ingredient 0 leaves slot 0 for slot 1, pushing ingredient 1 off the loa, so slot 0 is
    // free again.
    model.setLoaSlot(1, 0u);
    EXPECT_EQ(model.ingredientStates[1], notOnLoa) << "the ingredient that lay there goes off the loa";
    EXPECT_EQ(model.ingredientInLoaSlot(1), 0u) << "the new one moved from its former slot";
    EXPECT_FALSE(model.ingredientInLoaSlot(0));
    EXPECT_FALSE(model.loaSlotOfIngredient(1));
    EXPECT_EQ(model.firstFreeLoaSlot(), 0u);

    // Emptying slot 1 takes ingredient 0 off the loa and leaves no pair.
    model.setLoaSlot(1, boost::none);
    EXPECT_EQ(model.ingredientStates[0], notOnLoa);
    EXPECT_TRUE(model.loaSlots.empty());
}

TEST_F(MixingModelTest, ARoundWithoutIngredientsIsInTheMortarAtOnce)
{
    MixingConfigText text;
    text.rounds = "<round><ingredients/><gestures><cw/></gestures></round>";
    temp.write("minigames/_spellmixing_test/_config.xml", text.text());
    // Reads the rewritten file at the same path.
    config->load();
    ModelBase model(*config);
    EXPECT_TRUE(model.isCurrentRoundInMortar());
    model.mixedRounds[0] = true;
    EXPECT_TRUE(model.areAllRoundsMixed());
    EXPECT_FALSE(model.isCurrentRoundInMortar()) << "no current round once all are mixed";
}

TEST_F(MixingModelTest, ResettingTheRoundLaysEveryNeededIngredientOnFreshSlots)
{
    ModelBase model(*config);
    // Start: bowl on the loa, lard in the mortar, grave soil on slot 0.
    model.bottleState = 1;
    model.putIntoMortar(0);
    model.setLoaSlot(0, 1u);
    // A fixed seed makes the slot draw repeatable.
    Random::srand(7);
    model.resetCurrentRound();
    EXPECT_EQ(model.ingredientStates, (std::vector<EIngredientState>{onLoa, onLoa}));
    ASSERT_TRUE(model.loaSlotOfIngredient(0) && model.loaSlotOfIngredient(1));
    EXPECT_NE(*model.loaSlotOfIngredient(0), *model.loaSlotOfIngredient(1));
    EXPECT_EQ(model.bottleState, 1);
    EXPECT_EQ(model.mixedRounds, (std::vector<bool>{false, false}));

    // The same seed draws the same slots.
    const ModelBase::SlotMap drawn = model.loaSlots;
    // This model starts with soil on no slot and no bowl, yet the same seed gives the same slots,
    // so the draw does not depend on where ingredients lay.
    ModelBase again(*config);
    again.putIntoMortar(0);
    Random::srand(7);
    again.resetCurrentRound();
    EXPECT_TRUE(again.loaSlots == drawn);

    // Ingredients of mixed rounds keep their place.
    ModelBase later(*config);
    // Round 0 is marked mixed, so only round 1's soil is laid again.
    later.putIntoMortar(0);
    later.mixedRounds[0] = true;
    later.resetCurrentRound();
    EXPECT_EQ(later.ingredientStates[0], inMortar);
    EXPECT_EQ(later.ingredientStates[1], onLoa);
}

TEST_F(MixingModelTest, NoFreeSlotAnswersNoneWithoutADraw)
{
    ModelBase model(*config);
    model.setLoaSlot(0, 0u);
    model.setLoaSlot(1, 1u);
    Random::srand(3);
    EXPECT_FALSE(model.randomFreeLoaSlot());
    EXPECT_FALSE(model.firstFreeLoaSlot());
    // The next value after seeding 3 equals the first value after seeding 3 again, so neither
    // query drew a number.
    const int next = Random::rand();
    Random::srand(3);
    EXPECT_EQ(Random::rand(), next) << "the generator was not drawn from";

    model.setLoaSlot(0, boost::none);
    EXPECT_EQ(model.randomFreeLoaSlot(), 0u) << "the only free slot";
}

TEST_F(MixingModelTest, SolvingLaysMixesAndPoursEverything)
{
    // Lard comes from the inventory and is removed; soil comes from the table and is not. Candle
    // is in no part of the configuration and stays carried. Both add scripts run before both mix
    // scripts.
    ModelBase model(*config);
    Carried inventory;
    inventory.items = {"lard", "bowl", "candle"};
    model.solve(inventory);
    EXPECT_EQ(model.ingredientStates, (std::vector<EIngredientState>{inMortar, inMortar}));
    EXPECT_EQ(model.mixedRounds, (std::vector<bool>{true, true}));
    EXPECT_EQ(model.bottleState, 2);
    EXPECT_TRUE(model.loaSlots.empty());
    EXPECT_FALSE(model.finished) << "the caller finishes the minigame";
    EXPECT_EQ(marked, (std::vector<std::string>{"add_lard", "add_soil", "mix_lard", "mix_soil"}));
    EXPECT_EQ(inventory.removed, (std::vector<std::string>{"lard", "bowl"}));
    EXPECT_EQ(inventory.items, (std::set<std::string>{"candle"}));

    marked.clear();
    model.solve(inventory);
    EXPECT_TRUE(marked.empty()) << "a solved model runs no script again";
}

TEST_F(MixingModelTest, ASaveLoadsBackIntoAFreshModel)
{
    ModelBase model(*config);
    model.setLoaSlot(1, 0u);
    model.putIntoMortar(1);
    model.bottleState = 1;
    model.mixedRounds[0] = true;
    model.entered = true;
    model.skipProgress = 0.25f;
    // Layout: ingredient states (count 2, then 2 for on the loa and 3 for in the mortar), bottle
    // 1, mixed rounds (count 2, true, false), entered, finished, slot pairs (count 1, ingredient 0
    // on slot 1), then the skip progress.
    const std::string saved = savedXml(model);
    EXPECT_EQ(saved, nested(nested(intValue(2) + intValue(2) + intValue(3)) + intValue(1) +
                            nested(intValue(2) + boolValue(true) + boolValue(false)) + boolValue(true) +
                            boolValue(false) + nested(intValue(1) + uintValue(0) + uintValue(1)) +
                            "<float value=\"0.25\" />"));

    ModelBase loaded(*config);
    loadXml(loaded, saved);
    EXPECT_EQ(loaded.ingredientStates, model.ingredientStates);
    EXPECT_EQ(loaded.bottleState, 1);
    EXPECT_EQ(loaded.mixedRounds, model.mixedRounds);
    EXPECT_TRUE(loaded.loaSlots == model.loaSlots);
    EXPECT_TRUE(loaded.entered);
    EXPECT_FALSE(loaded.finished);
    EXPECT_FLOAT_EQ(loaded.skipProgress, 0.25f);
}

TEST_F(MixingModelTest, ASaveThatDoesNotFitStartsAfreshAndKeepsTheFlags)
{
    // Both flags and the skip progress differ from a fresh model, so the checks show they survive
    // a rejected save.
    const std::string flags = boolValue(true) + boolValue(true);
    const std::string skip = "<float value=\"0.5\" />";
    const std::string twoRounds = nested(intValue(2) + boolValue(false) + boolValue(false));
    const std::string noPairs = nested(intValue(0));
    struct Case
    {
        const char* what;
        std::string xml;
    };
    // Each case breaks one rule of the two-ingredient, two-round, two-slot configuration: wrong
    // counts, an unknown state, a bottle value past the 0 to 2 the tests use, a slot past index 1,
    // or pairs that disagree with the states.
    const std::vector<Case> cases = {
        {"three ingredients", nested(nested(intValue(3) + intValue(0) + intValue(0) + intValue(0)) + intValue(0) +
                                     twoRounds + flags + noPairs + skip)},
        {"state 7", nested(nested(intValue(2) + intValue(7) + intValue(0)) + intValue(0) + twoRounds + flags + noPairs + skip)},
        {"one round", nested(nested(intValue(2) + intValue(0) + intValue(0)) + intValue(0) +
                             nested(intValue(1) + boolValue(true)) + flags + noPairs + skip)},
        {"bottle 3", nested(nested(intValue(2) + intValue(0) + intValue(0)) + intValue(3) + twoRounds + flags + noPairs + skip)},
        {"a slot out of range", nested(nested(intValue(2) + intValue(2) + intValue(0)) + intValue(0) + twoRounds + flags +
                                       nested(intValue(1) + uintValue(0) + uintValue(5)) + skip)},
        {"a laid ingredient without a slot",
         nested(nested(intValue(2) + intValue(2) + intValue(0)) + intValue(0) + twoRounds + flags + noPairs + skip)},
        {"a slot for an ingredient not on the loa",
         nested(nested(intValue(2) + intValue(3) + intValue(0)) + intValue(0) + twoRounds + flags +
                nested(intValue(1) + uintValue(0) + uintValue(1)) + skip)},
    };
    // Every case must leave the start state while keeping entered, finished and the skip progress.
    for (const Case& c : cases)
    {
        ModelBase model(*config);
        loadXml(model, c.xml);
        EXPECT_EQ(model.ingredientStates, (std::vector<EIngredientState>{notOnLoa, onTable})) << c.what;
        EXPECT_EQ(model.mixedRounds, (std::vector<bool>{false, false})) << c.what;
        EXPECT_EQ(model.bottleState, 0) << c.what;
        EXPECT_TRUE(model.loaSlots.empty()) << c.what;
        EXPECT_TRUE(model.entered && model.finished) << c.what;
        EXPECT_FLOAT_EQ(model.skipProgress, 0.5f) << c.what;
    }
}
