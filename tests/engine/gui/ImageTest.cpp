/*
 * Checks that an image shows its file's picture, takes the picture's width and is hit over it, and
 * that an image without a file shows a picture of width 0.
 */
#include "engine/gui/Image.h"

#include "ControlTestRig.h"

#include <gtest/gtest.h>

namespace
{
struct ImageTest : ::testing::Test, ControlFixture
{
};
} // namespace

TEST_F(ImageTest, ShowsItsFileAndIsHitLikeAPicture)
{
    // The hover picture is 10 wide, so the image at (20, 30) covers x 20 to 29, and (25, 33) lands
    // on it.
    layout("<image id='i'><position x='20' y='30'/><file src='pics/hover'/></image><image id='empty'/>");
    Gui::Image& image = find<Gui::Image>("i");
    EXPECT_EQ(10u, shownWidth(image.getObject()));
    EXPECT_EQ(10u, image.getWidth());
    EXPECT_EQ(&image, root->getRootWidget().findWidgetAt(25, 33, false));
    EXPECT_EQ(0u, shownWidth(find<Gui::Image>("empty").getObject()));
}
