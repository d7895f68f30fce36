/*
 * Tests for ProgressIndicator covering three areas: how each view mode picks a point for a
 * progress value, when the chosen picture reaches the shown object, and how view modes and point
 * elements are read from layouts. ControlFixture supplies root, layout, find, place and
 * shownWidth. As the assertions show, pics/normal shows 8 pixels wide and pics/clicked shows 12,
 * so the width tells which picture is shown.
 */
#include "engine/gui/ProgressIndicator.h"

#include "engine/gui/Exception.h"

#include "ControlTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Gui::ProgressIndicator;
using Gui::ProgressViewMode;

struct ProgressIndicatorTest : ::testing::Test, ControlFixture
{
    // The key of the chosen point, -1 for none.
    static long chosen(const ProgressIndicator& p, std::uint32_t value)
    {
        // The key is widened to long so that -1 cannot match any uint32 key.
        const Gui::ProgressPoint* point = p.choosePoint(value);
        return point ? static_cast<long>(point->key) : -1;
    }
};
} // namespace

TEST_F(ProgressIndicatorTest, EachModeChoosesItsPoint)
{
    struct Case
    {
        ProgressViewMode mode;
        std::vector<std::uint32_t> keys;
        std::uint32_t progress;
        long key;
    };
    // The keys are added out of order, so the choice cannot depend on the order of insertion.
    const std::vector<std::uint32_t> three{100, 0, 50};
    // Nearest: 24 and 25 give 0 and 26 gives 50, so a tie at 25 goes to the lower key.
    // NearestBelow and NearestAbove take the closest key at or below, or at or above; nothing
    // above 120 gives -1. None takes only an exact key. No points gives -1 in any mode.
    const Case cases[] = {
        {ProgressViewMode::Nearest, three, 24, 0},
        {ProgressViewMode::Nearest, three, 25, 0},
        {ProgressViewMode::Nearest, three, 26, 50},
        {ProgressViewMode::Nearest, three, 120, 100},
        {ProgressViewMode::Nearest, three, 50, 50},
        {ProgressViewMode::NearestBelow, three, 99, 50},
        {ProgressViewMode::NearestBelow, three, 120, 100},
        {ProgressViewMode::NearestAbove, three, 1, 50},
        {ProgressViewMode::NearestAbove, three, 120, -1},
        {ProgressViewMode::None, {0, 100}, 50, -1},
        {ProgressViewMode::None, {0, 100}, 100, 100},
        {ProgressViewMode::None, {10}, 10, 10},
        {ProgressViewMode::None, {10}, 11, -1},
        {ProgressViewMode::Nearest, {}, 10, -1},
    };
    for (const Case& c : cases)
    {
        // A fresh, unnamed indicator for each case, so no points carry over.
        ProgressIndicator p(*root, boost::none);
        p.setDefaultMode(c.mode);
        for (std::uint32_t key : c.keys)
            p.addPoint(key, nullptr);
        EXPECT_EQ(c.key, chosen(p, c.progress)) << "mode " << static_cast<int>(c.mode) << ", progress " << c.progress;
    }
}

TEST_F(ProgressIndicatorTest, ShowsThePictureOfTheProgressAtTheNextUpdate)
{
    layout("<progress id='p'><view><file progress='0' src='pics/normal'/><file progress='100' src='pics/clicked'/>"
           "</view><state progress='100'/></progress>");
    ProgressIndicator& p = find<ProgressIndicator>("p");
    // The state element's progress of 100 picks the 12-wide picture on the first update.
    EXPECT_EQ(12u, shownWidth(p.getObject())) << "the state's point on the first update";
    EXPECT_EQ(12u, p.getWidth());
    p.setProgress(50);
    place();
    // With no default mode given, the view mode reads as none, so only an exact key changes the
    // picture.
    EXPECT_EQ(12u, shownWidth(p.getObject())) << "no exact key: the picture stays";
    p.setProgress(0);
    // setProgress alone does not switch the picture; the next update does.
    EXPECT_EQ(12u, shownWidth(p.getObject()));
    place();
    EXPECT_EQ(8u, shownWidth(p.getObject()));
}

TEST_F(ProgressIndicatorTest, TheSameProgressIsNotShownAgain)
{
    layout("<progress id='p'><view default='nearest'><file progress='0' src='pics/normal'/></view></progress>");
    ProgressIndicator& p = find<ProgressIndicator>("p");
    ASSERT_EQ(8u, shownWidth(p.getObject()));
    // Clearing the picture makes any later re-show visible as a width of 8.
    p.getObject().clearPicture();
    p.setProgress(0);
    p.setChanged();
    place();
    // Setting the progress it already has, even with setChanged, does not bring the picture back.
    EXPECT_EQ(0u, shownWidth(p.getObject()));
}

TEST_F(ProgressIndicatorTest, AnUnknownModeWordKeepsTheTemplatesMode)
{
    layout("<templates><near><view default='nearest_above'/></near></templates>"
           "<progress id='a' template='case.gui#near'><view default='closest'/></progress>"
           "<progress id='b' template='case.gui#near'><view/></progress>"
           "<progress id='c'><view default='Nearest'/></progress>");
    // "closest" is not a mode word, so "a" keeps nearest_above from its template.
    EXPECT_EQ(ProgressViewMode::NearestAbove, find<ProgressIndicator>("a").getDefaultMode());
    // An empty view element still resets the template's mode.
    EXPECT_EQ(ProgressViewMode::None, find<ProgressIndicator>("b").getDefaultMode()) << "no word reads as none";
    // Mode words match case-sensitively here: "Nearest" is not read as nearest.
    EXPECT_EQ(ProgressViewMode::None, find<ProgressIndicator>("c").getDefaultMode());
}

TEST_F(ProgressIndicatorTest, LayoutErrorsInPoints)
{
    struct Case
    {
        const char* xml;
        int kind;
    };
    // A point lacking src or progress and a state lacking progress give one kind; a progress that
    // is not a number gives another.
    const Case cases[] = {
        {"<progress><view><file src='pics/normal'/></view></progress>", 4},
        {"<progress><view><file progress='5'/></view></progress>", 4},
        {"<progress><view><file progress='five' src='pics/normal'/></view></progress>", 5},
        {"<progress><state/></progress>", 4},
    };
    for (const Case& c : cases)
    {
        temp.write("bad.gui", std::string("<gui>") + c.xml + "</gui>");
        // kind stays 0 if the layout loads, so a bad element that is accepted fails the check.
        int kind = 0;
        try
        {
            root->loadLayout("/bad.gui");
        }
        catch (const Gui::ExceptionXml& error)
        {
            kind = error.kind;
        }
        EXPECT_EQ(c.kind, kind) << c.xml;
    }
}
