/*
 * Tests for Slider, whose thumb moves along a slide line between a start and an end point while
 * value runs from 0 to 1. Each slider comes from a layout with the 8 x 6 normal picture and is
 * listened to, so notices() shows the click and changed events it sends. drag moves the pointer
 * and runs an update so the thumb follows. The cases cover projecting the pointer onto the line,
 * clamping at both ends and at the integer range, and snapping to whole pixels. They also cover
 * release away from the thumb, a line of no length, and a disabled slider.
 */
#include "engine/gui/Slider.h"

#include "ControlTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Gui::Slider;
using Gui::WidgetState;

struct SliderTest : ::testing::Test, ControlFixture
{
    // A slider with the 8 x 6 normal picture on the line, listened to.
    Slider& slider(const std::string& line, const std::string& id = "s")
    {
        layout("<slider id='" + id + "'><view><normal src='pics/normal'/></view>" + line + "</slider>");
        listen(id);
        return find<Slider>(id.c_str());
    }

    // Builds the slideline element whose start and end points are given.
    static std::string line(int x0, int y0, int x1, int y1)
    {
        return "<slideline><start x='" + std::to_string(x0) + "' y='" + std::to_string(y0) + "'/><end x='" +
               std::to_string(x1) + "' y='" + std::to_string(y1) + "'/></slideline>";
    }

    // Moves the pointer and lets the slider follow it.
    void drag(int x, int y)
    {
        root->handleMouseEvent(6, x, y);
        place();
    }
};
} // namespace

TEST_F(SliderTest, TheValueFollowsThePointerAlongTheLine)
{
    struct Case
    {
        const char* what;
        int x0, y0, x1, y1;
        int grabX, grabY;
        int pointerX, pointerY;
        float value;
        int thumbX, thumbY;
    };
    // The grab offsets are relative to the thumb at the value 0.
    const Case cases[] = {
        {"middle", 100, 200, 300, 200, 10, 0, 210, 200, 0.5f, 200, 200},
        {"height has no effect", 100, 200, 300, 200, 10, 0, 210, 900, 0.5f, 200, 200},
        {"before the start", 100, 200, 300, 200, 10, 0, 50, 200, 0.0f, 100, 200},
        {"beyond the end", 100, 200, 300, 200, 10, 0, 400, 100, 1.0f, 300, 200},
        {"diagonal", 0, 0, 30, 40, 0, 0, 10, 10, 0.28f, 8, 11},
        {"diagonal, off the line", 0, 0, 30, 40, 0, 0, 18, 4, 0.28f, 8, 11},
        {"right to left", 300, 50, 100, 50, 2, 2, 252, 90, 0.25f, 250, 50},
        {"right to left, beyond the end", 300, 50, 100, 50, 2, 2, 0, 50, 1.0f, 100, 50},
        {"right to left, before the start", 300, 50, 100, 50, 2, 2, 400, 50, 0.0f, 300, 50},
    };
    int made = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Slider& s = slider(line(c.x0, c.y0, c.x1, c.y1), "s" + std::to_string(made++));
        ASSERT_EQ(c.x0, s.getX());
        // The press lands on the thumb at the value 0, offset by the grab, and the slider takes
        // the capture.
        EXPECT_TRUE(s.onLeftButtonDown(c.x0 + c.grabX, c.y0 + c.grabY));
        EXPECT_EQ(&s, root->getCapture());
        drag(c.pointerX, c.pointerY);
        EXPECT_NEAR(c.value, s.value, 1e-5f);
        EXPECT_EQ(c.thumbX, s.getX());
        EXPECT_EQ(c.thumbY, s.getY());
        EXPECT_EQ(WidgetState::Clicked, s.getState());
        // Releasing and clearing the focus leaves the next case with no captured or focused
        // slider.
        root->handleMouseEvent(1, c.pointerX, c.pointerY);
        root->setFocus(nullptr);
    }
}

TEST_F(SliderTest, AValueWrittenByAScreenMovesTheThumbWithoutANotice)
{
    Slider& s = slider(line(100, 200, 300, 200));
    // Writing value directly, as a screen would, moves the thumb on the next update to 100 + 0.25
    // * 200 = 150.
    s.value = 0.25f;
    place();
    EXPECT_EQ(150, s.getX());
    EXPECT_TRUE(notices().empty());
}

TEST_F(SliderTest, PressAndReleaseClicksAndChangesOnlyAnOffPixelValue)
{
    Slider& s = slider(line(100, 200, 300, 200));
    // 0.5 puts the thumb at x 200, so (203, 203) is inside its 8 x 6 picture.
    s.value = 0.5f;
    settle();
    root->handleMouseEvent(0, 203, 203);
    place();
    root->handleMouseEvent(1, 203, 203);
    EXPECT_EQ((EventLog{"s:click"}), notices()) << "the thumb stays on its whole pixel";

    log.clear();
    // 0.2525 gives 100 + 50.5, so the thumb lands on pixel 150 and the release snaps the value to
    // (150 - 100) / 200 = 0.25, sending changed before click.
    s.value = 0.2525f;
    settle();
    root->handleMouseEvent(0, 153, 203);
    place();
    root->handleMouseEvent(1, 153, 203);
    EXPECT_EQ((EventLog{"s:changed", "s:click"}), notices());
    EXPECT_FLOAT_EQ(0.25f, s.value) << "snapped to the thumb's whole pixel";
}

TEST_F(SliderTest, AReleaseAwayFromTheThumbClicksAndFreesTheMouse)
{
    Slider& s = slider(line(100, 200, 300, 200));
    // (102, 202) is on the thumb at the line's start, which is where value 0 puts it.
    root->handleMouseEvent(0, 102, 202);
    ASSERT_EQ(WidgetState::Clicked, s.getState());
    root->handleMouseEvent(6, 600, 600);
    EXPECT_EQ(WidgetState::Clicked, s.getState()) << "a held thumb stays pressed off the thumb";
    place();
    log.clear();
    root->handleMouseEvent(1, 600, 600);
    EXPECT_EQ(nullptr, root->getCapture());
    EXPECT_EQ(WidgetState::Normal, s.getState());
    EXPECT_EQ((EventLog{"s:click"}), notices());
}

TEST_F(SliderTest, AThumbPositionBeyondTheIntegersIsClamped)
{
    // Slide lines far outside the screen (or no numbers at all) place the thumb at the edge of the range.
    const struct
    {
        const char* line;
        float value;
        int x, y;
    } cases[] = {
        {"<slideline><start x='1e30' y='-1e30'/><end x='0' y='0'/></slideline>", 0.0f, 2147483647, -2147483647 - 1},
        {"<slideline><start x='0' y='0'/><end x='inf' y='-inf'/></slideline>", 1.0f, 2147483647, -2147483647 - 1},
        {"<slideline><start x='nan' y='0'/><end x='0' y='0'/></slideline>", 0.0f, 0, 0},
    };
    int made = 0;
    for (const auto& c : cases)
    {
        Slider& s = slider(c.line, "s" + std::to_string(made++));
        s.value = c.value;
        place();
        EXPECT_EQ(c.x, s.getX()) << c.line;
        EXPECT_EQ(c.y, s.getY()) << c.line;
    }
}

TEST_F(SliderTest, ALineOfNoLengthKeepsTheValue)
{
    // With no slideline the start and end coincide, so the pointer has no length to project onto.
    Slider& s = slider("");
    s.value = 0.25f;
    place();
    root->handleMouseEvent(0, 2, 2);
    ASSERT_EQ(WidgetState::Clicked, s.getState());
    drag(300, 40);
    // A drag cannot change the value, and the thumb stays on the single point.
    EXPECT_FLOAT_EQ(0.25f, s.value);
    EXPECT_EQ(0, s.getX());
    EXPECT_EQ(0, s.getY());
}

TEST_F(SliderTest, ADisabledSliderIgnoresThePress)
{
    Slider& s = slider(line(100, 200, 300, 200));
    s.setState(WidgetState::Disabled);
    EXPECT_FALSE(s.isEnabled());
    // The press is ignored: the slider keeps the disabled state and takes no capture.
    s.onLeftButtonDown(102, 202);
    EXPECT_EQ(WidgetState::Disabled, s.getState());
    EXPECT_EQ(nullptr, root->getCapture());
}
