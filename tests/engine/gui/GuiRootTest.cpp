/*
 * Tests how the GUI root routes pointer and key events among probe widgets: hover changes,
 * capture, drags, focus, shortcuts, replaying the resting pointer, pairing presses with releases,
 * name listeners, and loading and reloading layouts. Each test adds probes to the shown root from
 * GuiFixtureBase and listeners that write into the same log. It calls place() so the probes' world
 * positions are set before any hit test, then compares the log with the expected sequence. Slots
 * log "id.what" and listeners log "id:what", so the order of lines also shows that a widget's slot
 * runs before the listeners of its name.
 */
#include "engine/gui/Exception.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/GuiUpdateListener.h"
#include "engine/scene/SceneGame.h"

#include "GuiTestRig.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace
{
using Gui::ButtonShortcut;

// Adds nothing of its own; the window, root, log and helpers all come from GuiFixtureBase, built
// anew for each test.
struct GuiRootTest : ::testing::Test, GuiFixtureBase
{
};

TEST_F(GuiRootTest, MovingFromOneWidgetToAnotherLeavesBeforeEnteringThenDelivers)
{
    // Probes are 10 wide by default, so "a" covers x 0 to 9 and "b" x 20 to 29; a pointer at (25,
    // 5) lies inside b only.
    probe("a", 0, 0);
    probe("b", 20, 0);
    listen("a");
    listen("b");
    place();

    // The first move only enters a; clearing the log afterwards keeps the expected sequence to the
    // switch itself.
    EXPECT_TRUE(root->handleMouseEvent(6, 5, 5));
    log.clear();
    EXPECT_TRUE(root->handleMouseEvent(6, 25, 5));
    // For each step, the widget's slot runs first and then its listener: a leaves, b is entered,
    // and the move is then delivered to b.
    EXPECT_EQ((EventLog{"a.leave", "a:leave(25,5)", "b.enter", "b:enter(25,5)", "b.move(25,5)", "b:event(25,5)"}), log);

    log.clear();
    // A press on empty space is not answered, yet the widget that was hovered still gets its leave
    // and the hover is cleared.
    EXPECT_FALSE(root->handleMouseEvent(0, 500, 500)) << "empty space";
    EXPECT_EQ((EventLog{"b.leave", "b:leave(500,500)"}), log);
    EXPECT_EQ(nullptr, root->getHovered());
}

TEST_F(GuiRootTest, TheLaterSiblingAndItsDeepestChildAreUnderThePointer)
{
    // Both 50-wide siblings cover the point; the one added later is expected to be the one hit.
    probe("under", 0, 0, nullptr, 50);
    ProbeWidget* over = probe("over", 0, 0, nullptr, 50);
    // The child sits at (10, 10) inside over, so (15, 15) hits the child rather than its parent;
    // (5, 5) lies outside the child and falls to over, never to under.
    probe("child", 10, 10, over);
    place();

    root->handleMouseEvent(0, 15, 15);
    EXPECT_EQ((EventLog{"child.enter", "child.down(15,15)"}), log);
    log.clear();
    root->handleMouseEvent(0, 5, 5);
    EXPECT_EQ((EventLog{"child.leave", "over.enter", "over.down(5,5)"}), log);
}

TEST_F(GuiRootTest, TheCaptureWidgetTakesEveryMouseEvent)
{
    ProbeWidget* slider = probe("slider", 0, 0);
    probe("other", 100, 0);
    listen("other");
    place();

    // While the slider holds the capture, it takes a press over "other" and a release on empty
    // space, and both events are answered.
    root->setCapture(slider);
    EXPECT_TRUE(root->handleMouseEvent(0, 105, 5));
    EXPECT_TRUE(root->handleMouseEvent(1, 500, 500));
    EXPECT_EQ((EventLog{"slider.down(105,5)", "slider.up(500,500)"}), log);

    // The probe made here is a different widget, so releasing with it leaves the capture in place.
    root->releaseCapture(probe("stranger", 300, 300));
    EXPECT_EQ(slider, root->getCapture()) << "only the capture widget releases it";
    root->releaseCapture(slider);
    log.clear();
    root->handleMouseEvent(0, 105, 5);
    // Once released, the same press goes to the widget under it, and since no move came before,
    // that widget is entered first.
    EXPECT_EQ((EventLog{"other.enter", "other:enter(105,5)", "other.down(105,5)", "other:event(105,5)"}), log);
}

TEST_F(GuiRootTest, ADragSwallowsEventsAndDropsAtTheRelease)
{
    ProbeWidget* item = probe("item", 0, 0);
    probe("target", 100, 0);
    listen("item");
    listen("target");
    place();

    // Listeners hear of the drag start at once, before any mouse event.
    root->beginDrag(item);
    EXPECT_EQ((EventLog{"item:dragStart"}), log);
    log.clear();
    EXPECT_TRUE(root->handleMouseEvent(6, 105, 5));
    EXPECT_TRUE(root->handleMouseEvent(0, 105, 5));
    EXPECT_TRUE(root->handleMouseEvent(1, 106, 7));
    // A move over target, a press and a release are all answered, but only the release shows, as a
    // drop at the release point under the dragged widget's name; the drag ends there.
    EXPECT_EQ((EventLog{"item:drop(106,7)"}), log) << "no hover change, no delivery while dragging";
    EXPECT_EQ(nullptr, root->getDragged());

    log.clear();
    // With the drag over, a move over target enters it in the usual way.
    root->handleMouseEvent(6, 105, 5);
    EXPECT_EQ((EventLog{"target.enter", "target:enter(105,5)", "target.move(105,5)", "target:event(105,5)"}), log);
}

TEST_F(GuiRootTest, KeysGoToCaptureThenFocusThenShortcuts)
{
    ProbeWidget* capture = probe("capture", 0, 0);
    ProbeWidget* focus = probe("focus", 20, 0);
    listen("button");
    // Routing keys needs no hit test, so this test never calls place().
    root->addShortcut({ButtonShortcut::NamedKey, 13}, probe("button", 40, 0));

    root->setCapture(capture);
    root->setFocus(focus);
    // Neither probe takes keys at first, so the key down passes from the capture widget to the
    // focus widget and the key up fires the shortcut: one keyDown each, then a single click.
    EXPECT_TRUE(root->handleKeyboardEvent(0, 13));
    EXPECT_TRUE(root->handleKeyboardEvent(1, 13));
    EXPECT_EQ((EventLog{"capture.keyDown(13)", "focus.keyDown(13)", "button:click"}), log)
        << "neither takes the key, so the shortcut fires";

    log.clear();
    // Once the focus widget takes keys, the character still reaches the capture widget first,
    // which refuses it, and stops at focus; no shortcut runs.
    focus->takesKeys = true;
    EXPECT_TRUE(root->handleKeyboardEvent(2, 'x'));
    EXPECT_EQ((EventLog{"capture.char(120)", "focus.char(120)"}), log);

    log.clear();
    // The second call gives focus to the widget that already has it, and that widget is still told
    // it lost focus.
    root->setFocus(capture);
    root->setFocus(capture);
    EXPECT_EQ((EventLog{"focus.focusLost", "capture.focusLost"}), log) << "the old focus is told, even when it is the new one";
}

TEST_F(GuiRootTest, HidingTheFocusWidgetOrAWidgetAboveItTakesTheFocusAway)
{
    // field lies inside page, which is 100 wide, so hiding page hides one of field's ancestors.
    ProbeWidget* page = probe("page", 0, 0, nullptr, 100);
    ProbeWidget* field = probe("field", 10, 10, page);
    ProbeWidget* other = probe("other", 200, 0);
    field->takesKeys = true;

    struct Case
    {
        const char* what;
        Gui::Widget* hidden;
        bool losesFocus;
    };
    // Three cases hide field or a widget above it, and the fourth hides an unrelated sibling;
    // losesFocus says which result is expected.
    const Case cases[] = {{"hidden itself", field, true},
                          {"hidden parent", page, true},
                          {"hidden GUI", &root->getRootWidget(), true},
                          {"another widget hidden", other, false}};
    for (const Case& c : cases)
    {
        // Focus is set again on each pass because an earlier case may have cleared it.
        root->setFocus(field);
        log.clear();
        c.hidden->setVisible(false);
        if (c.losesFocus)
        {
            EXPECT_EQ(nullptr, root->getFocus()) << c.what;
            EXPECT_EQ((EventLog{"field.focusLost"}), log) << c.what;
        }
        else
            EXPECT_EQ(field, root->getFocus()) << c.what;
        log.clear();
        // Focus that was taken away is not given back when the widget shows again, so the
        // character only reaches field when it kept focus.
        c.hidden->setVisible(true);
        EXPECT_EQ(!c.losesFocus, root->handleKeyboardEvent(2, 'a')) << c.what << ", shown again";
        EXPECT_EQ(c.losesFocus ? EventLog{} : EventLog{"field.char(97)"}, log) << c.what << ", shown again";
    }
}

TEST_F(GuiRootTest, AFocusWidgetWhoseNodeIsSwitchedOffTakesNoKeys)
{
    ProbeWidget* field = probe("field", 10, 10);
    field->takesKeys = true;
    root->setFocus(field);
    log.clear();
    // With its node switched off, the widget keeps focus, but the root neither delivers the
    // character nor answers it.
    field->getNode()->setEnabled(false);
    EXPECT_FALSE(root->handleKeyboardEvent(2, 'a'));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(field, root->getFocus());
}

TEST_F(GuiRootTest, ShortcutsFireAsTheKeyTableSays)
{
    ProbeWidget* ok = probe("ok", 0, 0);
    ProbeWidget* letter = probe("letter", 20, 0);
    ProbeWidget* rival = probe("rival", 40, 0);
    // An empty id leaves this probe without a name, and the case for key 27 expects no click from
    // it.
    ProbeWidget* anonymous = probe("", 60, 0);
    for (const char* id : {"ok", "letter", "rival"})
        listen(id);
    root->addShortcut({ButtonShortcut::NamedKey, 13}, ok);
    root->addShortcut({ButtonShortcut::Character, 'A'}, letter);
    // A second widget on key 13: the cases expect only ok, added first, to fire.
    root->addShortcut({ButtonShortcut::NamedKey, 13}, rival);
    root->addShortcut({ButtonShortcut::NamedKey, 27}, anonymous);
    // A second character shortcut for letter on code point 0xE9; the case with 0x1E9 expects no
    // match.
    root->addShortcut({ButtonShortcut::Character, 0xE9}, letter);

    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> events;
        std::vector<bool> answers;
        EventLog fired;
    };
    // Each case is a list of (type, code) key events, the answer expected for each one, and the
    // clicks that should result.
    const Case cases[] = {
        {"enter fires on key up", {{0, 13}, {1, 13}}, {true, true}, {"ok:click"}},
        {"repeats fire once", {{0, 13}, {0, 13}, {0, 13}, {1, 13}, {1, 13}}, {true, true, true, true, true}, {"ok:click"}},
        {"a key up alone fires nothing", {{1, 13}}, {true}, {}},
        {"registered upper case fires on lower case only", {{2, 'a'}, {2, 'A'}}, {true, false}, {"letter:click"}},
        {"character shortcuts compare code points", {{2, 0xE9}, {2, 0x1E9}}, {true, false}, {"letter:click"}},
        {"no shortcut for a widget without id", {{0, 27}, {1, 27}}, {false, false}, {}},
        {"named keys ignore characters", {{2, 13}}, {false}, {}},
    };
    for (const Case& c : cases)
    {
        log.clear();
        std::vector<bool> answers;
        // An answer is kept for every event, so cases with repeated keys check each answer and not
        // just the last one.
        for (const auto& event : c.events)
            answers.push_back(root->handleKeyboardEvent(event.first, event.second));
        EXPECT_EQ(c.answers, answers) << c.what;
        EXPECT_EQ(c.fired, log) << c.what;
    }
}

TEST_F(GuiRootTest, AHiddenOrDisabledShortcutWidgetFiresNothing)
{
    ProbeWidget* ok = probe("ok", 0, 0);
    listen("ok");
    root->addShortcut({ButtonShortcut::NamedKey, 13}, ok);

    // A hidden widget does not take the key down, so the event is not answered.
    ok->setVisible(false);
    EXPECT_FALSE(root->handleKeyboardEvent(0, 13));
    ok->setVisible(true);
    // The key up is answered but fires nothing, because the matching key down was never taken.
    EXPECT_TRUE(root->handleKeyboardEvent(1, 13)) << "the key up is answered";
    EXPECT_TRUE(log.empty()) << "a key that went down while hidden does not fire";

    // A disabled widget takes neither the key down nor the key up.
    ok->enabled = false;
    EXPECT_FALSE(root->handleKeyboardEvent(0, 13));
    EXPECT_FALSE(root->handleKeyboardEvent(1, 13));
    EXPECT_TRUE(log.empty());

    ok->enabled = true;
    // The fresh probe named "ok" is a different widget, and ok holds no shortcut on key 27;
    // neither call removes ok's shortcut on key 13.
    root->removeShortcut({ButtonShortcut::NamedKey, 13}, probe("ok", 0, 0));
    root->removeShortcut({ButtonShortcut::NamedKey, 27}, ok);
    root->handleKeyboardEvent(0, 13);
    root->handleKeyboardEvent(1, 13);
    EXPECT_EQ((EventLog{"ok:click"}), log) << "only the widget that holds a shortcut removes it";
    log.clear();
    // Removed by the widget that holds it, the shortcut is gone, so the key down goes unanswered.
    root->removeShortcut({ButtonShortcut::NamedKey, 13}, ok);
    EXPECT_FALSE(root->handleKeyboardEvent(0, 13));
}

TEST_F(GuiRootTest, TheUpdateReplaysTheRestingPointer)
{
    // An update before any mouse event replays nothing.
    root->update(0.0);
    // mover starts at (200, 200), far from where the pointer will rest at (5, 5).
    ProbeWidget* mover = probe("mover", 200, 200);
    listen("mover");
    place();
    root->update(0.0);
    EXPECT_TRUE(log.empty()) << "nothing is replayed before the first mouse event";

    root->handleMouseEvent(6, 5, 5);
    EXPECT_TRUE(log.empty());
    // setPosition moves the widget, but its node is only placed during an update, after that
    // update's replay, so the first update still finds nothing at (5, 5).
    mover->setPosition(0, 0);
    root->update(0.0);
    EXPECT_TRUE(log.empty()) << "the replay runs before the update that moves the widget";
    // The second update replays the resting pointer onto the placed mover, entering it and moving
    // once; the third adds one more move.
    root->update(0.0);
    root->update(0.0);
    EXPECT_EQ((EventLog{"mover.enter", "mover:enter(5,5)", "mover.move(5,5)", "mover:event(5,5)", "mover.move(5,5)",
                  "mover:event(5,5)"}),
        log)
        << "entered at the next update, then one move per frame while the pointer rests";

    log.clear();
    // Once the root widget is hidden, the next replay finds nothing under the pointer, so mover
    // gets its leave.
    root->getRootWidget().setVisible(false);
    root->update(0.0);
    EXPECT_EQ((EventLog{"mover.leave", "mover:leave(5,5)"}), log) << "hiding the GUI";
}

TEST_F(GuiRootTest, ALeftReleaseReachesOnlyTheWidgetItsPressWentTo)
{
    // Type 0 reaches a probe as down and type 1 as up, as the expected logs show.
    struct Step
    {
        int type, x, y;
    };
    const struct Case
    {
        const char* what;
        std::vector<Step> steps;
        EventLog delivered; // the buttons' slots and listeners, without enter and leave
        // The value the last handleMouseEvent call returned.
        bool lastTaken;
    } cases[] = {
        {"press and release on one widget", {{0, 5, 5}, {1, 6, 6}},
         {"a.down(5,5)", "a:event(5,5)", "a.up(6,6)", "a:event(6,6)"}, true},
        {"pressed on one, released on the other", {{0, 5, 5}, {1, 25, 5}}, {"a.down(5,5)", "a:event(5,5)"}, true},
        {"pressed on empty space, released on a widget", {{0, 500, 500}, {1, 25, 5}}, {}, true},
        {"a release whose press this GUI never saw", {{1, 25, 5}}, {}, true},
        {"a release on empty space", {{0, 5, 5}, {1, 500, 500}}, {"a.down(5,5)", "a:event(5,5)"}, false},
        {"a release is used once: the next one is the other press's",
         {{0, 5, 5}, {1, 5, 5}, {1, 5, 5}},
         {"a.down(5,5)", "a:event(5,5)", "a.up(5,5)", "a:event(5,5)"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new root and new probes, so no press, hover or capture carries over
        // from the case before.
        root.reset(new Gui::GuiRoot(*window, "gui"));
        root->show();
        log.clear();
        probe("a", 0, 0);
        probe("b", 20, 0);
        listen("a");
        listen("b");
        place();
        bool taken = false;
        for (const Step& step : c.steps)
            taken = root->handleMouseEvent(step.type, step.x, step.y);
        EventLog delivered;
        // Enter and leave lines are dropped here because they depend on where each step lands;
        // other tests check them.
        for (const std::string& line : log)
            if (line.find("enter") == std::string::npos && line.find("leave") == std::string::npos)
                delivered.push_back(line);
        EXPECT_EQ(c.delivered, delivered);
        EXPECT_EQ(c.lastTaken, taken) << "a widget under the pointer keeps the release from what lies below";
        // Whatever the case, no pressed widget is left once the steps are done.
        EXPECT_EQ(nullptr, root->getPressed());
    }
}

TEST_F(GuiRootTest, ListenersOfOneNameHearEveryWidgetOfThatName)
{
    // Two probes share the name "twin"; listeners are registered on the name, not on either
    // widget.
    ProbeWidget* first = probe("twin", 0, 0);
    probe("twin", 20, 0);
    EventLog second;
    // This listener writes into its own log while listen adds one that writes into the shared log,
    // so the two logs must end up equal.
    root->addWidgetCallback(Name<Gui::Widget>("twin"), new LogListener(second), true);
    listen("twin");
    first->notifyClick();
    root->fireChanged(Name<Gui::Widget>("twin"));
    // Firing a name that no listener holds logs nothing.
    root->fireClick(Name<Gui::Widget>("nobody"));
    EXPECT_EQ((EventLog{"twin:click", "twin:changed"}), second);
    EXPECT_EQ(second, log);
}

struct GuiRootLayoutTest : GuiRootTest
{
    TempDir temp;
    // Files are read from both the test data's gui folder and the temporary folder, so a file
    // written to temp can be loaded as "/reloaded.gui".
    MountedTree tree{{MW_TEST_DATA_DIR "/gui", temp.path()}};
};

TEST_F(GuiRootLayoutTest, AMissingLayoutGivesAHiddenEmptyGui)
{
    // A GUI is still returned when the layout file is missing.
    std::unique_ptr<Gui::GuiRoot> empty = Gui::createGuiRoot(*window, "empty", "/nothing.gui");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->getRootWidget().isVisible());
    EXPECT_TRUE(empty->getRootWidget().getChildren().empty());
    EXPECT_FALSE(empty->handleMouseEvent(0, 1, 1));
    empty->update(0.1);
    // Destroying the GUI also empties the pointer passed in.
    Gui::destroyGuiRoot(empty);
    EXPECT_FALSE(empty);
}

TEST_F(GuiRootLayoutTest, ReloadKeepsListenersAndVisibility)
{
    // One group and one include give the root widget two children; the included file comes from
    // the test data.
    const std::string file = temp.write("reloaded.gui", "<gui><group id=\"a\"/><include src=\"/parts/inner.gui\"/></gui>");
    std::unique_ptr<Gui::GuiRoot> gui = Gui::createGuiRoot(*window, "reloaded", "/reloaded.gui");
    ASSERT_EQ(2u, gui->getRootWidget().getChildren().size());
    // The root holds the listener on the name "a", so it still hears the new "a" built by a
    // reload.
    gui->addWidgetCallback(Name<Gui::Widget>("a"), new LogListener(log), true);
    gui->show();

    // The reload keeps the GUI shown and builds the same two children again.
    gui->reload();
    EXPECT_TRUE(gui->getRootWidget().isVisible());
    ASSERT_EQ(2u, gui->getRootWidget().getChildren().size());
    gui->getRootWidget().findWidget(Name<Gui::Widget>("a"), false)->notifyClick();
    EXPECT_EQ((EventLog{"a:click"}), log);

    // The layout is gone: the error passes on, the GUI stays shown and is empty.
    ASSERT_EQ(0, std::remove(file.c_str()));
    // With the file removed, reload throws a read error, leaves the GUI shown and leaves it with
    // no children.
    EXPECT_THROW(gui->reload(), Gui::ExceptionFileReadError);
    EXPECT_TRUE(gui->getRootWidget().isVisible());
    EXPECT_TRUE(gui->getRootWidget().getChildren().empty());

    // Told of a changed file, the listener rebuilds and swallows the error.
    gui->getUpdateListener()->reloadFile("/reloaded.gui");
    EXPECT_TRUE(gui->getRootWidget().getChildren().empty());
}
}
