/*
 * Tests that the script query functions for minigames read the records of the running game. After
 * playIntoSquare, every script API entry whose name starts with "wasMinigameEntered" or
 * "isMinigameFinished" must answer false. A table of steps then runs in order. Each step changes
 * the game's records, or runs a script that changes them, then probes a list of queries and
 * compares the probe line with the expected words followed by "end". Later steps rely on the state
 * earlier ones left, so reordering or removing a step changes what the later ones see. At the end,
 * the test checks two records that scripts wrote.
 */
#include "ScriptFunctionsRig.h"

#include "game/minigames/MinigameRecords.h"
#include "game/minigames/RevealSpirits.h"
#include "game/scripting/ScriptApi.h"

#include <functional>

namespace
{
namespace Mixing = Gamecore::Minigames::Spellmixing;
namespace Circle = Gamecore::Minigames::Puzzles::VoodooCircle;

// Gives every ingredient in the mortar the same state, so one step can put them all on the loa or
// all in the mortar at once.
void layAll(Mixing::ModelBase& mortar, Mixing::EIngredientState state)
{
    for (Mixing::EIngredientState& ingredient : mortar.ingredientStates)
        ingredient = state;
}

// Finds the index of the named item among the circle's spell items. A miss records a failure
// naming the item and returns index 0, so the step carries on.
std::size_t spellItemOf(const Circle::Minigame& circle, const std::string& item)
{
    const boost::optional<std::size_t> found = circle.findSpellItem(Name<Gamecore::InventoryObject>(item));
    EXPECT_TRUE(found) << item;
    return found ? *found : 0;
}
}

// The queries read the running game's records, which each step sets by hand; the steps build on each
// other as a game would. Scripts see nil where no ingredient, name or spell item answers.
TEST_F(ScriptFunctionsTest, MinigameQueriesAnswerFromTheRecordsOfTheRunningGame)
{
    playIntoSquare();
    // Every step dereferences the game data, so the test stops here if there is none.
    ASSERT_TRUE(gameData);
    GameData& data = *gameData;

    // A fresh game: nothing entered, nothing finished.
    for (std::size_t i = 0; i < scriptApiEntryCount(); ++i)
    {
        const std::string name = scriptApiEntries()[i].name;
        // Both prefixes are 18 characters long, so compare matches on the start of the name only.
        // "isMinigameFinishedPiano" matches, and so does "isMinigameFinishedWithoutReward_Piano",
        // since it starts with the same 18 characters.
        if (name.compare(0, 18, "wasMinigameEntered") != 0 && name.compare(0, 18, "isMinigameFinished") != 0)
            continue;
        // With 'end' after it, the query call is not the last argument, so Lua cuts its result to
        // exactly one value. A query that returns nothing then shows as nil.
        run("probe(" + name + "(), 'end')");
        EXPECT_EQ(newProbes(), std::vector<std::string>{"false end"}) << name;
    }

    // In each step, what labels any failure, change runs before the script, script is a
    // comma-separated list of queries, and expected is the words the probe must write before
    // "end".
    const struct
    {
        const char* what;
        std::function<void()> change;
        const char* script;
        const char* expected;
    } steps[] = {
        {"the bones started", [&] { data.hexBones->started = true; },
         "isMinigameStartedHexBones(), wasMinigameEnteredHexBones()", "true false"},
        {"the board opened: its own flag, not solved", [&] { data.ouijiBoard->opened = true; },
         "isMinigameFinishedWithoutReward_OuijiBoard(), isMinigameFinishedOuijiBoard()", "true false"},
        {"the wheel opened the lid", [&] { data.skullsObey->opened = true; },
         "isMinigameFinishedWithoutReward_SkullsObey(), isMinigameFinishedSkullsObey()", "true false"},
        {"the piano solved, its reward not taken", [&] { data.piano->solved = true; },
         "isMinigameFinishedWithoutReward_Piano(), isMinigameFinishedPiano()", "true false"},
        {"the piano's reward taken", [&] { data.piano->rewardTaken = true; }, "isMinigameFinishedPiano()", "true"},
        {"the cabinet solved, its rewards on the shelves", [&] { data.sortApothecaryItems->solved = true; },
         "isMinigameFinishedWithoutReward_SortApothecaryItems(), isMinigameFinishedSortApothecaryItems()", "true false"},
        {"the leeches thrown, the roll not clicked", [&] { data.leeches->solved = true; },
         "isMinigameFinishedWithoutReward_Leeches(), isMinigameFinishedLeeches()", "true false"},
        {"a mortar solved is not finished", [&] { data.graveyardGrease->entered = true; },
         "wasMinigameEnteredGraveyardGrease(), isMinigameFinishedGraveyardGrease()", "true false"},
        {"a mortar's finished flag", [&] { data.graveyardGrease->finished = true; }, "isMinigameFinishedGraveyardGrease()",
         "true"},

        // Banish spirits: graveyard ash, holy water and a poisoned apple, then the bottle.
        {"a new mortar", [] {},
         "isLoaEmptyBanishSpirits(), isLoaFullBanishSpirits(), isBottleUsedBanishSpirits(), "
         "isIngredientUsedBanishSpirits('holy_water'), isIngredientUsedBanishSpirits('candle'), "
         "isIngredientMixedBanishSpirits('candle'), isMixingBanishSpirits(), isMixedBanishSpirits()",
         "true false false false nil nil false false"},
        {"the empty bottle on the loa", [&] { data.banishSpirits->bottleState = 1; },
         "isLoaEmptyBanishSpirits(), isBottleUsedBanishSpirits(), isLoaFullBanishSpirits()", "false true false"},
        {"every ingredient laid, no bottle",
         [&] {
             // The bottle goes back to 0, so the loa counts as not full even with every ingredient
             // laid; the next step shows the bottle is also needed.
             data.banishSpirits->bottleState = 0;
             layAll(*data.banishSpirits, Mixing::EIngredientState::OnLoa);
         },
         "isLoaFullBanishSpirits(), isLoaEmptyBanishSpirits(), isIngredientUsedBanishSpirits('holy_water'), "
         "isIngredientMixedBanishSpirits('holy_water')",
         "false false true false"},
        {"the bottle too", [&] { data.banishSpirits->bottleState = 1; }, "isLoaFullBanishSpirits()", "true"},
        {"all in the mortar", [&] { layAll(*data.banishSpirits, Mixing::EIngredientState::InMortar); },
         "isIngredientMixedBanishSpirits('graveyard_ash'), isMixingBanishSpirits(), isMixturePouredBanishSpirits()",
         "true true false"},
        {"mixed and poured",
         [&] {
             // With every round mixed and bottleState 2, the poured query answers true where
             // bottleState 1 only meant the bottle was used. The other mortar's mixed query stays
             // false because its records are untouched.
             data.banishSpirits->mixedRounds.assign(data.banishSpirits->mixedRounds.size(), true);
             data.banishSpirits->bottleState = 2;
         },
         "isMixedBanishSpirits(), isMixingBanishSpirits(), isMixturePouredBanishSpirits(), isMixedGraveyardGrease()",
         "true false true false"},

        // The voodoo doll: sticks (central), twine, moss.
        {"a bare doll", [] {},
         "isIngredientUsedVoodooDoll('sticks'), isIngredientUsedVoodooDoll('candle'), voodooDoll_areIngredientsReady()",
         "false nil false"},
        {"every ingredient on the doll, the sticks added",
         [&] {
             auto& doll = *data.voodooDoll;
             doll.setSpot(0, 2);
             doll.setSpot(1, 0);
             doll.setSpot(2, 1);
             // With addedCount 1, only the first ingredient counts as used: sticks answers true
             // and twine answers false, while all three spots being set makes the ingredients
             // ready.
             doll.addedCount = 1;
         },
         "voodooDoll_areIngredientsReady(), isIngredientUsedVoodooDoll('sticks'), isIngredientUsedVoodooDoll('twine')",
         "true true false"},

        // The blocked well: Leo, Leon, Mara.
        {"names in any case", [] {},
         "blockedWell_isNameKnown('mara'), blockedWell_isNameKnown('Nobody'), blockedWell_isNameSpelled('nobody'), "
         "blockedWell_getNumSpelledNames()",
         "false nil nil 0"},
        {"a name told", [] { run("blockedWell_addKnownName('mArA') blockedWell_addKnownName('nobody')"); },
         "blockedWell_isNameKnown('MARA'), blockedWell_isNameKnown('leo')", "true false"},
        {"a name spelled", [&] { data.blockedWell->spelled.push_back(2); },
         "blockedWell_isNameSpelled('Mara'), blockedWell_getNumSpelledNames()", "true 1"},

        // The voodoo circle: the doll, the candle, the skull on the scene; two shapes.
        {"the candle taken, not placed",
         [&] {
             // The candle is taken with slot 3 already set, yet its slot query answers nil until
             // the next step marks it placed.
             Circle::SpellItem& candle = data.voodooCircle->spellItems[spellItemOf(*data.voodooCircle, "candle")];
             candle.state = Circle::SpellItemTaken;
             candle.slot = 3u;
         },
         "voodooCircle_getIngredientSlot('candle'), voodooCircle_getIngredientSlot('nothing'), "
         "voodooCircle_isCircleDrawn(), voodooCircle_isCircleCleared()",
         "nil nil false false"},
        {"the candle placed in slot 3",
         [&] { data.voodooCircle->spellItems[spellItemOf(*data.voodooCircle, "candle")].state = Circle::SpellItemPlaced; },
         "voodooCircle_getIngredientSlot('candle')", "3"},
        {"garbage moved and the skull taken, the moss still there",
         [&] {
             auto& circle = *data.voodooCircle;
             circle.garbageMoved.assign(circle.garbageMoved.size(), true);
             // Moving the garbage and taking the skull is not enough, because the circle counts as
             // cleared only once the moss is also taken.
             circle.spellItems[spellItemOf(circle, "skull")].state = Circle::SpellItemTaken;
         },
         "voodooCircle_isCircleCleared()", "false"},
        {"the moss taken", [&] { data.voodooCircle->mossTaken = true; }, "voodooCircle_isCircleCleared()", "true"},
        {"the shapes drawn", [&] { data.voodooCircle->shapesDrawn.assign(data.voodooCircle->shapesDrawn.size(), true); },
         "voodooCircle_isCircleDrawn()", "true"},

        {"the sail's pieces in the basket", [] {}, "sail_isFabricFit()", "false"},
        {"the mode finished by its script", [] { run("revealSpirits_finish()"); }, "isMinigameFinishedRevealSpirits()",
         "true"},
        {"a number where a text is asked", [] {},
         "isIngredientUsedBanishSpirits(12), isIngredientMixedBanishSpirits(12), isIngredientUsedVoodooDoll(12), "
         "voodooCircle_getIngredientSlot(3), blockedWell_isNameKnown(12), blockedWell_isNameSpelled(2)",
         "nil nil nil nil nil nil"},
    };
    for (const auto& step : steps)
    {
        // The change runs first, so the script reads records that include it.
        step.change();
        run(std::string("probe(") + step.script + ", 'end')");
        // Each run must add exactly one probe line, and the step's name labels any mismatch.
        EXPECT_EQ(newProbes(), std::vector<std::string>{std::string(step.expected) + " end"}) << step.what;
    }
    // revealSpirits_finish, run from a script by an earlier step, set this record flag.
    EXPECT_TRUE(data.revealSpirits->finished);
    // There is one flag per well name. Only the third name was made known: 'mArA' matched it
    // whatever its case, and 'nobody' matched no name, so it set nothing.
    EXPECT_EQ(data.blockedWell->known, (std::vector<bool>{false, false, true}));
}
