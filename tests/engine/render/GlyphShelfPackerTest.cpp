#include "engine/render/GlyphShelfPacker.h"

#include <gtest/gtest.h>

TEST(GlyphShelfPackerTest, PacksShelvesUntilThePageIsFull)
{
    struct Step
    {
        unsigned width, height;
        bool placed;
        unsigned x, y;
    };
    const Step steps[] = {
        {10, 20, true, 0, 0},
        {0, 0, true, 10, 0},          // a space takes no room
        {1000, 30, true, 10, 0},      // the shelf is as tall as its tallest box
        {30, 5, true, 0, 30},         // 1010 + 30 reaches column 1024: next shelf
        {993, 5, true, 30, 30},       // ends at column 1022
        {1, 1, true, 0, 35},          // column 1023 stays empty
        {1024, 1, false, 0, 0},       // wider than any shelf, even the fresh one it opened
        {1023, 1, true, 0, 36},
        {10, 986, true, 0, 37},       // ends at row 1022
        {5, 987, false, 0, 0},        // would reach row 1023
        {1014, 1, false, 0, 0},       // the next shelf would start at row 1023
    };
    GlyphShelfPacker packer;
    for (const Step& step : steps)
    {
        unsigned x = 9999, y = 9999;
        ASSERT_EQ(step.placed, packer.place(step.width, step.height, x, y)) << step.width << "x" << step.height;
        if (step.placed)
        {
            EXPECT_EQ(step.x, x) << step.width << "x" << step.height;
            EXPECT_EQ(step.y, y) << step.width << "x" << step.height;
        }
    }
}
