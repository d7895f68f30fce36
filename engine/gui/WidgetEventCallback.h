#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Name.h"

namespace Gui
{
class Widget;

// What screens hear about the widgets of a GUI, registered per widget name on the GUI root. Each
// notice carries the widget's name; the pointer notices also the pointer position.
class WidgetEventCallback : public Callback<WidgetEventCallback>
{
public:
    ~WidgetEventCallback() override = default;

    virtual void onClick(const Name<Widget>& name) { (void)name; }
    virtual void onDragStart(const Name<Widget>& name) { (void)name; }
    virtual void onDrop(const Name<Widget>& name, int x, int y) { (void)name; (void)x; (void)y; }
    virtual void onMouseEnter(const Name<Widget>& name, int x, int y) { (void)name; (void)x; (void)y; }
    // Any mouse event delivered to the widget under the pointer.
    virtual void onMouseEvent(const Name<Widget>& name, int x, int y) { (void)name; (void)x; (void)y; }
    virtual void onMouseLeave(const Name<Widget>& name, int x, int y) { (void)name; (void)x; (void)y; }
    // The widget's value changed.
    virtual void onChanged(const Name<Widget>& name) { (void)name; }
};
}
