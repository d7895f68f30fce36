#include "PotionRig.h"

#include "game/minigames/banish_spirits/MinigameBanishSpirits.h"
#include "game/minigames/mixing/Config.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/mixing/SimpleSpellmixing.h"
#include "game/screens/Hint.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace Mixing = Gamecore::Minigames::Spellmixing;

// A mortar potion whose first round a hand stirs: how the game enters it and where its model lies, the
// grip on the pestle (a few pixels off its middle, as no hand hits the exact middle) and the radius at
// which the pointer goes round the mortar's middle.
struct StirCase
{
    const char* potion;
    void (*enter)(Fsm&);
    Mixing::ModelBase* (*model)();
    std::pair<int, int> grip;
    int radius;
};

std::ostream& operator<<(std::ostream& out, const StirCase& stir)
{
    return out << stir.potion << " gripped " << stir.grip.first << "," << stir.grip.second << " stirred at radius "
               << stir.radius;
}

class PotionStirTest : public PotionTest, public testing::WithParamInterface<StirCase>
{
};

// The round's ingredients in the mortar, the rest and the bottle on the loa: the minigame opens on the
// pestle.
void readyToStir(Mixing::ModelBase& model, const Mixing::Config& config)
{
    for (unsigned int k = 0; k < model.ingredientStates.size(); ++k)
        model.setLoaSlot(k, k);
    model.bottleState = 1;
    for (unsigned int ingredient : config.rounds[0]->ingredients)
        model.putIntoMortar(ingredient);
}

// Exactly as many full turns as the round asks, at a hand's pace (a turn in three quarters of a second),
// each counts once: the round is mixed, and no circle was called wrong.
TEST_P(PotionStirTest, EachFullTurnOfAHandCountsAsOneCircle)
{
    Fsm& machine = playIntoApothecary();
    Mixing::ModelBase& model = *GetParam().model();
    const Mixing::Config& config = *model.config;
    ASSERT_TRUE(config.loaded);
    readyToStir(model, config);
    GetParam().enter(machine);
    ASSERT_TRUE(game->runUntil<FsmStates::SimpleSpellmixing>(30));
    game->step(3);

    std::vector<bool> clockwise;
    for (Mixing::EMixDirection direction : config.rounds[0]->gestures)
        clockwise.push_back(direction == Mixing::EMixDirection::Cw);
    game->forgetRecords();
    ASSERT_TRUE(StoryMoves::stirByHand(*game, clockwise, GetParam().grip, GetParam().radius, 8.0));
    EXPECT_TRUE(model.mixedRounds[0]) << clockwise.size() << " turns";
    const std::vector<std::string>& said = game->textMessages();
    for (const char* wrong : {"spellmixing/common/hints/wrong_mixing", "spellmixing/common/hints/pestle_let_go"})
        EXPECT_EQ(std::count(said.begin(), said.end(), text(wrong)), 0) << wrong << " on the way";
}

// A hand that stirs a turn a second is judged alike however seldom the game draws: the pointer's moves
// reach the pestle whole and in order, so at 6 frames a second as at 60 every turn counts once, none is
// called wrong and the pestle is not said to be let go too soon.
TEST_P(PotionStirTest, ATurnASecondCountsTheSameAtSixFramesASecondAsAtSixty)
{
    Fsm& machine = playIntoApothecary();
    Mixing::ModelBase& model = *GetParam().model();
    const Mixing::Config& config = *model.config;
    ASSERT_TRUE(config.loaded);
    std::vector<bool> clockwise;
    for (Mixing::EMixDirection direction : config.rounds[0]->gestures)
        clockwise.push_back(direction == Mixing::EMixDirection::Cw);
    const double normalFrame = game->frameTime;

    for (const int framesPerSecond : {60, 6})
    {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        model.init();
        readyToStir(model, config);
        GetParam().enter(machine);
        ASSERT_TRUE(game->runUntil<FsmStates::SimpleSpellmixing>(30));
        game->step(3);
        game->forgetRecords();

        game->frameTime = 1.0 / framesPerSecond;
        const testing::AssertionResult stirred =
            StoryMoves::stirInTime(*game, clockwise, GetParam().grip, GetParam().radius, 1.0);
        game->frameTime = normalFrame;
        ASSERT_TRUE(stirred);
        EXPECT_TRUE(model.mixedRounds[0]) << clockwise.size() << " turns";
        const std::vector<std::string>& told = game->textMessages();
        for (const char* wrong : {"spellmixing/common/hints/wrong_mixing", "spellmixing/common/hints/pestle_let_go"})
            EXPECT_EQ(std::count(told.begin(), told.end(), text(wrong)), 0) << wrong << " on the way";

        machine.postDeferredEvent(FsmEvents::ExitMinigame());
        ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(120));
    }
}

// A stir whose press lands a little beside the pestle (its picture is small) takes nothing and counts no
// circle: the player is told, as the press comes, to press on the pestle itself. A slow frame, where the
// press and the first moves arrive together, tells it the same.
TEST_P(PotionStirTest, AStirStartedBesideThePestleSaysToPressOnThePestle)
{
    Fsm& machine = playIntoApothecary();
    Mixing::ModelBase& model = *GetParam().model();
    const Mixing::Config& config = *model.config;
    ASSERT_TRUE(config.loaded);
    const std::string pressOnThePestle = text("spellmixing/common/hints/use_bone_for_mixing");
    ASSERT_FALSE(pressOnThePestle.empty());
    for (const int framesPerSecond : {60, 5})
    {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        model.init();
        readyToStir(model, config);
        GetParam().enter(machine);
        ASSERT_TRUE(game->runUntil<FsmStates::SimpleSpellmixing>(30));
        game->step(3);
        game->forgetRecords();

        // 18 pixels right of the pestle's middle: 6 beside its picture, on the mortar.
        const int x = pestleX + 18;
        const int y = pestleY;
        GameDriver::Hand hand(x, y);
        hand.wait(0.2).press().wait(0.1).moveTo(x + 20, y + 30, 0.3).moveTo(x - 20, y + 40, 0.3).release().wait(0.3);
        game->play(hand, framesPerSecond);
        game->step(2);
        const std::vector<std::string>& told = game->textMessages();
        EXPECT_EQ(std::count(told.begin(), told.end(), pressOnThePestle), 1);
        EXPECT_EQ(message(), pressOnThePestle) << "and nothing after it";
        EXPECT_TRUE(machine.findGameplayScenario()->getTextMessage().isShown());
        EXPECT_FALSE(model.mixedRounds[0]);

        machine.postDeferredEvent(FsmEvents::ExitMinigame());
        ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(120));
        game->step(5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SampleMortars, PotionStirTest,
    testing::Values(
        StirCase{"graveyard grease", [](Fsm& m) { m.processEvent(FsmEvents::GotoMinigameGraveyardGrease()); },
                 []() -> Mixing::ModelBase* { return gameData->graveyardGrease.get(); }, {4, 4}, 36},
        StirCase{"spirit-revealing mixture",
                 [](Fsm& m) { m.processEvent(FsmEvents::GotoMinigameSpiritRevealingMixture()); },
                 []() -> Mixing::ModelBase* { return gameData->spiritRevealingMixture.get(); }, {5, 3}, 40},
        StirCase{"aconite antidote", [](Fsm& m) { m.processEvent(FsmEvents::GotoMinigameAconiteAntidote()); },
                 []() -> Mixing::ModelBase* { return gameData->aconiteAntidote.get(); }, {3, 5}, 30},
        StirCase{"banish spirits", [](Fsm& m) { m.processEvent(FsmEvents::GotoMinigameBanishSpirits()); },
                 []() -> Mixing::ModelBase* { return gameData->banishSpirits.get(); }, {6, -2}, 45}));
}
