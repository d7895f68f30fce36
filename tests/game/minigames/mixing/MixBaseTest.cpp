/*
 * Tests MixBase, the state where the player stirs the first round of the sample, whose gestures
 * are cw, cw, ccw. SetUp lays the scene, puts ingredients 0 and 1 in the mortar, syncs the scene
 * and starts round 0. Each test then drives gestures, failures or mouse events. It reads the
 * results back from the hint arrows, the cursor request, the events logged in machine and the
 * service calls. Because cursor request and input moment are global, TearDown and the hold test
 * put them back.
 */
#include "game/minigames/mixing/MixBase.h"

#include "MixingEventLog.h"
#include "MixingSceneRig.h"

#include "engine/core/InputMoment.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmEvents.h"

namespace
{
// Event type codes passed to FsmEvents::MouseEvent.
const int leftDown = 0;
const int leftUp = 1;
const int mouseMove = 6;

// The pestle of the sample's first round (cw, cw, ccw), in the mortar and ready to be taken.
class MixBaseTest : public MixingSceneTest
{
protected:
    void SetUp() override
    {
        MixingSceneTest::SetUp();
        // Stops when the base setup was skipped or failed fatally, so nothing runs on a half-built
        // scene.
        if (IsSkipped() || HasFatalFailure())
            return;
        layEverything();
        model->putIntoMortar(0);
        model->putIntoMortar(1);
        SpellmixingUtils::syncScene(sounds, *scene, *model);
        mix.reset(new SpellmixingStates::MixBase(machine, services, group));
        mix->start(0, *config, *scene);
        // Applies the start to the scene objects without advancing time.
        scene->update(0.0);
    }

    void TearDown() override
    {
        // The state goes before the base teardown, and the global cursor request returns to its
        // default for the next test.
        mix.reset();
        currentCursorRequest() = CursorRequest();
        MixingSceneTest::TearDown();
    }

    bool mouse(int type, int x, int y)
    {
        // Updates the scene after every event, so positions and visibility can be read right away.
        const bool used = mix->onMouse(FsmEvents::MouseEvent(type, x, y));
        scene->update(0.0);
        return used;
    }

    std::string cursorAt(int x, int y)
    {
        // Seeds the cursor with "none" so that what the state chose can be read. An unhandled
        // event reports "passed on".
        currentCursorRequest().cursor = Name<Gamecore::Cursor>("none");
        if (!mix->onSetCursor(FsmEvents::SetCursor(x, y)))
            return "passed on";
        return currentCursorRequest().cursor.str();
    }

    // Which arrow shows and the count beside it.
    std::string arrows()
    {
        // Gives "hidden" when the hint back is invisible; otherwise the enabled arrow and its
        // count, such as "cw 2".
        if (!object("hint_back")->isVisible())
            return "hidden";
        const bool cw = object("hint_cw")->isEnabled();
        const bool ccw = object("hint_ccw")->isEnabled();
        const char* text = cw ? "hint_text_cw" : "hint_text_ccw";
        const auto* count = dynamic_cast<SceneText*>(scene->getRoot()->findChild(Name<SceneNode>(text)));
        std::string shown(count->getText().begin(), count->getText().end());
        return std::string(cw ? "cw" : "") + (ccw ? "ccw" : "") + " " + shown;
    }

    MixingEventLog machine;
    std::unique_ptr<SpellmixingStates::MixBase> mix;
};
}

TEST_F(MixBaseTest, TheArrowsCountTheEqualCirclesAheadAndAChangeOfDirectionGivesGrace)
{
    EXPECT_EQ(mix->centre.x, 700);
    EXPECT_EQ(mix->centre.y, 500);
    EXPECT_FLOAT_EQ(object("pestle_in_mortar")->getPosition().x, 715.0f) << "placed at its start";
    EXPECT_FLOAT_EQ(object("pestle_in_mortar")->getPosition().y, 463.0f);
    // Two cw circles lie ahead at the start, so the arrow reads "cw 2". After one success it reads
    // "cw 1", and then "ccw 1" with 0.5 s of switch grace.
    EXPECT_EQ(arrows(), "cw 2");
    EXPECT_TRUE(object("hint_back_fx")->isEnabled());

    mix->onGestureSuccess(10);
    EXPECT_EQ(arrows(), "cw 1");
    EXPECT_DOUBLE_EQ(mix->switchGrace, 0.0);
    EXPECT_EQ(machine.take(), (std::vector<std::string>{"next", "taken 10"})) << "the next circle starts where this ended";

    mix->onGestureSuccess(20);
    EXPECT_EQ(arrows(), "ccw 1");
    EXPECT_DOUBLE_EQ(mix->switchGrace, 0.5) << "the direction changed";
    machine.take();

    mix->onGestureSuccess(30);
    EXPECT_EQ(machine.take(), (std::vector<std::string>{"success"}));

    mix->hideHintArrows();
    EXPECT_EQ(arrows(), "hidden");
    EXPECT_FALSE(object("hint_back_fx")->isEnabled());
}

TEST_F(MixBaseTest, ThePestleIsTakenMovedInsideTheMortarAndDropped)
{
    // The pestle sits at 715,463, so a press at 717,465 grabs it with an offset of 2,2.
    ASSERT_TRUE(mouse(leftDown, 717, 465));
    EXPECT_TRUE(mix->held);
    EXPECT_EQ(mix->grabOffset.x, 2);
    EXPECT_EQ(mix->grabOffset.y, 2);
    EXPECT_TRUE(mix->stirSound);
    EXPECT_EQ(machine.events, (std::vector<std::string>{"taken 22"})) << "processed at once";
    EXPECT_EQ(services.log, (std::vector<std::string>{"remove"}));
    EXPECT_EQ(cursorAt(10, 10), "interact") << "held anywhere";

    // The mouse goes far right at x 1000, but the pestle stops within the mortar at 790..800, on
    // the centre's y of 500.
    mouse(mouseMove, 1000, 502);
    const Math::Vector3& at = object("pestle_in_mortar")->getPosition();
    EXPECT_LE(at.x, 800.0f) << "kept inside the mortar";
    EXPECT_GT(at.x, 790.0f);
    EXPECT_FLOAT_EQ(at.y, 500.0f);
    EXPECT_EQ(machine.events.back(), "moved 90");

    mouse(leftUp, 1000, 502);
    EXPECT_FALSE(mix->held);
    EXPECT_EQ(machine.take(), (std::vector<std::string>{"taken 22", "moved 90", "failure"})) << "a drop is a failure";

    // Taken again where it was dropped.
    ASSERT_TRUE(mouse(leftDown, static_cast<int>(at.x), static_cast<int>(at.y)));
    EXPECT_TRUE(mix->held);
}

TEST_F(MixBaseTest, ClicksBesideThePestleAskForItAndTheExitIsPassedOn)
{
    // A press away from the pestle is taken and shows the hint to use the bone. A press on the
    // exit object at 976,610 is passed on.
    EXPECT_TRUE(mouse(leftDown, 40, 40));
    EXPECT_FALSE(mix->held);
    EXPECT_EQ(services.shown,
              SpellmixingUtils::stringText(Name<StringBase>("spellmixing/common/hints/use_bone_for_mixing")));
    EXPECT_TRUE(mouse(mouseMove, 40, 40));
    EXPECT_FALSE(mouse(leftDown, 976, 610)) << "the exit object";
    EXPECT_TRUE(machine.take().empty());

    EXPECT_EQ(cursorAt(715, 463), "interact");
    EXPECT_EQ(cursorAt(40, 40), "idle");
    EXPECT_EQ(cursorAt(976, 610), "passed on");
}

// The pestle's hold is the hand's own time, to the moment of the release, whether or not a frame came
// between: a press and a let-go read in one slow frame held as long as the hand held them.
TEST_F(MixBaseTest, TheHoldIsCountedToTheMomentOfTheRelease)
{
    // The press at 10.0 and the release at 10.35 give a hold of 0.35. countHoldTo(10.1) between
    // them does not cut it short, and after the release nothing is added. The new grab at 12.0
    // counted to 12.5 adds 0.5, for 0.85.
    InputMoment::set(10.0);
    ASSERT_TRUE(mouse(leftDown, 717, 465));
    InputMoment::set(10.2);
    mouse(mouseMove, 730, 470);
    mix->countHoldTo(10.1); // a frame's update; its moment was before the move's
    InputMoment::set(10.35);
    mouse(leftUp, 730, 470);
    EXPECT_NEAR(mix->holdTime, 0.35, 1e-9);
    mix->countHoldTo(11.0);
    EXPECT_NEAR(mix->holdTime, 0.35, 1e-9) << "the pestle was let go";
    InputMoment::set(12.0);
    const Math::Vector3& at = object("pestle_in_mortar")->getPosition();
    ASSERT_TRUE(mouse(leftDown, static_cast<int>(at.x), static_cast<int>(at.y)));
    ASSERT_TRUE(mix->held);
    mix->countHoldTo(12.5);
    EXPECT_NEAR(mix->holdTime, 0.85, 1e-9) << "holds add up until a failure";
    // Puts the global input moment back for the tests that follow.
    InputMoment::set(0.0);
}

TEST_F(MixBaseTest, ACountedFailureRestartsTheCircleUnlessTheRoundIsReset)
{
    // A failure without reset zeroes the hold and keeps gestureIndex at 1, so the same circle is
    // asked again and "next" is logged. A reset failure leaves the hold and logs nothing, though
    // both show the wrong-mixing hint.
    mix->holdTime = 2.0;
    mix->onGestureSuccess(10);
    machine.take();
    mix->onFailure(false);
    EXPECT_DOUBLE_EQ(mix->holdTime, 0.0);
    EXPECT_EQ(mix->gestureIndex, 1u) << "the same circle again";
    EXPECT_EQ(arrows(), "cw 1");
    EXPECT_EQ(machine.take(), (std::vector<std::string>{"next"}));
    const std::string wrong = SpellmixingUtils::stringText(Name<StringBase>("spellmixing/common/hints/wrong_mixing"));
    EXPECT_EQ(services.shown, wrong);

    mix->holdTime = 2.0;
    services.shown.clear();
    mix->onFailure(true);
    EXPECT_DOUBLE_EQ(mix->holdTime, 2.0);
    EXPECT_TRUE(machine.take().empty());
    EXPECT_EQ(services.shown, wrong);

    // A pestle let go is told apart from a wrong turn, reset or not.
    const std::string letGo = SpellmixingUtils::stringText(Name<StringBase>("spellmixing/common/hints/pestle_let_go"));
    ASSERT_NE(letGo, wrong);
    for (bool reset : {false, true})
    {
        services.shown.clear();
        // The second argument marks a pestle let go, which shows its own hint with or without a
        // reset.
        mix->onFailure(reset, true);
        EXPECT_EQ(services.shown, letGo) << (reset ? "reset" : "no reset");
    }
    machine.take();
}
