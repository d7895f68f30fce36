#pragma once

#include "engine/core/Name.h"
#include "engine/gui/IMouseRegion.h"
#include "engine/gui/IUpdatable.h"

#include <boost/optional.hpp>

#include <string>
#include <vector>

class SceneNode;
class TiXmlElement;

namespace Gui
{
class GuiRoot;

// The base of every GUI element: a node of the widget tree anchored to a scene node of its GUI's
// scene (the node's enabled flag is the widget's visibility), with a position relative to its
// parent, a size that follows the content until a layout fixes it, and the slots through which the
// GUI root routes mouse and keyboard events. A widget owns its children. Widgets are only ever
// destroyed with their parent or their GUI, never one at a time: they do not unlink themselves.
class Widget : public IMouseRegion, public IUpdatable
{
public:
    typedef boost::optional<Name<Widget>> OptionalName;
    typedef std::vector<Widget*> ChildList;

    // A widget on a new plain scene node named by the widget's name.
    Widget(GuiRoot& root, const OptionalName& name);
    // A carrier of the top-level widgets of a layout file (and the GUI's root widget).
    explicit Widget(GuiRoot& root);
    // A widget on the node its subclass made.
    Widget(GuiRoot& root, const OptionalName& name, SceneNode* node);
    ~Widget() override;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Routed notices; the base ignores them.
    void onMouseEnter() override {}
    void onMouseLeave() override {}
    virtual void onFocusLost() {}
    // A press this widget took is still held at `moment` (see InputMoment): what a hold of that length
    // begins, begins now.
    virtual void continueHold(double moment) { (void)moment; }
    // Per-frame hook; changed tells whether a property that affects the picture changed since the
    // last frame.
    virtual void update(double dt, bool changed);
    virtual void onParentChanging(Widget* oldParent);
    virtual void onParentChanged(Widget* newParent);
    // Whether the GUI-scene point lies on the widget itself.
    virtual bool hitTest(int x, int y);
    // Whether the widget is a control that takes input now.
    virtual bool isEnabled() const;
    virtual int getContentWidth();
    virtual int getContentHeight();
    // Mouse slots, true when handled.
    virtual bool onLeftButtonDown(int x, int y);
    virtual bool onLeftButtonUp(int x, int y);
    virtual bool onRightButtonDown(int x, int y);
    virtual bool onRightButtonUp(int x, int y);
    virtual bool onMiddleButtonDown(int x, int y);
    virtual bool onMiddleButtonUp(int x, int y);
    virtual bool onMouseMove(int x, int y);
    virtual bool onMouseType7(int x, int y, int extra);
    virtual bool onMouseType8(int x, int y, int extra);
    // Keyboard slots, true when handled.
    virtual bool onKeyDown(int code);
    virtual bool onKeyUp(int code);
    virtual bool onChar(int code);

    // The tree update: pushes the position to the node, runs the update slot with the changed flag,
    // then updates the children in order.
    void update(double dt) override;

    // Moves the widget's node under the new parent's node; notifies the widget before and after.
    static void setParent(Widget& widget, Widget* newParent);
    // Takes ownership of the child; a carrier hands over its children instead and is destroyed.
    void addChild(Widget* child);
    // Destroys every child; the caller empties the list.
    void deleteChildren();
    // Empties the children list after deleteChildren.
    void clearChildList() { children.clear(); }

    void setName(const Name<Widget>& name);
    OptionalName getName() const { return name; }

    // Pre-order search; a negative instance on either side matches any instance.
    Widget* findWidget(const Name<Widget>& key, bool includeSelf);
    // The deepest visible, non-transparent widget whose hit test passes, later siblings first.
    Widget* findWidgetAt(int x, int y, bool includeSelf);
    // Mouse event types 0 to 8 to the slots; false for any other type.
    bool dispatchMouseEvent(int type, int x, int y);

    void notifyClick();
    void notifyChanged();

    // The attributes and child elements every widget element may carry.
    void readCommonAttributes(const TiXmlElement& element, const std::string& path);

    GuiRoot& getRoot() const { return *root; }
    Widget* getParent() const { return parent; }
    const ChildList& getChildren() const { return children; }
    SceneNode* getNode() const { return node; }
    bool isLayoutRoot() const { return layoutRoot; }

    int getX() const { return x; }
    int getY() const { return y; }
    void setPosition(int newX, int newY);
    unsigned int getWidth() const { return width; }
    unsigned int getHeight() const { return height; }
    // A given dimension no longer follows the content.
    void setWidth(unsigned int value);
    void setHeight(unsigned int value);
    bool isAutoWidth() const { return autoWidth; }
    bool isAutoHeight() const { return autoHeight; }

    bool isVisible() const;
    void setVisible(bool on);
    bool isTransparent() const { return transparent; }
    void setTransparent(bool on) { transparent = on; }

    bool isChanged() const { return changed; }
    // A change to what the widget shows, applied at its next update.
    void setChanged();

protected:
    // Used by subclasses that keep their size in step with their content.
    void setAutoWidthValue(unsigned int value) { width = value; }
    void setAutoHeightValue(unsigned int value) { height = value; }

private:
    // Takes the child out of this widget; the caller owns it.
    void detachChild(Widget& child);

    GuiRoot* root;
    bool layoutRoot = false;
    OptionalName name;
    Widget* parent = nullptr;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    bool autoWidth = true;
    bool autoHeight = true;
    ChildList children;
    SceneNode* node;
    bool transparent = false;
    bool changed = true;
};
}
