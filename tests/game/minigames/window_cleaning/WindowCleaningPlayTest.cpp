#include "WindowCleaningRig.h"

#include "support/DrawRig.h"
#include "support/NamedCase.h"

#include "engine/core/StringBase.h"
#include "engine/particles/ParticleServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace FsmStates::WindowCleaningStates::ControlStates;

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 6)
            return false;
    return true;
}

std::string hint(const char* name)
{
    return stringBase->get(Name<StringBase>(std::string("puzzles/window_cleaning/hints/") + name));
}

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The points of the sample's window where no dark bar shows between two panes, read halfway between the
// middles of neighbouring sections (two columns of 200 from x 300, five rows of 100 from y 80): the bar
// between the columns on every row, and the bar under every row but the last in both columns.
std::vector<std::string> missingBars(const ReadbackFrame& frame)
{
    const std::uint32_t bar = 0x2D1E12;
    std::vector<std::string> missing;
    for (int row = 0; row < 5; ++row)
    {
        const int y = 130 + 100 * row;
        if (!near(frame.at(500, y), bar))
            missing.push_back("between the columns on row " + std::to_string(row));
        for (int column = 0; column < 2 && row < 4; ++column)
            if (!near(frame.at(400 + 200 * column, y + 50), bar))
                missing.push_back("under row " + std::to_string(row) + " of column " + std::to_string(column));
    }
    return missing;
}

// The greasy window shows its ten panes: each section's grease fills its own pane, and the bars between
// them show over the grease as between clean panes.
TEST_F(WindowCleaningTest, TheGreasyWindowShowsWhereEachPaneEnds)
{
    ASSERT_TRUE(enter({"mixture_grease_cleaning", "sponge"}));
    const ReadbackFrame frame = game->frameWithPointerAside();
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 5; ++row)
            EXPECT_TRUE(near(frame.at(sectionX(column), sectionY(row)), 0x786428))
                << std::hex << frame.at(sectionX(column), sectionY(row)) << std::dec << ": section " << column << row;
    EXPECT_EQ(std::vector<std::string>(), missingBars(frame));
}

TEST_F(WindowCleaningTest, ThePlayerCleansTheWholeWindowAndLeavesToTheAttic)
{
    ASSERT_TRUE(enter({"mixture_grease_cleaning", "sponge"}));
    ASSERT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().entered);
    EXPECT_TRUE(object("table_fx")->isEnabled()) << "the bowl is taken and not placed";
    {
        // The glow's sparks rise where its node stands: over the table, not at the glow's corner.
        const SceneObject2d* glow = object("table_fx");
        const SceneObject2d* table = object("table");
        const auto at = glow->getWorldPosition();
        EXPECT_GT(at.x, table->getWorldPosition().x + 40.0f);
        EXPECT_LT(at.x, table->getWorldPosition().x + table->getWidth() - 40.0f);
        EXPECT_GT(at.y, glow->getWorldPosition().y - glow->getPivotY() + 20.0f);
        EXPECT_TRUE(isAnyParticleEmitterEnabled(const_cast<SceneObject2d*>(glow)));
    }
    EXPECT_FALSE(visible("cleaning_mixture"));
    EXPECT_TRUE(visible("grease_1_4"));
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive()) << "both objects were taken";

    // The bowl lands on the table at the next click; its glow fades and its sparks stop.
    takeFromInventory("mixture_grease_cleaning");
    ASSERT_TRUE(inner<ApplyMixtureAnywhere>());
    game->click(tableX, tableY);
    game->step(2);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().bowlPlaced);
    EXPECT_FALSE(carried("mixture_grease_cleaning"));
    EXPECT_TRUE(contains(game->sounds(), "sound/sfx/mg/window_cleaning/mg_bowl_placed"));
    game->stepSeconds(1.2);
    EXPECT_FLOAT_EQ(0.0f, object("table_fx")->getAlpha());
    EXPECT_FALSE(isAnyParticleEmitterEnabled(const_cast<SceneObject2d*>(object("table_fx"))));
    EXPECT_TRUE(visible("cleaning_mixture")) << "the bowl stands on the table at once";

    takeFromInventory("sponge");
    ASSERT_TRUE(inner<Apply>());
    // Ten frames a second: every frame still moves the sponge well within the 0.2 s that count as moving.
    game->frameTime = 0.1;
    ASSERT_TRUE(cleanSection(0, 0));
    EXPECT_FALSE(record().dirty[0][0]);
    {
        // The pointer, with the sponge under it, out of the way of the pixels read.
        game->moveMouse(wallX, wallY);
        game->step(2);
        const ReadbackFrame frame = game->frame();
        EXPECT_TRUE(near(frame.at(sectionX(0), sectionY(0)), 0x96C8EB)) << std::hex
            << frame.at(sectionX(0), sectionY(0)) << ": the window's glass where the grease was";
        EXPECT_TRUE(near(frame.at(sectionX(1), sectionY(0)), 0x786428)) << std::hex
            << frame.at(sectionX(1), sectionY(0)) << ": the grease of a section still dirty";
        EXPECT_TRUE(near(frame.at(bowlX, 460), 0xA05A32)) << std::hex << frame.at(bowlX, 460)
                                                          << ": the bowl on the table";
        // The dried sponge back on the pointer, its picture in the middle of its square as in its slot of
        // the strip: below the pointer too, and not far above it (right of the cursor's ring, where the
        // sponge's glint, which wanders over its left half, does not reach).
        EXPECT_TRUE(near(frame.at(wallX + 20, wallY + 12), 0xE6C850)) << std::hex << frame.at(wallX + 20, wallY + 12);
        EXPECT_FALSE(near(frame.at(wallX + 20, wallY - 26), 0xE6C850)) << std::hex << frame.at(wallX + 20, wallY - 26);
    }

    // The other nine sections as the story's player cleans them, then out to the attic.
    ASSERT_TRUE(StoryMoves::solveWindowCleaning(*game));
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 5; ++row)
            EXPECT_FALSE(record().dirty[column][row]) << column << "," << row;
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(carried("sponge"));
    EXPECT_FALSE(carried("sponge_wet"));
    EXPECT_TRUE(contains(game->sounds(), "sound/sfx/mg/mg_finish"));
    EXPECT_FALSE(top());
    EXPECT_EQ("win", lastPuzzleExit());

    // In the attic the window shows clear glass, its grease gone.
    ASSERT_TRUE(game->waitForLocation("attic"));
    game->moveMouse(wallX, wallY);
    game->step(2);
    const ReadbackFrame frame = game->frame();
    int greasy = 0;
    for (int x = 460; x < 480; ++x)
        greasy += near(frame.at(x, 180), 0x827846) ? 1 : 0;
    EXPECT_EQ(0, greasy) << "the attic's window still shows grease";
    EXPECT_TRUE(near(frame.at(460, 180), 0x96C8EB)) << std::hex << frame.at(460, 180);
}

TEST_F(WindowCleaningTest, ASectionCountsCleanFromItsRubThoughTheGameEndsWhileItsGreaseFades)
{
    // The sponge wetted and the section rubbed clean; the game ended while its grease fades, and continued.
    const auto cleanedAsTheGameEnds = [this](int column, int row) {
        takeFromInventory("sponge");
        ASSERT_TRUE(inner<Apply>());
        game->click(bowlX, bowlY);
        game->step(2);
        press(sectionX(column), sectionY(row));
        rub(sectionX(column), sectionY(row), 200);
        ASSERT_TRUE(inner<AnimClean>());
        game->restart();
        ASSERT_TRUE(game->startGame(true));
        ASSERT_TRUE(runUntilAttic());
    };
    playIntoAttic({"sponge"});
    record().bowlPlaced = true;
    // Ten frames a second: every frame still moves the sponge well within the time that counts as moving.
    game->frameTime = 0.1;
    ASSERT_TRUE(enterAt(510, 250));
    cleanedAsTheGameEnds(0, 0);
    EXPECT_FALSE(record().dirty[0][0]);
    EXPECT_TRUE(carried("sponge")) << "dried";

    // As a game with one section left: its clean, and the game ended while its grease fades; entered
    // again, the window finishes and takes the sponge.
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 5; ++row)
            record().dirty[column][row] = column == 1 && row == 4;
    ASSERT_TRUE(enterAt(510, 250));
    cleanedAsTheGameEnds(1, 4);
    EXPECT_FALSE(record().anyDirty());
    ASSERT_TRUE(enterAt(510, 250));
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(carried("sponge"));
    EXPECT_FALSE(carried("sponge_wet"));
}

TEST_F(WindowCleaningTest, ARubGreasesTheCleanPaneBelowThoughTheGameEndsOrThePlayerTravelsDuringTheFades)
{
    // Every pane clean but (0, 3), above the clean (0, 4); the player rubs (0, 3) and is gone during a fade.
    struct Away
    {
        const char* what;
        // Gone while the grease below comes back; otherwise while the rubbed pane's grease fades.
        bool duringGreaseBelow;
        // A trip out of the puzzle; otherwise the game ends and is continued.
        bool travels;
    };
    const Away aways[] = {
        {"the game ended while the rubbed pane fades", false, false},
        {"a trip while the rubbed pane fades", false, true},
        {"the game ended while the grease below comes back", true, false},
    };
    Fsm* machine = &playIntoAttic({"sponge"});
    record().bowlPlaced = true;
    for (const Away& away : aways)
    {
        SCOPED_TRACE(away.what);
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 5; ++row)
                record().dirty[column][row] = column == 0 && row == 3;
        ASSERT_TRUE(enterAt(510, 250));
        takeFromInventory("sponge");
        ASSERT_TRUE(inner<Apply>());
        game->click(bowlX, bowlY);
        game->step(2);
        ASSERT_TRUE(carried("sponge_wet"));
        press(sectionX(0), sectionY(3));
        rub(sectionX(0), sectionY(3), 200);
        ASSERT_TRUE(inner<AnimClean>());
        if (away.duringGreaseBelow)
        {
            ASSERT_TRUE(game->runUntil<AnimDirty>(60));
        }
        if (away.travels)
            machine->processEvent(FsmEvents::GotoInZoneLocation(nameHashString("manor"), nameHashString("attic")));
        else
        {
            machine = &game->restart();
            ASSERT_TRUE(game->startGame(true));
        }
        ASSERT_TRUE(runUntilAttic());
        EXPECT_FALSE(record().dirty[0][3]);
        EXPECT_TRUE(record().dirty[0][4]) << "greased again by the rub";
        EXPECT_FALSE(record().solved);
        EXPECT_TRUE(carried("sponge")) << "dried";

        // Entered again, the window is not finished: the pane below shows its grease and takes a rub.
        ASSERT_TRUE(enterAt(510, 250));
        game->step(3);
        EXPECT_FALSE(record().solved);
        EXPECT_TRUE(carried("sponge"));
        EXPECT_FALSE(visible("grease_0_3"));
        EXPECT_TRUE(visible("grease_0_4"));
        game->click(exitX, exitY);
        ASSERT_TRUE(runUntilAttic());
    }
}

struct SkipMoment : NamedCase
{
    // The bowl stands on the table already; otherwise it is carried.
    bool bowlPlaced;
    // Sections cleaned before the visit, (column, row).
    std::vector<std::pair<int, int>> clean;
    // What hangs on the cursor when the skip comes: "" for nothing, else an object of the strip.
    const char* held;
};

class WindowCleaningSkipTest : public WindowCleaningTest, public testing::WithParamInterface<SkipMoment>
{
};

// Whatever the player had done, the skip leaves the window as the last clean leaves it: every section
// clean, the bowl on the table, the bowl and the sponge gone from the strip; entered again, the window
// shows clear glass and takes no more cleaning.
TEST_P(WindowCleaningSkipTest, ASkippedWindowIsLeftAsACleanedOne)
{
    const SkipMoment& moment = GetParam();
    const bool wetSponge = std::string(moment.held) == "sponge_wet";
    Fsm& machine = playIntoAttic({"mixture_grease_cleaning", "sponge"});
    if (moment.bowlPlaced)
    {
        machine.removeInventoryObject(item("mixture_grease_cleaning"));
        record().bowlPlaced = true;
    }
    if (wetSponge)
    {
        machine.removeInventoryObject(item("sponge"));
        machine.addInventoryObject(item("sponge_wet"), false);
    }
    for (const auto& section : moment.clean)
        record().dirty[section.first][section.second] = false;
    ASSERT_TRUE(enterAt(510, 250));
    if (*moment.held)
        takeFromInventory(moment.held);
    machine.removeTextMessage(false);
    game->step();
    ASSERT_TRUE(game->skipThroughHud());
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(30));
    ASSERT_TRUE(runUntilAttic());

    EXPECT_TRUE(record().solved);
    EXPECT_EQ("skip", lastPuzzleExit());
    EXPECT_TRUE(record().bowlPlaced);
    EXPECT_FALSE(record().anyDirty());
    for (const char* name : {"mixture_grease_cleaning", "sponge", "sponge_wet"})
        EXPECT_FALSE(carried(name)) << name;
    EXPECT_NE(hint("sponge_dried_out"), machine.lastTextMessage()) << "no sponge was left to dry";

    ASSERT_TRUE(enterAt(510, 250));
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_TRUE(visible("cleaning_mixture"));
    const ReadbackFrame frame = game->frameWithPointerAside();
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 5; ++row)
        {
            EXPECT_FALSE(visible("grease_" + std::to_string(column) + "_" + std::to_string(row))) << column << row;
            EXPECT_TRUE(near(frame.at(sectionX(column), sectionY(row)), 0x96C8EB))
                << std::hex << frame.at(sectionX(column), sectionY(row)) << std::dec << ": section " << column << row;
        }
    EXPECT_EQ(std::vector<std::string>(), missingBars(frame)) << "the clean panes keep their bars";
    EXPECT_TRUE(near(frame.at(bowlX, 460), 0xA05A32)) << std::hex << frame.at(bowlX, 460) << ": the bowl on the table";
    // A click on the clean window asks for no sponge.
    const std::string before = machine.lastTextMessage();
    clickAndStep(sectionX(1), sectionY(4));
    EXPECT_EQ(before, machine.lastTextMessage());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, WindowCleaningSkipTest,
    testing::Values(SkipMoment{{"OnEntry"}, false, {}, ""},
                    SkipMoment{{"BowlHeld"}, false, {}, "mixture_grease_cleaning"},
                    SkipMoment{{"SixOfTenClean"}, true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}}, ""},
                    SkipMoment{{"WetSpongeHeld"}, true, {{1, 0}, {1, 1}, {1, 2}}, "sponge_wet"}),
    testing::PrintToStringParamName());
}
