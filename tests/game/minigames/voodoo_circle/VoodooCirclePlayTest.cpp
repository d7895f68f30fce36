#include "VoodooCircleRig.h"

#include "support/story/VoodooCircleMoves.h"

#include "engine/core/StringBase.h"
#include "engine/particles/ParticleServices.h"
#include "game/fsm/FsmEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
const double pi = 3.14159265358979;
const char* const flashSound = "sound/sfx/mg/mg_glow";

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}
}

TEST_F(VoodooCircleTest, TheChalkDrawsBothShapesAcrossALeaveAndASavedGame)
{
    Fsm& machine = playIntoGraveyard();
    clearCircle();
    ASSERT_TRUE(machine.addInventoryObject(chalk(), false));
    ASSERT_TRUE(enterCircle());
    ASSERT_TRUE(record().loaded);
    ASSERT_TRUE(idle());
    ASSERT_EQ(2u, top()->controlPoints.size());
    ASSERT_EQ(32u, top()->controlPoints[0].size());
    ASSERT_EQ(32u, top()->controlPoints[1].size());
    EXPECT_EQ(std::make_pair(312, 350), top()->controlPoints[0][0]) << "the file's offset plus the patch's place";
    EXPECT_EQ(0, opaqueVertices(0));
    EXPECT_EQ(0, opaqueVertices(1));
    SceneObject2d* flash = top()->findObject(Name<SceneNode>("fx_voodoo_circle_flash"));
    ASSERT_TRUE(flash);
    EXPECT_FALSE(isAnyParticleEmitterEnabled(flash)) << "the flash waits for the drawing";

    // The chalk on the cursor; the strip stays drawn whole, its back left of the first slot included.
    ASSERT_TRUE(takeChalk());
    EXPECT_TRUE(machine.attachedCursorAllowed);
    const std::pair<int, int> stripBack(200, 755);
    const std::uint32_t backWhileDrawing = game->frame().at(stripBack.first, stripBack.second);

    // Half the upper arc, from its left end: the chalk's loop sounds while it moves.
    std::vector<std::pair<int, int>> half = arc(pi, 1.5 * pi);
    game->moveMouse(half.front().first, half.front().second);
    game->leftDown(half.front().first, half.front().second);
    game->step();
    EXPECT_TRUE(drawing()->isChalkSounding());
    for (std::size_t i = 1; i < half.size(); ++i)
    {
        game->moveMouse(half[i].first, half[i].second);
        game->step();
        EXPECT_TRUE(drawing()->isChalkSounding()) << i;
    }
    // Resting with the button held stops it after the stop time; a move starts it again.
    game->stepSeconds(0.3);
    EXPECT_FALSE(drawing()->isChalkSounding());
    game->moveMouse(half.back().first + 1, half.back().second);
    game->step();
    EXPECT_TRUE(drawing()->isChalkSounding());
    game->leftUp(half.back().first + 1, half.back().second);
    game->step();
    EXPECT_FALSE(drawing()->isChalkSounding()) << "the release";

    const std::vector<unsigned int> visited = record().visited[0];
    EXPECT_GE(visited.size(), 15u);
    EXPECT_LT(visited.size(), 24u) << "short of three quarters";
    EXPECT_FALSE(record().shapesDrawn[0]);
    EXPECT_LE(record().visited[1].size(), 2u) << "of the lower half at most its end by the join";
    for (unsigned int index : visited)
    {
        const auto& point = top()->controlPoints[0][index];
        EXPECT_FLOAT_EQ(1.0f, alphaAt(0, point.first, point.second)) << index;
    }
    EXPECT_FLOAT_EQ(0.0f, alphaAt(0, 712, 360)) << "the arc's other end is untouched";

    // Out of the drawing through the HUD, then through "exit", and back: the chalk repainted.
    machine.processEvent(FsmEvents::NonInteractiveHudAreaClicked());
    game->step(3);
    EXPECT_TRUE(idle());
    EXPECT_FALSE(machine.attachedCursorAllowed);
    const std::uint32_t backIdle = game->frame().at(stripBack.first, stripBack.second);
    EXPECT_TRUE(near(backWhileDrawing, backIdle & 0xFFFFFF, 8))
        << "the strip's back while the chalk was held " << std::hex << backWhileDrawing << ", not " << backIdle;
    clickExit();
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_EQ("user_request", game->lastPuzzleExit());
    ASSERT_TRUE(enterCircle());
    EXPECT_EQ(visited, record().visited[0]);
    const int painted = opaqueVertices(0);
    EXPECT_GE(painted, static_cast<int>(visited.size()) * 2) << "3 x 3 blocks about the visited points";
    clickExit();
    ASSERT_TRUE(runUntilGraveyard());

    // The game saves as it ends; the continued game keeps the half shape.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_EQ(visited, record().visited[0]);
    ASSERT_TRUE(enterCircle());
    EXPECT_EQ(painted, opaqueVertices(0));

    // The rest of the upper arc, then the lower one by the story's moves: the last shape flashes and
    // uses the chalk up.
    ASSERT_TRUE(takeChalk());
    stroke(arc(1.5 * pi, 2.0 * pi));
    EXPECT_TRUE(record().shapesDrawn[0]);
    EXPECT_FALSE(record().shapesDrawn[1]);
    EXPECT_EQ(0, count(flashSound));
    for (const auto& point : top()->controlPoints[0])
        EXPECT_FLOAT_EQ(1.0f, alphaAt(0, point.first, point.second));
    EXPECT_TRUE(drawing());
    ASSERT_TRUE(StoryMoves::drawVoodooCircle(*game));
    EXPECT_TRUE(record().shapesDrawn[1]);
    EXPECT_EQ(1, count(flashSound));
    EXPECT_FALSE(areParticlesDead(top()->findObject(Name<SceneNode>("fx_voodoo_circle_flash")))) << "the burst";
    EXPECT_FALSE(carriesChalk());
    EXPECT_EQ(stringBase->get(Name<StringBase>(Drawing::finishedHint)), game->machine().lastTextMessage());
    EXPECT_FALSE(game->machine().lastTextMessage().empty());
    EXPECT_TRUE(idle()) << "through Init";
    EXPECT_FALSE(record().isReadyForDrawing());

    // Drawn chalk is opaque along the arc; inside the circle the ground shows through.
    const ReadbackFrame frame = game->frame();
    EXPECT_TRUE(near(frame.at(512, 163), 0xEBE8DC, 24)) << std::hex << frame.at(512, 163);
    EXPECT_TRUE(near(frame.at(512, 557), 0xEBE8DC, 24)) << std::hex << frame.at(512, 557);
    EXPECT_TRUE(near(frame.at(512, 280), 0x342C24, 16)) << std::hex << frame.at(512, 280);
    // The chalk is a thin line on the outline, not a broad band: a little inside it the ground shows.
    EXPECT_TRUE(near(frame.at(512, 175), 0x342C24, 16)) << std::hex << frame.at(512, 175);
    EXPECT_TRUE(near(frame.at(512, 545), 0x342C24, 16)) << std::hex << frame.at(512, 545);

    clickExit();
    ASSERT_TRUE(runUntilGraveyard());
}

namespace
{
// A player's stroke once round the ring at a hand's speed: pressed on the ring at the start angle, then
// one move a frame, each the given number of pixels further along it and up to 12 pixels off its faint
// line, now outside, now inside, as a hand wavers; released where it began. `turn` is 1 clockwise (y
// downward), -1 the other way.
std::vector<std::pair<int, int>> handStroke(double startDegrees, double pixelsPerFrame, int turn)
{
    const double radius = 200.0;
    const int moves = static_cast<int>(std::ceil(2.0 * pi * radius / pixelsPerFrame));
    std::vector<std::pair<int, int>> points;
    for (int k = 0; k <= moves; ++k)
    {
        const double angle = startDegrees * pi / 180.0 + turn * 2.0 * pi * k / moves;
        const double off = radius + 12.0 * std::sin(0.5 * k);
        points.emplace_back(static_cast<int>(std::lround(512.0 + off * std::cos(angle))),
                            static_cast<int>(std::lround(360.0 + off * std::sin(angle))));
    }
    return points;
}
}

TEST_F(VoodooCircleTest, OneStrokeRoundTheRingAtAHandsUsualSpeedDrawsTheCircle)
{
    struct Case
    {
        const char* name;
        double startDegrees;
        double pixelsPerFrame;
        int turn;
    };
    const Case cases[] = {
        {"25 pixels a frame, clockwise from the left", 180.0, 25.0, 1},
        {"30 pixels a frame, the other way from below", 100.0, 30.0, -1},
        {"40 pixels a frame, clockwise from the right", 20.0, 40.0, 1},
    };
    Fsm& machine = playIntoGraveyard();
    clearCircle();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        record().shapesDrawn.assign(record().shapesDrawn.size(), false);
        for (auto& points : record().visited)
            points.clear();
        ASSERT_TRUE(machine.addInventoryObject(chalk(), false));
        ASSERT_TRUE(enterCircle());
        ASSERT_TRUE(takeChalk());
        stroke(handStroke(c.startDegrees, c.pixelsPerFrame, c.turn));
        EXPECT_TRUE(record().shapesDrawn[0]) << record().visited[0].size() << " points of the upper half";
        EXPECT_TRUE(record().shapesDrawn[1]) << record().visited[1].size() << " points of the lower half";
        EXPECT_FALSE(carriesChalk()) << "the drawn circle uses the chalk up";
        game->step(3);
        clickExit();
        ASSERT_TRUE(runUntilGraveyard());
    }
}

// The ring traced once round in a second and a half, as a hand does it, with the pointer's moves coming
// as a real pointer sends them: however seldom the game draws, the stroke is seen whole and the circle
// is drawn.
TEST_F(VoodooCircleTest, ARingTracedInASecondAndAHalfDrawsAtFourFramesASecondAsAtSixty)
{
    Fsm& machine = playIntoGraveyard();
    clearCircle();
    const std::vector<std::pair<int, int>> ring = handStroke(180.0, 8.0, 1);
    for (const int framesPerSecond : {60, 4})
    {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        record().shapesDrawn.assign(record().shapesDrawn.size(), false);
        for (auto& points : record().visited)
            points.clear();
        ASSERT_TRUE(machine.addInventoryObject(chalk(), false));
        ASSERT_TRUE(enterCircle());
        ASSERT_TRUE(takeChalk());

        GameDriver::Hand hand(ring.front().first, ring.front().second);
        hand.press().along(ring, 1.5 / static_cast<double>(ring.size())).release();
        game->play(hand, framesPerSecond);
        EXPECT_TRUE(record().shapesDrawn[0]) << record().visited[0].size() << " points of the upper half";
        EXPECT_TRUE(record().shapesDrawn[1]) << record().visited[1].size() << " points of the lower half";
        EXPECT_FALSE(carriesChalk()) << "the drawn circle uses the chalk up";
        game->step(3);
        clickExit();
        ASSERT_TRUE(runUntilGraveyard());
    }
}
