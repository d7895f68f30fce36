#pragma once

#include "platform/window/WindowMessage.h"
#include "platform/window/DisplayEventTime.h"
#include "platform/window/EventClock.h"
#include "platform/window/WindowTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace Platform
{
using WindowProcedure = std::intptr_t (*)(const WindowMessage& message);

enum class ClassCursor
{
    Arrow,
    Transparent
};

// A class-like record: windows made from it share its procedure and cursor.
struct WindowClass
{
    std::string name;
    WindowProcedure procedure = nullptr;
    ClassCursor cursor = ClassCursor::Arrow;
};

// The desktop window manager the engine talks to: a table of top-level windows over SDL2, each with its
// own message queue filled from SDL's events, pumped one window at a time. Frame metrics are zero, so a
// window rectangle and its client rectangle have the same size. Full screen is emulated: the window is
// stretched borderless over its display while its client keeps the size the game chose; the picture is
// presented scaled and letterboxed, and mouse coordinates are mapped back to that client.
// Main thread only.
class WindowSystem
{
public:
    // The one window system of the process; starts SDL's video subsystem on the first call and throws
    // WindowError when there is no display to work with.
    static WindowSystem& instance();

    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // False when a class of that name exists already.
    bool registerClass(const WindowClass& windowClass);
    bool isClassRegistered(const std::string& name) const;

    // A window of a registered class at screen position (x, y) with a client area of width x height.
    // Visible when the style has WindowStyle::Visible, framed when it has WindowStyle::Caption.
    // Answers 0 when the class is unknown or the window cannot be made.
    WindowHandle createWindow(const std::string& className, const std::string& titleUtf8, std::uint32_t style,
                              int x, int y, int width, int height);
    // Sends Destroy to the window's procedure, then removes it with its queue and properties.
    void destroyWindow(WindowHandle window);
    bool isWindow(WindowHandle window) const;

    void setProperty(WindowHandle window, const std::string& name, void* value);
    void* property(WindowHandle window, const std::string& name) const;

    // The window rectangle that holds a given client rectangle; frames have no thickness here.
    Rect adjustWindowRect(const Rect& client, std::uint32_t style) const;
    // (0, 0, width, height) of the client area; 0 x 0 while minimised.
    Rect clientRect(WindowHandle window) const;
    // The window's rectangle in screen coordinates.
    Rect windowRect(WindowHandle window) const;

    std::uint32_t windowStyle(WindowHandle window) const;
    void setWindowStyle(WindowHandle window, std::uint32_t style);
    // Moves, sizes and restacks; a change of the client size is sent to the window procedure at once.
    void setWindowPos(WindowHandle window, ZOrder order, int x, int y, int width, int height, unsigned flags);
    void showWindow(WindowHandle window, bool show);
    bool isVisible(WindowHandle window) const;
    bool isTopmost(WindowHandle window) const;
    bool isIconic(WindowHandle window) const;

    void setActiveWindow(WindowHandle window);
    void setForegroundWindow(WindowHandle window);
    // The window with the keyboard focus, 0 when none of ours has it.
    WindowHandle foregroundWindow() const;

    // Takes the next message of this window only (after collecting SDL's pending events into the queues).
    bool peekMessage(WindowHandle window, WindowMessage& message);
    // Appends a message to its window's queue; false when the window does not exist.
    bool postMessage(const WindowMessage& message);
    // For a key-down message that makes a character (Backspace, Tab, Enter, Escape, Ctrl+letter), puts the
    // character message next in the window's queue. True when it did.
    bool translateMessage(const WindowMessage& message);
    // Calls the window's procedure with the message; 0 when the window is gone.
    std::intptr_t dispatchMessage(const WindowMessage& message);
    std::intptr_t sendMessage(const WindowMessage& message) { return dispatchMessage(message); }
    // The default handling: Close destroys the window, Alt+F4 asks it to close.
    std::intptr_t defWindowProc(const WindowMessage& message);

    // Places the pointer at a screen position.
    void setCursorPos(int x, int y);
    // Moves the display counter by one and answers it; the class cursor decides what is seen.
    int showCursor(bool show);
    // Confines the pointer to a screen rectangle; null releases it.
    void clipCursor(const Rect* rect);
    std::optional<Rect> cursorClip() const { return clip; }

    // A 32-bit ARGB picture, rows top down, as the window's icon.
    void setIcon(WindowHandle window, int width, int height, const std::uint32_t* argbPixels);

    // Emulated full screen on and off (see the class comment).
    void setFullscreenPresentation(WindowHandle window, bool on);
    bool isFullscreenPresentation(WindowHandle window) const;
    // Where in a drawable of the given size the client picture goes.
    Rect presentationRect(WindowHandle window, int drawableWidth, int drawableHeight) const;
    // The SDL window behind a handle, for the device that presents into it; null when there is none.
    SDL_Window* sdlWindow(WindowHandle window) const;

    // The part of the desktop not taken by panels.
    Rect desktopWorkArea() const;
    // The display's modes; 1024 x 768 is always among them. A list set for tests replaces them as it is.
    std::vector<DisplayMode> displayModes() const;
    void setDisplayModesForTesting(std::optional<std::vector<DisplayMode>> modes);

private:
    struct Window;
    struct SdlWindowDeleter
    {
        void operator()(SDL_Window* window) const;
    };
    struct SdlCursorDeleter
    {
        void operator()(SDL_Cursor* cursor) const;
    };

    WindowSystem();
    ~WindowSystem();

    Window* find(WindowHandle window) const;
    Window* findBySdlId(std::uint32_t id) const;
    void collectEvents();
    void translateEvent(const SDL_Event& event);
    void post(Window& window, MessageType type, std::uintptr_t wParam, std::intptr_t lParam, unsigned modifiers = 0,
              double time = 0.0);
    // The moment of the SDL input event being translated: the display's own time when the event came with
    // one, else the moment it was read.
    double inputMoment(DisplayEventTime::Kind kind);
    // Client coordinates of a point of the SDL window. A point outside the game's picture is refused, or
    // with `clampToPicture` (a release, a move while a button is held) taken at the picture's nearest edge.
    bool toClient(const Window& window, int x, int y, int& clientX, int& clientY, bool clampToPicture = false) const;
    Rect letterbox(const Window& window, int width, int height) const;
    void applyClassCursor(const Window& window);

    std::map<std::string, WindowClass> classes;
    std::map<WindowHandle, std::unique_ptr<Window>> windows;
    std::unique_ptr<SDL_Cursor, SdlCursorDeleter> transparentCursor;
    std::optional<Rect> clip;
    WindowHandle clipWindow = 0;
    int cursorCounter = 0;
    unsigned lastKeyModifiers = 0;
    EventClock eventClock;
    // The display's time of the input event SDL translates next, handed over just before it.
    std::optional<DisplayEventTime> displayTime;
    // The window whose last message is the move just translated, whose display time may follow it.
    std::optional<WindowHandle> lastMoveWindow;
    // Gives the move last posted to the window the display's time that came after it.
    void timeLastMove(WindowHandle window, std::uint32_t displayMilliseconds);
    // Text follows the key event that made it, and happened when that key did.
    double lastKeyMoment = 0.0;
    std::optional<std::vector<DisplayMode>> testModes;
};
}
