#include "LocationRig.h"

#include "support/story/RevealSpiritsMoves.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundInst.h"
#include "game/data/Inventory.h"
#include "game/data/Object.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/cemetery_gate/CemeteryGateRecord.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/screens/Hint.h"
#include "game/screens/HudEvents.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/LocationModes.h"
#include "game/screens/location/RevealSpirits.h"
#include "game/scripting/ScriptCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using FsmStates::LocationStates::RevealSpirits;
typedef Name<Gamecore::InventoryObject> ObjectName;

std::shared_ptr<const std::vector<std::string>> names(std::vector<std::string> list)
{
    return std::make_shared<const std::vector<std::string>>(std::move(list));
}

long count(const std::vector<std::string>& list, const std::string& item)
{
    return static_cast<long>(std::count(list.begin(), list.end(), item));
}
}

class RevealSpiritsTest : public LocationScreenTest
{
protected:
    // The graveyard with the HUD shown and the lantern carried.
    Fsm& intoGraveyard()
    {
        Fsm& machine = playIntoSquare();
        EXPECT_TRUE(game->runUntil<FsmStates::HudStates::Visible>(60));
        EXPECT_TRUE(machine.addInventoryObject(ObjectName("lantern"), false));
        // As the story comes to the sweep: the cemetery gate open, the spirit-revealing mixture mixed.
        gameData->cemeteryGate->solved = true;
        gameData->spiritRevealingMixture->finished = true;
        machine.processEvent(FsmEvents::GotoInZoneLocation(key("village"), key("graveyard")));
        // The location fades in before its objects take input.
        game->step(60);
        EXPECT_EQ(shown(), "graveyard");
        EXPECT_NE(game->state<FsmStates::LocationStates::Normal>(), nullptr);
        EXPECT_FALSE(node("leave_spirits").isVisible()) << "no way out of a sweep that has not begun";
        return machine;
    }

    // The mode entered as the trampled ground's script enters it: the box that leaves the sweep, hidden
    // outside it, shown first.
    void enterMode(Fsm& machine, std::vector<std::string> spirits)
    {
        runScriptString("setVisible('village.graveyard.leave_spirits', true)", "/locations/graveyard/test");
        machine.postDeferredEvent(FsmEvents::GotoRevealSpiritsMode(ObjectName("lantern"), "leave_spirits",
            names(std::move(spirits))));
        game->step();
    }

    RevealSpirits& mode() const
    {
        const RevealSpirits* found = game->state<RevealSpirits>();
        if (!found)
            throw std::logic_error("not in the reveal-spirits mode");
        return const_cast<RevealSpirits&>(*found);
    }

    SceneObject2d& node(const char* name) const
    {
        Gamecore::Object* object = record("village", "graveyard")->findObject(key(name));
        SceneObject2d* found = object ? screen()->findObjectNode(object) : nullptr;
        if (!found)
            throw std::logic_error(std::string("no scene object ") + name);
        return *found;
    }

    // The mode entered anew for ghost_a alone, hidden again, and four seconds of a hand's passes across it
    // from three quarters of its mask's width on one side to as far on the other, `secondsAPass` each,
    // played at that many frames a second: the spirit's alpha then.
    float sweptAcross(Fsm& machine, double secondsAPass, int framesPerSecond)
    {
        if (game->state<RevealSpirits>())
        {
            machine.processEvent(FsmEvents::NonInteractiveHudAreaClicked());
            game->step();
        }
        SceneObject2d& ghost = node("ghost_a");
        ghost.setAlpha(0.0f);
        ghost.setAlphaRecursive(0.0f);
        enterMode(machine, {"ghost_a"});
        game->step(10);
        if (!game->state<RevealSpirits>())
        {
            ADD_FAILURE() << "the mode did not begin";
            return 0.0f;
        }
        const std::pair<int, int> middle = inside("ghost_a_mask");
        const int reach = static_cast<int>(node("ghost_a_mask").getWidth() * 0.75f);
        GameDriver::Hand hand(middle.first - reach, middle.second);
        for (int pass = 0; pass * secondsAPass < 4.0; ++pass)
            hand.moveTo(middle.first + (pass % 2 == 0 ? reach : -reach), middle.second, secondsAPass);
        game->play(hand, framesPerSecond);
        return ghost.getAlpha();
    }

    // A point inside the object's picture.
    std::pair<int, int> inside(const char* name) const
    {
        const SceneObject2d& object = node(name);
        return {static_cast<int>(object.getWorldPosition().x + object.getWidth() / 2),
            static_cast<int>(object.getWorldPosition().y + object.getHeight() / 2)};
    }
};

TEST_F(RevealSpiritsTest, SweepingBothMasksRevealsBothSpiritsAndTheModeEndsIntoNormal)
{
    Fsm& machine = intoGraveyard();
    machine.processEvent(HudEvents::TogglePinInventory());
    game->step(60);
    ASSERT_TRUE(FsmStates::HudStates::Visible::live()->isOpen());
    newProbes();

    // The lantern from the strip to the trampled ground, as the story's player does it.
    ASSERT_TRUE(StoryMoves::enterRevealSpirits(*game));
    ASSERT_NE(game->state<RevealSpirits>(), nullptr);
    EXPECT_TRUE(mode().wasInventoryOpen());
    EXPECT_EQ(mode().getSpirits().size(), 2u);
    EXPECT_EQ(mode().getExitObject(), &node("leave_spirits"));
    EXPECT_TRUE(node("leave_spirits").isVisible()) << "the trampled ground shows the way out of the sweep";
    game->step(30);
    {
        // The box says what it does: an arrow and a word in pale ink on its wood.
        const ReadbackFrame frame = game->frame();
        const SceneObject2d& leave = node("leave_spirits");
        const unsigned left = static_cast<unsigned>(leave.getWorldPosition().x);
        const unsigned top = static_cast<unsigned>(leave.getWorldPosition().y);
        const unsigned ink = frame.count(left + 4, top + 4, left + static_cast<unsigned>(leave.getWidth()) - 4,
            top + static_cast<unsigned>(leave.getHeight()) - 4,
            [](std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) > 0xE0 && ((rgb >> 8) & 0xFF) > 0xD0; });
        EXPECT_GT(ink, 100u);
    }
    const FsmStates::HudStates::Visible* hud = FsmStates::HudStates::Visible::live();
    EXPECT_FALSE(hud->isOpen()) << "the open strip closes for the sweep";
    ASSERT_TRUE(hud->getSelection());
    EXPECT_EQ(hud->getSelection()->str(), "lantern");
    EXPECT_EQ(machine.lastTextMessage(),
        stringBase->get(Name<StringBase>("puzzles/reveal_spirits/hints/two_spirits_to_find")));
    game->step();
    EXPECT_EQ(currentCursorRequest().cursor.str(), "reveal_spirits");

    ASSERT_TRUE(StoryMoves::revealSpirit(*game, "ghost_a"));
    EXPECT_EQ(node("ghost_a").getAlpha(), 1.0f);
    game->step();
    EXPECT_NE(game->state<RevealSpirits>(), nullptr) << "one spirit still hides";
    ASSERT_TRUE(StoryMoves::revealSpirits(*game)) << "the other one";
    EXPECT_EQ(node("ghost_b").getAlpha(), 1.0f);
    EXPECT_EQ(game->state<RevealSpirits>(), nullptr);
    EXPECT_NE(game->state<FsmStates::LocationStates::Normal>(), nullptr);
    const std::vector<std::string> probes = newProbes();
    EXPECT_EQ(count(probes, "spirit revealed"), 2);
    EXPECT_EQ(count(probes, "reveal spirits exit"), 1) << "the exit script ran after the mode";
    EXPECT_FALSE(node("leave_spirits").isVisible()) << "the exit script hid the way out of the sweep";
    EXPECT_EQ(count(game->sounds(), "/sound/sfx/sfx_spirit_revealed"), 2);
    EXPECT_FALSE(hud->getSelection()) << "the lantern went back";
    game->step(60);
    EXPECT_TRUE(hud->isOpen() || hud->isOpening()) << "the strip opens again";
}

// Steps of the mode at 0.1 s: the pointer's moves and rests -> the spirit's alpha.
TEST_F(RevealSpiritsTest, ThePointerMustMoveOverAMaskToRevealAndUntouchedSpiritsFadeBack)
{
    Fsm& machine = intoGraveyard();
    enterMode(machine, {"ghost_a", "ghost_b"});
    RevealSpirits& state = mode();
    const RevealSpirits::Config config = state.getConfig();
    ASSERT_GT(config.firstTouchBoost, 0.0) << "the sample's configuration";
    const std::pair<int, int> a = inside("ghost_a_mask");
    SceneObject2d& ghost = node("ghost_a");

    state.step(0.1);
    EXPECT_EQ(ghost.getAlpha(), 0.0f) << "nothing before the first move";
    state.handleMouse(6, a.first, a.second);
    state.step(0.1);
    EXPECT_NEAR(ghost.getAlpha(), config.firstTouchBoost + config.revealAlphaPerSecond * 0.1, 1e-5);
    ASSERT_NE(state.getBrushSound(), nullptr);
    const float touched = ghost.getAlpha();

    // Resting: revealing goes on until the rest outlasts the minimum move time, then it fades back.
    double rested = 0.0;
    while (rested <= config.minMouseMoveTime)
    {
        state.step(0.1);
        rested += 0.1;
    }
    const float held = ghost.getAlpha();
    EXPECT_GT(held, touched);
    state.step(0.1);
    EXPECT_NEAR(ghost.getAlpha(), held - config.vanishAlphaPerSecond * 0.1, 1e-5) << "a resting pointer fades it";
    EXPECT_GT(state.getStillTime(), config.minMouseMoveTime);
    state.handleMouse(6, a.first + 2, a.second);
    const float before = ghost.getAlpha();
    state.step(0.1);
    EXPECT_NEAR(ghost.getAlpha(), before + config.revealAlphaPerSecond * 0.1, 1e-5) << "moving resumes";

    // Off the masks the spirit fades to nothing and sighs once within the no-repeat delay.
    state.handleMouse(6, 5, 5);
    for (unsigned k = 0; k < 60; ++k)
        state.step(0.1);
    EXPECT_EQ(ghost.getAlpha(), 0.0f);
    EXPECT_EQ(count(game->sounds(), "/sound/sfx/sfx_spirit_vanish_male"), 1);
    EXPECT_EQ(state.getVanishCooldowns().size() + 0u, 0u) << "the cooldown ran out";
}

// The lantern swept to and fro across a spirit by a hand at its own pace, the pointer's moves coming as a
// real pointer sends them (no button held), whatever the frames' pace: the sweep reveals the spirit as it
// does at 60 frames a second, be a frame as long as a pass (each frame finds the pointer beside the
// spirit, yet it went across it) or shorter or longer than one (frames fall inside passes, and passes
// turn back inside frames).
TEST_F(RevealSpiritsTest, ASweepAcrossASpiritRevealsItAtAFewFramesASecondAsAtSixty)
{
    Fsm& machine = intoGraveyard();
    const struct
    {
        int framesPerSecond;
        double secondsAPass;
    } sweeps[] = {{60, 1.0 / 6.0}, {6, 1.0 / 6.0}, {6, 0.25}, {4, 0.3}, {6, 0.45}};
    for (const auto& sweep : sweeps)
    {
        SCOPED_TRACE(std::to_string(sweep.framesPerSecond) + " frames a second, " +
                     std::to_string(sweep.secondsAPass) + " s a pass");
        EXPECT_EQ(sweptAcross(machine, sweep.secondsAPass, sweep.framesPerSecond), 1.0f);
    }
}

// A hand quicker than the frames: within each frame's time at 4 frames a second the lantern goes across
// the spirit and back, so every frame finds the pointer where the last one left it, beside the spirit.
// Its way went over the spirit all the same, and the spirit shows as at 60.
TEST_F(RevealSpiritsTest, ASweepThereAndBackWithinOneFrameRevealsTheSpirit)
{
    Fsm& machine = intoGraveyard();
    for (const int framesPerSecond : {60, 4})
    {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        EXPECT_EQ(sweptAcross(machine, 1.0 / 8.0, framesPerSecond), 1.0f);
    }
}

TEST_F(RevealSpiritsTest, TheExitObjectTheHudAndTheInventoryLeaveTheMode)
{
    Fsm& machine = intoGraveyard();
    enterMode(machine, {"ghost_a", "ghost_b", "no_such_ghost"});
    EXPECT_EQ(mode().getSpirits().size(), 2u) << "a spirit without objects is left out";
    const std::pair<int, int> exit = inside("leave_spirits");
    game->moveMouse(exit.first, exit.second);
    game->step();
    const std::pair<int, int> a = inside("ghost_a_mask");
    mode().handleMouse(6, a.first, a.second);
    mode().step(0.1);
    SceneObject2d& ghost = node("ghost_a");
    const float partly = ghost.getAlpha();
    ASSERT_GT(partly, 0.0f);
    newProbes();
    game->leftDown(exit.first, exit.second);
    game->step();
    ASSERT_NE(game->state<RevealSpirits>(), nullptr) << "a press alone stays";
    game->leftUp(exit.first, exit.second);
    game->step(2);
    EXPECT_EQ(game->state<RevealSpirits>(), nullptr);
    EXPECT_EQ(count(newProbes(), "reveal spirits exit"), 1);
    EXPECT_FALSE(node("leave_spirits").isVisible()) << "hidden again after the sweep";
    game->stepSeconds(partly / 0.3 + 0.5);
    EXPECT_EQ(ghost.getAlpha(), 0.0f) << "the half-shown spirit fades out on its own";

    enterMode(machine, {"ghost_a"});
    ASSERT_NE(game->state<RevealSpirits>(), nullptr);
    machine.processEvent(FsmEvents::NonInteractiveHudAreaClicked());
    EXPECT_NE(game->state<FsmStates::LocationStates::Normal>(), nullptr);

    enterMode(machine, {"ghost_a"});
    machine.processEvent(FsmEvents::InventoryObjectClicked(ObjectName("lantern")));
    game->step(2);
    EXPECT_NE(game->state<FsmStates::LocationStates::Apply>(), nullptr) << "Normal takes the clicked object";
}
