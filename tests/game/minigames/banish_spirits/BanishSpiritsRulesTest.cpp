#include "BanishSpiritsRig.h"

namespace
{
using namespace SpellmixingStates;
using FsmStates::BanishSpiritsStates::ControlStates::ApplyRedStringToBottle;
using FsmStates::BanishSpiritsStates::ControlStates::ChooseIngredientForLoa;
using FsmStates::BanishSpiritsStates::ControlStates::TakeRedString;
typedef Gamecore::Minigames::Spellmixing::EIngredientState State;

// The sample's graveyard reached at once, its altar open as the story leaves it, with objects carried;
// the minigame started as its altar does.
class BanishSpiritsRules : public BanishSpiritsTest
{
protected:
    Fsm& playIntoGraveyardCarrying(std::initializer_list<const char*> objects)
    {
        game->writeUserFile("profiles.dat", GameDriver::oneProfile());
        Fsm& machine = game->start();
        game->step();
        EXPECT_TRUE(game->startGame(false));
        game->step();
        StoryFixtures::openBanishing();
        machine.processEvent(FsmEvents::GotoLocation(key("village"), key("graveyard")));
        game->stepClosingBooks(40);
        EXPECT_EQ(shownLocation(), "graveyard");
        for (const char* name : objects)
            EXPECT_TRUE(machine.addInventoryObject(item(name), false)) << name;
        game->step();
        return machine;
    }

    // The table's events as the machine processed them, taken with `takeEvents`.
    void listenToTheTable()
    {
        listen();
        auto potions = game->machine().processedEventListener;
        game->machine().processedEventListener = [this, potions](const boost::statechart::event_base& event) {
            if (const auto* clicked = dynamic_cast<const BanishSpiritsEvents::TableIngredientClicked*>(&event))
                events.push_back("TableClicked " + std::to_string(clicked->index));
            else if (const auto* dragged = dynamic_cast<const BanishSpiritsEvents::TableIngredientDragged*>(&event))
                events.push_back("TableDragged " + std::to_string(dragged->index));
            else
                potions(event);
        };
    }

    void pressAt(int x, int y)
    {
        game->moveMouse(x, y);
        game->leftDown(x, y);
        game->step();
    }

    void releaseAt(int x, int y, unsigned frames = 2)
    {
        game->moveMouse(x, y);
        game->leftUp(x, y);
        game->step(frames);
    }
};

TEST_F(BanishSpiritsRules, TheTableAndTheLoaAnswerClicksHoldsAndWrongActions)
{
    playIntoGraveyardCarrying({"poisoned_apple", "empty_bottle"});
    ASSERT_TRUE(game->clickLocationObject("mg_banish_spirits"));
    ASSERT_TRUE(game->runUntil<Banish>(60));
    game->step(3);
    Model& model = *gameData->banishSpirits;
    ASSERT_TRUE(inner<ChooseIngredientForLoa>());
    listenToTheTable();

    // Before anything is laid, a click on the loa gives the common hint. A release over the table after
    // a press that started no countdown does nothing.
    clickAt(greaseSlot(0));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Clicked 0", "WrongAction loa_slot_1"}));
    EXPECT_EQ(message(), text("spellmixing/common/hints/can_mix_spells"));
    pressAt(floorX, floorY);
    releaseAt(waterX, waterY);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{});
    EXPECT_TRUE(tableObject(1)->isVisible());

    // A table click while the poisoned apple is carried drops the apple; the ash stays on the table.
    takeFromStrip("poisoned_apple");
    ASSERT_TRUE(inner<ApplyIngredientToLoa<Banish>>());
    clickAt({ashX, ashY});
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"TableClicked 0", "WrongAction graveyard_ash_big"}));
    ASSERT_TRUE(inner<ChooseIngredientForLoa>());
    EXPECT_TRUE(tableObject(0)->isVisible());
    EXPECT_EQ(model.ingredientStates[0], State::OnTable);
    EXPECT_TRUE(carried("poisoned_apple"));

    // Held on the ash and let go on a taken slot: the nearest free slot takes it.
    layFromStrip("poisoned_apple", greaseSlot(0));
    takeEvents();
    holdAt(ashX, ashY);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"TableDragged 0"}));
    releaseAt(greaseSlot(0).first, greaseSlot(0).second);
    EXPECT_EQ(model.ingredientStates[0], State::OnLoa);
    EXPECT_FALSE(model.loaSlotOfIngredient(0) && *model.loaSlotOfIngredient(0) == 0u);
    EXPECT_FALSE(carried("graveyard_ash"));
    takeEvents();

    // The wrong-action hints while the loa fills: an ingredient missing, the same click again takes
    // the text away; anything off the loa; then only the bottle missing.
    const std::string needMore = text("spellmixing/banish_spirits/hints/need_more_ingredients");
    game->machine().removeTextMessage(false);
    clickAt({bottleX, bottleY});
    EXPECT_EQ(message(), needMore);
    EXPECT_TRUE(messageShown());
    clickAt({bottleX, bottleY});
    EXPECT_FALSE(messageShown()) << "toggled away";
    clickAt({mortarX, mortarY});
    EXPECT_EQ(message(), text("spellmixing/common/hints/can_mix_spells"));

    // The water clicked into the inventory, then laid from there once its flight to the strip is over.
    takeEvents();
    clickAt({waterX, waterY});
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"TableClicked 1"}));
    EXPECT_TRUE(carried("holy_water"));
    EXPECT_FALSE(tableObject(1)->isVisible());
    ASSERT_TRUE(inner<ChooseIngredientForLoa>());
    game->step(60);
    layFromStrip("holy_water", greaseSlot(1));
    clickAt({bottleX, bottleY});
    EXPECT_EQ(message(), text("spellmixing/banish_spirits/hints/need_bottle"));

    layFromStrip("empty_bottle", {bottleX, bottleY});
    EXPECT_TRUE(model.isLoaComplete());
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Banish>>());
    // A useless object dropped in the mortar phase returns to Init, which chooses the mortar again.
    game->machine().addInventoryObject(item("apple"), false);
    game->step();
    takeFromStrip("apple");
    ASSERT_TRUE(inner<FsmStates::UselessApply<Control>>());
    clickAt(greaseSlot(2));
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Banish>>());
}

TEST_F(BanishSpiritsRules, AFullUntiedBottleResumesAtTheRedStringWhichAnotherObjectDrops)
{
    playIntoGraveyardCarrying({"red_string", "apple"});
    Model& model = *gameData->banishSpirits;
    model.init();
    for (unsigned ingredient = 0; ingredient < 3; ++ingredient)
        model.ingredientStates[ingredient] = State::InMortar;
    model.mixedRounds.assign(model.mixedRounds.size(), true);
    model.bottleState = 2;
    ASSERT_TRUE(game->clickLocationObject("mg_banish_spirits"));
    ASSERT_TRUE(game->runUntil<Banish>(60));
    game->step(3);
    ASSERT_TRUE(inner<TakeRedString>());
    EXPECT_FALSE(tableObject(0)->isVisible());

    // The string on the cursor, then another object of the strip: the string goes back and the
    // apple is held at the next state, which it does not fit.
    takeFromStrip("red_string");
    ASSERT_TRUE(inner<ApplyRedStringToBottle>());
    EXPECT_TRUE(played("sound/sfx/sfx_inv_item_pick"));
    takeFromStrip("apple");
    game->step();
    ASSERT_TRUE(inner<FsmStates::UselessApply<Control>>());
    EXPECT_TRUE(played("sound/sfx/sfx_inv_item_put"));
    clickAt({floorX, floorY});
    ASSERT_TRUE(inner<TakeRedString>());

    // Tied: the string leaves the inventory before the finish, which Init already sees.
    takeFromStrip("red_string");
    clickAt({bottleX, bottleY});
    ASSERT_TRUE(inner<Finished<Banish>>());
    EXPECT_TRUE(model.finished);
    EXPECT_FALSE(carried("red_string"));
}

// With one configured ingredient the holy water's table object has none: it stays hidden and its
// events do nothing. Without a spell page the spell counts as unknown: no meter, skips do nothing.
class BanishSpiritsLean : public BanishSpiritsRules
{
protected:
    BanishSpiritsLean() { folders.push_back(MW_TEST_DATA_DIR "/game/banish_spirits/lean"); }
};

TEST_F(BanishSpiritsLean, ATableObjectWithoutItsIngredientStaysHiddenAndAMissingPageOffersNoSkip)
{
    Fsm& machine = playIntoGraveyardCarrying({});
    ASSERT_EQ(gameData->banishSpirits->config->ingredients.size(), 1u);
    ASSERT_TRUE(game->clickLocationObject("mg_banish_spirits"));
    ASSERT_TRUE(game->runUntil<Banish>(60));
    game->step(3);
    ASSERT_TRUE(inner<ChooseIngredientForLoa>());
    EXPECT_TRUE(tableObject(0)->isVisible());
    EXPECT_FALSE(tableObject(1)->isVisible());
    const FsmStates::HudStates::Visible* hud = FsmStates::HudStates::Visible::live();
    ASSERT_TRUE(hud);
    EXPECT_FALSE(hud->isSkipActive());

    machine.postDeferredEvent(BanishSpiritsEvents::TableIngredientClicked(1));
    machine.postDeferredEvent(BanishSpiritsEvents::TableIngredientDragged(1));
    game->step(2);
    ASSERT_TRUE(inner<ChooseIngredientForLoa>());
    EXPECT_FALSE(carried("holy_water"));
    EXPECT_FALSE(tableObject(1)->isVisible());

    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(3);
    EXPECT_FALSE(gameData->banishSpirits->finished);
    EXPECT_TRUE(game->state<Banish>());
}
}
