#include "MinigameFrameRig.h"

#include "game/fsm/CursorRequest.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}
}

TEST_F(MinigameFrameTest, AMinigameBuildsItsSceneFromItsFilesRunsOnEnterAndReportsTheLevel)
{
    playIntoMinigame();
    TestFrame::Minigame* top = minigame();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->configLoaded);
    EXPECT_TRUE(top->layoutLoaded);
    EXPECT_EQ(top->onEnterScript, "/minigames/test_frame/scripts/enter");
    EXPECT_EQ(top->onExitScript, "/minigames/test_frame/scripts/exit");
    EXPECT_EQ(top->onFinishScript, "/minigames/test_frame/scripts/finish");
    EXPECT_EQ(top->getSceneRoot()->getChildren().size(), 5u);
    EXPECT_NE(object("decoration"), nullptr);
    EXPECT_TRUE(record.entered);
    EXPECT_FALSE(record.solved);
    EXPECT_TRUE(contains(newProbes(), "onEnter"));
    EXPECT_NE(game->state<TestFrame::Idle>(), nullptr);
    ASSERT_EQ(puzzleTracking().size(), 1u);
    const GameDriver::TrackingRecord enter = puzzleTracking().back();
    EXPECT_EQ(enter.what, "enter");
    EXPECT_EQ(enter.levelName, L"114200");
    EXPECT_EQ(enter.kind, L"Puzzle");
}

TEST_F(MinigameFrameTest, TheLeverFinishesTheMinigameWhichStaysUntilExitReturnsToTheSquare)
{
    playIntoMinigame();
    newProbes();
    clickObject("lever");
    game->step();
    EXPECT_TRUE(record.solved);
    EXPECT_NE(minigame(), nullptr);
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"onFinish"}));
    EXPECT_EQ(std::count(game->sounds().begin(), game->sounds().end(), "sound/sfx/mg/mg_finish"), 1);

    clickObject("exit");
    game->step();
    EXPECT_EQ(minigame(), nullptr);
    EXPECT_EQ(shown(), "square");
    EXPECT_EQ(newProbes().front(), "onExit");
    game->step();
    const std::vector<GameDriver::TrackingRecord> puzzle = puzzleTracking();
    ASSERT_EQ(puzzle.size(), 2u);
    EXPECT_EQ(puzzle[1].what, "exit");
    EXPECT_EQ(puzzle[1].reason, "win");
}

TEST(MinigameSceneNames, IdsOfTheFirstPuzzles)
{
    using namespace MinigameSceneNames;
    struct Case
    {
        const NameIndexTable& table;
        const char* name;
        boost::optional<std::uint32_t> id;
    };
    const Case cases[] = {
        {windowCleaningTable, "exit", 16u},     {hexBonesTable, "exit", 0u},       {ouijiBoardTable, "exit", 2u},
        {windowCleaningTable, "grease_1_4", 12u}, {hexBonesTable, "b100", 103u},   {hexBonesTable, "b001", 4u},
        {ouijiBoardTable, "smb100_hl", 207u},   {ouijiBoardTable, "smb001", 8u},   {ouijiBoardTable, "goodbye", 7u},
        {windowCleaningTable, "decoration", boost::none}, {hexBonesTable, "smb001", boost::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.table.find(Name<SceneNode>(c.name)), c.id) << c.name;
    EXPECT_EQ(windowCleaningGreaseColumn(12), 1u);
    EXPECT_EQ(windowCleaningGreaseRow(12), 4u);
    EXPECT_EQ(windowCleaningTable.size(), 17u);
    EXPECT_EQ(hexBonesTable.size(), 104u);
    EXPECT_EQ(ouijiBoardTable.size(), 208u);
    // Every instance of a name has the name's id.
    EXPECT_EQ(hexBonesTable.find(Name<SceneNode>("sack").withInstance(7)), boost::optional<std::uint32_t>(1u));
    // A repeated name keeps its last position.
    const Name<SceneNode> keys[] = {Name<SceneNode>("a"), Name<SceneNode>("b"), Name<SceneNode>("a")};
    EXPECT_EQ(NameIndexTable(keys, 3).find(Name<SceneNode>("a")), boost::optional<std::uint32_t>(2u));
}
