/*
 * Checks the tooltip's layout and timing by drawing it on a scene of its own. show places a
 * nine-piece frame and an arrow around a point, boxWidth and boxHeight report the size it laid
 * out, and update advances the delayed show and hide. The fixture builds fonts and a scene before
 * each test and clears the tooltip's cached configuration at both ends, so each test reads the
 * configuration file afresh.
 */
#include "game/screens/Tooltip.h"

#include "engine/render/FontMan.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "support/DrawRig.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Tooltips on a scene of their own over the sample's frame pictures (8 x 8 pieces, 16 x 10 arrows)
// and its configuration: margins 6 across and 3 above and below, minimum arrow margin 6, a screen
// 1024 wide. A test may put a configuration of its own in front.
class TooltipTest : public DrawTest
{
protected:
    // The overlay directory is searched alongside the sample resources, so a configuration a test
    // writes there is the one a Tooltip reads.
    TooltipTest() { folders = {DrawRig::sampleResources(), overlay.path()}; }

    void SetUp() override
    {
        DrawTest::SetUp();
        // Stops when the base setup was skipped or failed fatally, since the scene below needs its
        // window.
        if (IsSkipped() || HasFatalFailure())
            return;
        fonts.reset(new FontMan);
        fontMan = fonts.get();
        scene.reset(new SceneGame(*window, "tips", true));
        // Drops any configuration a previous test left cached, so the first show here reads the
        // file anew.
        Tooltip::forgetConfiguration();
    }

    void TearDown() override
    {
        // Released in reverse order of SetUp, and fontMan is cleared so it never points at a freed
        // FontMan.
        scene.reset();
        fontMan = nullptr;
        fonts.reset();
        Tooltip::forgetConfiguration();
        DrawTest::TearDown();
    }

    void configure(const std::string& screenWidth)
    {
        overlay.write("hud/common/_tooltip_config.xml",
                      "<const><back_margin x=\"6\" top=\"3\" bottom=\"3\"/><text font=\"/fonts/main\" color=\"FF000000\"/>"
                      "<screen width=\"" + screenWidth + "\"/><min_arrow_margin x=\"6\"/></const>");
    }

    static Math::Vector3 at(const SceneObject2d& object) { return object.getPosition(); }
    // True only when the object has a picture and its texture is the same object the texture
    // manager holds under that name.
    static bool shows(const SceneObject2d& object, const char* picture)
    {
        return object.getPicture() && object.getPicture()->getTexture() == textureMan->get(picture);
    }

    TempDir overlay;
    std::unique_ptr<FontMan> fonts;
    std::unique_ptr<SceneGame> scene;
};

// The smallest box: the 16-pixel arrow plus 6 on each side is 28 across, and two 8-pixel rows are
// 16 down.
const float minWidth = 16 + 2 * 6;
const float minHeight = 8 + 8;
}

TEST_F(TooltipTest, APointNearTheTopPutsTheBoxBelowWithTheUpArrow)
{
    Tooltip tooltip(*scene, false);
    tooltip.show(500, 5, "Below");
    EXPECT_TRUE(tooltip.isBoxVisible());
    // Near the top the box goes below the point, its top at the point plus the arrow's height of
    // 10 less the 8-pixel row it overlaps: 5 + 2 = 7.
    EXPECT_FLOAT_EQ(at(tooltip.piece(0)).y, 5.0f + (10.0f - 8.0f));
    // Arrow coordinates are relative to the box, so -2 puts it 2 above the box's top.
    EXPECT_FLOAT_EQ(at(tooltip.arrow()).y, 8.0f - 10.0f) << "over the top row";
    EXPECT_TRUE(shows(tooltip.arrow(), "/hud/common/tips/tips_bt"));

    tooltip.show(500, 300, "Above");
    const float h = tooltip.boxHeight();
    EXPECT_FLOAT_EQ(at(tooltip.piece(0)).y, 300.0f - (h + 10.0f - 8.0f));
    EXPECT_FLOAT_EQ(at(tooltip.arrow()).y, h - 8.0f) << "over the bottom row";
    EXPECT_TRUE(shows(tooltip.arrow(), "/hud/common/tips/tips_bb"));
    EXPECT_FLOAT_EQ(at(tooltip.piece(0)).z, -10.0f);
}

TEST_F(TooltipTest, NearTheLeftEdgeTheBoxStopsAtZeroAndTheArrowKeepsItsMargin)
{
    Tooltip tooltip(*scene, false);
    tooltip.show(10, 300, "A tip with several words");
    const float w = tooltip.boxWidth();
    ASSERT_GT(w, 60.0f);
    EXPECT_FLOAT_EQ(at(tooltip.piece(0)).x, 0.0f);
    // The arrow starts centred, may move left only until it is 6 from the box's edge, and wants to
    // move as far as the box was pushed right. For a width of 100 that is 42 centred, a limit of
    // 36 and a wanted 40, so it ends at 6.
    const float unshifted = (w - 16.0f) / 2.0f;
    const float limit = std::trunc((w - 12.0f - 16.0f) / 2.0f);
    const float wanted = -std::trunc(10.0f - w / 2.0f);
    EXPECT_FLOAT_EQ(at(tooltip.arrow()).x, unshifted - std::min(limit, wanted));
    EXPECT_GE(at(tooltip.arrow()).x, 6.0f) << "never nearer the edge than the minimum margin";

    tooltip.show(0, 300, "A tip with several words");
    // At x 0 the wanted shift, half the width, is always beyond the limit, so the arrow sits at
    // its margin.
    EXPECT_FLOAT_EQ(at(tooltip.arrow()).x, unshifted - limit);
}

TEST_F(TooltipTest, ALetterGetsTheMinimumBoxAndTheNinePiecesFitAroundAText)
{
    Tooltip tooltip(*scene, false);
    tooltip.show(500, 300, "i");
    // One letter is narrower than the arrow with margins, so the box grows to the 28 minimum and
    // the text is widened to fill it.
    EXPECT_FLOAT_EQ(tooltip.boxWidth(), minWidth);
    EXPECT_FLOAT_EQ(tooltip.text().getWidth(), minWidth - 12.0f) << "the text fills the box inside its margins";

    tooltip.show(500, 300, "Hello tooltip");
    const float w = tooltip.boxWidth();
    const float h = tooltip.boxHeight();
    // Both sizes round the text size plus margins (12 across, 6 down) to the nearest pixel, and
    // the height never drops below the two piece rows.
    EXPECT_FLOAT_EQ(w, std::trunc(tooltip.text().getWidth() + 0.5f + 12.0f));
    EXPECT_FLOAT_EQ(h, std::max(minHeight, std::trunc(tooltip.text().getHeight() + 0.5f + 6.0f)));
    const float across = w - 16.0f;
    const float down = h - 16.0f;
    ASSERT_GT(across, 0.0f);
    struct Piece
    {
        std::size_t index;
        float x, y, width, height;
    } pieces[] = {
        {1, 8, 0, across, 8},  // top centre, right of the corner
        {2, across, 0, 8, 8},  // top right, after the stretched edge
        {3, 0, 8, 8, down},    // centre left, below the corner
        {4, 0, 8, across, down},
        {5, 0, 8, 8, down},
        {6, 0, down, 8, 8},    // the bottom row below the middle row
        {7, 0, down, across, 8},
        {8, 0, down, 8, 8},
    };
    // Each piece's position is relative to the piece before it in its row or above it in its
    // column, and pieces left at their automatic size must be the ones expected at the natural 8.
    for (const Piece& piece : pieces)
    {
        SCOPED_TRACE(piece.index);
        const SceneObject2d& object = tooltip.piece(piece.index);
        EXPECT_FLOAT_EQ(at(object).x, piece.x);
        EXPECT_FLOAT_EQ(at(object).y, piece.y);
        if (!object.isAutoWidth())
            EXPECT_FLOAT_EQ(object.getWidth(), piece.width);
        else
            EXPECT_FLOAT_EQ(piece.width, 8.0f);
        if (!object.isAutoHeight())
            EXPECT_FLOAT_EQ(object.getHeight(), piece.height);
        else
            EXPECT_FLOAT_EQ(piece.height, 8.0f);
    }
    EXPECT_FLOAT_EQ(at(tooltip.piece(0)).x, std::trunc(500.0f - w / 2.0f));
    EXPECT_FLOAT_EQ(at(tooltip.arrow()).x, (w - 16.0f) / 2.0f);
    // hitTest includes the box's top-left pixel and excludes the pixel to its left.
    EXPECT_TRUE(tooltip.hitTest(static_cast<int>(at(tooltip.piece(0)).x), static_cast<int>(at(tooltip.piece(0)).y)));
    EXPECT_FALSE(tooltip.hitTest(static_cast<int>(at(tooltip.piece(0)).x) - 1, static_cast<int>(at(tooltip.piece(0)).y)));
}

// Without margins a letter's box is the arrow's width, which leaves nothing to stretch across: the pieces
// between the corners then show at their own size, not at the stretch of the tip before.
TEST_F(TooltipTest, AShortTipAfterALongOneShowsItsPiecesAtTheirOwnSize)
{
    // Margins of 0 let a letter's box shrink to the arrow's 16, leaving nothing between the
    // corners.
    overlay.write("hud/common/_tooltip_config.xml",
                  "<const><back_margin x=\"0\" top=\"3\" bottom=\"3\"/><text font=\"/fonts/main\" color=\"FF000000\"/>"
                  "<screen width=\"1024\"/><min_arrow_margin x=\"0\"/></const>");
    Tooltip tooltip(*scene, false);
    tooltip.show(500, 300, "A long tip that stretches the frame");
    ASSERT_GT(tooltip.piece(1).getWidth(), 100.0f);
    tooltip.show(500, 300, "i");
    ASSERT_LE(tooltip.boxWidth(), 16.0f) << "no stretch across";
    for (const std::size_t index : {1u, 4u, 7u})
        EXPECT_FLOAT_EQ(tooltip.piece(index).getWidth(), 8.0f) << "piece " << index;
}

TEST_F(TooltipTest, ABoxWiderThanTheScreenEndsAtItsRightEdge)
{
    configure("200");
    Tooltip tooltip(*scene, false);
    tooltip.show(195, 300, "Far too long a text for a screen this narrow");
    const float w = tooltip.boxWidth();
    ASSERT_GT(w, 200.0f);
    // Centred at 195 the box starts right of 0, so only the right edge moves it, and the resulting
    // 200 - w stays negative.
    ASSERT_GE(195.0f - w / 2.0f, 0.0f) << "anchored far enough right that the left edge is not the limit";
    EXPECT_FLOAT_EQ(at(tooltip.piece(0)).x, 200.0f - w) << "left of 0";
}

TEST_F(TooltipTest, WithDelaysTheBoxShowsAfterAQuarterSecondAndHidesATenthAfterTheRemoval)
{
    Tooltip tooltip(*scene, true);
    tooltip.show(500, 300, "Wait");
    // With delays the box appears once 0.25 s have passed and vanishes 0.1 s after hide; hiding at
    // 0.2 s means it never appears.
    tooltip.update(0.2);
    tooltip.hide();
    tooltip.update(1.0);
    EXPECT_FALSE(tooltip.isBoxVisible()) << "removed before the delay: never shown";

    tooltip.show(500, 300, "Wait");
    tooltip.update(0.2);
    EXPECT_FALSE(tooltip.isBoxVisible());
    tooltip.update(0.1);
    EXPECT_TRUE(tooltip.isBoxVisible());
    tooltip.hide();
    tooltip.update(0.05);
    EXPECT_TRUE(tooltip.isBoxVisible()) << "still shown a moment after the removal";
    tooltip.show(500, 300, "Again"); // ignored while closing
    // 0.05 + 0.06 = 0.11 passes the closing delay of 0.1.
    tooltip.update(0.06);
    EXPECT_FALSE(tooltip.isBoxVisible());
    tooltip.update(1.0);
    EXPECT_FALSE(tooltip.isBoxVisible()) << "the show during the closing did not count";
}

TEST_F(TooltipTest, ABrokenConfigurationStaysUnreadAndTheNextTooltipReadsItAgain)
{
    // A file missing most entries is not kept, so the next Tooltip reads the file again.
    overlay.write("hud/common/_tooltip_config.xml", "<const><back_margin x=\"6\"/></const>");
    {
        Tooltip tooltip(*scene, false);
        tooltip.show(500, 300, "i");
        EXPECT_FLOAT_EQ(tooltip.boxWidth(), 16.0f) << "margins 0 before reading: the wider arrow alone";
    }
    configure("1024");
    Tooltip tooltip(*scene, false);
    tooltip.show(500, 300, "i");
    EXPECT_FLOAT_EQ(tooltip.boxWidth(), minWidth);
}
