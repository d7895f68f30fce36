/*
 * Tests cutscene actions at two levels. Without a game, a journaling Step action checks the base
 * rules: one report per start, a listener that is gone is not told, and follow-ups are started by
 * whoever hears the report. The same tests check how loadCutsceneAction builds a tree from XML
 * through a factory. With a started game, the built-in file kinds (end, group, timer, anim, text,
 * sound, stream sound and music) are checked for their types, the errors they throw on bad
 * attributes, their timing, their group completion and their stream handles. The last test covers
 * the fx factory's end action and its single deferred completion event. The journal is shared by
 * every Step and cleared by the first fixture's constructor.
 */
#include "game/screens/cutscene/CutsceneAction.h"
#include "game/screens/cutscene/LoadCutsceneAction.h"

#include "support/GameDriver.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/TiXmlExt.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/FxActions.h"
#include "game/screens/cutscene/CutsceneActions.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The shared record that Step and Player append to.
std::vector<std::string> journal;

// An action that notes what happens to it; it finishes when told.
class Step final : public CutsceneAction
{
public:
    // Step never finishes by itself; a test finishes it with finish().
    explicit Step(std::string name) : name(std::move(name)) {}

    std::string name;

protected:
    void onStart() override { journal.push_back("start " + name); }
    void onStop() override { journal.push_back("stop " + name); }
    void update(double) override { journal.push_back("update " + name); }
};

// Starts the follow-ups of whatever finished, as a sequence player does.
struct Player : CutsceneActionCallback
{
    // Notes the report, optionally starts the action again, then starts its follow-ups. This is
    // what makes "finished X" come before the follow-ups' "start" entries.
    void onActionFinished(CutsceneAction& action) override
    {
        // Every action these tests report on is a Step.
        journal.push_back("finished " + static_cast<Step&>(action).name);
        // Starting again from inside the report is allowed, and the new start takes this listener.
        if (restart)
            action.start(this);
        for (const auto& followUp : action.followUps)
            followUp->start(this);
    }
    bool restart = false;
};

// "step" elements with a name; "branch" names its child "then" as the holder of its follow-ups.
std::unique_ptr<CutsceneAction> stepFactory(const TiXmlElement* element, const std::string&, Scene*,
                                            const TiXmlElement*& followUpElement)
{
    if (element->ValueStr() == "step")
        return std::make_unique<Step>(TiXmlExt::attribute<std::string>(element, "name"));
    if (element->ValueStr() == "branch")
    {
        // The children of "then" become the follow-ups, so a branch's other children, such as
        // "ignored" in the test, are skipped.
        followUpElement = element->FirstChildElement("then");
        return std::make_unique<Step>("branch");
    }
    // Null means the element is not taken, and the loader leaves it out of the tree.
    return nullptr;
}

std::unique_ptr<CutsceneAction> load(const char* xml, CutsceneActionFactory factory = &stepFactory)
{
    TiXmlDocument document;
    TiXmlExt::parse(document, xml);
    // No scene is given; Step does not need one.
    return loadCutsceneAction(document.RootElement(), "/sequences/test.xml", nullptr, factory);
}

struct CutsceneActionTest : ::testing::Test
{
    // Each test starts with an empty journal.
    CutsceneActionTest() { journal.clear(); }
};
}

TEST_F(CutsceneActionTest, AnActionReportsOnceToTheListenerItWasStartedWith)
{
    Step step("a");
    Player first;
    Player second;
    step.start(&first);
    // Only the first start runs. The report goes to the listener given at that start.
    step.start(&second);
    EXPECT_EQ(journal, (std::vector<std::string>{"start a"})) << "a running action does not start again";
    EXPECT_TRUE(step.isRunning());
    step.finish();
    // The second finish adds nothing because the action is no longer running.
    step.finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "finished a"}));
    EXPECT_FALSE(step.isRunning());

    // A listener may start the action again from its report; the new start keeps its own listener.
    journal.clear();
    first.restart = true;
    step.start(&first);
    step.finish();
    // The report started it again, so it is running after its own finish.
    EXPECT_TRUE(step.isRunning());
    first.restart = false;
    step.finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "finished a", "start a", "finished a"}));
}

TEST_F(CutsceneActionTest, AGoneListenerIsNotTold)
{
    Step step("a");
    {
        Player player;
        step.start(&player);
    }
    // The listener was destroyed before the finish, so no "finished" entry appears.
    step.finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"start a"}));
}

TEST_F(CutsceneActionTest, TheLoaderReadsFollowUpsAndUpdatesAndStopsWalkTheTree)
{
    const std::unique_ptr<CutsceneAction> root =
        load("<step name='a'><step name='b'><step name='c'/></step><unknown/><step name='d'/></step>");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->followUps.size(), 2u) << "an element no reader takes is left out";
    EXPECT_EQ(root->followUps[0]->followUps.size(), 1u);

    root->updateTree(0.1);
    // Updates walk the whole tree depth first, whether or not its actions were started.
    EXPECT_EQ(journal, (std::vector<std::string>{"update a", "update b", "update c", "update d"}));

    journal.clear();
    Player player;
    root->start(&player);
    root->finish();
    root->followUps[0]->finish();
    // The trace: finishing "a" starts "b" and "d", and finishing "b" starts "c". Stopping the root
    // then stops only the actions still running, "c" and "d".
    root->stop();
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "finished a", "start b", "start d", "finished b",
                                                 "start c", "stop c", "stop d"}))
        << "stopping reaches running actions at any depth";
}

TEST_F(CutsceneActionTest, AFactoryMayNameAnotherElementForTheFollowUps)
{
    const std::unique_ptr<CutsceneAction> branch =
        load("<branch><step name='ignored'/><then><step name='x'/><step name='y'/></then></branch>");
    ASSERT_TRUE(branch);
    ASSERT_EQ(branch->followUps.size(), 2u);
    EXPECT_EQ(static_cast<Step&>(*branch->followUps[1]).name, "y");

    // No reader takes "other", so the load gives null.
    EXPECT_FALSE(load("<other/>"));
    // With a null factory the step tag is not known.
    EXPECT_FALSE(load("<step name='a'/>", nullptr)) << "without a factory";
    // A step without its name attribute throws from the attribute read.
    EXPECT_THROW(load("<step/>"), TiXmlExt::Exception) << "a known kind without what it needs";
}


namespace
{
// Starts the follow-ups of whatever finished and notes the finished actions.
struct Sequence : CutsceneActionCallback
{
    // Unlike Player, it keeps the finished actions themselves, so that a report can be counted per
    // action.
    void onActionFinished(CutsceneAction& action) override
    {
        finished.push_back(&action);
        for (const auto& followUp : action.followUps)
            followUp->start(this);
    }
    std::vector<const CutsceneAction*> finished;
};

bool finishedOnce(const Sequence& sequence, const CutsceneAction& action)
{
    // Exactly one report: none, or a repeated one, fails.
    return std::count(sequence.finished.begin(), sequence.finished.end(), &action) == 1;
}

// The started game for the globals the actions use, and a scene holding a "figure".
class CutsceneFileActions : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // When the base setup left no game, the scene is not built either.
        if (!game)
            return;
        // The file actions use the game's globals, so the game has to be started first.
        game->start();
        scene.reset(new Scene("cutscene_test"));
        // The anim elements name this object.
        figure = SceneObject2d::create(scene.get(), Name<SceneNode>("figure"));
        scene->getRoot()->addChild(figure);
    }
    void TearDown() override
    {
        // The scene goes before the game is torn down.
        scene.reset();
        GameTest::TearDown();
    }

    std::unique_ptr<CutsceneAction> read(const char* xml, CutsceneActionFactory factory = nullptr)
    {
        TiXmlDocument document;
        TiXmlExt::parse(document, xml);
        // The file path is what relative sources resolve against, so "voice" becomes
        // "/cutscenes/voice".
        return loadCutsceneAction(document.RootElement(), "/cutscenes/test.csc", scene.get(), factory);
    }

    std::unique_ptr<Scene> scene;
    SceneObject2d* figure = nullptr;
};

template <class T>
bool is(const CutsceneAction* action)
{
    // Used both as a case predicate and directly on loaded actions.
    return dynamic_cast<const T*>(action) != nullptr;
}
}

TEST_F(CutsceneFileActions, EachElementReadsAsItsActionWithItsFollowUps)
{
    struct Case
    {
        const char* xml;
        std::function<bool(const CutsceneAction*)> kind;
        std::size_t followUps;
        std::size_t members; // groups only
    };
    // The group keeps two members: the timer and the anim, with the unknown element dropped. Its
    // two follow-ups match the children of its first onFinish. The timer drops its unknown
    // follow-up and keeps its end.
    const Case cases[] = {
        {"<end><timer ms='5'/></end>", is<CutsceneActions::End>, 0, 0},
        {"<group><timer ms='1'/><anim object='figure' src='walk'/><unknown/>"
         "<onFinish><end/><timer ms='2'/></onFinish><onFinish><end/></onFinish></group>",
         is<CutsceneActions::Group>, 2, 2},
        {"<group/>", is<CutsceneActions::Group>, 0, 0},
        {"<timer ms='1500'><end/><unknown/></timer>", is<CutsceneActions::Timer>, 1, 0},
        {"<anim object='figure' src='walk'><end/></anim>", is<CutsceneActions::Animate>, 1, 0},
        {"<text msg='Hello' time='200'/>", is<CutsceneActions::Text>, 0, 0},
        {"<sound src='chime'/>", is<CutsceneActions::PlaySound>, 0, 0},
        {"<streamsound src='voice'/>", is<CutsceneActions::PlayStreamSound>, 0, 0},
        {"<streammusic src='/music/theme'/>", is<CutsceneActions::PlayStreamSound>, 0, 0},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<CutsceneAction> action = read(c.xml);
        ASSERT_TRUE(action) << c.xml;
        EXPECT_TRUE(c.kind(action.get())) << c.xml;
        EXPECT_EQ(action->followUps.size(), c.followUps) << c.xml;
        if (const auto* group = dynamic_cast<const CutsceneActions::Group*>(action.get()))
        {
            EXPECT_EQ(group->members.size(), c.members) << c.xml;
        }
    }

    const auto effects = read("<streamsound src='voice'/>");
    EXPECT_EQ(static_cast<const CutsceneActions::PlayStreamSound&>(*effects).getPath(), "/cutscenes/voice")
        << "paths resolve against the file";

    EXPECT_FALSE(read("<dance/>")) << "no reader takes it";
    // The factory is asked only for tags the built-in readers do not take.
    EXPECT_TRUE(is<Step>(read("<step name='x'/>", &stepFactory).get())) << "the factory takes other tags";
    // It is also used for the follow-ups of built-in kinds.
    EXPECT_TRUE(is<Step>(read("<timer ms='1'><step name='x'/></timer>", &stepFactory)->followUps[0].get()));

    // Each of these throws: an object missing from the scene, a missing, non-numeric or negative
    // ms, a text time that is missing, non-numeric, nan or inf, an anim or sound missing its
    // attribute, and a group with a bad member.
    for (const char* bad : {"<anim object='nobody' src='walk'/>", "<timer/>", "<timer ms='abc'/>", "<timer ms='-1'/>",
                            "<text msg='a'/>", "<text msg='a' time='soon'/>", "<text msg='a' time='nan'/>",
                            "<text msg='a' time='inf'/>", "<anim src='walk'/>", "<sound/>", "<group><timer/></group>"})
        EXPECT_THROW(read(bad), TiXmlExt::Exception) << bad;
}

TEST_F(CutsceneFileActions, TextsStandCentredNearTheBottomAndHideUntilStarted)
{
    struct Case
    {
        float width, height, x, y;
    };
    // The centre is 512, 720. With a width of 200 and a height of 40, x is 512-100 = 412 and y is
    // 720-20 = 700. With 201 by 41 the result is 411.5, 699.5, and the expected values 411 and 699
    // drop the half pixel downward.
    for (const Case& c : {Case{200, 40, 412, 700}, Case{201, 41, 411, 699}, Case{0, 0, 512, 720}})
    {
        float x = 0, y = 0, z = 0;
        CutsceneActions::Text::placement(c.width, c.height, x, y, z);
        EXPECT_EQ(x, c.x) << c.width;
        EXPECT_EQ(y, c.y) << c.height;
        EXPECT_EQ(z, -200.0f);
    }

    const std::unique_ptr<CutsceneAction> action = read("<text msg='Hello' time='200'/>");
    auto& text = static_cast<CutsceneActions::Text&>(*action);
    EXPECT_EQ(text.getText().getText(), L"Hello");
    EXPECT_EQ(text.getText().getParent(), scene->getRoot());
    // The text node is built at load, hidden under the scene root, and shown only by start.
    EXPECT_FALSE(text.getText().isEnabled());
    Sequence sequence;
    action->start(&sequence);
    EXPECT_TRUE(text.getText().isEnabled());
    // 0.15 s is short of the 200 ms time; the next 0.1 s passes it, so the text finishes and
    // hides.
    action->updateTree(0.15);
    EXPECT_TRUE(sequence.finished.empty());
    action->updateTree(0.1);
    EXPECT_TRUE(finishedOnce(sequence, *action));
    EXPECT_FALSE(text.getText().isEnabled());
}

TEST_F(CutsceneFileActions, GroupsFinishAfterTheirLastMemberAndStartTheirOnFinish)
{
    // Two fades of the figure, the second longer: the group ends with the second.
    const std::unique_ptr<CutsceneAction> action = read(
        "<group><anim object='figure' src='a'/><anim object='figure' src='b'/>"
        "<timer ms='0'/><text msg='x' time='100'/><onFinish><timer ms='100000'/></onFinish></group>");
    auto& group = static_cast<CutsceneActions::Group&>(*action);
    // The two sets are the manager's default; they get tracks of their own here.
    boost::intrusive_ptr<AnimationSet<SceneNode>> first(new AnimationSet<SceneNode>("first"));
    boost::intrusive_ptr<AnimationSet<SceneNode>> second(new AnimationSet<SceneNode>("second"));
    // Fades of 0.3 s and 0.6 s. They replace the loaded anim members 0 and 1 on the same figure.
    addFadeOutTrack(*first, 0.3, true, 1.0f, 0.0);
    addFadeOutTrack(*second, 0.6, true, 1.0f, 0.0);
    group.members[0].reset(new CutsceneActions::Animate(*figure, first));
    group.members[1].reset(new CutsceneActions::Animate(*figure, second));

    Sequence sequence;
    action->start(&sequence);
    for (const auto& member : group.members)
        EXPECT_TRUE(member->isRunning());
    // The timer is member 2.
    action->updateTree(0.05);
    EXPECT_FALSE(group.members[2]->isRunning()) << "a 0 ms timer finishes at its first update";
    // After 0.6 s of scene time the 0.3 s fade and the 100 ms text are over, but the 0.6 s fade is
    // still running.
    for (int i = 0; i < 6; ++i)
    {
        scene->update(0.1);
        action->updateTree(0.1);
    }
    EXPECT_FALSE(group.members[0]->isRunning());
    EXPECT_FALSE(group.members[3]->isRunning()) << "the group's members are updated";
    EXPECT_TRUE(group.members[1]->isRunning());
    EXPECT_TRUE(action->isRunning());
    // Three more frames end the second fade, so the group finishes.
    for (int i = 0; i < 3; ++i)
    {
        scene->update(0.1);
        action->updateTree(0.1);
    }
    EXPECT_TRUE(finishedOnce(sequence, *action));
    EXPECT_EQ(sequence.finished.size(), 1u) << "members report to the group only";
    EXPECT_TRUE(action->followUps[0]->isRunning()) << "the onFinish timer started";
    // The finished animation's slot is taken off the figure.
    EXPECT_EQ(findAnimationSetSlot(figure->getAnimationSetSlots(), second.get()), nullptr);
}

TEST_F(CutsceneFileActions, StreamsWithoutAHandleFinishAtTheirNextUpdate)
{
    const std::unique_ptr<CutsceneAction> action = read("<streamsound src='/sound/nothing_here'/>");
    Sequence sequence;
    action->start(&sequence);
    // A stream that cannot be opened has handle 0, yet the action stays running until its next
    // update.
    EXPECT_EQ(static_cast<CutsceneActions::PlayStreamSound&>(*action).getHandle(), 0u);
    EXPECT_TRUE(action->isRunning());
    action->updateTree(0.01);
    EXPECT_TRUE(finishedOnce(sequence, *action));

    const std::unique_ptr<CutsceneAction> music = read("<streammusic src='/music/01_main_theme'/>");
    music->start(&sequence);
    const SoundThread::StreamId id = static_cast<CutsceneActions::PlayStreamSound&>(*music).getHandle();
    ASSERT_NE(id, 0u);
    // Music streams are registered in the machine's music group, and stop takes them out again.
    EXPECT_TRUE(game->machine().musicSounds.contains(id)) << "the music group";
    music->stop();
    EXPECT_FALSE(game->machine().musicSounds.contains(id));
}

TEST_F(CutsceneFileActions, EndFxDefersOneCompletionWhenItsGroupStartsIt)
{
    const std::unique_ptr<CutsceneAction> action =
        read("<group><end_fx/><timer ms='10'/><end_fx_x/></group>", &createFxAction);
    ASSERT_TRUE(action);
    auto& group = static_cast<CutsceneActions::Group&>(*action);
    // Only the exact tag "end_fx" is taken.
    ASSERT_EQ(group.members.size(), 2u) << "\"end_fx_x\" is not taken";
    EXPECT_TRUE(is<FxActions::EndFx>(group.members[0].get()));
    // The loader's own readers are asked before the factory.
    EXPECT_TRUE(is<CutsceneActions::End>(read("<end/>", &createFxAction).get())) << "the file's own kinds come first";

    Fsm& machine = game->machine();
    // Empties the queue so that only this test's events are counted.
    machine.flushDeferredEvents();
    int delivered = 0;
    // Counts the completion events as the machine processes them.
    machine.processedEventListener = [&delivered](const boost::statechart::event_base& event) {
        if (dynamic_cast<const FsmEvents::FxCutsceneComplete*>(&event))
            ++delivered;
    };
    Sequence sequence;
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmEvents::FxCutsceneComplete>().empty());
    action->start(&sequence);
    // Starting the group starts EndFx, which posts one completion event; the event stays
    // undelivered until a flush.
    EXPECT_EQ(machine.pendingDeferredEvents<FsmEvents::FxCutsceneComplete>().size(), 1u);
    EXPECT_EQ(delivered, 0);
    action->updateTree(1.0);
    // Updates neither finish EndFx nor post the event again.
    EXPECT_EQ(machine.pendingDeferredEvents<FsmEvents::FxCutsceneComplete>().size(), 1u) << "it never finishes";
    EXPECT_TRUE(group.members[0]->isRunning());
    machine.flushDeferredEvents();
    EXPECT_EQ(delivered, 1);
    // Cleared because the listener captures a local of this test.
    machine.processedEventListener = nullptr;

    const TiXmlElement* followUps = nullptr;
    TiXmlDocument document;
    TiXmlExt::parse(document, "<end/>");
    // Called alone, the fx factory does not take "end", so the End kind came from the loader's own
    // readers.
    EXPECT_FALSE(createFxAction(document.RootElement(), "", nullptr, followUps)) << "the whole tag counts";
}
