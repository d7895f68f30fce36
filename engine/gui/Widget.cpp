/*
 * Implements the widget tree. Each widget owns its children through raw pointers and mirrors the
 * tree onto scene nodes, so moving a widget moves its node. Property setters only mark the widget
 * changed. The per-frame tree update pushes the position to the node, clears the changed flag,
 * hands it to the virtual update slot, and then recurses into the children. Layout loading goes
 * through readCommonAttributes, which builds child elements with createWidget and passes them to
 * addChild, where carrier widgets are dissolved into their children.
 */
#include "engine/gui/Widget.h"

#include "engine/core/TiXmlExt.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Layout.h"
#include "engine/render/DrawnChange.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"

#include <tinyxml.h>

#include <algorithm>
#include <memory>

namespace Gui
{
namespace
{
std::string nameText(const Widget::OptionalName& name)
{
    return name ? name->str() : std::string();
}
} // namespace

Widget::Widget(GuiRoot& root, const OptionalName& name)
    : Widget(root, name, SceneNode::create(&root.getScene(), Name<SceneNode>(nameText(name))))
{
}

Widget::Widget(GuiRoot& root) : Widget(root, boost::none)
{
    // Marks this widget as a carrier, which addChild dissolves instead of keeping.
    layoutRoot = true;
}

Widget::Widget(GuiRoot& root, const OptionalName& name, SceneNode* node) : root(&root), name(name), node(node)
{
}

Widget::~Widget()
{
    // Children are deleted first, and each one's destructor marks its own node. This widget's node
    // is marked last.
    deleteChildren();
    node->markForDeletion();
}

void Widget::update(double, bool) {}
void Widget::onParentChanging(Widget*) {}
void Widget::onParentChanged(Widget*) {}
bool Widget::hitTest(int, int) { return false; }
bool Widget::isEnabled() const { return false; }
int Widget::getContentWidth() { return static_cast<int>(width); }
int Widget::getContentHeight() { return static_cast<int>(height); }
bool Widget::onLeftButtonDown(int, int) { return true; }
bool Widget::onLeftButtonUp(int, int) { return true; }
bool Widget::onRightButtonDown(int, int) { return true; }
bool Widget::onRightButtonUp(int, int) { return true; }
bool Widget::onMiddleButtonDown(int, int) { return true; }
bool Widget::onMiddleButtonUp(int, int) { return true; }
bool Widget::onMouseMove(int, int) { return true; }
bool Widget::onMouseType7(int, int, int) { return true; }
bool Widget::onMouseType8(int, int, int) { return true; }
bool Widget::onKeyDown(int) { return false; }
bool Widget::onKeyUp(int) { return false; }
bool Widget::onChar(int) { return false; }

void Widget::update(double dt)
{
    node->setPosition(Math::Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    node->setTransformDirty();
    const bool wasChanged = changed;
    // The flag is cleared before the slot runs, so a setChanged made during the update carries
    // into the next frame instead of being lost.
    changed = false;
    update(dt, wasChanged);
    // Indexing with the count taken first: an update may add children, which wait for the next frame.
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count; ++i)
        static_cast<IUpdatable*>(children[i])->update(dt);
}

void Widget::setParent(Widget& widget, Widget* newParent)
{
    if (widget.parent == newParent)
        return;
    // onParentChanging runs while the old parent is still linked. onParentChanged runs after the
    // node has moved.
    widget.onParentChanging(widget.parent);
    if (widget.parent)
        widget.node->detach();
    widget.parent = newParent;
    if (newParent)
        newParent->node->addChild(widget.node);
    widget.onParentChanged(newParent);
    widget.setChanged();
}

void Widget::addChild(Widget* child)
{
    // A plain child is kept and linked under this widget.
    if (!child->layoutRoot)
    {
        children.push_back(child);
        setParent(*child, this);
        return;
    }
    // The carrier is deleted when this scope ends. By then its list is empty, so its destructor
    // deletes no children and only marks its own node.
    std::unique_ptr<Widget> carrier(child);
    while (!carrier->children.empty())
    {
        Widget* moved = carrier->children.front();
        carrier->detachChild(*moved);
        // This call is recursive, so a carrier nested in a carrier is dissolved too. The children
        // keep their order.
        addChild(moved);
    }
}

void Widget::detachChild(Widget& child)
{
    setParent(child, nullptr);
    // The child must be in the list, because the result of find is erased without a check.
    children.erase(std::find(children.begin(), children.end(), &child));
}

void Widget::deleteChildren()
{
    for (Widget* child : children)
        delete child;
}

void Widget::setName(const Name<Widget>& newName)
{
    name = newName;
    node->setName(Name<SceneNode>(newName.str()).withInstance(-1));
}

Widget* Widget::findWidget(const Name<Widget>& key, bool includeSelf)
{
    // Name indexes must match, and instances must match too unless either is negative. Example: a
    // widget with instance 2 matches a key with instance -1 or 2, but not 3.
    if (includeSelf && name && name->index == key.index &&
        (name->instance < 0 || key.instance < 0 || name->instance == key.instance))
        return this;
    for (Widget* child : children)
        if (Widget* found = child->findWidget(key, true))
            return found;
    return nullptr;
}

Widget* Widget::findWidgetAt(int px, int py, bool includeSelf)
{
    // A hidden or transparent widget hides its whole subtree from the pointer.
    if (!node->isEnabled() || transparent)
        return nullptr;
    // Children are tested before the widget itself, last child first, so the deepest and most
    // recently added widget under the point wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Widget* found = (*it)->findWidgetAt(px, py, true))
            return found;
    if (includeSelf && hitTest(px, py))
        return this;
    return nullptr;
}

bool Widget::dispatchMouseEvent(int type, int px, int py)
{
    switch (type)
    {
    case 0: return onLeftButtonDown(px, py);
    case 1: return onLeftButtonUp(px, py);
    case 2: return onRightButtonDown(px, py);
    case 3: return onRightButtonUp(px, py);
    case 4: return onMiddleButtonDown(px, py);
    case 5: return onMiddleButtonUp(px, py);
    case 6: return onMouseMove(px, py);
    // The extra argument is 0 on this path.
    case 7: return onMouseType7(px, py, 0);
    case 8: return onMouseType8(px, py, 0);
    default: return false;
    }
}

void Widget::notifyClick()
{
    // An unnamed widget raises no events.
    if (name)
        root->fireClick(*name);
}

void Widget::notifyChanged()
{
    if (name)
        root->fireChanged(*name);
}

void Widget::setPosition(int newX, int newY)
{
    if (newX != x || newY != y)
        setChanged();
    x = newX;
    y = newY;
}

void Widget::setWidth(unsigned int value)
{
    // Leaving automatic sizing counts as a change, even when the value stays the same.
    if (autoWidth || value != width)
        setChanged();
    autoWidth = false;
    width = value;
}

void Widget::setHeight(unsigned int value)
{
    if (autoHeight || value != height)
        setChanged();
    autoHeight = false;
    height = value;
}

void Widget::setChanged()
{
    changed = true;
    noteDrawnChange();
}

bool Widget::isVisible() const
{
    return node->isEnabled();
}

void Widget::setVisible(bool on)
{
    if (node->isEnabled() != on)
        setChanged();
    node->setEnabled(on);
    // A hidden widget must not go on taking typed characters: hiding it, or a widget above it, takes
    // the keyboard focus away, and the widget is told.
    if (!on)
        for (const Widget* at = root->getFocus(); at; at = at->getParent())
            if (at == this)
            {
                root->setFocus(nullptr);
                break;
            }
}

void Widget::readCommonAttributes(const TiXmlElement& element, const std::string& path)
{
    if (const char* id = element.Attribute("id"))
        setName(Name<Widget>(id));

    // When the attribute is absent, visible is reset to true and transparent to false, replacing
    // any earlier value.
    setVisible(element.Attribute("visible") ? TiXmlExt::attribute<bool>(&element, "visible") : true);
    transparent = element.Attribute("transparent") ? TiXmlExt::attribute<bool>(&element, "transparent") : false;

    if (const TiXmlElement* position = element.FirstChildElement("position"))
    {
        // A missing coordinate keeps the current one.
        const int newX = position->Attribute("x") ? TiXmlExt::attribute<int>(position, "x") : x;
        const int newY = position->Attribute("y") ? TiXmlExt::attribute<int>(position, "y") : y;
        setPosition(newX, newY);
    }

    if (const TiXmlElement* size = element.FirstChildElement("size"))
    {
        const bool hasWidth = size->Attribute("width") != nullptr;
        const bool hasHeight = size->Attribute("height") != nullptr;
        // A given dimension stops following the content, and that switch alone marks a change.
        if (hasWidth && autoWidth)
        {
            autoWidth = false;
            setChanged();
        }
        if (hasHeight && autoHeight)
        {
            autoHeight = false;
            setChanged();
        }
        // The width first: a label measures its height at the width it wraps to.
        unsigned int newWidth = autoWidth ? static_cast<unsigned int>(getContentWidth()) : width;
        if (hasWidth)
            newWidth = TiXmlExt::attribute<unsigned int>(size, "width");
        if (newWidth != width)
            setChanged();
        width = newWidth;
        unsigned int newHeight = autoHeight ? static_cast<unsigned int>(getContentHeight()) : height;
        if (hasHeight)
            newHeight = TiXmlExt::attribute<unsigned int>(size, "height");
        if (newHeight != height)
            setChanged();
        height = newHeight;
    }

    // Every child element is offered to createWidget. Elements for which it returns null are
    // skipped, and carriers are dissolved by addChild.
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        if (Widget* built = createWidget(*child, elementTable(), *root, path))
            addChild(built);
}
}
