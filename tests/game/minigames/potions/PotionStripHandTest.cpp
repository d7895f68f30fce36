#include "PotionRig.h"

#include "game/screens/hud/WidgetPosition.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

// A hand takes a carried ingredient from the strip to a slot of the loa, by a short click on the strip
// and a click on the slot, or by one drag from the strip onto the slot. Its own timing decides which it
// is, however many of its moments a frame reads at once: at 4 or 6 frames a second as at 60 the
// ingredient lies on the loa.
TEST_F(PotionTest, AHandsClickOrDragFromTheStripLaysTheIngredientAtFourFramesASecondAsAtSixty)
{
    struct Gesture
    {
        const char* what;
        std::function<void(GameDriver::Hand&, std::pair<int, int>)> play;
    };
    const Gesture gestures[] = {
        {"a 0.1 s click on the strip, then one on the slot",
         [](GameDriver::Hand& hand, std::pair<int, int> slot) {
             hand.wait(0.3).click(0.1).moveTo(slot.first, slot.second, 0.8).wait(0.2).click(0.1);
         }},
        {"a 0.3 s drag from the strip onto the slot",
         [](GameDriver::Hand& hand, std::pair<int, int> slot) {
             hand.wait(0.3).press().moveTo(slot.first, slot.second, 0.3).release();
         }},
        {"a 0.15 s click on the strip, a little longer than the drag delay, then one on the slot",
         [](GameDriver::Hand& hand, std::pair<int, int> slot) {
             hand.wait(0.3).click(0.15).moveTo(slot.first, slot.second, 0.8).wait(0.2).click(0.12);
         }},
        {"a 0.4 s press held still on the strip, then a click on the slot",
         [](GameDriver::Hand& hand, std::pair<int, int> slot) {
             hand.wait(0.3).click(0.4).moveTo(slot.first, slot.second, 0.8).wait(0.2).click(0.1);
         }},
        {"a drag that rests on the strip before it moves",
         [](GameDriver::Hand& hand, std::pair<int, int> slot) {
             hand.wait(0.3).press().wait(0.2).moveTo(slot.first, slot.second, 0.4).wait(0.1).release();
         }},
    };
    Fsm& machine = playIntoApothecary({"lard", "grave_soil", "crow_feather", "bowl"});
    Model& model = *gameData->graveyardGrease;
    for (const Gesture& gesture : gestures)
        for (const int framesPerSecond : {4, 6, 60})
        {
            SCOPED_TRACE(std::string(gesture.what) + " at " + std::to_string(framesPerSecond) + " frames a second");
            model.init();
            machine.processEvent(FsmEvents::GotoMinigameGraveyardGrease());
            ASSERT_TRUE(game->runUntil<Grease>(30));
            game->step(3);
            ASSERT_TRUE(game->pointAtInventoryObject(item("lard")));

            GameDriver::Hand hand(game->mouseX(), game->mouseY());
            gesture.play(hand, greaseSlot(1));
            game->play(hand, framesPerSecond);
            game->step(10);
            EXPECT_EQ(1, std::count(model.ingredientStates.begin(), model.ingredientStates.end(),
                                    Gamecore::Minigames::Spellmixing::EIngredientState::OnLoa));

            machine.postDeferredEvent(FsmEvents::ExitMinigame());
            ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(120));
            game->step(5);
            for (const char* name : {"lard", "grave_soil", "crow_feather", "bowl"})
                if (!gameData->inventory->isCarried(item(name)))
                    machine.addInventoryObject(item(name), false);
            game->step();
        }
}

// A hand comes onto the closed strip and presses its second slot while the graves still rise, while the
// slots fade in, or once the strip is open, then drags the thing up onto a slot of the loa in 0.45 s: the
// thing lies where it was let go every time, at 2 and 4 frames a second as at 60.
TEST_F(PotionTest, AThingDraggedFromTheStripWhileItOpensLiesWhereItIsLetGoAtTwoAndFourFramesASecondAsAtSixty)
{
    Fsm& machine = playIntoApothecary();
    Model& model = *gameData->graveyardGrease;
    const Gamecore::Minigames::Spellmixing::Config& config = *model.config;
    ASSERT_TRUE(config.loaded);
    const double pressesAfter[] = {0.2, 0.6, 1.2};
    for (const int framesPerSecond : {2, 4, 60})
    {
        // The bowl newest, so that the second slot shows an ingredient for each of the three presses.
        for (const char* name : {"lard", "grave_soil", "crow_feather", "bowl"})
        {
            if (gameData->inventory->isCarried(item(name)))
                machine.removeInventoryObject(item(name));
            ASSERT_TRUE(machine.addInventoryObject(item(name), false));
        }
        game->step();
        model.init();
        machine.processEvent(FsmEvents::GotoMinigameGraveyardGrease());
        ASSERT_TRUE(game->runUntil<Grease>(30));
        game->step(3);
        // Each press lays one thing, on loa slot 0, 1 and 2 in turn.
        for (unsigned row = 0; row < 3; ++row)
        {
            SCOPED_TRACE("a press " + std::to_string(pressesAfter[row]) + " s after the pointer came onto the strip at " +
                         std::to_string(framesPerSecond) + " frames a second");
            const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
            ASSERT_NE(hud, nullptr);
            // The pointer off the strip shuts it, once it is open.
            for (unsigned frame = 0; frame < 120 && (hud->isOpen() || hud->isOpening() || hud->isClosing()); ++frame)
            {
                game->moveMouse(floorX, floorY);
                game->step();
            }
            ASSERT_FALSE(hud->isOpen() || hud->isOpening() || hud->isClosing()) << "the strip is shut to begin with";
            ASSERT_TRUE(hud->slotContents(1));
            const Name<Gamecore::InventoryObject> thing = *hud->slotContents(1);
            const boost::optional<unsigned int> ingredient = config.findIngredient(thing);
            ASSERT_TRUE(ingredient) << thing.str();
            const Gui::Widget* slot = hud->find("inventory_object_2");
            ASSERT_NE(slot, nullptr);
            const Math::Vector3 corner = absolutePosition(*slot);

            GameDriver::Hand hand(static_cast<int>(corner.x) + static_cast<int>(slot->getWidth()) / 2,
                                  static_cast<int>(corner.y) + static_cast<int>(slot->getHeight()) / 2);
            hand.wait(pressesAfter[row]).press().moveTo(greaseSlot(row).first, greaseSlot(row).second, 0.45).release();
            game->play(hand, framesPerSecond);
            game->step(5);
            const boost::optional<unsigned int> laid = model.loaSlotOfIngredient(*ingredient);
            EXPECT_TRUE(laid && *laid == row) << thing.str() << " lies on "
                                              << (laid ? "loa slot " + std::to_string(*laid) : std::string("no slot"));
        }

        machine.postDeferredEvent(FsmEvents::ExitMinigame());
        ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(120));
        game->step(5);
    }
}

// An ingredient on the loa goes into the mortar by a short click on it and one on the mortar, or by one
// drag onto the mortar: held past the delay it is carried away, at 4 frames a second as at 60.
TEST_F(PotionTest, AHandsClickOrDragFromTheLoaPutsTheIngredientIntoTheMortarAtFourFramesASecondAsAtSixty)
{
    struct Gesture
    {
        const char* what;
        std::function<void(GameDriver::Hand&)> play;
    };
    const Gesture gestures[] = {
        {"a 0.1 s click on it, then one on the mortar",
         [](GameDriver::Hand& hand) { hand.wait(0.2).click(0.1).moveTo(mortarX, mortarY, 0.6).wait(0.2).click(0.1); }},
        {"a 0.3 s drag onto the mortar",
         [](GameDriver::Hand& hand) { hand.wait(0.2).press().moveTo(mortarX, mortarY, 0.3).release(); }},
    };
    Fsm& machine = playIntoApothecary();
    Model& model = *gameData->graveyardGrease;
    const Gamecore::Minigames::Spellmixing::Config& config = *model.config;
    ASSERT_TRUE(config.loaded);
    for (const Gesture& gesture : gestures)
        for (const int framesPerSecond : {4, 60})
        {
            SCOPED_TRACE(std::string(gesture.what) + " at " + std::to_string(framesPerSecond) + " frames a second");
            model.init();
            for (unsigned int k = 0; k < model.ingredientStates.size(); ++k)
                model.setLoaSlot(k, k);
            model.bottleState = 1;
            machine.processEvent(FsmEvents::GotoMinigameGraveyardGrease());
            ASSERT_TRUE(game->runUntil<Grease>(30));
            game->step(3);
            const SceneObject2d* lard = object<Grease>("lard_in_loa");
            ASSERT_NE(lard, nullptr);
            const std::pair<int, int> at = GameDriver::centreOf(*lard);

            GameDriver::Hand hand(at.first, at.second);
            gesture.play(hand);
            game->play(hand, framesPerSecond);
            game->step(10);
            EXPECT_EQ(model.countIngredientsInMortar(), 1u);

            machine.postDeferredEvent(FsmEvents::ExitMinigame());
            ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(120));
            game->step(5);
        }
}

// A thing dropped from the strip on the apothecary's closed mortar is no move of its potion: the word
// says to open the mortar first, and the potion does not open with the thing in the hand.
TEST_F(PotionTest, AThingDroppedOnTheClosedMortarSaysToOpenItFirst)
{
    playIntoApothecary({"lard"});
    const std::string openFirst = text("spellmixing/common/hints/open_the_mortar");
    ASSERT_FALSE(openFirst.empty());
    ASSERT_TRUE(game->pointAtInventoryObject(item("lard")));
    GameDriver::Hand hand(game->mouseX(), game->mouseY());
    hand.wait(0.2).press().moveTo(480, 470, 0.3).release().wait(0.3);
    game->play(hand, 4);
    game->step(5);
    const std::vector<std::string>& told = game->textMessages();
    EXPECT_EQ(std::count(told.begin(), told.end(), openFirst), 1);
    EXPECT_FALSE(game->state<Grease>());
}
