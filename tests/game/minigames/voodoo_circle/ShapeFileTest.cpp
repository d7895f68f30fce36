/*
 * Checks that readShapeFile fills a point list with each file offset plus the patch position,
 * truncated toward zero. It also checks that an unreadable, incomplete or out-of-range file makes
 * it return false and leaves the list as it was.
 */
#include "game/minigames/voodoo_circle/ShapeFile.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
namespace VoodooCircle = Gamecore::Minigames::Puzzles::VoodooCircle;
typedef std::vector<std::pair<int, int>> Points;
}

TEST(VoodooCircleShapeFileTest, PointsAreTheOffsetsPlusThePatchTruncatedTowardZeroAndABrokenFileKeepsNone)
{
    DataFiles files(FileList{
        {"shapes/01.xml", "<points><point x=\"0\" y=\"0\"/><point x=\"10\" y=\"3\"/></points>"},
        {"shapes/02.xml", "<points><point x=\"1\" y=\"1\"/><point x=\"-1\" y=\"1\"/></points>"},
        {"shapes/03.xml", "<points><point x=\"1\"/></points>"},
        {"shapes/04.xml", "<points><point x=\"4294967295\" y=\"0\"/></points>"},
        {"shapes/05.xml", "<points><point x=\"1\" y=\"1\""},
        {"shapes/06.xml", "<point x=\"1\" y=\"1\"/>"},
    });
    Points points;
    ASSERT_TRUE(VoodooCircle::readShapeFile("/shapes/01.xml", 100.7, 50.2, points));
    EXPECT_EQ(Points({{100, 50}, {110, 53}}), points);
    ASSERT_TRUE(VoodooCircle::readShapeFile("/shapes/01.xml", -0.5, -10.9, points));
    // The sum is truncated, not the position alone: -0.5 + 10 = 9.5 gives 9, and -10.9 + 3 = -7.9
    // gives -7.
    EXPECT_EQ(Points({{0, -10}, {9, -7}}), points) << "toward zero, not down";

    const Points before = points;
    // A negative offset, a missing y, an unclosed element, a root other than points and an absent
    // file are each refused.
    for (const char* broken : {"/shapes/02.xml", "/shapes/03.xml", "/shapes/05.xml", "/shapes/06.xml",
                               "/shapes/missing.xml"})
    {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(VoodooCircle::readShapeFile(broken, 0.0, 0.0, points));
        EXPECT_EQ(before, points);
    }
    // An offset no int holds once placed.
    EXPECT_FALSE(VoodooCircle::readShapeFile("/shapes/04.xml", 0.0, 0.0, points));
    EXPECT_EQ(before, points);
}
