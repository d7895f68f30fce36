/*
 * Test helpers for GUI roots without a render device: a window that draws nothing, probe widgets
 * and listeners that write what reaches them into a shared event log, and a fixture that shows a
 * GUI on a 1024 x 768 fake window. A test adds probes and listeners through the fixture, calls
 * place() so the probes' nodes have world positions, and then reads the log. Probes and listeners
 * hold a reference to the fixture's log rather than a copy.
 */
#pragma once

#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetEventCallback.h"
#include "engine/render/RenderWnd.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

// A window that draws nothing, for GUI scenes in tests.
struct FakeWindow : RenderWnd
{
    // begin always answers true so drawing goes on, while end and the cursor calls do nothing.
    bool begin() override { return true; }
    void end() override {}
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    // The size goes straight to onResize; the fixture uses this to give the window its client
    // size.
    void setClientSize(unsigned width, unsigned height) override { onResize(width, height); }
};

typedef std::vector<std::string> EventLog;

// A widget that is hit inside its rectangle at its node's world position and writes what reaches
// it into a shared log.
class ProbeWidget : public Gui::Widget
{
public:
    // size sets both width and height, so each probe is a square, 10 by default.
    ProbeWidget(Gui::GuiRoot& root, const std::string& id, EventLog& log, int x, int y, unsigned size = 10)
        : Gui::Widget(root, boost::none), log(log), label(id)
    {
        // An empty id leaves the widget without a name.
        if (!id.empty())
            setName(Name<Gui::Widget>(id));
        setPosition(x, y);
        setWidth(size);
        setHeight(size);
    }

    // The test reads the node's world position, so a probe is only hit where it is once an update
    // has placed its node; a probe at (0, 0) of size 10 is hit for x and y from 0 to 9.
    bool hitTest(int x, int y) override
    {
        const Math::Vector3& at = getNode()->getWorldPosition();
        return x >= at.x && y >= at.y && x < at.x + getWidth() && y < at.y + getHeight();
    }
    // The GUI reads enabled through this, so tests switch a probe off by setting the field.
    bool isEnabled() const override { return enabled; }
    void onMouseEnter() override { log.push_back(label + ".enter"); }
    void onMouseLeave() override { log.push_back(label + ".leave"); }
    void onFocusLost() override { log.push_back(label + ".focusLost"); }
    // Every mouse slot logs and then takes the event.
    bool onLeftButtonDown(int x, int y) override { return note("down", x, y); }
    bool onLeftButtonUp(int x, int y) override { return note("up", x, y); }
    bool onMouseMove(int x, int y) override { return note("move", x, y); }
    // Key slots always log, but take the key only when takesKeys is set.
    bool onKeyDown(int code) override { return key("keyDown", code); }
    bool onChar(int code) override { return key("char", code); }

    bool enabled = true;
    bool takesKeys = false;

private:
    bool note(const char* what, int x, int y)
    {
        log.push_back(label + "." + what + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
        return true;
    }
    bool key(const char* what, int code)
    {
        log.push_back(label + "." + what + "(" + std::to_string(code) + ")");
        return takesKeys;
    }

    // A reference to the fixture's log, so the log must outlive the probe.
    EventLog& log;
    std::string label;
};

// A listener that writes every notice into a shared log as "name:notice".
class LogListener : public Gui::WidgetEventCallback
{
public:
    explicit LogListener(EventLog& log) : log(log) {}

    // Each notice logs the widget's name, a colon and the notice.
    void onClick(const Name<Gui::Widget>& name) override { log.push_back(name.str() + ":click"); }
    void onDragStart(const Name<Gui::Widget>& name) override { log.push_back(name.str() + ":dragStart"); }
    void onDrop(const Name<Gui::Widget>& name, int x, int y) override { note(name, "drop", x, y); }
    void onMouseEnter(const Name<Gui::Widget>& name, int x, int y) override { note(name, "enter", x, y); }
    void onMouseEvent(const Name<Gui::Widget>& name, int x, int y) override { note(name, "event", x, y); }
    void onMouseLeave(const Name<Gui::Widget>& name, int x, int y) override { note(name, "leave", x, y); }
    void onChanged(const Name<Gui::Widget>& name) override { log.push_back(name.str() + ":changed"); }

private:
    void note(const Name<Gui::Widget>& name, const char* what, int x, int y)
    {
        log.push_back(name.str() + ":" + what + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }

    EventLog& log;
};

// A shown GUI on a fake 1024 x 768 window.
class GuiFixtureBase
{
public:
    // The fake window is held through an intrusive pointer.
    GuiFixtureBase() : window(new FakeWindow)
    {
        window->setClientSize(1024, 768);
        root.reset(new Gui::GuiRoot(*window, "gui"));
        root->show();
    }

    // A probe added to the parent (the root widget by default).
    ProbeWidget* probe(const std::string& id, int x, int y, Gui::Widget* parent = nullptr, unsigned size = 10)
    {
        // The probe is handed to its parent through addChild.
        ProbeWidget* widget = new ProbeWidget(*root, id, log, x, y, size);
        (parent ? parent : &root->getRootWidget())->addChild(widget);
        return widget;
    }

    // Listens to a name with a listener the GUI keeps.
    void listen(const std::string& id)
    {
        // A new listener is made for each call, so calling twice for one name logs each notice
        // twice.
        root->addWidgetCallback(Name<Gui::Widget>(id), new LogListener(log), true);
    }

    // Places the widgets' nodes without replaying any pointer position.
    void place()
    {
        // The root widget's update runs through IUpdatable and the scene update follows, so
        // GuiRoot::update is never called and the pointer is not replayed; the scene update gives
        // the nodes the world positions that hitTest reads.
        static_cast<Gui::IUpdatable&>(root->getRootWidget()).update(0.0);
        root->getScene().update(0.0);
    }

    boost::intrusive_ptr<FakeWindow> window;
    std::unique_ptr<Gui::GuiRoot> root;
    EventLog log;
};
