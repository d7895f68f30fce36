#pragma once

#include "engine/core/CallbackSystem.h"
#include "engine/core/Name.h"
#include "engine/gui/ButtonShortcut.h"
#include "engine/gui/WidgetEventCallback.h"

#include <locale>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CallbackHook;
class RenderWnd;
class SceneGame;

namespace Gui
{
class GuiUpdateListener;
class Widget;

// One on-screen GUI: its own 2D scene, the widget tree of one layout file, and the routing of mouse
// and keyboard input to the widgets (hover, keyboard focus, mouse capture, drag and drop, button
// shortcuts). Screens hear of widget events through listeners registered per widget name.
class GuiRoot
{
public:
    // A hidden GUI without widgets, on a new scene of the window.
    GuiRoot(RenderWnd& window, const std::string& sceneName);
    ~GuiRoot();
    GuiRoot(const GuiRoot&) = delete;
    GuiRoot& operator=(const GuiRoot&) = delete;

    void show();

    SceneGame& getScene() const { return *scene; }
    Widget& getRootWidget() const { return *rootWidget; }

    // Event types: 0/1 left down/up, 2/3 right, 4/5 middle, 6 move (7 and 8 reach their own
    // slots). True when a widget took the event; false over empty space. A left release reaches a
    // widget only when its press went to that widget.
    bool handleMouseEvent(int type, int x, int y);
    // Event types: 0 key down, 1 key up (virtual-key codes), 2 character (code point).
    bool handleKeyboardEvent(int type, int code);
    // Replays a move at the resting pointer, then updates the widget tree and the scene.
    void update(double dt);

    // Appends the listener to the list of that widget name; with holdReference the returned hook
    // keeps the listener alive.
    CallbackHook* addWidgetCallback(const Name<Widget>& name, WidgetEventCallback* listener, bool holdReference);

    // Builds the top-level widgets from a layout file; throws the GUI's exceptions (the widgets
    // built before the failing element stay).
    void loadLayout(const std::string& path);
    // Builds the widget tree again from the last layout; listeners and visibility are kept.
    void reload();
    const std::string& getLayoutPath() const { return layoutPath; }
    GuiUpdateListener* getUpdateListener() const { return updateListener.get(); }

    // For widgets.
    void setFocus(Widget* widget);
    Widget* getFocus() const { return focus; }
    void setCapture(Widget* widget);
    void releaseCapture(Widget* widget);
    Widget* getCapture() const { return capture; }
    void beginDrag(Widget* widget);
    Widget* getDragged() const { return dragged; }
    Widget* getHovered() const { return hovered; }
    void fireClick(const Name<Widget>& name);
    void fireChanged(const Name<Widget>& name);
    void addShortcut(ButtonShortcut key, Widget* widget);
    void removeShortcut(ButtonShortcut key, Widget* widget);
    int getLastPointerX() const { return lastPointerX; }
    int getLastPointerY() const { return lastPointerY; }

    // The widget that took the left press whose release has not come; only it takes that release.
    const Widget* getPressed() const { return pressed; }

    // The widget whose press may still turn into a drag. Any left button release cancels it, so a
    // press released away from its button never starts a drag afterwards.
    void setPendingDrag(Widget* widget) { pendingDrag = widget; }
    const Widget* getPendingDrag() const { return pendingDrag; }

    // For the layout reader.
    void noteFileRead(const std::string& path);
    std::vector<std::string>& getFilesBeingRead() { return filesBeingRead; }
    // The elements the current load has built so far.
    unsigned int& getElementsBuilt() { return elementsBuilt; }

private:
    typedef CallbackSystem<WidgetEventCallback> ListenerList;

    // The list of the widget's name, or null when it has no name or nobody registered one.
    std::shared_ptr<ListenerList> listenersOf(const Widget* widget) const;
    std::shared_ptr<ListenerList> listenersOf(const Name<Widget>& name) const;
    bool dispatchShortcut(int type, int code);
    ButtonShortcut lowerCased(ButtonShortcut key) const;
    void setRootVisible(bool on);

    std::unique_ptr<SceneGame> scene;
    std::unique_ptr<Widget> rootWidget;
    Widget* hovered = nullptr;
    Widget* focus = nullptr;
    Widget* capture = nullptr;
    Widget* dragged = nullptr;
    Widget* pendingDrag = nullptr;
    const Widget* pressed = nullptr;
    std::map<Name<Widget>, std::shared_ptr<ListenerList>> callbacks;
    std::map<ButtonShortcut, Widget*> shortcuts;
    int lastPointerX = -1;
    int lastPointerY = -1;
    std::set<unsigned int> pressedKeys;
    std::string layoutPath;
    std::unique_ptr<GuiUpdateListener> updateListener;
    std::vector<std::string> filesBeingRead;
    unsigned int elementsBuilt = 0;
    std::locale locale;
};

// A new hidden GUI with the layout's widgets; a layout that fails to load leaves the widgets built
// before the failure (none when the file cannot be read or parsed).
std::unique_ptr<GuiRoot> createGuiRoot(RenderWnd& window, const std::string& sceneName, const std::string& layoutPath);
void destroyGuiRoot(std::unique_ptr<GuiRoot>& root);
}
