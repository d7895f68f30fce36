/*
 * Owns the GUI scene and the root widget, and routes input to widgets. Mouse events go to a
 * dragged widget first, then to the capture, then to the widget under the pointer, with hover
 * leave and enter notices along the way. Keys go to the capture, then the focus, then the shortcut
 * map. Listeners are kept per widget name, so only named widgets reach them. reload clears every
 * stored widget pointer before it rebuilds the tree.
 */
#include "engine/gui/GuiRoot.h"

#include "engine/core/InputMoment.h"

#include "engine/gui/Exception.h"
#include "engine/gui/GuiUpdateListener.h"
#include "engine/gui/Layout.h"
#include "engine/gui/Widget.h"
#include "engine/resources/ResourceMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"

#include <tinyxml.h>

namespace Gui
{
GuiRoot::GuiRoot(RenderWnd& window, const std::string& sceneName) : scene(new SceneGame(window, sceneName, true))
{
    rootWidget.reset(new Widget(*this));
    scene->getRoot()->addChild(rootWidget->getNode());
    rootWidget->getNode()->setEnabled(false);
}

GuiRoot::~GuiRoot()
{
    // The widgets go first, while the shortcut map they unregister from still exists.
    rootWidget.reset();
}

void GuiRoot::show()
{
    if (!rootWidget->getNode()->isEnabled())
        setRootVisible(true);
}

void GuiRoot::setRootVisible(bool on)
{
    rootWidget->getNode()->setEnabled(on);
    rootWidget->setChanged();
}

std::shared_ptr<GuiRoot::ListenerList> GuiRoot::listenersOf(const Name<Widget>& name) const
{
    const auto found = callbacks.find(name);
    return found == callbacks.end() ? nullptr : found->second;
}

std::shared_ptr<GuiRoot::ListenerList> GuiRoot::listenersOf(const Widget* widget) const
{
    // Listeners are keyed by name, so an unnamed widget has none.
    const Widget::OptionalName name = widget->getName();
    return name ? listenersOf(*name) : nullptr;
}

bool GuiRoot::handleMouseEvent(int type, int x, int y)
{
    // A move or the release comes at a moment the press was still held: a drag that was due by then
    // began before it, however long the frames between them took.
    if (pendingDrag && (type == 6 || type == 1))
        pendingDrag->continueHold(InputMoment::now());
    // Kept for the synthetic move in update and for widgets that read the last pointer position.
    lastPointerX = x;
    lastPointerY = y;
    const Widget* const pressedBefore = pressed;
    // pressed is cleared here and set again below only when a widget is under the pointer;
    // pressedBefore keeps the old value for the release test.
    if (type == 0 || type == 1)
        pressed = nullptr;
    if (type == 1)
        pendingDrag = nullptr;

    // During a drag every mouse event is consumed; the release clears dragged before the drop
    // listeners run, so they may start another drag.
    if (dragged)
    {
        if (type == 1)
        {
            const Widget::OptionalName name = dragged->getName();
            dragged = nullptr;
            if (name)
                if (const std::shared_ptr<ListenerList> list = listenersOf(*name))
                    list->call(&WidgetEventCallback::onDrop, *name, x, y);
        }
        return true;
    }

    // The capture takes every event directly, with no hover tracking.
    if (capture)
    {
        capture->dispatchMouseEvent(type, x, y);
        return true;
    }

    Widget* under = rootWidget->findWidgetAt(x, y, false);
    // Leave is told before enter, and hovered changes only after both.
    if (under != hovered)
    {
        if (Widget* left = hovered)
        {
            left->onMouseLeave();
            // listenersOf gives a list only for a named widget, so the name dereferenced here
            // exists.
            if (const std::shared_ptr<ListenerList> list = listenersOf(left))
                list->call(&WidgetEventCallback::onMouseLeave, *left->getName(), x, y);
        }
        if (under)
        {
            under->onMouseEnter();
            if (const std::shared_ptr<ListenerList> list = listenersOf(under))
                list->call(&WidgetEventCallback::onMouseEnter, *under->getName(), x, y);
        }
        hovered = under;
    }
    if (!under)
        return false;
    if (type == 0)
        pressed = under;
    // A left release belongs to the widget its press went to: over any other one (the press went
    // elsewhere, or to another screen, or this GUI came up while the button was held) it is taken
    // without reaching a widget.
    if (type == 1 && under != pressedBefore)
        return true;

    // Taken first: a listener of the widget's own notices may rebuild the GUI.
    const Widget::OptionalName name = under->getName();
    const bool answer = under->dispatchMouseEvent(type, x, y);
    if (name)
        if (const std::shared_ptr<ListenerList> list = listenersOf(*name))
            list->call(&WidgetEventCallback::onMouseEvent, *name, x, y);
    return answer;
}

namespace
{
// Type 0 goes to onKeyDown, 1 to onKeyUp, and every other type to onChar.
bool deliverKey(Widget& widget, int type, int code)
{
    switch (type)
    {
    case 0: return widget.onKeyDown(code);
    case 1: return widget.onKeyUp(code);
    default: return widget.onChar(code);
    }
}

// Whether the widget and every widget above it are visible.
bool shownInTree(const Widget& widget)
{
    for (const Widget* at = &widget; at; at = at->getParent())
        if (!at->isVisible())
            return false;
    return true;
}
} // namespace

bool GuiRoot::handleKeyboardEvent(int type, int code)
{
    // Other types skip the widgets and go straight to the shortcuts.
    if (type >= 0 && type <= 2)
    {
        if (capture && deliverKey(*capture, type, code))
            return true;
        // Hiding through a widget takes the focus away; a node disabled behind the widgets' back
        // still keeps its widget from keys.
        if (focus && shownInTree(*focus) && deliverKey(*focus, type, code))
            return true;
    }
    return dispatchShortcut(type, code);
}

bool GuiRoot::dispatchShortcut(int type, int code)
{
    bool wasPressed = false;
    // A key-up whose key-down a shortcut took is consumed even when the shortcut or its widget is
    // gone by now.
    if (type == 1)
    {
        const auto held = pressedKeys.find(static_cast<unsigned int>(code));
        if (held != pressedKeys.end())
        {
            pressedKeys.erase(held);
            wasPressed = true;
        }
    }

    const ButtonShortcut key{type == 2 ? ButtonShortcut::Character : ButtonShortcut::NamedKey, code};
    const auto found = shortcuts.find(key);
    if (found == shortcuts.end())
        return wasPressed;
    Widget* widget = found->second;
    // A hidden or disabled target takes nothing, though the key-up of a held key is still reported
    // as consumed.
    if (!widget->getNode()->isEnabled() || !widget->isEnabled())
        return wasPressed;

    switch (type)
    {
    case 0:
        // A named key clicks on its release: the down stores the code and is consumed, and the
        // matching up erases it and fires the click.
        pressedKeys.insert(static_cast<unsigned int>(code));
        return true;
    case 1:
        // addShortcut stores only named widgets, so the name exists.
        if (wasPressed)
            fireClick(*widget->getName());
        return true;
    case 2:
        fireClick(*widget->getName());
        return true;
    default:
        return true;
    }
}

void GuiRoot::update(double dt)
{
    // A move at the last pointer position every frame keeps the hover right when widgets move or
    // appear under a still pointer; no move is sent until both coordinates are non-negative.
    if (lastPointerX >= 0 && lastPointerY >= 0)
        handleMouseEvent(6, lastPointerX, lastPointerY);
    static_cast<IUpdatable&>(*rootWidget).update(dt);
    scene->update(dt);
}

CallbackHook* GuiRoot::addWidgetCallback(const Name<Widget>& name, WidgetEventCallback* listener, bool holdReference)
{
    // A list is made for the first listener of a name, so listeners may be added before any widget
    // has that name.
    std::shared_ptr<ListenerList>& list = callbacks[name];
    if (!list)
        list = std::make_shared<ListenerList>();
    return list->connect(listener, holdReference);
}

void GuiRoot::loadLayout(const std::string& path)
{
    LayoutReadGuard guard(*this, normalizeResourceName(path), path);
    const std::unique_ptr<char[]> text = readLayoutText(path);
    const std::unique_ptr<TiXmlDocument> document = parseLayoutText(text.get(), path);
    const TiXmlElement* top = document->RootElement();
    if (top->ValueStr() != "gui")
        throw ExceptionXml_InvalidRootElement(path);

    // A fresh listener for each load; the layout is its first file, and others come through
    // noteFileRead while widgets are built.
    updateListener.reset(new GuiUpdateListener(*this));
    layoutPath = path;
    updateListener->addFile(path);
    for (const TiXmlElement* child = top->FirstChildElement(); child; child = child->NextSiblingElement())
        if (Widget* built = createWidget(*child, elementTable(), *this, path))
            rootWidget->addChild(built);
}

void GuiRoot::reload()
{
    // Every pointer into the widget tree is cleared before the tree is deleted, so none is left
    // pointing at a deleted widget.
    focus = nullptr;
    capture = nullptr;
    dragged = nullptr;
    pendingDrag = nullptr;
    pressed = nullptr;
    shortcuts.clear();
    pressedKeys.clear();

    const bool wasVisible = rootWidget->isVisible();
    if (wasVisible)
        setRootVisible(false);
    // hovered is cleared after hiding and before the children go.
    hovered = nullptr;
    rootWidget->deleteChildren();
    rootWidget->clearChildList();

    try
    {
        loadLayout(layoutPath);
    }
    catch (...)
    {
        // On failure the GUI is shown again with whatever was built, and the error goes on to the
        // caller.
        if (wasVisible)
            show();
        throw;
    }
    if (wasVisible)
        show();
}

void GuiRoot::setFocus(Widget* widget)
{
    // The old focus is told even when the same widget is set again.
    if (focus)
        focus->onFocusLost();
    focus = widget;
}

void GuiRoot::setCapture(Widget* widget)
{
    capture = widget;
}

void GuiRoot::releaseCapture(Widget* widget)
{
    if (capture == widget)
        capture = nullptr;
}

void GuiRoot::beginDrag(Widget* widget)
{
    dragged = widget;
    pendingDrag = nullptr;
    if (const std::shared_ptr<ListenerList> list = listenersOf(widget))
        list->call(&WidgetEventCallback::onDragStart, *widget->getName());
}

void GuiRoot::fireClick(const Name<Widget>& name)
{
    if (const std::shared_ptr<ListenerList> list = listenersOf(name))
        list->call(&WidgetEventCallback::onClick, name);
}

void GuiRoot::fireChanged(const Name<Widget>& name)
{
    if (const std::shared_ptr<ListenerList> list = listenersOf(name))
        list->call(&WidgetEventCallback::onChanged, name);
}

ButtonShortcut GuiRoot::lowerCased(ButtonShortcut key) const
{
    // Only character shortcuts with a positive code are lower-cased, using the root's locale: 'A'
    // becomes 'a'. Adding and removing both pass through this.
    if (key.type == ButtonShortcut::Character && key.code > 0)
        key.code = static_cast<int>(std::use_facet<std::ctype<wchar_t>>(locale).tolower(static_cast<wchar_t>(key.code)));
    return key;
}

void GuiRoot::addShortcut(ButtonShortcut key, Widget* widget)
{
    key = lowerCased(key);
    // The first widget to claim a key keeps it; an unnamed widget is never stored, since clicks
    // are delivered by name.
    if (shortcuts.count(key) || !widget->getName())
        return;
    shortcuts.emplace(key, widget);
}

void GuiRoot::removeShortcut(ButtonShortcut key, Widget* widget)
{
    key = lowerCased(key);
    const auto found = shortcuts.find(key);
    // Only the widget the key maps to can remove it.
    if (found != shortcuts.end() && found->second == widget)
        shortcuts.erase(found);
}

void GuiRoot::noteFileRead(const std::string& path)
{
    if (updateListener)
        updateListener->addFile(path);
}

std::unique_ptr<GuiRoot> createGuiRoot(RenderWnd& window, const std::string& sceneName, const std::string& layoutPath)
{
    std::unique_ptr<GuiRoot> root(new GuiRoot(window, sceneName));
    // A screen whose layout fails shows what could be built; nothing reports the error.
    try
    {
        root->loadLayout(layoutPath);
    }
    catch (...)
    {
    }
    // The root is returned even when the layout failed part way.
    return root;
}

void destroyGuiRoot(std::unique_ptr<GuiRoot>& root)
{
    root.reset();
}
}
