#include "PotionRig.h"

namespace
{
using namespace SpellmixingStates;
using Gamecore::Minigames::Spellmixing::EIngredientState;

const Name<Gamecore::Cursor> goDown("go_down");

// Every ingredient of the model on the loa slot of its own index and the bottle there.
void layEverything(Gamecore::Minigames::Spellmixing::ModelBase& model)
{
    for (unsigned int k = 0; k < model.ingredientStates.size(); ++k)
        model.setLoaSlot(k, k);
    model.bottleState = 1;
}

template <class M>
const M* enterDirectly(GameDriver& game)
{
    if (std::is_same<M, FsmStates::MinigameGraveyardGrease>::value)
        game.machine().processEvent(FsmEvents::GotoMinigameGraveyardGrease());
    else if (std::is_same<M, FsmStates::MinigameSpiritRevealingMixture>::value)
        game.machine().processEvent(FsmEvents::GotoMinigameSpiritRevealingMixture());
    else
        game.machine().processEvent(FsmEvents::GotoMinigameAconiteAntidote());
    if (!game.runUntil<M>(30))
        return nullptr;
    game.step(3);
    return game.state<M>();
}

TEST_F(PotionTest, TheLoaTakesIngredientsOnFreeSlotsAndTheBottleInTheMiddleOnly)
{
    playIntoApothecary({"lard", "grave_soil", "crow_feather", "bowl", "key"});
    ASSERT_TRUE(enterFromMortar<Grease>());
    Model& model = *gameData->graveyardGrease;
    listen();

    // An ingredient on the bottle's slot while the bowl is missing: the hint, and the lard drops.
    takeFromInventory("lard");
    clickAt({bottleX, bottleY});
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Clicked 20", "WrongAction loa_bottle_slot",
                                                      "WrongLoaSlotForIngredient"}));
    EXPECT_EQ(message(), text("spellmixing/graveyard_grease/hints/bowl_in_the_middle"));
    ASSERT_TRUE(inner<ChooseIngredientForLoa<Grease>>());
    EXPECT_TRUE(carried("lard"));

    // A second inventory click while carrying drops the first object and carries the second.
    takeFromInventory("lard");
    takeFromInventory("grave_soil");
    game->step();
    const ApplyIngredientToLoa<Grease>* carrying = inner<ApplyIngredientToLoa<Grease>>();
    ASSERT_TRUE(carrying);
    ASSERT_TRUE(carrying->item);
    EXPECT_TRUE(carrying->item->matches(item("grave_soil")));
    clickAt(greaseSlot(0));
    takeEvents();

    // The occupied slot: the nearest free one, of two at equal distance the lower.
    lay("lard", greaseSlot(0));
    ASSERT_TRUE(model.loaSlotOfIngredient(0));
    EXPECT_EQ(*model.loaSlotOfIngredient(0), 1u);
    takeEvents();

    // The bowl on an occupied slot drops silently; on a free one it asks for the middle.
    takeFromInventory("bowl");
    clickAt(greaseSlot(0));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Clicked 0", "WrongAction loa_slot_1"}));
    EXPECT_TRUE(carried("bowl"));
    game->machine().removeTextMessage(false);
    takeFromInventory("bowl");
    clickAt(greaseSlot(2));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Clicked 2", "WrongAction loa_slot_3", "WrongLoaSlotForBottle"}));
    EXPECT_EQ(message(), text("spellmixing/graveyard_grease/hints/bowl_in_the_middle"));

    // Something that is no ingredient: put back over empty floor says nothing, over the loa it says so.
    game->machine().showTextMessage("before");
    takeFromInventory("key");
    clickAt({floorX, floorY});
    ASSERT_TRUE(inner<ChooseIngredientForLoa<Grease>>());
    EXPECT_EQ(message(), "before");
    takeFromInventory("key");
    clickAt({400, 250});
    EXPECT_EQ(message(), text("spellmixing/common/hints/wrong_ingredient"));

    // Every ingredient laid without the bowl: no glow yet; a click on the loa asks for the bowl.
    lay("crow_feather", greaseSlot(2));
    EXPECT_EQ(model.countIngredientsOnLoa(), 3u);
    takeEvents();
    clickAt({400, 250});
    EXPECT_EQ(message(), text("spellmixing/graveyard_grease/hints/need_bowl"));
    // The bowl last: the loa is full.
    lay("bowl", {bottleX, bottleY});
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Clicked 45", "WrongAction loa_mask", "Clicked 20", "LoaFull"}));
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Grease>>());

    EXPECT_EQ(game->cursorAt(exitX, exitY), goDown);
}

TEST_F(PotionTest, ClicksAndHoldsOnTheLoaDeliverOneClickAndReleasesElsewhereNone)
{
    playIntoApothecary({"key"});
    layEverything(*gameData->graveyardGrease);
    ASSERT_TRUE(enterDirectly<Grease>(*game));
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Grease>>());
    listen();
    const SceneObject2d* lard = object<Grease>("lard_in_loa");
    ASSERT_TRUE(lard);
    const std::pair<int, int> at = GameDriver::centreOf(*lard);

    // A quick click: one click at the release.
    game->click(at.first, at.second);
    game->step(2);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Clicked 21"}));
    ASSERT_TRUE(inner<ApplyIngredientToMortar<Grease>>());
    // The decoration has no id: a wrong action with its name drops the lard back on the loa.
    clickAt({900, 120});
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"WrongAction shelf_decoration"}));
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Grease>>());
    EXPECT_TRUE(object<Grease>("lard_in_loa")->isVisible());

    // A hold: the click comes once the drag delay has run out; the release over the mortar is the
    // drop.
    game->moveMouse(at.first, at.second);
    game->leftDown(at.first, at.second);
    game->stepSeconds(0.5);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Clicked 21"}));
    EXPECT_TRUE(inner<ApplyIngredientToMortar<Grease>>());
    game->moveMouse(mortarX, mortarY);
    game->leftUp(mortarX, mortarY);
    game->step(2);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Clicked 46"}));
    EXPECT_EQ(gameData->graveyardGrease->countIngredientsInMortar(), 1u);

    // A press on an ingredient released over empty floor: nothing.
    const std::pair<int, int> feather = GameDriver::centreOf(*object<Grease>("crow_feather_in_loa"));
    game->moveMouse(feather.first, feather.second);
    game->leftDown(feather.first, feather.second);
    game->moveMouse(floorX, floorY);
    game->leftUp(floorX, floorY);
    game->step(3);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(inner<ChooseIngredientForMortar<Grease>>());

    // A release that a handler before the control's takes still ends the press.
    game->moveMouse(floorX, floorY);
    game->leftDown(floorX, floorY);
    game->step();
    ASSERT_TRUE(game->state<FsmStates::SimpleSpellmixingStates::ControlTyped<Grease>>());
    EXPECT_TRUE(game->state<FsmStates::SimpleSpellmixingStates::ControlTyped<Grease>>()->pressed);
    takeFromInventory("key");
    ASSERT_TRUE(inner<FsmStates::UselessApply<FsmStates::SimpleSpellmixingStates::ControlTyped<Grease>>>());
    game->leftUp(floorX, floorY);
    game->step(2);
    EXPECT_FALSE(game->state<FsmStates::SimpleSpellmixingStates::ControlTyped<Grease>>()->pressed);
    EXPECT_TRUE(inner<ChooseIngredientForMortar<Grease>>());
}

TEST_F(PotionTest, AWrongOrderResetsTheGreaseRoundThroughTheSampleActions)
{
    playIntoApothecary();
    Model& model = *gameData->graveyardGrease;
    layEverything(model);
    ASSERT_TRUE(enterDirectly<Grease>(*game));
    listen();
    // The crow feather belongs to round 2: the wrong order, and the grease resets the round.
    intoMortar<Grease>("crow_feather_in_loa");
    game->step(3);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Clicked 23", "Clicked 46", "WrongIngredientsOrder",
                                                      "ResetCurrentRound", "ResetComplete"}));
    EXPECT_EQ(message(), text("spellmixing/common/hints/wrong_order_of_ingredients"));
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Grease>>());
    EXPECT_EQ(model.countIngredientsOnLoa(), 3u);
    EXPECT_EQ(model.countIngredientsInMortar(), 0u);

    // While carrying to the mortar, the bowl says it is not the place; without carrying, it does not.
    intoMortar<Grease>("lard_in_loa");
    game->step();
    const SceneObject2d* grave = object<Grease>("grave_soil_in_loa");
    ASSERT_TRUE(grave);
    game->clickOn(*grave);
    game->step(2);
    ASSERT_TRUE(inner<ApplyIngredientToMortar<Grease>>());
    clickAt({bottleX, bottleY});
    EXPECT_EQ(message(), text("spellmixing/graveyard_grease/hints/wrong_bowl"));
    clickAt({bottleX, bottleY});
    EXPECT_NE(message(), text("spellmixing/graveyard_grease/hints/wrong_bowl"));
}

TEST_F(PotionTest, TheSpiritMixtureKeepsAWrongIngredientOnTheLoaAndResetsOnACountedFailure)
{
    playIntoApothecary({"key"});
    Model& model = *gameData->spiritRevealingMixture;
    layEverything(model);
    ASSERT_TRUE(enterDirectly<Spirits>(*game));
    listen();
    // Salt before moonwater: the salt lies on the loa again.
    intoMortar<Spirits>("salt_in_loa");
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Clicked 22", "Clicked 46", "WrongIngredientsOrder"}));
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Spirits>>());
    EXPECT_EQ(model.ingredientStates[1], EIngredientState::OnLoa);
    EXPECT_TRUE(object<Spirits>("salt_in_loa")->isVisible());

    intoMortar<Spirits>("moonwater_in_loa");
    intoMortar<Spirits>("salt_in_loa");
    ASSERT_TRUE(inner<Mix<Spirits>>());
    takeEvents();

    // A drop before the pestle was held long: only the circle starts again, silently.
    game->machine().showTextMessage("before");
    game->moveMouse(pestleX, pestleY);
    game->leftDown(pestleX, pestleY);
    game->step();
    releasePestle();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"MixFailure"}));
    EXPECT_EQ(message(), "before");
    ASSERT_TRUE(inner<Mix<Spirits>>());

    // An inventory click while mixing leaves the round and comes back to it.
    takeFromInventory("key");
    clickAt({floorX, floorY});
    ASSERT_TRUE(inner<Mix<Spirits>>());

    // Held for more than a second, then turned the wrong way: counted, and this mixture resets.
    game->moveMouse(pestleX, pestleY);
    game->leftDown(pestleX, pestleY);
    game->stepSeconds(1.2);
    circle(false, false);
    EXPECT_EQ(message(), text("spellmixing/common/hints/wrong_mixing"));
    releasePestle();
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Spirits>>());
    EXPECT_EQ(model.countIngredientsInMortar(), 0u);
    EXPECT_EQ(model.countIngredientsOnLoa(), 2u);
}

TEST_F(PotionTest, CountedFailuresOfTheGreaseRestartTheCircleAndAnInventoryClickTheRound)
{
    playIntoApothecary({"key"});
    Model& model = *gameData->graveyardGrease;
    layEverything(model);
    model.putIntoMortar(0);
    model.putIntoMortar(1);
    ASSERT_TRUE(enterDirectly<Grease>(*game));
    ASSERT_TRUE(inner<Mix<Grease>>()) << "the round's ingredients are in the mortar";
    circle(true, true);
    EXPECT_EQ(arrowCount<Grease>("hint_cw", "hint_text_cw"), "1");

    // The pestle dropped after a long hold: counted, the message that it was let go, and the same circle
    // again.
    game->stepSeconds(1.2);
    releasePestle();
    EXPECT_EQ(message(), text("spellmixing/common/hints/pestle_let_go"));
    ASSERT_TRUE(inner<Mix<Grease>>());
    EXPECT_EQ(arrowCount<Grease>("hint_cw", "hint_text_cw"), "1");

    // An inventory click restarts the round's circles.
    takeFromInventory("key");
    clickAt({floorX, floorY});
    ASSERT_TRUE(inner<Mix<Grease>>());
    EXPECT_EQ(arrowCount<Grease>("hint_cw", "hint_text_cw"), "2");
}

TEST_F(PotionTest, ReentryResumesFromTheModelAndTheFullBottleKeepsItsStateOverUselessObjects)
{
    playIntoApothecary({"key"});
    knowSpell("graveyard_grease");
    Model& model = *gameData->graveyardGrease;
    layEverything(model);
    for (unsigned int k = 0; k < 3; ++k)
        model.putIntoMortar(k);
    model.mixedRounds.assign(model.mixedRounds.size(), true);
    model.bottleState = 2;
    ASSERT_TRUE(enterDirectly<Grease>(*game));
    ASSERT_TRUE(inner<TakeFullBottle<Grease>>());
    takeFromInventory("key");
    clickAt({floorX, floorY});
    ASSERT_TRUE(inner<TakeFullBottle<Grease>>());

    clickAt({bottleX, bottleY});
    ASSERT_TRUE(inner<Finished<Grease>>()) << "the finish ran before Init chose";
    takeFromInventory("key");
    clickAt({floorX, floorY});
    ASSERT_TRUE(inner<Finished<Grease>>());

    // The cheat on a finished potion goes on; a skip after the win makes the reason a skip.
    bool cheatPassedOn = false;
    game->machine().unconsumedEventListener = [&cheatPassedOn](const boost::statechart::event_base& event) {
        if (dynamic_cast<const FsmEvents::CheatSkipCurrentActivity*>(&event))
            cheatPassedOn = true;
    };
    game->machine().processEvent(FsmEvents::CheatSkipCurrentActivity());
    EXPECT_TRUE(cheatPassedOn);
    game->machine().unconsumedEventListener = nullptr;
    clickAt({950, 640});
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(30));
    EXPECT_EQ(potionTracking(), (std::vector<std::string>{"enter", "exit win"}));

    // Entered again finished: Finished at once, and no skip meter.
    ASSERT_TRUE(enterDirectly<Grease>(*game));
    EXPECT_TRUE(inner<Finished<Grease>>());
    EXPECT_FALSE(game->state<FsmStates::HudStates::Visible>()->isSkipActive());
}

TEST_F(PotionTest, ASpellBookWithoutThePageOffersNoMeterAndTheAntidoteStillPlays)
{
    playIntoApothecary({"aconite"});
    std::vector<std::unique_ptr<Gamecore::Spell>>& pages = gameData->spellBook->spells;
    pages.erase(std::remove_if(pages.begin(), pages.end(),
                               [](const std::unique_ptr<Gamecore::Spell>& page) {
                                   return page->name.matches(Name<Gamecore::Spell>("aconite_antidote"));
                               }),
                pages.end());
    ASSERT_TRUE(enterDirectly<Antidote>(*game));
    EXPECT_FALSE(game->state<FsmStates::HudStates::Visible>()->isSkipActive());
    game->machine().processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(2);
    EXPECT_FALSE(gameData->aconiteAntidote->finished);
    // The aconite on the bottle's slot: this antidote's own words; the bowl has no hint of its own.
    takeFromInventory("aconite");
    clickAt({bottleX, bottleY});
    EXPECT_EQ(message(), text("spellmixing/aconite_antidote/hints/can_in_the_middle"));
    clickAt({exitX, exitY});
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(30));
    EXPECT_EQ(potionTracking(), (std::vector<std::string>{"enter", "exit user_request"}));
}
}
