/*
 * Tests the Pestle helpers and its gesture detector. The geometry helpers measure the pestle's
 * angle clockwise from straight up about the mortar's centre, split angles into 45 degree sectors,
 * find the mortar ellipse's focus distance and pull points into that ellipse. GestureDetector
 * starts at the sector where the pestle was taken and reports success when the pestle comes back
 * to it through each sector in the expected direction, or failure on a skipped or backward sector.
 * The timing and arrow-count helpers are checked on their own.
 */
#include "game/minigames/mixing/Pestle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
namespace Pestle = Gamecore::Minigames::Spellmixing::Pestle;
using Gamecore::Minigames::Spellmixing::Config;
using Gamecore::Minigames::Spellmixing::EMixDirection;
using Outcome = Pestle::GestureDetector::Outcome;

const Config::Rect mortar{600, 450, 800, 550}; // 200 x 100 around (700, 500)
const Pestle::Point centre{700, 500};
const Pestle::Point noOffset{0, 0};

// A reference ellipse: a point is inside when its distances to the foci at c.x plus and minus 86
// add up to at most 200, twice the half-width.
bool insideEllipse(Pestle::Point p, Pestle::Point c)
{
    const double a = 100.0;
    const int f = 86;
    return std::hypot(p.x - (c.x + f), p.y - c.y) + std::hypot(p.x - (c.x - f), p.y - c.y) <= 2.0 * a;
}

// The detector fed angles one after another; the outcome of the last move.
Outcome feed(Pestle::GestureDetector& detector, const std::vector<int>& angles)
{
    // Stops at the first outcome that is not None, so the remaining angles are never fed.
    Outcome last = Outcome::None;
    for (const int angle : angles)
    {
        last = detector.pestleMoved(angle);
        if (last != Outcome::None)
            break;
    }
    return last;
}
}

TEST(PestleGeometry, AnglesRunClockwiseFromStraightUp)
{
    struct Case
    {
        Pestle::Point point;
        int angle;
    };
    // (690, 300) lies about 2.9 degrees left of straight up and is expected as 358; (699, 300),
    // about 0.3 degrees left, as 0; the centre itself as 0.
    const std::vector<Case> cases = {
        {{700, 400}, 0}, {{800, 500}, 90}, {{700, 600}, 180}, {{600, 500}, 270}, {{700, 500}, 0},
        {{750, 450}, 45}, {{650, 450}, 315}, {{701, 300}, 0}, {{699, 300}, 0}, {{690, 300}, 358},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pestle::angleOf(c.point, centre, noOffset), c.angle) << c.point.x << "," << c.point.y;
    // Measured about the centre moved by the grab offset.
    EXPECT_EQ(Pestle::angleOf({710, 510}, centre, {10, 10}), 0);
    EXPECT_EQ(Pestle::angleOf({810, 510}, centre, {10, 10}), 90);
}

TEST(PestleGeometry, SectorsAreFortyFiveDegreesWide)
{
    EXPECT_EQ(Pestle::sectorOf(0), 0u);
    EXPECT_EQ(Pestle::sectorOf(44), 0u);
    EXPECT_EQ(Pestle::sectorOf(45), 1u);
    EXPECT_EQ(Pestle::sectorOf(359), 7u);
    EXPECT_EQ(Pestle::sectorOf(360), 7u) << "out of range counts as 359";
    EXPECT_EQ(Pestle::sectorOf(-5), 7u);
}

TEST(PestleGeometry, AWideMortarHasItsFociOnTheLongAxis)
{
    EXPECT_EQ(Pestle::mortarCentre(mortar).x, 700);
    EXPECT_EQ(Pestle::mortarCentre(mortar).y, 500);
    // Half-axes 100 and 50 give a focus distance of the square root of 100 squared minus 50
    // squared, about 86.6, expected as 86.
    EXPECT_EQ(Pestle::focusDistance(mortar), 86);
    // 100 wide and 300 tall: the width is not the long axis, so the distance is 0.
    EXPECT_EQ(Pestle::focusDistance(Config::Rect{0, 0, 100, 300}), 0) << "a tall mortar is a circle";
}

TEST(PestleGeometry, PointsOutsideThePestlesEllipseArePulledIn)
{
    struct Case
    {
        Pestle::Point point;
        Pestle::Point offset;
    };
    const std::vector<Case> outside = {{{900, 500}, {0, 0}}, {{700, 300}, {0, 0}}, {{0, 0}, {0, 0}},
                                       {{1000, 800}, {5, -3}}, {{-100000, 100000}, {0, 0}}};
    for (const Case& c : outside)
    {
        const Pestle::Point pulled = Pestle::constrainToMortar(c.point, mortar, c.offset);
        const Pestle::Point around{centre.x + c.offset.x, centre.y + c.offset.y};
        EXPECT_TRUE(insideEllipse(pulled, around)) << c.point.x << "," << c.point.y;
        // Pulled along the line to the centre: the direction keeps its sign.
        EXPECT_EQ(pulled.x >= around.x, c.point.x >= around.x);
        EXPECT_EQ(pulled.y >= around.y, c.point.y >= around.y);
    }
    for (const Pestle::Point inside : {Pestle::Point{700, 500}, Pestle::Point{700, 451}, Pestle::Point{799, 500},
                                      Pestle::Point{650, 480}})
    {
        const Pestle::Point kept = Pestle::constrainToMortar(inside, mortar, noOffset);
        EXPECT_EQ(kept.x, inside.x);
        EXPECT_EQ(kept.y, inside.y);
    }
    // A point straight to the right, 900: one 5 % step at a time until inside the 100 half-width.
    const Pestle::Point right = Pestle::constrainToMortar({900, 500}, mortar, noOffset);
    EXPECT_EQ(right.y, 500);
    EXPECT_LE(right.x, 800);
    // The point must end inside the half-width, no more than 5 from its edge at 800.
    EXPECT_GT(right.x, 795);
}

TEST(PestleGesture, AClockwiseCircleSucceedsOnReturningToItsStartSector)
{
    Pestle::GestureDetector detector(EMixDirection::Cw);
    // 10 lies in sector 0, which becomes the start.
    detector.pestleTaken(10);
    EXPECT_EQ(detector.startSector, 0u);
    // 20 and 44 stay in sector 0, then each sector from 1 to 7 is entered in turn; extra moves
    // inside a sector change nothing.
    EXPECT_EQ(feed(detector, {20, 44, 50, 80, 100, 140, 170, 200, 230, 260, 290, 300, 320, 350}), Outcome::None)
        << "sectors 1 to 7, with moves inside sectors";
    EXPECT_EQ(detector.currentSector, 7u);
    // 5 is back in sector 0, which closes the circle.
    EXPECT_EQ(detector.pestleMoved(5), Outcome::Success);
    EXPECT_TRUE(detector.done);
    EXPECT_EQ(detector.pestleMoved(300), Outcome::None) << "a finished circle ignores the rest";
}

TEST(PestleGesture, SkippedOrBackwardSectorsFailWithTheOppositeDirection)
{
    struct Case
    {
        const char* what;
        EMixDirection direction;
        int taken;
        std::vector<int> moves;
    };
    // Angle 100 is sector 2: 190 jumps to sector 4, 150 then 120 goes from 3 back to 2, and 140
    // moves counter-clockwise's wrong way into sector 3.
    const std::vector<Case> cases = {
        {"clockwise from sector 2 to 4", EMixDirection::Cw, 100, {110, 190}},
        {"clockwise from sector 3 back to 2", EMixDirection::Cw, 100, {150, 120}},
        {"counter-clockwise the wrong way", EMixDirection::Ccw, 100, {140}},
    };
    for (const Case& c : cases)
    {
        Pestle::GestureDetector detector(c.direction);
        detector.pestleTaken(c.taken);
        EXPECT_EQ(feed(detector, c.moves), Outcome::Failure) << c.what;
        EXPECT_NE(detector.failureDirection(), c.direction) << c.what;
        EXPECT_TRUE(detector.done) << c.what;
    }
    Pestle::GestureDetector ccw(EMixDirection::Ccw);
    ccw.pestleTaken(100);
    // From sector 2 down through 1, 0, 7, 6, 5, 4, 3 and back to 2.
    EXPECT_EQ(feed(ccw, {80, 40, 350, 300, 260, 220, 170, 130}), Outcome::Success);
}

TEST(PestleGesture, FailuresCountOnlyAfterTheHoldTimeAndOutsideTheGrace)
{
    const double minTime = 1.5;
    // With the first argument at 0, a hold of 1.5 s or more counts, the bound included; with it at
    // 0.2 even a 3 s hold does not.
    EXPECT_FALSE(Pestle::failureCounts(0.0, 1.0, minTime)) << "held only 1 s";
    EXPECT_TRUE(Pestle::failureCounts(0.0, 1.5, minTime));
    EXPECT_TRUE(Pestle::failureCounts(0.0, 3.0, minTime));
    EXPECT_FALSE(Pestle::failureCounts(0.2, 3.0, minTime)) << "during the grace after a change of direction";
    EXPECT_TRUE(Pestle::failureCounts(0.0, 0.0, 0.0));
}

TEST(PestleGesture, TheArrowCountIsTheRunOfEqualCirclesAhead)
{
    const std::vector<EMixDirection> gestures = {EMixDirection::Cw, EMixDirection::Cw, EMixDirection::Ccw};
    // Two cw circles from index 0, one each from 1 and 2, none past the end.
    EXPECT_EQ(Pestle::equalGesturesAhead(gestures, 0), 2u);
    EXPECT_EQ(Pestle::equalGesturesAhead(gestures, 1), 1u);
    EXPECT_EQ(Pestle::equalGesturesAhead(gestures, 2), 1u);
    EXPECT_EQ(Pestle::equalGesturesAhead(gestures, 3), 0u);
}
