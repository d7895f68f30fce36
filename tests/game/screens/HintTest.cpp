/*
 * Checks the message bubble's layout for one and for several lines, its line limit, how long it
 * stays shown, and how a removal can wait for a minimum show time. The fixture writes its own
 * text-message layout into a temporary folder that it adds to the resource folders. Hint's cached
 * configurations are dropped before each write and again at teardown, so every Hint built
 * afterwards reads the file as it now stands.
 */
#include "game/screens/Hint.h"

#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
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
// Text-message bubbles (kind 0) on a scene of their own, with a layout of the test's own in front of
// the sample's: picture at (100, 500), 12 up per extra line; text offset (0, 6), 4 up per extra line;
// margins (16, 10); at most max_lines lines; shown 4 s by default, at least 0.5 s.
class HintTest : public DrawTest
{
protected:
    // The folder list is set here, before DrawTest::SetUp runs: the sample's resources plus the
    // temporary folder that layout() writes into.
    HintTest() { folders = {DrawRig::sampleResources(), overlay.path()}; }

    void SetUp() override
    {
        DrawTest::SetUp();
        // With no window there is nothing to build the fonts and scene on, so setup stops here.
        if (IsSkipped() || HasFatalFailure())
            return;
        fonts.reset(new FontMan);
        // fontMan is the global that the bubbles read their fonts through, so it points at the
        // font manager this fixture owns.
        fontMan = fonts.get();
        scene.reset(new SceneGame(*window, "scene_hints", true));
        // The default layout leaves max_lines out, so the line count is unlimited.
        layout("");
    }

    void TearDown() override
    {
        // The scene goes first, and the global is cleared before the font manager it points at is
        // freed, so nothing is left pointing at freed fonts.
        scene.reset();
        fontMan = nullptr;
        fonts.reset();
        Hint::forgetConfigurations();
        DrawTest::TearDown();
    }

    void layout(const std::string& maxLines)
    {
        // Dropped before the write, so the next Hint that is constructed reads this file and not a
        // configuration cached earlier.
        Hint::forgetConfigurations();
        // maxLines is spliced in as raw attribute text, so an empty string leaves the attribute
        // out. Each extra line moves the picture by (1, -12) and the text by (0, -4).
        overlay.write("hud/common/_text_message_config.xml",
                      "<const><back_texture src=\"text_message_back\"/><back_margin x=\"16\" y=\"10\"/>"
                      "<back_useful_height ratio=\"0.5\"/><back_position x=\"100\" y=\"500\"/>"
                      "<back_offset_per_extra_line_of_text x=\"1\" y=\"-12\"/><start_text_offset x=\"0\" y=\"6\"/>"
                      "<start_text_offset_per_extra_line_of_text x=\"0\" y=\"-4\"/>"
                      "<text font=\"/fonts/main\" material=\"/materials/text\" color=\"FF101010\" max_width=\"224\" " +
                          maxLines + " interval_mul=\"1.0\"/>"
                      "<min_show_time ms=\"500\"/><time_to_hide ms=\"4000\"/></const>");
    }

    // The text's expected y depends on the main font's ascent, so the checks read it from the font
    // rather than fixing a number.
    float ascent() const { return fontMan->get("/fonts/main")->getAscent(); }

    TempDir overlay;
    std::unique_ptr<FontMan> fonts;
    std::unique_ptr<SceneGame> scene;
};
}

TEST_F(HintTest, ExtraLinesMoveThePictureAndTheTextByTheirOffsetsPerLine)
{
    Hint bubble(*scene, Hint::TextMessage);
    EXPECT_FALSE(bubble.isShown());
    EXPECT_FALSE(bubble.backPicture().isVisible());
    bubble.show("one line");
    // A single line has no extra lines, so the picture sits at back_position exactly.
    EXPECT_EQ(bubble.backPicture().getPosition(), Math::Vector3(100.0f, 500.0f, -10.0f));
    // x is the 16 px margin. y is floor(margin 10 + ascent + start offset 6).
    EXPECT_EQ(bubble.text().getPosition(), Math::Vector3(16.0f, std::floor(10.0f + ascent() + 6.0f), -1.0f));
    // The expected height applies the useful-height ratio 0.5 to 96 less the 6 px start offset.
    EXPECT_FLOAT_EQ(bubble.text().getHeight(), (96.0f - 6.0f) * 0.5f) << "the useful share of the picture";

    bubble.show("first\nsecond\nthird");
    // Three lines are two extra lines, so the picture moves by 2 × (1, -12), from (100, 500) to
    // (102, 476).
    EXPECT_EQ(bubble.backPicture().getPosition(), Math::Vector3(102.0f, 476.0f, -10.0f));
    // Two extra lines also move the text by 2 × -4 = -8 in y, and its x stays at the margin.
    EXPECT_EQ(bubble.text().getPosition(), Math::Vector3(16.0f, std::floor(10.0f + ascent() + 6.0f - 8.0f), -1.0f));
    EXPECT_EQ(bubble.text().getColor(), 0xFF101010u);
}

TEST_F(HintTest, AtMostMaxLinesCountForTheLayout)
{
    layout("max_lines=\"2\"");
    Hint bubble(*scene, Hint::TextMessage);
    bubble.show("1\n2\n3\n4");
    // With max_lines 2, the four lines count as one extra line: (100 + 1, 500 - 12).
    EXPECT_EQ(bubble.backPicture().getPosition(), Math::Vector3(101.0f, 488.0f, -10.0f)) << "laid out as two lines";
}

TEST_F(HintTest, ShownForAGivenTimeTheDefaultTimeOrUntilRemoved)
{
    Hint bubble(*scene, Hint::TextMessage);
    // A time of 0 s means the bubble stays until it is removed, as the 100 s update shows.
    bubble.show("stays", 0.0);
    bubble.update(100.0);
    EXPECT_TRUE(bubble.isShown()) << "0 s: until removed";
    // An unflagged removal hides at once and also hides the picture.
    bubble.hide(false);
    EXPECT_FALSE(bubble.isShown());
    EXPECT_FALSE(bubble.backPicture().isVisible());

    bubble.show("short", 1.0);
    bubble.update(0.9);
    EXPECT_TRUE(bubble.isShown());
    // The bubble is now 0.9 + 0.2 = 1.1 s old, past its 1 s.
    bubble.update(0.2);
    EXPECT_FALSE(bubble.isShown());

    bubble.show("default");
    ASSERT_TRUE(bubble.remainingTime());
    // With no time given, the bubble takes the layout's time_to_hide of 4000 ms.
    EXPECT_DOUBLE_EQ(*bubble.remainingTime(), 4.0);
}

// A bubble shown at a known moment ages only from it: the part of a frame's seconds that lay before it
// does not count, so that a bubble shown within a slow frame is not old before a frame has drawn it.
TEST_F(HintTest, ABubbleAgesFromTheMomentItAppeared)
{
    Hint bubble(*scene, Hint::TextMessage);
    bubble.show("shown as the frame ends", boost::none, 10.0);
    // The frame ends at 10.0, the moment the bubble appeared, so none of its 0.5 s counts.
    bubble.update(0.5, 10.0);
    ASSERT_TRUE(bubble.remainingTime());
    EXPECT_DOUBLE_EQ(*bubble.remainingTime(), 4.0);
    // The bubble's age is 0 s, below min_show_time of 500 ms, so the flagged removal waits.
    bubble.hide(true);
    EXPECT_TRUE(bubble.isShown()) << "not yet its minimum show time old";
    bubble.update(0.5, 10.5);
    // The whole 0.5 s of the frame ending at 10.5 lies after the showing, so 4.0 - 0.5 remains.
    EXPECT_DOUBLE_EQ(*bubble.remainingTime(), 3.5);

    bubble.show("shown within the frame", boost::none, 11.2);
    bubble.update(0.5, 11.5);
    // Only 11.5 - 11.2 = 0.3 s of this frame counts, leaving 3.7 s. The next frame counts in full.
    EXPECT_NEAR(*bubble.remainingTime(), 3.7, 1e-9);
    bubble.update(0.5, 12.0);
    EXPECT_NEAR(*bubble.remainingTime(), 3.2, 1e-9);
}

TEST_F(HintTest, AFlaggedRemovalWaitsForTheMinimumShowTimeAndAnUnflaggedOneDoesNot)
{
    Hint bubble(*scene, Hint::TextMessage);
    bubble.show("read me");
    bubble.update(0.2);
    bubble.hide(true);
    // At 0.2 s old the bubble is below its 0.5 s minimum, so the flagged removal waits.
    EXPECT_TRUE(bubble.isShown()) << "shown for less than 0.5 s";
    bubble.update(0.4);
    // The bubble is now 0.6 s old, so a second flagged removal takes effect.
    bubble.hide(true);
    EXPECT_FALSE(bubble.isShown());

    bubble.show("read me");
    // An unflagged removal does not wait, even right after show().
    bubble.hide(false);
    EXPECT_FALSE(bubble.isShown());
}

TEST_F(HintTest, TheTwoKindsReadTheirOwnLayouts)
{
    Hint message(*scene, Hint::TextMessage);
    Hint description(*scene, Hint::HintDescription);
    message.show("a");
    description.show("a");
    // The fixture writes only the text-message layout, so the description kind keeps the sample's
    // position and its 6 s default time.
    EXPECT_EQ(description.backPicture().getPosition(), Math::Vector3(20.0f, 200.0f, -10.0f)) << "the sample's layout";
    ASSERT_TRUE(description.remainingTime());
    EXPECT_DOUBLE_EQ(*description.remainingTime(), 6.0);
}
