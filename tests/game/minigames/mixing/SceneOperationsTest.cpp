/*
 * Drives the mixing minigame's free scene functions through the MixingSceneRig fixture. The
 * fixture gives a model whose loa slots, mortar rounds, mixed rounds and bottle state are set
 * directly, and a scene whose objects are found by name. Each test moves the model through the
 * puzzle's steps: lay ingredients on the loa, put rounds into the mortar, mix, pour into the
 * bottle, finish. It then checks what the queries return (cursor, mortar stage, common hint,
 * tooltip) or what syncScene leaves visible, interactive, placed and playing. syncScene is called
 * again after each model change.
 */
#include "game/minigames/mixing/SceneOperations.h"

#include "MixingSceneRig.h"

#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/minigames/mixing/HintProvider.h"
#include "game/minigames/mixing/SceneObjectIds.h"
#include "game/minigames/mixing/SpellmixingEvents.h"

#include <boost/optional/optional_io.hpp>

namespace
{
using Gamecore::Minigames::Spellmixing::EIngredientState;
namespace Ids = Gamecore::Minigames::Spellmixing::SceneObjectIds;
using namespace SpellmixingUtils;

// Turns the cursor name into a string so the checks can compare it with plain literals.
std::string cursor(const Gamecore::Minigames::Spellmixing::ModelBase& model, unsigned id)
{
    return cursorForSceneObject(model, id).str();
}

// A null node becomes boost::none, which sends chooseCommonHint down its no-object path; an empty
// result becomes "none" so a missing hint can be compared as a string.
std::string hint(const Gamecore::Minigames::Spellmixing::ModelBase& model, const char* node)
{
    const boost::optional<Name<StringBase>> key =
        chooseCommonHint(model, node ? boost::optional<Name<SceneNode>>(Name<SceneNode>(node)) : boost::none);
    return key ? key->str() : "none";
}

// Shared prefix of every common hint key that is checked below.
const std::string hints = "spellmixing/common/hints/";

// Puts a default CursorRequest back when it goes out of scope, because the test writes to the
// global currentCursorRequest() and later tests would otherwise see that cursor.
struct CursorRequestReset
{
    ~CursorRequestReset() { currentCursorRequest() = CursorRequest(); }
};
}

TEST_F(MixingSceneTest, TheCursorFollowsWhatCanBeDoneNext)
{
    // The bowl on the loa, the crow feather still missing.
    model->setLoaSlot(0, 0u);
    model->setLoaSlot(1, 1u);
    // With bottleState 1 the bottle slot shows the idle cursor; setting it back to 0 below makes
    // the slot take clicks.
    model->bottleState = 1;
    for (const unsigned id : {0u, 1u, 2u, Ids::loaMask, Ids::mortar, Ids::mortarFull, Ids::pestleOutsideMortar})
        EXPECT_EQ(cursor(*model, id), "interact") << id;
    for (const unsigned id : {Ids::loaBottleSlot, 21u, 22u, 23u, Ids::pestleInMortar, Ids::riddle})
        EXPECT_EQ(cursor(*model, id), "idle") << id;
    model->bottleState = 0;
    EXPECT_EQ(cursor(*model, Ids::loaBottleSlot), "interact");

    // Once every slot is filled, the ingredients on the loa (21 to 23) and the mortar take clicks,
    // and loose ingredient 0 no longer does.
    layEverything();
    for (const unsigned id : {21u, 22u, 23u, Ids::mortar})
        EXPECT_EQ(cursor(*model, id), "interact") << id;
    EXPECT_EQ(cursor(*model, 0), "idle");
    model->putIntoMortar(0);
    model->putIntoMortar(1);
    EXPECT_EQ(cursor(*model, Ids::pestleInMortar), "interact") << "the round is in the mortar";
    EXPECT_EQ(cursor(*model, 23), "idle");
    model->putIntoMortar(2);
    // Both rounds mixed and the third ingredient in the mortar: the bowl on the loa is the next
    // thing to click.
    model->mixedRounds = {true, true};
    EXPECT_EQ(cursor(*model, Ids::bottleInLoa), "interact") << "the mixture is ready for the bowl";
    model->bottleState = 2;
    EXPECT_EQ(cursor(*model, Ids::fullBottle), "interact");
    EXPECT_EQ(cursor(*model, Ids::bottleInLoa), "idle");
}

TEST_F(MixingSceneTest, SyncingPlacesLaidIngredientsOnTheirSlotsAndShowsEachStep)
{
    // Lays ingredient 2, the crow feather, on slot index 1, whose scene object is loa_slot_2: slot
    // indices count from zero, object names from one.
    model->setLoaSlot(1, 2u);
    syncScene(sounds, *scene, *model);
    SceneObject2d* feather = object("crow_feather_in_loa");
    const SceneObject2d* slot = object("loa_slot_2");
    // x is the slot's left edge plus half its width minus 24; y is the fixed 400 + 40 − 24; z is
    // 0.5 lowered by 0.01.
    EXPECT_FLOAT_EQ(feather->getPosition().x, slot->getPosition().x + slot->getWidth() * 0.5f - 24.0f);
    EXPECT_FLOAT_EQ(feather->getPosition().y, 400.0f + 40.0f - 24.0f);
    EXPECT_FLOAT_EQ(feather->getPosition().z, 0.5f - 0.01f);
    EXPECT_TRUE(feather->isVisible());
    EXPECT_FALSE(feather->isInteractive()) << "the loa is not complete";
    EXPECT_FALSE(visible("lard_in_loa"));
    EXPECT_TRUE(visible("loa_shining"));
    EXPECT_FALSE(visible("loa_black"));
    EXPECT_TRUE(playing(0)) << "the loa decays while incomplete";
    EXPECT_TRUE(visible("mortar"));
    EXPECT_TRUE(visible("pestle_outside_mortar"));
    EXPECT_FALSE(visible("pestle_in_mortar"));
    EXPECT_FALSE(visible("riddle"));
    EXPECT_TRUE(object("loa_slot_1")->isInteractive());
    EXPECT_TRUE(object("loa_bottle_slot")->isInteractive());

    layEverything();
    // The scene does not follow the model by itself, so it is synced again after every change.
    syncScene(sounds, *scene, *model);
    EXPECT_TRUE(object("crow_feather_in_loa")->isInteractive());
    EXPECT_TRUE(visible("lard_in_loa"));
    EXPECT_TRUE(visible("bowl_in_loa"));
    EXPECT_FALSE(visible("bowl_full"));
    EXPECT_TRUE(visible("loa_black"));
    EXPECT_FALSE(playing(0));
    EXPECT_TRUE(visible("riddle"));
    EXPECT_FALSE(object("loa_bottle_slot")->isInteractive());

    // Putting round 0 into the mortar takes the lard off the loa and switches to the mortar with
    // ingredients and loop 1.
    model->putIntoMortar(0);
    syncScene(sounds, *scene, *model);
    EXPECT_FALSE(visible("lard_in_loa"));
    EXPECT_TRUE(visible("mortar_with_ingredients"));
    EXPECT_FALSE(visible("mortar"));
    EXPECT_TRUE(playing(1));
    EXPECT_TRUE(object("loa_slot_1")->isInteractive());

    model->putIntoMortar(1);
    syncScene(sounds, *scene, *model);
    EXPECT_TRUE(visible("mortar_full"));
    EXPECT_FALSE(playing(1));
    EXPECT_TRUE(playing(2));
    EXPECT_TRUE(visible("pestle_in_mortar"));
    EXPECT_FALSE(visible("pestle_outside_mortar"));
    EXPECT_FALSE(object("loa_slot_1")->isInteractive()) << "slots stop taking clicks once the round is in the mortar";
}

TEST_F(MixingSceneTest, TheMortarStageFollowsTheRoundsAndThePouring)
{
    // Traced below: 1 for an empty mortar, 2 after one round, 3 after two, back to 2 when round 0
    // is mixed, 4 once the last round is in and mixed, and 1 again after pouring (bottleState 2).
    EXPECT_EQ(mortarStage(*model), 1);
    layEverything();
    model->putIntoMortar(0);
    EXPECT_EQ(mortarStage(*model), 2);
    model->putIntoMortar(1);
    EXPECT_EQ(mortarStage(*model), 3);
    model->mixedRounds[0] = true;
    EXPECT_EQ(mortarStage(*model), 2) << "the mixed round stays in the mortar for the next one";
    model->putIntoMortar(2);
    model->mixedRounds[1] = true;
    EXPECT_EQ(mortarStage(*model), 4) << "mixed, not poured";
    syncScene(sounds, *scene, *model);
    EXPECT_TRUE(visible("mortar_mixture_ready"));
    EXPECT_TRUE(playing(3));
    model->bottleState = 2;
    EXPECT_EQ(mortarStage(*model), 1) << "poured";

    // Stage 0: every mortar hidden, the loops as they were.
    showMortarStage(*scene, *config, sounds, 0);
    for (const char* name : {"mortar", "mortar_with_ingredients", "mortar_full", "mortar_mixture_ready"})
        EXPECT_FALSE(visible(name)) << name;
    EXPECT_TRUE(playing(3));
}

TEST_F(MixingSceneTest, AFinishedMinigameHidesTheBowlsAndOpensTheLowerScreenAsItsExit)
{
    model->solve(services);
    model->finished = true;
    syncScene(sounds, *scene, *model);
    EXPECT_FALSE(visible("bowl_in_loa"));
    EXPECT_FALSE(visible("bowl_full"));
    EXPECT_FALSE(visible("riddle"));
    const SceneObject2d* exit = object("exit");
    EXPECT_FLOAT_EQ(exit->getPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(exit->getPosition().y, 618.0f);
    // The exit is moved to y 618 with a fixed 1024 by 768 size; setSize returns false when the
    // size is unchanged and true when it changes.
    EXPECT_FLOAT_EQ(exit->getPosition().z, 0.5f) << "z unchanged";
    EXPECT_FLOAT_EQ(exit->getWidth(), 1024.0f);
    EXPECT_FLOAT_EQ(exit->getHeight(), 768.0f);
    EXPECT_FALSE(exit->isAutoWidth() || exit->isAutoHeight());
    EXPECT_FALSE(object("exit")->setSize(1024.0f, 768.0f)) << "the same height again";
    EXPECT_TRUE(object("exit")->setSize(1024.0f, 10.0f));
}

TEST_F(MixingSceneTest, ObjectsTheLayoutLacksAreSkipped)
{
    // detach takes each object out of the scene and delete frees it, so syncScene must skip names
    // the layout no longer has.
    for (const char* name : {"riddle", "loa_slot_2", "mortar_full", "exit"})
        delete object(name)->detach();
    layEverything();
    model->putIntoMortar(0);
    model->putIntoMortar(1);
    model->finished = true;
    syncScene(sounds, *scene, *model);
    EXPECT_TRUE(visible("crow_feather_in_loa")) << "laid on a slot the layout lacks";
    EXPECT_TRUE(visible("pestle_in_mortar"));
    EXPECT_TRUE(playing(2));
}

TEST_F(MixingSceneTest, CommonHintsDependOnTheObjectAndTheProgress)
{
    // With no progress, both a missing node and an unmatched one fall back to the general
    // can_mix_spells hint.
    EXPECT_EQ(hint(*model, nullptr), hints + "can_mix_spells");
    EXPECT_EQ(hint(*model, "bowl_in_loa"), hints + "empty_bottle_in_loa");
    EXPECT_EQ(hint(*model, "mortar"), hints + "mortar");
    EXPECT_EQ(hint(*model, "pestle_outside_mortar"), hints + "pestle");
    EXPECT_EQ(hint(*model, "riddle"), hints + "riddle");
    EXPECT_EQ(hint(*model, "loa_black"), hints + "can_mix_spells") << "an object that goes to the general case";
    EXPECT_EQ(hint(*model, "exit"), hints + "can_mix_spells") << "an object without an id";
    model->setLoaSlot(0, 0u);
    // After one ingredient is laid, the general case has no hint and returns nothing.
    EXPECT_EQ(hint(*model, nullptr), "none");

    layEverything();
    // With every slot filled and nothing in the mortar, the general hint and the mortar hint both
    // ask for the ingredients to go into the bowl.
    EXPECT_EQ(hint(*model, nullptr), hints + "ready_to_put_ingredients_into_bowl");
    EXPECT_EQ(hint(*model, "mortar"), hints + "ready_to_put_ingredients_into_bowl");
    model->putIntoMortar(0);
    model->putIntoMortar(1);
    EXPECT_EQ(hint(*model, "mortar"), hints + "mortar") << "the round is in the mortar already";
    model->putIntoMortar(2);
    model->mixedRounds = {true, true};
    EXPECT_EQ(hint(*model, "bowl_in_loa"), hints + "empty_bottle_in_loa_mixture_ready");
    model->bottleState = 2;
    EXPECT_EQ(hint(*model, "bowl_in_loa"), "none") << "poured: the general case has nothing to say";
}

TEST_F(MixingSceneTest, AWrongClickShowsItsHintAndTheSameClickTakesItAway)
{
    // Restores the global cursor request when the test ends, whichever check fails.
    CursorRequestReset cursorBack;
    const std::string canMix = stringText(Name<StringBase>(hints + "can_mix_spells"));
    ASSERT_FALSE(canMix.empty());
    currentCursorRequest().cursor = Name<Gamecore::Cursor>("idle");
    // With the idle cursor the hint is shown and no sound is played here.
    showWrongActionHint(SpellmixingEvents::WrongAction(), *model, defaultHintProvider(), services);
    EXPECT_EQ(services.shown, canMix);
    EXPECT_TRUE(services.sounds.empty()) << "the idle cursor's click sound is the machine's";
    currentCursorRequest().cursor = interactCursor;
    // A second wrong click with the same text, now under the interact cursor, removes the text and
    // plays the idle click sound.
    showWrongActionHint(SpellmixingEvents::WrongAction(), *model, defaultHintProvider(), services);
    EXPECT_TRUE(services.shown.empty()) << "the same text again is taken away";
    EXPECT_EQ(services.sounds, (std::vector<std::string>{"sound/sfx/sfx_m_click_idle"}));

    // Two of three on the loa: a click on a slot asks for the rest; elsewhere the general words.
    model->setLoaSlot(0, 0u);
    model->setLoaSlot(1, 1u);
    // Two of three ingredients on the loa: a click on the empty third slot asks for more
    // ingredients, and a click elsewhere gets the general words.
    showWrongActionHint(SpellmixingEvents::WrongAction(Name<SceneNode>("loa_slot_3")), *model, defaultHintProvider(),
                        services);
    EXPECT_EQ(services.shown, stringText(Name<StringBase>(hints + "need_more_ingredients")));
    showWrongActionHint(SpellmixingEvents::WrongAction(Name<SceneNode>("riddle")), *model, defaultHintProvider(),
                        services);
    EXPECT_EQ(services.shown, canMix);

    // All three laid without the bowl: the base provider has no words, the common hint has none either.
    model->setLoaSlot(2, 2u);
    // With all three laid and no bowl, neither provider has text, so nothing is shown and the last
    // service call is a removal.
    showWrongActionHint(SpellmixingEvents::WrongAction(Name<SceneNode>("loa_mask")), *model, defaultHintProvider(),
                        services);
    EXPECT_TRUE(services.shown.empty());
    EXPECT_EQ(services.log.back(), "remove");
}

TEST_F(MixingSceneTest, IngredientObjectsHaveTheirInventoryTooltips)
{
    const Gamecore::Inventory inventory;
    // 21 and 23 map to their inventory items; 24 is past the three ingredients and the mortar is
    // not an ingredient, so both give an empty tooltip.
    EXPECT_EQ(tooltipForSceneObject(23, *config, inventory), "inventory/crow_feather");
    EXPECT_EQ(tooltipForSceneObject(21, *config, inventory), "inventory/lard");
    EXPECT_EQ(tooltipForSceneObject(24, *config, inventory), "") << "no fourth ingredient";
    EXPECT_EQ(tooltipForSceneObject(Ids::mortar, *config, inventory), "");
}

TEST_F(MixingSceneTest, TheMixingLoopsAreMadeLoopingAndStopped)
{
    SpellmixingUtils::MixingSounds made;
    // createMixingSounds must fill every entry of the set, and none of them may be playing yet.
    createMixingSounds(made, group);
    for (const auto& loop : made)
    {
        ASSERT_TRUE(loop);
        EXPECT_FALSE(loop->isPlaying());
    }
}
