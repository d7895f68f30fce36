/*
 * Drives a check box through pointer events and direct calls, and checks which influence lists it
 * runs, which notices it sends and which picture it shows. Each list hides the group of the same
 * name. After showAll makes every group visible again, applied reads the lists that ran since then
 * as the set of hidden groups. The box comes from a layout loaded through ControlFixture, and
 * notices filters the listened log down to its click and changed lines.
 */
#include "engine/gui/CheckBox.h"
#include "engine/gui/WidgetEventCallback.h"

#include "ControlTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Gui::CheckBox;
using Gui::WidgetState;

// The influence lists of a check box, each hiding its own group named after it.
const char* const listNames[] = {"check", "uncheck", "n_enter", "n_leave", "h_enter", "h_leave", "c_enter",
    "c_leave", "hc_enter", "hc_leave", "cc_enter", "cc_leave", "ccc_enter", "ccc_leave", "common_h_enter",
    "common_h_leave", "common_c_enter", "common_c_leave", "common_n_enter"};

struct CheckBoxTest : ::testing::Test, ControlFixture
{
    // A box over (100, 100)-(108, 106) with every list, and a group per list.
    CheckBox& box()
    {
        // Builds one empty group per list name, each the target that the list of that name hides.
        std::string groups;
        for (const char* name : listNames)
            groups += std::string("<group id='") + name + "'/>";
        // Each influence element holds exactly one list, and the tag of that list is the group it
        // hides, so every hidden group marks exactly one list that ran. Note that checked_common
        // holds the common_h lists and hover_common holds the common_c ones, and normal_common has
        // only an onEnter.
        layout(groups +
               "<checkbox id='b'><position x='100' y='100'/><view><normal src='pics/normal'/></view><influence>"
               "<onCheck><check visible='0'/></onCheck><onUncheck><uncheck visible='0'/></onUncheck>"
               "<normal><onEnter><n_enter visible='0'/></onEnter><onLeave><n_leave visible='0'/></onLeave></normal>"
               "<hover><onEnter><h_enter visible='0'/></onEnter><onLeave><h_leave visible='0'/></onLeave></hover>"
               "<clicked><onEnter><c_enter visible='0'/></onEnter><onLeave><c_leave visible='0'/></onLeave></clicked>"
               "<hover_checked><onEnter><hc_enter visible='0'/></onEnter>"
               "<onLeave><hc_leave visible='0'/></onLeave></hover_checked>"
               "<clicked_checked><onEnter><cc_enter visible='0'/></onEnter>"
               "<onLeave><cc_leave visible='0'/></onLeave></clicked_checked>"
               "<clicked_common><onEnter><ccc_enter visible='0'/></onEnter>"
               "<onLeave><ccc_leave visible='0'/></onLeave></clicked_common>"
               "<checked_common><onEnter><common_h_enter visible='0'/></onEnter>"
               "<onLeave><common_h_leave visible='0'/></onLeave></checked_common>"
               "<hover_common><onEnter><common_c_enter visible='0'/></onEnter>"
               "<onLeave><common_c_leave visible='0'/></onLeave></hover_common>"
               "<normal_common><onEnter><common_n_enter visible='0'/></onEnter></normal_common>"
               "</influence></checkbox>");
        // Registers the box so that its click and changed notices land in the log that notices
        // filters.
        listen("b");
        return find<CheckBox>("b");
    }

    void showAll()
    {
        for (const char* name : listNames)
            find<Gui::Widget>(name).setVisible(true);
    }

    // The lists applied since the last showAll, in list-name order.
    std::vector<std::string> applied()
    {
        std::vector<std::string> names;
        // Reports in listNames order, not in the order the lists ran, so the expectations below
        // show which lists ran but never their sequence.
        for (const char* name : listNames)
            if (!find<Gui::Widget>(name).isVisible())
                names.push_back(name);
        return names;
    }
};

// Writes the hidden groups at the moment of each notice.
struct SnapshotListener : Gui::WidgetEventCallback
{
    explicit SnapshotListener(CheckBoxTest& test) : test(test) {}
    // Copies the hidden groups at the moment the click notice arrives, so the test can compare
    // them with the groups seen after the release returns.
    void onClick(const Name<Gui::Widget>&) override { atClick = test.applied(); }
    void onChanged(const Name<Gui::Widget>&) override {}
    CheckBoxTest& test;
    std::vector<std::string> atClick;
};
} // namespace

TEST_F(CheckBoxTest, AClickChecksThenMovesToHoverAndOnlyThenTellsTheListeners)
{
    CheckBox& b = box();
    SnapshotListener* snapshot = new SnapshotListener(*this);
    root->addWidgetCallback(Name<Gui::Widget>("b"), snapshot, true);
    // The event at (102, 102), inside the box, presses it and leaves it in Clicked before any list
    // is counted.
    root->handleMouseEvent(0, 102, 102);
    ASSERT_EQ(WidgetState::Clicked, b.getState());
    // Shows every group and forgets the press's log lines, so only the release's lists and notices
    // are checked.
    showAll();
    log.clear();
    root->handleMouseEvent(1, 102, 102);

    EXPECT_TRUE(b.isChecked());
    EXPECT_EQ(WidgetState::Hover, b.getState());
    // onCheck; unchecked leave of clicked; checked enter of clicked; common and checked leave of
    // clicked; common ("checked_common") and checked enter of hover.
    const std::vector<std::string> expected{
        "check", "c_leave", "hc_enter", "cc_enter", "cc_leave", "ccc_leave", "common_h_enter"};
    EXPECT_EQ(expected, applied());
    EXPECT_EQ(expected, snapshot->atClick) << "every influence runs before the notices";
    // The click notice comes before the changed notice.
    EXPECT_EQ((EventLog{"b:click", "b:changed"}), notices());
}

TEST_F(CheckBoxTest, SetCheckedWithTheSameFlagDoesNothingAndNeverTells)
{
    CheckBox& b = box();
    showAll();
    // The flag already matches, so no list runs.
    b.setChecked(false);
    EXPECT_TRUE(applied().empty());
    // Checking while in Normal runs onCheck and Normal's unchecked leave, but no checked enter
    // follows.
    b.setChecked(true);
    EXPECT_EQ((std::vector<std::string>{"check", "n_leave"}), applied()) << "normal has no checked lists here";
    showAll();
    // Repeating true matches again and runs nothing. The empty notices also show that even the
    // real change above sent no click or changed notice.
    b.setChecked(true);
    EXPECT_TRUE(applied().empty());
    EXPECT_TRUE(notices().empty());
}

TEST_F(CheckBoxTest, PressLeaveAndReleaseElsewhereKeepsTheFlag)
{
    CheckBox& b = box();
    root->handleMouseEvent(0, 102, 102);
    // Moving to (300, 300), outside the box, drops Clicked for Normal, so the release there
    // neither toggles the flag nor notifies.
    root->handleMouseEvent(6, 300, 300);
    EXPECT_EQ(WidgetState::Normal, b.getState());
    root->handleMouseEvent(1, 300, 300);
    EXPECT_FALSE(b.isChecked());
    EXPECT_TRUE(notices().empty());
}

TEST_F(CheckBoxTest, HoverCommonInfluencesComeOnlyFromCheckedCommon)
{
    CheckBox& b = box();
    showAll();
    // From unchecked Normal, entering Hover runs Normal's leave, Hover's enter and the enter of
    // checked_common, the element that hover reads as its common lists.
    b.setState(WidgetState::Hover);
    EXPECT_EQ((std::vector<std::string>{"n_leave", "h_enter", "common_h_enter"}), applied());
    showAll();
    // Checking in Hover runs h_leave and hc_enter. Going to Normal then runs the checked hover
    // leave, checked_common's leave and normal_common's enter, but no n_enter.
    b.setChecked(true);
    b.setState(WidgetState::Normal);
    EXPECT_EQ((std::vector<std::string>{"check", "h_leave", "hc_enter", "hc_leave", "common_h_leave",
                  "common_n_enter"}),
        applied())
        << "the \"hover_common\" element is no list";
}

TEST_F(CheckBoxTest, APictureChangesOnlyInAStateThatHasOne)
{
    // Normal shows pics/normal, 8 wide, and checked Normal shows pics/disabled, 14 wide; no other
    // state has a picture.
    layout("<checkbox id='b'><position x='100' y='100'/><view><normal src='pics/normal'/>"
           "<normal_checked src='pics/disabled'/></view></checkbox>");
    CheckBox& b = find<CheckBox>("b");
    EXPECT_EQ(8u, shownWidth(b.getObject()));
    root->handleMouseEvent(0, 102, 102);
    // Press and release check the box and leave it in Hover, which has no picture, so the 8-pixel
    // picture stays.
    root->handleMouseEvent(1, 102, 102);
    EXPECT_TRUE(b.isChecked());
    EXPECT_EQ(8u, shownWidth(b.getObject())) << "hover has no picture";
    // Leaving to Normal while checked picks the 14-pixel normal_checked picture.
    root->handleMouseEvent(6, 300, 300);
    EXPECT_EQ(14u, shownWidth(b.getObject()));
    EXPECT_EQ(WidgetState::Normal, b.getShownState());
    EXPECT_TRUE(b.isShownChecked());
    // Unchecking while in Normal switches straight back to the 8-pixel picture.
    b.setChecked(false);
    EXPECT_EQ(8u, shownWidth(b.getObject())) << "toggled while normal";
}

TEST_F(CheckBoxTest, ADisabledBoxIgnoresThePointer)
{
    layout("<checkbox id='b' enabled='0'><position x='100' y='100'/><view><normal src='pics/normal'/>"
           "</view></checkbox>");
    CheckBox& b = find<CheckBox>("b");
    EXPECT_FALSE(b.isEnabled());
    // Calls the box's own handlers rather than the root's, so the test shows that the box itself
    // ignores them while disabled.
    b.onLeftButtonDown(102, 102);
    b.onLeftButtonUp(102, 102);
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(WidgetState::Disabled, b.getState());
}
