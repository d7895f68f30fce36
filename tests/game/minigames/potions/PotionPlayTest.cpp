#include "PotionRig.h"

#include "support/story/AconiteAntidoteMoves.h"
#include "support/story/GraveyardGreaseMoves.h"
#include "support/story/SpiritRevealingMixtureMoves.h"

#include "game/screens/HudEvents.h"

namespace
{
using namespace SpellmixingStates;
using FsmStates::SimpleSpellmixingStates::ControlStates::Init;

unsigned channel(std::uint32_t rgb, int shift)
{
    return (rgb >> shift) & 0xFFu;
}

bool dark(std::uint32_t rgb)
{
    return channel(rgb, 16) < 0x50 && channel(rgb, 8) < 0x50 && channel(rgb, 0) < 0x50;
}

// The riddle's brown ink, neither the black of the scene nor the pale of the sheet.
bool ink(std::uint32_t rgb)
{
    return channel(rgb, 16) >= 0x30 && channel(rgb, 16) < 0x70 && channel(rgb, 8) < channel(rgb, 16) &&
           channel(rgb, 0) < channel(rgb, 8);
}

bool pale(std::uint32_t rgb)
{
    return channel(rgb, 16) > 0xC0 && channel(rgb, 8) > 0xB0 && channel(rgb, 0) > 0x90;
}

TEST_F(PotionTest, GraveyardGreaseIsMixedFromTheApothecarysMortarAndLeftToTheShop)
{
    playIntoApothecary({"lard", "grave_soil", "crow_feather", "bowl"});
    ASSERT_TRUE(enterFromMortar<Grease>());
    Model& model = *gameData->graveyardGrease;
    EXPECT_TRUE(model.entered);
    EXPECT_EQ(message(), text("spellmixing/graveyard_grease/hints/on_enter")) << "the word on entry";
    ASSERT_TRUE(inner<ChooseIngredientForLoa<Grease>>());

    // The loa: the three ingredients on their slots, then the bowl in the middle.
    takeFromInventory("lard");
    ASSERT_TRUE(inner<ApplyIngredientToLoa<Grease>>());
    clickAt(greaseSlot(0));
    ASSERT_TRUE(inner<ChooseIngredientForLoa<Grease>>());
    EXPECT_TRUE(model.loaSlotOfIngredient(0) && *model.loaSlotOfIngredient(0) == 0u);
    EXPECT_FALSE(carried("lard"));
    EXPECT_TRUE(played("sound/sfx/mg/spellmixing/mg_item_on_table"));
    lay("grave_soil", greaseSlot(1));
    lay("crow_feather", greaseSlot(2));
    EXPECT_FALSE(played("sound/sfx/mg/mg_glow")) << "the bowl is still missing";
    lay("bowl", {bottleX, bottleY});
    EXPECT_EQ(model.bottleState, 1);
    EXPECT_TRUE(played("sound/sfx/mg/mg_glow"));
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Grease>>());
    {
        // The riddle sheet shows, written: brown ink on the pale sheet.
        game->moveMouse(floorX, floorY);
        game->step(2);
        const ReadbackFrame frame = game->frame();
        ASSERT_EQ(frame.width, 1024u);
        EXPECT_GT(frame.count(610, 160, 910, 260, ink), 200u) << "the riddle's text";
    }

    // Round 1: lard and grave soil, then clockwise twice and counter-clockwise once.
    intoMortar<Grease>("lard_in_loa");
    EXPECT_EQ(model.countIngredientsInMortar(), 1u);
    intoMortar<Grease>("grave_soil_in_loa");
    ASSERT_TRUE(inner<MixGesture<Grease>>());
    EXPECT_EQ(arrowCount<Grease>("hint_cw", "hint_text_cw"), "2");
    circle(true, true);
    EXPECT_EQ(arrowCount<Grease>("hint_cw", "hint_text_cw"), "1");
    circle(true, false);
    EXPECT_EQ(arrowCount<Grease>("hint_cw", "hint_text_cw"), "");
    EXPECT_EQ(arrowCount<Grease>("hint_ccw", "hint_text_ccw"), "1");
    // One frame with the mortar full and the pestle in it, the clockwise arrow gone.
    circle(false, false);
    releasePestle();
    EXPECT_TRUE(model.mixedRounds[0]);
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Grease>>());

    // Round 2: the crow feather, counter-clockwise once; then the mortar into the bowl.
    intoMortar<Grease>("crow_feather_in_loa");
    ASSERT_TRUE(inner<Mix<Grease>>());
    circle(false, true);
    releasePestle();
    ASSERT_TRUE(inner<TakeMortar<Grease>>());
    EXPECT_EQ(message(), text("spellmixing/graveyard_grease/hints/successful_mixing"));
    clickAt({mortarX, mortarY});
    ASSERT_TRUE(inner<ApplyMortarToBottle<Grease>>());
    clickAt({bottleX, bottleY});
    EXPECT_EQ(model.bottleState, 2);
    EXPECT_TRUE(played("sound/sfx/mg/spellmixing/mg_pour"));
    ASSERT_TRUE(inner<TakeFullBottle<Grease>>());
    clickAt({bottleX, bottleY});
    ASSERT_TRUE(inner<Finished<Grease>>());
    EXPECT_TRUE(model.finished);
    EXPECT_EQ(message(), text("spellmixing/graveyard_grease/hints/done"));
    EXPECT_TRUE(played("sound/sfx/mg/mg_finish"));
    {
        // The lower part of the screen now leaves: a dark band along the bottom that says so in pale
        // letters, above the HUD's strip.
        game->moveMouse(floorX, floorY);
        game->step(2);
        const ReadbackFrame frame = game->frame();
        EXPECT_TRUE(dark(frame.at(1000, 640) & 0xFFFFFFu)) << std::hex << frame.at(1000, 640);
        EXPECT_GT(frame.count(100, 620, 924, 660, pale), 100u) << "the band's text";

        // The message that the potion is made stands over the band's middle (the HUD's text message, 256
        // pixels wide from x 384): the band's words keep to its two ends, so none lies under the message.
        game->stepSeconds(5.0);
        const ReadbackFrame later = game->frame();
        EXPECT_EQ(later.count(384, 620, 640, 660, pale), 0u) << "band letters under the text message";
        EXPECT_GT(later.count(100, 620, 384, 660, pale), 50u) << "the band's left words";
        EXPECT_GT(later.count(640, 620, 924, 660, pale), 50u) << "the band's right words";
    }

    // The way out, as the story's helper takes it from a finished potion; the mortar now offers the
    // next potion.
    ASSERT_TRUE(StoryMoves::solveGraveyardGrease(*game));
    EXPECT_TRUE(inApothecary());
    EXPECT_EQ(potionTracking(), (std::vector<std::string>{"enter", "exit win"}));
    game->step(2);
    ASSERT_TRUE(enterFromMortar<Spirits>());
}

TEST_F(PotionTest, SkippingAKnownSpellSolvesTheGreaseAndReturnsToTheShop)
{
    playIntoApothecary({"lard", "bowl"});
    knowSpell("graveyard_grease");
    ASSERT_TRUE(enterFromMortar<Grease>());
    const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isSkipActive()) << "the spell is known";
    EXPECT_EQ(message(), text("spellmixing/graveyard_grease/hints/on_enter")) << "the word on entry";

    // The skip meter shows once the entry's word is gone.
    game->stepSeconds(4.5);
    ASSERT_TRUE(game->skipThroughHud());
    game->step(3);
    Model& model = *gameData->graveyardGrease;
    EXPECT_TRUE(model.finished);
    EXPECT_TRUE(model.areAllRoundsMixed());
    EXPECT_EQ(model.bottleState, 2);
    EXPECT_FALSE(carried("lard"));
    EXPECT_FALSE(carried("bowl"));
    EXPECT_TRUE(played("sound/sfx/mg/mg_finish"));
    EXPECT_TRUE(inApothecary());
    EXPECT_EQ(potionTracking(), (std::vector<std::string>{"enter", "exit skip"}));
    EXPECT_EQ(message(), text("spellmixing/graveyard_grease/hints/done")) << "the skip says it is made";
}

TEST_F(PotionTest, ASkipBeforeTheSpellIsKnownIsConsumedAndChangesNothing)
{
    playIntoApothecary({"lard"});
    ASSERT_TRUE(enterFromMortar<Grease>());
    const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
    ASSERT_TRUE(hud);
    EXPECT_FALSE(hud->isSkipActive());
    game->machine().processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(3);
    EXPECT_FALSE(gameData->graveyardGrease->finished);
    EXPECT_TRUE(carried("lard"));
    EXPECT_TRUE(game->state<Grease>());
    EXPECT_TRUE(inner<ChooseIngredientForLoa<Grease>>());

    // Left unsolved through the exit: reason 2.
    clickAt({exitX, exitY});
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(30));
    EXPECT_EQ(potionTracking(), (std::vector<std::string>{"enter", "exit user_request"}));
}
}

namespace
{
using namespace SpellmixingStates;

TEST_F(PotionTest, TheSpiritRevealingMixtureIsMixedToTheEndAndLeft)
{
    Fsm& machine = playIntoApothecary({"moonwater", "salt", "tin_can"});
    machine.processEvent(FsmEvents::GotoMinigameSpiritRevealingMixture());
    ASSERT_TRUE(game->runUntil<Spirits>(30));
    game->step(3);
    ASSERT_TRUE(inner<ChooseIngredientForLoa<Spirits>>());
    lay("tin_can", {bottleX, bottleY});
    lay("moonwater", pairSlot(0));
    lay("salt", pairSlot(1));
    ASSERT_TRUE(inner<ChooseIngredientForMortar<Spirits>>());

    // The rest as the story's helper plays it on from the laid loa: mixed, poured, taken and left.
    ASSERT_TRUE(StoryMoves::solveSpiritRevealingMixture(*game));
    EXPECT_TRUE(gameData->spiritRevealingMixture->finished);
    EXPECT_TRUE(gameData->spiritRevealingMixture->areAllRoundsMixed());
    EXPECT_EQ(gameData->spiritRevealingMixture->bottleState, 2);
    EXPECT_TRUE(played("sound/sfx/mg/spellmixing/mg_pour"));
    EXPECT_TRUE(played("sound/sfx/mg/mg_finish"));
    EXPECT_TRUE(inApothecary());
    EXPECT_EQ(potionTracking(), (std::vector<std::string>{"enter", "exit win"}));
}

// The skip meter waits for every ingredient of the spell book's page: the pages list what each potion
// needs, so taking exactly that from the shop offers the meter.
TEST_F(PotionTest, TheOtherTwoPotionsOfferTheirSkipMeterOnceTheirOwnThingsAreTaken)
{
    Fsm& machine = playIntoApothecary({"moonwater", "salt", "tin_can", "aconite", "honey", "vial"});
    machine.processEvent(FsmEvents::GotoMinigameSpiritRevealingMixture());
    ASSERT_TRUE(game->runUntil<Spirits>(30));
    game->step(3);
    const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isSkipActive()) << "the spirit-revealing mixture";
    clickAt({exitX, exitY});
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(30));

    machine.processEvent(FsmEvents::GotoMinigameAconiteAntidote());
    ASSERT_TRUE(game->runUntil<Antidote>(30));
    game->step(3);
    hud = game->state<FsmStates::HudStates::Visible>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isSkipActive()) << "the aconite antidote";
}

TEST_F(PotionTest, TheAconiteAntidoteIsMixedToTheEndAndLeft)
{
    Fsm& machine = playIntoApothecary({"aconite", "honey", "vial"});
    machine.processEvent(FsmEvents::GotoMinigameAconiteAntidote());

    // The story's helper from the entry to the way out: laid from the strip, counter-clockwise then
    // clockwise, poured and taken.
    ASSERT_TRUE(StoryMoves::solveAconiteAntidote(*game));
    const Model& model = *gameData->aconiteAntidote;
    EXPECT_TRUE(model.finished);
    EXPECT_TRUE(model.areAllRoundsMixed());
    EXPECT_EQ(model.bottleState, 2);
    for (const char* name : {"aconite", "honey", "vial"})
        EXPECT_FALSE(carried(name)) << name;
    EXPECT_TRUE(played("sound/sfx/mg/mg_finish"));
    EXPECT_EQ(message(), text("spellmixing/aconite_antidote/hints/done"));
    EXPECT_TRUE(inApothecary());
    EXPECT_EQ(potionTracking(), (std::vector<std::string>{"enter", "exit win"}));
}
}
