/*
 * Tests for the widget tree behind every GUI widget. They cover placing children relative to their
 * parents and in the scene nodes, hit tests that skip transparent and hidden subtrees, searching
 * by name, and handing over a carrier's children. They also check the changed flag passed to
 * update, the common XML attributes and reactions to notices. Widgets come from the group helper,
 * from the rig's probe widgets, which log pointer events, or from ContentWidget, whose fixed 33 x
 * 44 content lets automatic sizes be checked.
 */
#include "engine/gui/Exception.h"
#include "engine/gui/Group.h"
#include "engine/gui/Layout.h"
#include "engine/gui/WidgetReactions.h"
#include "engine/scene/SceneGame.h"

#include "GuiTestRig.h"
#include "GuiTestTree.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>

namespace
{
struct WidgetTest : ::testing::Test, GuiFixtureBase
{
    // Builds a group at (x, y) under parent, or under the root widget when parent is null.
    Gui::Group* group(const std::string& id, int x, int y, Gui::Widget* parent = nullptr)
    {
        Gui::Group* made = new Gui::Group(*root, Name<Gui::Widget>(id));
        made->setPosition(x, y);
        (parent ? parent : &root->getRootWidget())->addChild(made);
        return made;
    }
};

// A widget whose content is 33 x 44 pixels and that remembers the changed flags of its updates.
struct ContentWidget : Gui::Widget
{
    ContentWidget(Gui::GuiRoot& root, const OptionalName& name) : Gui::Widget(root, name) {}
    int getContentWidth() override { return 33; }
    int getContentHeight() override { return 44; }
    void update(double, bool changed) override { changes.push_back(changed); }
    // Lets the tests read only the common attributes, with no widget-specific elements.
    void readXml(const TiXmlElement& element, const std::string& path) { readCommonAttributes(element, path); }
    std::vector<bool> changes;
};

// Returns a copy of the root element because the document is destroyed on return; a TiXmlElement
// copy brings along its attributes and children. Every text passed in here is well formed, so
// RootElement is not null.
TiXmlElement parsed(const char* text)
{
    TiXmlDocument document;
    document.Parse(text);
    return *document.RootElement();
}

TEST_F(WidgetTest, AChildIsPlacedAndHitRelativeToItsParent)
{
    Gui::Group* parent = group("parent", 100, 50);
    ProbeWidget* child = probe("child", 10, 20, parent);
    place();
    // The child's world position is its own (10, 20) plus the parent's (100, 50).
    EXPECT_EQ(Math::Vector3(110, 70, 0), child->getNode()->getWorldPosition());
    EXPECT_EQ(parent->getNode(), child->getNode()->getParent());
    EXPECT_EQ(Name<SceneNode>("child").index, child->getNode()->getName().index) << "the node carries the id";

    EXPECT_TRUE(root->handleMouseEvent(0, 110, 70));
    // The child's local position (10, 20) lies outside the child on screen, so the pointer leaves
    // it and nothing is hit.
    EXPECT_FALSE(root->handleMouseEvent(0, 10, 20));
    EXPECT_EQ((EventLog{"child.enter", "child.down(110,70)", "child.leave"}), log);
}

TEST_F(WidgetTest, TransparentAndHiddenSubtreesAreSkippedByThePointer)
{
    probe("below", 0, 0);
    Gui::Group* cover = group("cover", 0, 0);
    ProbeWidget* top = probe("top", 0, 0, cover);
    place();
    EXPECT_EQ(top, root->getRootWidget().findWidgetAt(5, 5, false));

    cover->setTransparent(true);
    // A transparent cover lets the pointer reach the widget below, and so does a hidden one.
    EXPECT_EQ("below", root->getRootWidget().findWidgetAt(5, 5, false)->getName()->str());
    cover->setTransparent(false);
    cover->setVisible(false);
    EXPECT_EQ("below", root->getRootWidget().findWidgetAt(5, 5, false)->getName()->str());
    EXPECT_EQ(nullptr, root->getRootWidget().findWidgetAt(50, 50, true)) << "the root widget itself never answers";
}

TEST_F(WidgetTest, FindWidgetSearchesDepthFirstInDocumentOrder)
{
    Gui::Group* outer = group("outer", 0, 0);
    ProbeWidget* first = probe("dup", 0, 0, outer);
    ProbeWidget* second = probe("dup", 0, 0);
    // The probe inside outer is found first because the search goes into outer before reaching the
    // later sibling.
    EXPECT_EQ(first, root->getRootWidget().findWidget(Name<Gui::Widget>("dup"), false));
    EXPECT_EQ(first, root->getRootWidget().findWidget(Name<Gui::Widget>("dup").withInstance(3), false))
        << "widget names carry instance -1, which matches any";
    // As these cases show, the bool decides whether the widget the search starts from can match:
    // true finds second itself, and false makes outer skip its own name.
    EXPECT_EQ(second, second->findWidget(Name<Gui::Widget>("dup"), true));
    EXPECT_EQ(nullptr, outer->findWidget(Name<Gui::Widget>("outer"), false));
    EXPECT_EQ(nullptr, root->getRootWidget().findWidget(Name<Gui::Widget>("none"), false));
}

TEST_F(WidgetTest, ACarrierHandsOverItsChildrenInOrder)
{
    Gui::Group* target = group("target", 0, 0);
    probe("x", 0, 0, target);
    Gui::Widget* carrier = new Gui::Widget(*root);
    for (const char* id : {"a", "b", "c"})
        carrier->addChild(new ProbeWidget(*root, id, log, 0, 0));
    // The carrier's children join target after x, in the carrier's order, and take target as their
    // parent widget and node parent.
    target->addChild(carrier);

    EXPECT_EQ((std::vector<std::string>{"x", "a", "b", "c"}), childIds(*target));
    for (Gui::Widget* child : target->getChildren())
    {
        EXPECT_EQ(target, child->getParent());
        EXPECT_EQ(target->getNode(), child->getNode()->getParent());
    }
    EXPECT_EQ(4u, target->getNode()->getChildren().size()) << "the carrier's node went with it";
}

TEST_F(WidgetTest, TheTreeUpdateHandsOverTheChangedFlagOnce)
{
    ContentWidget* widget = new ContentWidget(*root, boost::none);
    root->getRootWidget().addChild(widget);
    // The first update after adding reports changed, and the second reports no change.
    root->update(0.0);
    root->update(0.0);
    widget->setPosition(3, 4);
    root->update(0.0);
    // Setting the same position again, and visible while already visible, marks nothing, so the
    // fourth update reports no change.
    widget->setPosition(3, 4);
    widget->setVisible(true);
    root->update(0.0);
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), widget->changes);
    EXPECT_EQ(Math::Vector3(3, 4, 0), widget->getNode()->getPosition());
}

TEST_F(WidgetTest, CommonAttributesAssignWhatTheElementSays)
{
    struct Case
    {
        const char* element;
        bool visible, transparent;
        int x, y;
        unsigned width, height;
        bool autoWidth, autoHeight;
    };
    // The position from setPosition(1, 2) stays unless the element gives a coordinate. A given
    // dimension becomes fixed, even 0. An empty size element keeps both automatic at 33 x 44.
    const Case cases[] = {
        {"<w/>", true, false, 1, 2, 33, 44, true, true},
        {"<w visible='0' transparent='1'/>", false, true, 1, 2, 33, 44, true, true},
        {"<w><position x='-5'/></w>", true, false, -5, 2, 33, 44, true, true},
        {"<w><position y='9'/></w>", true, false, 1, 9, 33, 44, true, true},
        {"<w><size height='7'/></w>", true, false, 1, 2, 33, 7, true, false},
        {"<w><size width='8' height='0'/></w>", true, false, 1, 2, 8, 0, false, false},
        {"<w><size/></w>", true, false, 1, 2, 33, 44, true, true},
    };
    for (const Case& c : cases)
    {
        ContentWidget widget(*root, boost::none);
        widget.setPosition(1, 2);
        // The automatic size follows the content when a "size" element is read.
        widget.readXml(parsed("<w><size/></w>"), "/x.gui");
        widget.readXml(parsed(c.element), "/x.gui");
        EXPECT_EQ(c.visible, widget.isVisible()) << c.element;
        EXPECT_EQ(c.transparent, widget.isTransparent()) << c.element;
        EXPECT_EQ(c.x, widget.getX()) << c.element;
        EXPECT_EQ(c.y, widget.getY()) << c.element;
        EXPECT_EQ(c.width, widget.getWidth()) << c.element;
        EXPECT_EQ(c.height, widget.getHeight()) << c.element;
        EXPECT_EQ(c.autoWidth, widget.isAutoWidth()) << c.element;
        EXPECT_EQ(c.autoHeight, widget.isAutoHeight()) << c.element;
    }
}

TEST_F(WidgetTest, AGivenDimensionStaysFixedAndTheIdNamesTheWidget)
{
    ContentWidget widget(*root, boost::none);
    widget.readXml(parsed("<w id='named'><size height='7'/></w>"), "/x.gui");
    // The second read gives only a width, so the height fixed at 7 by the first read stays.
    widget.readXml(parsed("<w><size width='4'/></w>"), "/x.gui");
    EXPECT_EQ(4u, widget.getWidth());
    EXPECT_EQ(7u, widget.getHeight()) << "height stays fixed";
    EXPECT_FALSE(widget.isAutoHeight());
    ASSERT_TRUE(widget.getName());
    EXPECT_EQ("named", widget.getName()->str());
    EXPECT_EQ(-1, widget.getName()->instance);
}

TEST_F(WidgetTest, ValuesThatDoNotConvertFailTheElement)
{
    // Each text holds a value that does not convert: words where 0 or 1 is read, a fraction or a
    // leading space in a coordinate, or a word for a size. The last case shows that the error of a
    // nested element fails the outer one.
    const char* const bad[] = {
        "<group visible='true'/>",
        "<group transparent='yes'/>",
        "<group><position x='1.5'/></group>",
        "<group><position y=' 3'/></group>",
        "<group><size width='wide'/></group>",
        "<group><group><group visible='2'/></group></group>",
    };
    for (const char* text : bad)
    {
        int kind = 0;
        try
        {
            // Deleted in case the element is accepted; every text here is expected to throw.
            delete Gui::createWidget(parsed(text), Gui::elementTable(), *root, "/x.gui");
        }
        catch (const Gui::ExceptionXml& error)
        {
            kind = error.kind;
        }
        EXPECT_EQ(5, kind) << text;
    }
    // An element that is not a widget builds nothing and does not throw.
    EXPECT_EQ(nullptr, Gui::createWidget(parsed("<position x='1'/>"), Gui::elementTable(), *root, "/x.gui"));
}

TEST_F(WidgetTest, ReactionsRunTheirCallableOnTheirNoticeOnly)
{
    probe("w", 0, 0);
    std::vector<std::string> calls;
    auto note = [&calls](const char* what) { return [&calls, what] { calls.push_back(what); }; };
    const Name<Gui::Widget> name("w");
    root->addWidgetCallback(name, new Gui::WidgetClickReaction<std::function<void()>>(note("click")), true);
    root->addWidgetCallback(name, new Gui::WidgetMouseEnterReaction<std::function<void()>>(note("enter")), true);
    root->addWidgetCallback(name, new Gui::WidgetMouseLeaveReaction<std::function<void()>>(note("leave")), true);
    root->addWidgetCallback(name, new Gui::WidgetChangedReaction<std::function<void()>>(note("changed")), true);
    place();

    // Moving into the probe gives enter, the two fire calls give click and changed, and moving out
    // gives leave; each reaction runs only on its own notice.
    root->handleMouseEvent(6, 5, 5);
    root->fireClick(name);
    root->fireChanged(name);
    root->handleMouseEvent(6, 50, 50);
    EXPECT_EQ((std::vector<std::string>{"enter", "click", "changed", "leave"}), calls);
}
}
