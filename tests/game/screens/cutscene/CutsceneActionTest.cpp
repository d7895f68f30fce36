#include "game/screens/cutscene/CutsceneAction.h"
#include "game/screens/cutscene/LoadCutsceneAction.h"

#include "engine/core/TiXmlExt.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> journal;

// An action that notes what happens to it; it finishes when told.
class Step final : public CutsceneAction
{
public:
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
    void onActionFinished(CutsceneAction& action) override
    {
        journal.push_back("finished " + static_cast<Step&>(action).name);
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
        followUpElement = element->FirstChildElement("then");
        return std::make_unique<Step>("branch");
    }
    return nullptr;
}

std::unique_ptr<CutsceneAction> load(const char* xml, CutsceneActionFactory factory = &stepFactory)
{
    TiXmlDocument document;
    TiXmlExt::parse(document, xml);
    return loadCutsceneAction(document.RootElement(), "/sequences/test.xml", nullptr, factory);
}

struct CutsceneActionTest : ::testing::Test
{
    CutsceneActionTest() { journal.clear(); }
};
}

TEST_F(CutsceneActionTest, AnActionReportsOnceToTheListenerItWasStartedWith)
{
    Step step("a");
    Player first;
    Player second;
    step.start(&first);
    step.start(&second);
    EXPECT_EQ(journal, (std::vector<std::string>{"start a"})) << "a running action does not start again";
    EXPECT_TRUE(step.isRunning());
    step.finish();
    step.finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "finished a"}));
    EXPECT_FALSE(step.isRunning());

    // A listener may start the action again from its report; the new start keeps its own listener.
    journal.clear();
    first.restart = true;
    step.start(&first);
    step.finish();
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
    EXPECT_EQ(journal, (std::vector<std::string>{"update a", "update b", "update c", "update d"}));

    journal.clear();
    Player player;
    root->start(&player);
    root->finish();
    root->followUps[0]->finish();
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

    EXPECT_FALSE(load("<other/>"));
    EXPECT_FALSE(load("<step name='a'/>", nullptr)) << "without a factory";
    EXPECT_THROW(load("<step/>"), TiXmlExt::Exception) << "a known kind without what it needs";
}
