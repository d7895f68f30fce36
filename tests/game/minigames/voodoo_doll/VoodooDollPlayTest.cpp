#include "VoodooDollRig.h"

#include "game/fsm/FsmEvents.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/screens/HudEvents.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using FsmStates::MinigameFrame;

const char* const finishSound = "sound/sfx/mg/mg_finish";
const char* const canMix = "spellmixing/common/hints/can_mix_spells";
const char* const needMore = "spellmixing/common/hints/need_more_ingredients";
const char* const ready = "spellmixing/voodoo_doll/hints/ready_to_combine";
const char* const wrongOrder = "spellmixing/voodoo_doll/hints/wrong_order";
const char* const inTheMiddle = "spellmixing/voodoo_doll/hints/sticks_in_the_middle";

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}
}

TEST_F(VoodooDollTest, ThePlayerLaysTheIngredientsOnTheDollAndAddsThemInOrderAcrossALeaveAndASavedGame)
{
    playOntoShelf();
    takeFromShelf({"sticks", "twine", "moss"});
    ASSERT_TRUE(enterDoll());
    ASSERT_TRUE(inner<Idle>());
    ASSERT_TRUE(record().loaded);
    ASSERT_EQ(3u, record().ingredientCount());
    EXPECT_TRUE(record().entered);
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive()) << "every ingredient was taken";
    EXPECT_FALSE(visible("riddle"));
    EXPECT_TRUE(visible("doll_outline"));
    EXPECT_FALSE(visible("ingredient_01"));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(pentagramX, pentagramY));
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(nothingX, nothingY));

    // A click on nothing tells what to do; a release without its press clicks nothing.
    game->click(nothingX, nothingY);
    game->step(2);
    EXPECT_EQ(text(canMix), game->machine().lastTextMessage());
    EXPECT_FALSE(text(canMix).empty());
    game->machine().showTextMessage("");
    game->leftUp(nothingX, nothingY);
    game->step(2);
    EXPECT_EQ("", game->machine().lastTextMessage());

    // The wrong places: the sticks on a side slot, the twine into the middle. Both stay carried.
    layAt("sticks", slot(0).first, slot(0).second);
    EXPECT_EQ(text(inTheMiddle), game->machine().lastTextMessage());
    EXPECT_TRUE(carried("sticks"));
    EXPECT_TRUE(inner<Idle>());
    game->machine().showTextMessage("");
    layAt("twine", middleX, middleY);
    EXPECT_EQ(text(inTheMiddle), game->machine().lastTextMessage());
    EXPECT_TRUE(carried("twine"));
    EXPECT_EQ(0u, record().countPlaced());

    // Another inventory click while carrying puts the twine back and takes the moss.
    ASSERT_TRUE(game->takeFromInventory(item("twine")));
    game->step(2);
    ASSERT_TRUE(inner<Apply>());
    EXPECT_EQ(1u, inner<Apply>()->getIngredient());
    ASSERT_TRUE(game->takeFromInventory(item("moss")));
    game->step(4);
    ASSERT_TRUE(inner<Apply>());
    EXPECT_EQ(2u, inner<Apply>()->getIngredient());
    game->click(nothingX, nothingY);
    game->step(3);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(carried("moss"));

    // The twine on the pentagram lands on the nearer side slot, the second.
    layAt("twine", pentagramX, pentagramY);
    EXPECT_FALSE(carried("twine"));
    ASSERT_TRUE(record().spotOf(1));
    EXPECT_EQ(1u, *record().spotOf(1));
    EXPECT_TRUE(standsOn(1, "slot_02"));
    EXPECT_FALSE(record().areAllIngredientsPlaced());
    game->click(nothingX, nothingY);
    game->step(2);
    EXPECT_EQ(text(needMore), game->machine().lastTextMessage());

    // The sticks into the middle: added at once, with their effect; clicks wait meanwhile.
    layAt("sticks", middleX, middleY);
    EXPECT_FALSE(carried("sticks"));
    EXPECT_EQ(1u, record().addedCount);
    ASSERT_TRUE(record().spotOf(0));
    EXPECT_EQ(2u, *record().spotOf(0));
    ASSERT_TRUE(inner<FxAdd>());
    EXPECT_TRUE(top()->busy);
    EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(pentagramX, pentagramY));
    game->moveMouse(slot(1).first, slot(1).second);
    game->step();
    EXPECT_NE(text("inventory/twine"), tooltip()) << "no tooltip while the effect plays";
    game->click(slot(1).first, slot(1).second);
    game->step();
    EXPECT_TRUE(inner<FxAdd>()) << "a click during the effect does nothing";
    ASSERT_TRUE(runUntilNotBusy());
    game->step(2);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(visible("doll_sticks"));
    EXPECT_FALSE(visible("doll_outline"));
    EXPECT_FALSE(visible("ingredient_01"));
    // The middle tells of the sticks in it while they are the only ingredient added.
    game->moveMouse(middleX, middleY);
    game->step();
    EXPECT_EQ(text("inventory/sticks"), tooltip());

    // Out through "exit" and back: both where they were.
    clickExit();
    ASSERT_FALSE(top());
    EXPECT_TRUE(openShelf());
    EXPECT_EQ("user_request", game->lastPuzzleExit());
    ASSERT_TRUE(enterDoll());
    EXPECT_TRUE(standsOn(1, "slot_02"));
    EXPECT_TRUE(visible("doll_sticks"));
    EXPECT_FALSE(visible("doll_outline"));
    clickExit();

    // The game saves as it ends; the continued game has the same doll.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    game->step();
    ASSERT_TRUE(openShelf());
    EXPECT_EQ(1u, record().addedCount);
    EXPECT_EQ(2u, record().countPlaced());
    EXPECT_TRUE(record().entered);
    ASSERT_TRUE(enterDoll());
    EXPECT_TRUE(standsOn(1, "slot_02"));
    EXPECT_TRUE(visible("doll_sticks"));

    // The moss on the occupied second slot lands on the free first one: every ingredient lies on the doll.
    layAt("moss", slot(1).first, slot(1).second);
    ASSERT_TRUE(record().spotOf(2));
    EXPECT_EQ(0u, *record().spotOf(2));
    EXPECT_TRUE(standsOn(2, "slot_01"));
    EXPECT_TRUE(record().areAllIngredientsPlaced());
    EXPECT_TRUE(visible("riddle"));
    // The ingredients on the doll now take the pointer: each tells of itself.
    game->moveMouse(slot(1).first, slot(1).second);
    game->step();
    EXPECT_EQ(text("inventory/twine"), tooltip());

    // The doll as drawn: the moss on the first slot, the twine on the second, the riddle's parchment.
    game->moveMouse(nothingX, nothingY);
    game->step();
    {
        const ReadbackFrame frame = game->frame();
        const std::uint32_t moss = frame.at(slot(0).first, slot(0).second);
        EXPECT_GT((moss >> 8) & 0xFF, (moss >> 16) & 0xFF) << std::hex << moss << ": green over red";
        EXPECT_TRUE(near(frame.at(slot(1).first, slot(1).second), 0xD2BE8C, 12) ||
                    near(frame.at(slot(1).first, slot(1).second), 0xB4A06E, 12))
            << std::hex << frame.at(slot(1).first, slot(1).second);
        EXPECT_TRUE(near(frame.at(880, 65), 0xE1D2A0, 6)) << std::hex << frame.at(880, 65);
    }

    // Combining: the moss is not next; a quick click takes it, the middle refuses it, it goes back.
    const SceneObject2d* mossObject = object("ingredient_03");
    ASSERT_TRUE(mossObject);
    game->clickOn(*mossObject);
    game->step(2);
    ASSERT_TRUE(inner<Apply>());
    EXPECT_FALSE(visible("ingredient_03"));
    game->click(middleX, middleY);
    game->step(3);
    EXPECT_EQ(text(wrongOrder), game->machine().lastTextMessage());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(standsOn(2, "slot_01"));
    EXPECT_EQ(1u, record().addedCount);

    // A press on the pentagram released on an ingredient clicks nothing.
    game->machine().showTextMessage("");
    game->leftDown(pentagramX, pentagramY);
    game->step();
    game->leftUp(slot(0).first, slot(0).second);
    game->step(3);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ("", game->machine().lastTextMessage());

    // The twine held for the drag delay is taken while the button is down and dropped on the middle.
    game->leftDown(slot(1).first, slot(1).second);
    game->step(12);
    ASSERT_TRUE(inner<Apply>()) << "taken while held";
    EXPECT_EQ(1u, inner<Apply>()->getIngredient());
    game->moveMouse(middleX, middleY);
    game->step();
    game->leftUp(middleX, middleY);
    game->step(2);
    EXPECT_EQ(2u, record().addedCount);
    ASSERT_TRUE(runUntilNotBusy());
    game->step(2);
    EXPECT_EQ(text(ready), game->machine().lastTextMessage());
    EXPECT_TRUE(visible("doll_string"));
    EXPECT_FALSE(visible("ingredient_02"));
    ASSERT_TRUE(inner<Idle>());

    // The moss last: its effect, then the finishing effect, then the finish.
    game->clickOn(*mossObject);
    game->step(2);
    game->click(middleX, middleY);
    game->step(2);
    EXPECT_EQ(3u, record().addedCount);
    ASSERT_TRUE(inner<FxAdd>());
    for (int frame = 0; frame < 120 && !inner<FxFinish>(); ++frame)
        game->step();
    ASSERT_TRUE(inner<FxFinish>());
    EXPECT_TRUE(top()->busy);
    EXPECT_FALSE(record().solved) << "the finish waits for its effect";
    ASSERT_TRUE(runUntilNotBusy());
    game->step(2);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    ASSERT_TRUE(inner<FxFinish>());
    EXPECT_TRUE(inner<FxFinish>()->isDone());
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_FALSE(top()->exitReason) << "an ordinary finish reports no reason";
    EXPECT_TRUE(visible("doll_moss"));
    EXPECT_EQ(text("spellmixing/voodoo_doll/hints/doll_finished"), game->machine().lastTextMessage())
        << "the sample's finish script puts its last word in place of the call to combine";

    // A second end of the effect changes nothing.
    game->machine().processEvent(FsmEvents::FxCutsceneComplete());
    game->step(2);
    EXPECT_EQ(1, count(finishSound));

    // Left after an ordinary finish: the default reason.
    clickExit();
    EXPECT_TRUE(openShelf());
    EXPECT_EQ("user_request", game->lastPuzzleExit());
    const auto& records = game->tracking();
    const auto last = std::find_if(records.rbegin(), records.rend(), [](const GameDriver::TrackingRecord& r) {
        return r.what == "exit" && r.kind == L"Puzzle";
    });
    ASSERT_NE(last, records.rend());
    EXPECT_EQ(L"0600", last->levelName.substr(last->levelName.size() - 4));
}

// The sample's doll with effects that never reach an "end_fx": none for the sticks, an unreadable one for
// the twine, a finish whose timer runs out.
class VoodooDollEffectsTest : public VoodooDollTest
{
protected:
    VoodooDollEffectsTest() { folders.push_back(MW_TEST_DATA_DIR "/game/voodoo_doll/effects"); }
};

TEST_F(VoodooDollEffectsTest, EffectsWithoutAnEndEndAllTheSameAndTheSkipWaitsForEveryIngredient)
{
    Fsm& machine = playOntoShelf();
    takeFromShelf({"sticks", "twine"});
    ASSERT_TRUE(enterDoll());
    ASSERT_TRUE(hud());
    EXPECT_FALSE(hud()->isSkipActive()) << "the moss was never taken";
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(3);
    ASSERT_TRUE(top());
    EXPECT_FALSE(record().solved);
    EXPECT_FALSE(top()->exitReason);

    // The sticks have no effect: added, and straight back.
    layAt("sticks", middleX, middleY);
    EXPECT_EQ(1u, record().addedCount);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->busy);
    EXPECT_TRUE(visible("doll_sticks"));
    layAt("twine", slot(0).first, slot(0).second);
    clickExit();
    ASSERT_TRUE(openShelf());

    // The twine's effect cannot be read: it ends at once and the twine counts as added.
    takeFromShelf({"moss"});
    ASSERT_TRUE(enterDoll());
    EXPECT_TRUE(hud()->isSkipActive());
    layAt("moss", slot(1).first, slot(1).second);
    ASSERT_TRUE(record().areAllIngredientsPlaced());
    // An ingredient object beyond the configuration's is no ingredient: neither a click nor a hold takes it.
    const SceneObject2d* fourth = object("ingredient_04");
    ASSERT_TRUE(fourth);
    ASSERT_TRUE(fourth->isVisible());
    machine.showTextMessage("");
    game->clickOn(*fourth);
    game->step(2);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(text("spellmixing/voodoo_doll/hints/ready_to_combine"), machine.lastTextMessage()) << "the idle hint";
    const std::pair<int, int> at = GameDriver::centreOf(*fourth);
    game->leftDown(at.first, at.second);
    game->step(12);
    EXPECT_TRUE(inner<Idle>());
    game->leftUp(at.first, at.second);
    game->step(2);
    EXPECT_TRUE(inner<Idle>());
    const SceneObject2d* twine = object("ingredient_02");
    ASSERT_TRUE(twine);
    game->clickOn(*twine);
    game->step(2);
    ASSERT_TRUE(inner<Apply>());
    game->click(middleX, middleY);
    game->step(4);
    EXPECT_EQ(2u, record().addedCount);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->busy);
    EXPECT_TRUE(visible("doll_string"));
    EXPECT_EQ(text("spellmixing/voodoo_doll/hints/ready_to_combine"), machine.lastTextMessage());

    // The skip through the HUD (the message put away first): the finish, then out, with the skip's reason.
    machine.removeTextMessage(false);
    game->step(2);
    ASSERT_TRUE(game->skipThroughHud());
    game->step(5);
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(top()) << "the skip leaves";
    EXPECT_EQ(1, count(finishSound));
    ASSERT_TRUE(openShelf());
    EXPECT_EQ("skip", game->lastPuzzleExit());

    // The solved doll: every object of the lists hidden, no hint, the cheat passes on.
    ASSERT_TRUE(enterDoll());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(visible("doll_sticks"));
    EXPECT_FALSE(visible("doll_outline"));
    EXPECT_FALSE(visible("doll_string"));
    machine.showTextMessage("");
    game->click(nothingX, nothingY);
    game->step(2);
    EXPECT_EQ("", machine.lastTextMessage());
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    EXPECT_EQ(1, count(finishSound));
    ASSERT_TRUE(top());
    clickExit();
    ASSERT_TRUE(openShelf());

    // Everything added but the finish never ran (left during its effect): the next entry plays it again,
    // and its timer ends it without an "end_fx".
    record().solved = false;
    record().addedCount = 3;
    ASSERT_TRUE(enterDoll());
    ASSERT_TRUE(inner<FxFinish>());
    EXPECT_TRUE(top()->busy);
    EXPECT_FALSE(record().solved);
    // The story's helper waits the effect out and leaves.
    ASSERT_TRUE(StoryMoves::solveVoodooDoll(*game));
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(2, count(finishSound));
    EXPECT_EQ("apothecary_shelf", shown());
    EXPECT_EQ("user_request", game->lastPuzzleExit());

    // A skip with an ingredient carried takes it out of the inventory.
    record().solved = false;
    record().addedCount = 0;
    record().spots.assign(3, boost::none);
    ASSERT_TRUE(machine.addInventoryObject(item("moss"), false));
    game->step();
    ASSERT_TRUE(enterDoll());
    // The word of the finish just before, which the shelf kept, is younger than its minimum show time
    // as the doll opens again and stays; the meter waits for it, which the player clicks away.
    machine.removeTextMessage(false);
    game->step();
    ASSERT_TRUE(game->skipThroughHud());
    game->step(5);
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(carried("moss"));
    EXPECT_FALSE(top());
}
