/*
 * Tests for Gui::Label covering four behaviours: reading it from XML, how its 8-bit and wide text
 * reach the scene text node, how its content size is measured with the rig's font, and how a fixed
 * width wraps the text. Labels are either made in code under the root widget through the label
 * helper, or built from an XML element through readError. The tests call place between changes and
 * checks, because the text node and an automatic size only follow the label after an update. The
 * last test checks that pointer presses pass through a label to the widget under it.
 */
#include "engine/gui/Exception.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Label.h"
#include "engine/render/DynamicMesh.h"
#include "engine/scene/SceneText.h"

#include "GuiTextRig.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

namespace
{
struct LabelTest : ::testing::Test, GuiTextRig, GuiFixtureBase
{
    // Builds a label with the given id and adds it as a child of the root widget; the tests keep
    // using the returned pointer afterwards.
    Gui::Label* label(const std::string& id)
    {
        Gui::Label* made = new Gui::Label(*root, Name<Gui::Widget>(id));
        root->getRootWidget().addChild(made);
        return made;
    }

    // The XML error's kind, 0 when the element reads.
    int readError(const std::string& xml, std::unique_ptr<Gui::Widget>& built)
    {
        // When buildElement throws, reset is never reached, so built keeps whatever it held
        // before. Only Gui::ExceptionXml is caught; any other exception ends the test.
        try
        {
            built.reset(buildElement(*root, xml));
            return 0;
        }
        catch (const Gui::ExceptionXml& error)
        {
            return error.kind;
        }
    }
};
} // namespace

TEST_F(LabelTest, WithoutTextItHasNoSizeAndDrawsNothing)
{
    // With no font, every measure of the content reads as zero.
    std::unique_ptr<Gui::Widget> built;
    ASSERT_EQ(0, readError("<label id='l'><position x='5' y='6'/></label>", built));
    Gui::Label& read = static_cast<Gui::Label&>(*built);
    EXPECT_EQ(nullptr, read.getFont());
    EXPECT_EQ(0, read.getContentWidth());
    EXPECT_EQ(0, read.getContentHeight());
    // release hands the raw pointer to addChild, so the unique_ptr no longer deletes the label;
    // read stays usable afterwards.
    root->getRootWidget().addChild(built.release());
    // Two updates are needed because an automatic size takes the content size read on the update
    // before, as the auto-size test shows.
    place();
    place();
    EXPECT_EQ(0u, read.getWidth());
    EXPECT_EQ(0u, read.getHeight());
    EXPECT_EQ(0u, read.getTextNode().getMesh()->getVertexCount());
}

TEST_F(LabelTest, SameTextIsNoChangeButSwitchingBackFromWideTextIs)
{
    Gui::Label* shown = label("l");
    shown->setFont(font.get());
    // A fixed size, so that only the text marks the label.
    shown->setWidth(100);
    shown->setHeight(30);
    shown->setText("ab");
    place();
    EXPECT_EQ(L"ab", shown->getTextNode().getText());
    // Repeating the 8-bit text that is already shown does not mark the label.
    shown->setText("ab");
    EXPECT_FALSE(shown->isChanged());
    shown->setWideText(L"xyz");
    EXPECT_TRUE(shown->isChanged());
    place();
    EXPECT_EQ(L"xyz", shown->getTextNode().getText());
    // This is the same string as before, yet the label now shows the wide text, so switching back
    // counts as a change.
    shown->setText("ab");
    EXPECT_TRUE(shown->isChanged()) << "the 8-bit text is shown again";
    place();
    EXPECT_EQ(L"ab", shown->getTextNode().getText());
}

TEST_F(LabelTest, MeasuresTheTextItShowsAndAnAutoSizeFollowsOneUpdateLate)
{
    Gui::Label* shown = label("l");
    shown->setFont(font.get());
    shown->setWideText(L"abc");
    // Three 8-pixel letters 10 apart; the wide text counts although the 8-bit text is empty.
    EXPECT_EQ(28, shown->getContentWidth());
    EXPECT_EQ(10, shown->getContentHeight());
    place();
    EXPECT_EQ(0u, shown->getWidth()) << "the size read before the text was laid out";
    // On the second update the 28 measured earlier becomes the width, 2 * 10 + 8 for three
    // letters.
    place();
    EXPECT_EQ(28u, shown->getWidth());
    EXPECT_TRUE(shown->isChanged()) << "the new size marks the label";
}

TEST_F(LabelTest, FixedWidthWrapsTheText)
{
    Gui::Label* shown = label("l");
    shown->setFont(font.get());
    shown->setWidth(30);
    // At 10 pixels per letter step and 8 pixels for the last letter, "ab cd" would be 4 * 10 + 8 =
    // 48 wide, more than 30, so it breaks after "ab" (18 wide).
    shown->setText("ab cd");
    place();
    EXPECT_FALSE(shown->getTextNode().isAutoWidth());
    EXPECT_FLOAT_EQ(30.0f, shown->getTextNode().getWidth());
    EXPECT_EQ(30u, shown->getWidth());
    EXPECT_EQ(30, shown->getContentHeight()) << "two lines of 20, the second 10 high";
}

TEST_F(LabelTest, ASizeGivingOnlyAWidthMeasuresTheHeightAtThatWidth)
{
    Gui::Label* shown = label("l");
    shown->setFont(font.get());
    shown->setText("ab cd");
    // Before the XML is read, the width is automatic, so the whole text fits on one line.
    EXPECT_EQ(10, shown->getContentHeight()) << "one line while the width follows the text";
    TiXmlDocument document;
    document.Parse("<label><size width='30'/></label>");
    // An element with only a width fixes the width and leaves the height automatic, measured at
    // the new wrap width.
    shown->readXml(*document.RootElement(), "/test.gui");
    EXPECT_EQ(30u, shown->getWidth());
    EXPECT_TRUE(shown->isAutoHeight());
    EXPECT_EQ(30u, shown->getHeight()) << "two lines at the new wrap width";
}

TEST_F(LabelTest, ReadsAlignmentWordsAndColours)
{
    struct Case
    {
        const char* xml;
        int error;
        int horizontal;
        int vertical;
        std::uint32_t color;
    };
    // Defaults are 1 for both alignments and 0xFF000000 for the colour. An empty word keeps the
    // default, and unknown alignment words fail the element. A colour word that is not hex also
    // keeps the default, while "0x12" reads as hex with no alpha added.
    const Case cases[] = {
        {"<label/>", 0, 1, 1, 0xFF000000u},
        {"<label><align hor='left' vert='top'/></label>", 0, 0, 0, 0xFF000000u},
        {"<label><align hor='right' vert='bottom'/></label>", 0, 2, 2, 0xFF000000u},
        {"<label><align hor='justify'/></label>", 0, 3, 1, 0xFF000000u},
        {"<label><align hor='' vert='center'/></label>", 0, 1, 1, 0xFF000000u},
        {"<label><align hor='middle'/></label>", 5, 0, 0, 0},
        {"<label><align vert='left'/></label>", 5, 0, 0, 0},
        {"<label><text color='80FF0000'>a</text></label>", 0, 1, 1, 0x80FF0000u},
        {"<label><text color='0x12'>a</text></label>", 0, 1, 1, 0x12u},
        {"<label><text color='green'>a</text></label>", 0, 1, 1, 0xFF000000u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        std::unique_ptr<Gui::Widget> built;
        ASSERT_EQ(c.error, readError(c.xml, built));
        // A failed element leaves no widget to inspect.
        if (c.error)
            continue;
        const Gui::Label& read = static_cast<const Gui::Label&>(*built);
        EXPECT_EQ(c.horizontal, read.getHorizontalAlignment());
        EXPECT_EQ(c.vertical, read.getVerticalAlignment());
        EXPECT_EQ(c.color, read.getColor());
    }
}

TEST_F(LabelTest, ATextElementWithAFontThatCannotLoadLeavesNoFont)
{
    std::unique_ptr<Gui::Widget> built;
    // A font that cannot load does not fail the element; the text is still read and kept as 8-bit
    // text.
    ASSERT_EQ(0, readError("<label><text font='fonts/none'>hello</text></label>", built));
    const Gui::Label& read = static_cast<const Gui::Label&>(*built);
    EXPECT_EQ(nullptr, read.getFont());
    EXPECT_EQ("hello", read.getText());
    EXPECT_TRUE(read.showsNarrowText());
}

TEST_F(LabelTest, IsNeverHitSoAClickReachesTheWidgetBelow)
{
    // The probe sits under the label at the same position, so a press at (15, 15) lands inside
    // both of them.
    probe("below", 10, 10, nullptr, 40);
    Gui::Label* over = label("over");
    over->setFont(font.get());
    over->setText("abcdef");
    over->setPosition(10, 10);
    over->setWidth(40);
    over->setHeight(40);
    place();
    // The press is handled and logged by the probe, which shows that the label was skipped by the
    // hit test.
    EXPECT_TRUE(root->handleMouseEvent(0, 15, 15));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("below.down(15,15)", log.back());
}
