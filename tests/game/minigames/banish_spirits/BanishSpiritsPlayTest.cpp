#include "BanishSpiritsRig.h"

#include "game/fsm/ScenarioEvents.h"

namespace
{
using namespace SpellmixingStates;
using FsmStates::BanishSpiritsStates::ControlStates::ApplyRedStringToBottle;
using FsmStates::BanishSpiritsStates::ControlStates::ChooseIngredientForLoa;
using FsmStates::BanishSpiritsStates::ControlStates::TakeRedString;
typedef Gamecore::Minigames::Spellmixing::EIngredientState State;

// The whole potion as a player makes it, from the square: one table ingredient clicked into the
// inventory, the other held and carried to the loa, the plain apple refused, the rest laid from the
// strip; mixed, left and entered again, saved and continued in a new run, poured and tied.
TEST_F(BanishSpiritsTest, ThePotionIsMadeFromTheGraveyardThroughALeaveAndASaveAndTiedWithTheRedString)
{
    playIntoGraveyard();
    for (const char* lying : {"apple", "poisoned_apple", "empty_bottle", "red_string"})
        clickInLocation(lying, 2);
    game->step(90);
    for (const char* name : {"apple", "poisoned_apple", "empty_bottle", "red_string"})
        EXPECT_TRUE(carried(name)) << name;

    const Banish* top = enterFromAltar();
    ASSERT_TRUE(top);
    Model& model = *gameData->banishSpirits;
    EXPECT_TRUE(model.entered);
    ASSERT_TRUE(inner<ChooseIngredientForLoa>());
    // The side table with both ingredients, and the shining loa.
    {
        const ReadbackFrame frame = game->frame();
        EXPECT_TRUE(near(frame.at(ashX, ashY + 30), 0x5A5A60)) << std::hex << frame.at(ashX, ashY + 30) << ": the ash";
        EXPECT_TRUE(near(frame.at(waterX, waterY + 30), 0x8CC8FF)) << std::hex << frame.at(waterX, waterY + 30)
                                                                    << ": the holy water";
        EXPECT_TRUE(near(frame.at(180, 350), 0xFFF0A0)) << std::hex << frame.at(180, 350) << ": the loa";
    }
    EXPECT_EQ(game->cursorAt(ashX, ashY), Name<Gamecore::Cursor>("interact"));

    // A quick click takes the ash into the inventory with the pick-up effect.
    clickAt({ashX, ashY});
    EXPECT_EQ(model.ingredientStates[0], State::NotOnLoa);
    EXPECT_FALSE(tableObject(0)->isVisible());
    EXPECT_TRUE(played("sound/sfx/sfx_item_found"));
    EXPECT_TRUE(carried("graveyard_ash"));
    ASSERT_TRUE(inner<ChooseIngredientForLoa>());

    // A hold carries the holy water; let go over the mortar it is dropped and stands on the table again,
    // held again and let go over the loa it lies there without ever entering the inventory.
    holdAt(waterX, waterY);
    ASSERT_TRUE(inner<ApplyIngredientToLoa<Banish>>());
    EXPECT_FALSE(tableObject(1)->isVisible());
    EXPECT_FALSE(carried("holy_water"));
    game->moveMouse(mortarX, mortarY);
    game->step();
    game->leftUp(mortarX, mortarY);
    game->step(2);
    ASSERT_TRUE(inner<ChooseIngredientForLoa>());
    EXPECT_EQ(message(), text("spellmixing/common/hints/need_to_put_in_loa_first"));
    EXPECT_TRUE(tableObject(1)->isVisible());
    EXPECT_EQ(model.ingredientStates[1], State::OnTable);
    holdAt(waterX, waterY);
    game->moveMouse(greaseSlot(1).first, greaseSlot(1).second);
    game->step();
    game->leftUp(greaseSlot(1).first, greaseSlot(1).second);
    game->step(2);
    EXPECT_EQ(model.ingredientStates[1], State::OnLoa);
    EXPECT_TRUE(model.loaSlotOfIngredient(1) && *model.loaSlotOfIngredient(1) == 1u);
    EXPECT_FALSE(carried("holy_water"));

    // The plain apple on the loa is refused; put back over the floor it says nothing.
    takeFromStrip("apple");
    ASSERT_TRUE(inner<FsmStates::UselessApply<Control>>());
    clickAt(greaseSlot(2));
    ASSERT_TRUE(inner<ChooseIngredientForLoa>());
    EXPECT_EQ(message(), text("spellmixing/banish_spirits/hints/apple_must_be_envenomed"));
    EXPECT_TRUE(carried("apple"));
    game->machine().showTextMessage("marker");
    takeFromStrip("apple");
    clickAt({floorX, floorY});
    ASSERT_TRUE(inner<ChooseIngredientForLoa>());
    EXPECT_EQ("marker", message()) << "no text on a floor drop";
    EXPECT_FALSE(ChooseIngredientForLoa::wrongIngredientPending());
    EXPECT_FALSE(ChooseIngredientForLoa::appleOffered());

    // The rest from the strip: the bottle's slot refuses an ingredient, then all lie in place.
    takeFromStrip("graveyard_ash");
    clickAt({bottleX, bottleY});
    EXPECT_EQ(message(), text("spellmixing/banish_spirits/hints/bottle_in_the_middle"));
    ASSERT_TRUE(inner<ChooseIngredientForLoa>()) << "dropped";
    layFromStrip("graveyard_ash", greaseSlot(0));
    layFromStrip("poisoned_apple", greaseSlot(2));
    EXPECT_FALSE(played("sound/sfx/mg/mg_glow"));
    layFromStrip("empty_bottle", {bottleX, bottleY});
    EXPECT_TRUE(played("sound/sfx/mg/mg_glow"));
    EXPECT_TRUE(model.isLoaComplete());
    EXPECT_FALSE(carried("graveyard_ash"));
    EXPECT_FALSE(carried("poisoned_apple"));
    EXPECT_FALSE(carried("empty_bottle"));
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Banish>>());

    // The round: the three into the mortar, once round each way.
    intoMortar<Banish>("graveyard_ash_in_loa");
    intoMortar<Banish>("holy_water_in_loa");
    intoMortar<Banish>("poisoned_apple_in_loa");
    ASSERT_TRUE(inner<Mix<Banish>>());
    EXPECT_EQ(message(), text("spellmixing/common/hints/ready_to_mix"));
    circle(true, true);
    circle(false, false);
    releasePestle();
    EXPECT_TRUE(model.areAllRoundsMixed());
    ASSERT_TRUE(inner<TakeMortar<Banish>>());
    EXPECT_EQ(message(), text("spellmixing/banish_spirits/hints/successful_mixing"));

    // Left halfway through the exit, and entered again at the same step.
    clickAt({exitX, exitY});
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(30));
    EXPECT_EQ(shownLocation(), "graveyard");
    ASSERT_TRUE(enterFromAltar());
    EXPECT_TRUE(inner<TakeMortar<Banish>>());
    EXPECT_FALSE(tableObject(0)->isVisible());
    EXPECT_FALSE(tableObject(1)->isVisible());
    EXPECT_EQ(potionTracking(), (std::vector<std::string>{"enter", "exit user_request", "enter"}));

    // Saved as the game saves when it ends, and continued in a new run on the same player store.
    game->machine().processEvent(FsmEvents::ShutdownStatemachine());
    game->step();
    const std::string store = game->readUserFile("profiles.dat");
    game.reset();
    game.reset(new GameDriver(folders));
    game->writeUserFile("profiles.dat", store);
    game->start();
    game->step();
    ASSERT_TRUE(game->skipSplashes());
    ASSERT_TRUE(game->startGame(true));
    game->step();
    EXPECT_EQ(shownLocation(), "graveyard");
    ASSERT_TRUE(enterFromAltar());
    ASSERT_TRUE(inner<TakeMortar<Banish>>());
    Model& loaded = *gameData->banishSpirits;

    // Poured into the bottle; the full bottle alone does not finish it.
    clickAt({mortarX, mortarY});
    ASSERT_TRUE(inner<ApplyMortarToBottle<Banish>>());
    clickAt({bottleX, bottleY});
    EXPECT_EQ(loaded.bottleState, 2);
    ASSERT_TRUE(inner<TakeRedString>());
    clickAt({bottleX, bottleY});
    EXPECT_EQ(message(), text("spellmixing/banish_spirits/hints/red_string_missing"));
    clickAt({bottleX, bottleY});
    EXPECT_EQ(message(), text("spellmixing/banish_spirits/hints/red_string_missing")) << "shown again, not toggled";
    EXPECT_TRUE(messageShown());
    ASSERT_TRUE(inner<TakeRedString>());

    // The red string clicked onto the mortar is dropped; onto the full bottle it ties it.
    takeFromStrip("red_string");
    ASSERT_TRUE(inner<ApplyRedStringToBottle>());
    const std::size_t heard = game->sounds().size();
    clickAt({mortarX, mortarY});
    ASSERT_TRUE(inner<TakeRedString>());
    EXPECT_NE(std::find(game->sounds().begin() + heard, game->sounds().end(), "sound/sfx/sfx_inv_item_put"),
              game->sounds().end());
    EXPECT_TRUE(carried("red_string"));
    EXPECT_FALSE(loaded.finished);
    // Tied and left as the story's helper plays the potion on: the finish is no win, the exit has no
    // reason.
    ASSERT_TRUE(StoryMoves::solveBanishSpirits(*game));
    EXPECT_TRUE(loaded.finished);
    EXPECT_FALSE(carried("red_string"));
    EXPECT_TRUE(played("sound/sfx/mg/mg_finish"));
    EXPECT_EQ(shownLocation(), "graveyard");
    EXPECT_EQ(potionTracking(), (std::vector<std::string>{"enter", "exit user_request"}));
}

// The skip through the HUD: consumed while the poisoned apple is not found (the table's ingredients
// need not be); once it is, the meter's button and its confirmation solve the potion, take the red
// string and leave. A finished potion's entry offers no meter and rests in Finished.
TEST_F(BanishSpiritsTest, TheHudsSkipSolvesOnlyAKnownSpellAndTakesTheRedString)
{
    Fsm& machine = playIntoGraveyard();
    FsmStates::simpleSpellmixingReturnTarget.zone = 7u;
    clickInLocation("red_string", 2);
    clickInLocation("empty_bottle", 2);
    game->step(60);
    ASSERT_TRUE(enterFromAltar());
    const FsmStates::HudStates::Visible* hud = FsmStates::HudStates::Visible::live();
    ASSERT_TRUE(hud);
    EXPECT_FALSE(hud->isSkipActive()) << "the poisoned apple is not found";
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(3);
    EXPECT_FALSE(gameData->banishSpirits->finished);
    EXPECT_TRUE(game->state<Banish>());
    clickAt({exitX, exitY});
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(30));

    clickInLocation("poisoned_apple", 2);
    game->step(60);
    gameData->banishSpirits->skipProgress = 1.0f;
    ASSERT_TRUE(enterFromAltar());
    hud = FsmStates::HudStates::Visible::live();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isSkipActive());
    // The skip meter shows once the entry's word is gone.
    EXPECT_EQ(message(), text("spellmixing/banish_spirits/hints/on_enter"));
    game->stepSeconds(4.5);
    skipThroughHud();
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(30));
    EXPECT_EQ(shownLocation(), "graveyard");
    EXPECT_EQ(message(), text("spellmixing/banish_spirits/hints/done")) << "the skip says the spirits are gone";
    Model& model = *gameData->banishSpirits;
    EXPECT_TRUE(model.finished);
    EXPECT_EQ(model.bottleState, 2);
    EXPECT_FALSE(carried("red_string"));
    EXPECT_FALSE(carried("poisoned_apple"));
    EXPECT_FALSE(carried("empty_bottle"));
    EXPECT_TRUE(played("sound/sfx/mg/mg_finish"));
    EXPECT_EQ(potionTracking(), (std::vector<std::string>{"enter", "exit user_request", "enter", "exit skip"}));

    // Entered once more: no meter, but the tutorial bubble (offered again once forgotten) and the level
    // entry; Finished with an empty table.
    std::vector<std::string> posted;
    machine.processedEventListener = [&posted](const boost::statechart::event_base& event) {
        if (dynamic_cast<const HudEvents::ActivateSkipPuzzleHud*>(&event) ||
            dynamic_cast<const HudEvents::ResetSkipPuzzleProgress*>(&event))
            posted.push_back("meter");
    };
    gameData->tutorialsEnabled = true;
    gameData->shownTutorialBubbles.clear();
    ASSERT_TRUE(enterFromAltar());
    machine.processedEventListener = nullptr;
    EXPECT_EQ(posted, std::vector<std::string>{});
    EXPECT_FALSE(FsmStates::HudStates::Visible::live()->isSkipActive());
    const FsmStates::GameplayScenario* scenario = game->state<FsmStates::GameplayScenario>();
    ASSERT_TRUE(scenario);
    EXPECT_TRUE(scenario->getBubble().type && *scenario->getBubble().type == 11);
    EXPECT_TRUE(inner<Finished<Banish>>());
    EXPECT_FALSE(tableObject(0)->isVisible());
    EXPECT_FALSE(tableObject(1)->isVisible());
    EXPECT_EQ(potionTracking().back(), "enter");
    EXPECT_TRUE(FsmStates::simpleSpellmixingReturnTarget.zone && *FsmStates::simpleSpellmixingReturnTarget.zone == 7u)
        << "the simple potions' target is not this minigame's";
    FsmStates::simpleSpellmixingReturnTarget.clear();
}
}
