/*
 * Each public call opens its own display connection and searches the window tree depth first for a
 * viewable window whose _NET_WM_PID and title both match. It then acts on that window: waits for
 * it to appear, reads its size or pixels, fakes pointer or key input through the XTest extension,
 * or sends the WM_DELETE_WINDOW message. No state is kept between calls. When the display cannot
 * be opened, the window is not found or the test extension is absent, the call returns false or an
 * empty box.
 */
#include "X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>

#include <poll.h>

namespace
{
// One connection to the display for the length of a call.
class DisplayConnection
{
public:
    // XOpenDisplay(nullptr) connects to the display named by the DISPLAY environment variable and
    // yields null on failure, which is why every caller checks get() before using it.
    DisplayConnection() : display(XOpenDisplay(nullptr)) {}
    ~DisplayConnection()
    {
        if (display)
            XCloseDisplay(display);
    }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
    ::Display* get() const { return display; }

private:
    ::Display* display;
};

std::string titleOf(::Display* display, Window window)
{
    // The UTF-8 _NET_WM_NAME is tried first; the long length of 1024 is counted in 32-bit units,
    // so titles of up to 4096 bytes come back whole.
    Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count, &remaining,
                           &data) == Success && data)
    {
        // For 8-bit data, count is the number of bytes, so the title is built from it rather than
        // from a terminator.
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    // The legacy WM_NAME is the fallback when the window has no UTF-8 name or an empty one.
    if (title.empty())
    {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name)
        {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// The process that says it owns the window (_NET_WM_PID), or 0.
long ownerOf(::Display* display, Window window)
{
    Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success && data)
    {
        // Only a single 32-bit CARDINAL is accepted, and Xlib returns format-32 items as long, so
        // the value is read as a long; anything else leaves pid at 0.
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// Depth-first search below root for a viewable window of the process with the title.
Window findWindow(::Display* display, Window parent, long pid, const std::string& title)
{
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    // The loop stops at the first match, and a matching window's own children are not searched. A
    // non-matching child is searched recursively, so a client window nested inside a window
    // manager frame is still found.
    for (unsigned i = 0; i < count && !found; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            ownerOf(display, children[i]) == pid && titleOf(display, children[i]) == title)
            found = children[i];
        else
            found = findWindow(display, children[i], pid, title);
    }
    // The child list is freed whether or not a match was found.
    if (children)
        XFree(children);
    return found;
}
}

bool X11Windows::waitForWindow(long pid, const std::string& title, double seconds)
{
    // The deadline is fixed before connecting, so the time taken to connect counts against the
    // seconds given.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    DisplayConnection display;
    if (!display.get())
        return false;
    const Window root = DefaultRootWindow(display.get());
    // A window mapped or made below the root wakes the wait; a second at most passes between looks, for
    // a title given after the window was mapped.
    XSelectInput(display.get(), root, SubstructureNotifyMask);
    // XSync ensures the event selection is in place before the first search, so a window mapped
    // after that search still wakes the poll.
    XSync(display.get(), False);
    while (!findWindow(display.get(), root, pid, title))
    {
        // The events are only drained, never inspected; their arrival merely ends the poll early
        // so the tree is searched again.
        while (XPending(display.get()))
        {
            XEvent event;
            XNextEvent(display.get(), &event);
        }
        // For example, with 2.5 s left the poll waits 1000 ms, and with 300 ms left it waits 300
        // ms; once nothing is left, the call gives up.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd connection{ConnectionNumber(display.get()), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(std::min<long long>(left, 1000)));
    }
    return true;
}

bool X11Windows::windowSize(long pid, const std::string& title, int& width, int& height)
{
    DisplayConnection display;
    if (!display.get())
        return false;
    XWindowAttributes attributes;
    const Window window = findWindow(display.get(), DefaultRootWindow(display.get()), pid, title);
    if (!window || !XGetWindowAttributes(display.get(), window, &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

std::vector<std::uint32_t> X11Windows::pixels(long pid, const std::string& title, int x, int y, int width, int height)
{
    std::vector<std::uint32_t> box;
    DisplayConnection display;
    if (!display.get())
        return box;
    XWindowAttributes attributes;
    const Window window = findWindow(display.get(), DefaultRootWindow(display.get()), pid, title);
    // The box must lie wholly inside the window: on a 1024-wide window, x = 1000 with width 30
    // reaches 1030 and returns an empty box.
    if (!window || !XGetWindowAttributes(display.get(), window, &attributes) || x < 0 || y < 0 || width <= 0 ||
        height <= 0 || x + width > attributes.width || y + height > attributes.height)
        return box;
    XImage* image = XGetImage(display.get(), window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return box;
    // XGetPixel takes the column first. Masking keeps the low 24 bits, which on a 24-bit TrueColor
    // visual are the 0xRRGGBB the header promises.
    box.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            box.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFFu));
    XDestroyImage(image);
    return box;
}

bool X11Windows::click(long pid, const std::string& title, int x, int y)
{
    DisplayConnection display;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display.get() || !XTestQueryExtension(display.get(), &event, &error, &major, &minor))
        return false;
    const Window root = DefaultRootWindow(display.get());
    const Window window = findWindow(display.get(), root, pid, title);
    int rootX = 0, rootY = 0;
    Window child = 0;
    // The client point is translated to root coordinates, because XTest moves the pointer in
    // screen terms; a window at (100, 50) clicked at (10, 20) gives (110, 70).
    if (!window || !XTranslateCoordinates(display.get(), window, root, x, y, &rootX, &rootY, &child))
        return false;
    // A screen of -1 means the pointer's current screen. The button is pressed and released at the
    // same spot.
    XTestFakeMotionEvent(display.get(), -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display.get(), 1, True, CurrentTime);
    XTestFakeButtonEvent(display.get(), 1, False, CurrentTime);
    // XSync waits until the server has processed the fake events before the connection is closed
    // at scope end.
    XSync(display.get(), False);
    return true;
}

bool X11Windows::pressKeys(const std::vector<std::string>& keys)
{
    DisplayConnection display;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display.get() || !XTestQueryExtension(display.get(), &event, &error, &major, &minor))
        return false;
    for (const std::string& key : keys)
    {
        const KeySym symbol = XStringToKeysym(key.c_str());
        // An unknown name, or a keysym that has no key on this keyboard, gives code 0 and fails
        // the call; keys earlier in the list have already been queued by then.
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display.get(), symbol);
        if (code == 0)
            return false;
        XTestFakeKeyEvent(display.get(), code, True, CurrentTime);
        XTestFakeKeyEvent(display.get(), code, False, CurrentTime);
    }
    XSync(display.get(), False);
    return true;
}

bool X11Windows::requestClose(long pid, const std::string& title)
{
    DisplayConnection display;
    if (!display.get())
        return false;
    Window window = findWindow(display.get(), DefaultRootWindow(display.get()), pid, title);
    if (!window)
        return false;
    // The zeroed event becomes the standard close request: a WM_PROTOCOLS client message whose
    // first datum is the WM_DELETE_WINDOW atom.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With NoEventMask, the event goes only to the window's creator. XFlush sends it without
    // waiting, so true means the request was sent, not that the window closed.
    XSendEvent(display.get(), window, False, NoEventMask, &event);
    XFlush(display.get());
    return true;
}
