/*
 * Turns SDL's windows and events into the engine's handle-based windows with per-window message
 * queues: windows are registered by class, created with SDL ids as handles, and keep a game-side
 * rectangle that is also their client size. peekMessage pumps SDL's events through translateEvent,
 * which posts Size, focus, key, character and mouse messages to each window's queue and stamps
 * input with display event times when they arrive. Dispatch then routes messages to the class
 * procedure or defWindowProc. A full-screen presentation stretches the SDL window over its display
 * while the game keeps its client size, and letterbox maps between the two for the pointer, the
 * clip and the presented picture.
 */
#include "platform/window/WindowSystem.h"

#include "platform/Clock.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/WindowError.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

namespace Platform
{
// One window's record, owned by the windows map under its handle; erasing the entry destroys the
// SDL window through SdlWindowDeleter.
struct WindowSystem::Window
{
    WindowHandle handle = 0;
    std::unique_ptr<SDL_Window, SdlWindowDeleter> sdl;
    std::string className;
    std::uint32_t style = 0;
    Rect rect;               // screen rectangle as the game sees it; also the client size
    bool minimized = false;
    bool topmost = false;
    bool fullscreen = false; // stretched over its display, client size unchanged
    // Messages waiting for peekMessage, oldest first; translateMessage alone inserts at the front.
    std::deque<WindowMessage> queue;
    // Opaque values set by setProperty; the record never owns or frees them.
    std::map<std::string, void*> properties;
};

void WindowSystem::SdlWindowDeleter::operator()(SDL_Window* window) const
{
    SDL_DestroyWindow(window);
}

void WindowSystem::SdlCursorDeleter::operator()(SDL_Cursor* cursor) const
{
    SDL_FreeCursor(cursor);
}

WindowSystem& WindowSystem::instance()
{
    // Built on first use, so SDL's video starts with the first call and not at program start.
    static WindowSystem system;
    return system;
}

WindowSystem::WindowSystem()
{
    // Pointer capture would report moves outside the client area, which the engine does not expect.
    // SDL's signal handlers would turn Ctrl+C and the like into an SDL quit event that nothing reads: the
    // game has its own (Platform::QuitSignals), which end it through its shutdown.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click that focuses a window also reaches it as a button message.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("no video display: ") + SDL_GetError());
    // The display's own event times: SDL stamps its events when it reads them, a frame's worth at once.
    enableDisplayEvents();

    // Every window can show the device's pictures. No alpha channel: a cleared frame with alpha 0 would
    // otherwise look through the window under a compositor. Depth lives in the device's own buffers.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // A 32 x 32 cursor with every pixel transparent: the game draws its own pointer.
    std::vector<Uint8> zeros(32 * 32 / 8, 0);
    // Two 128-byte bitmaps, one bit per pixel of the 32 x 32 cursor, both all zero; the hot spot
    // is the top left corner.
    transparentCursor.reset(SDL_CreateCursor(zeros.data(), zeros.data(), 32, 32, 0, 0));
}

WindowSystem::~WindowSystem()
{
    // Windows go first so that each SDL window is destroyed before the cursor is freed.
    windows.clear();
    transparentCursor.reset();
    // SDL's video stays up until the process ends: quitting it here, during static destruction, would
    // unload the GL driver while objects of other singletons may still hold GL resources.
}

bool WindowSystem::registerClass(const WindowClass& windowClass)
{
    // False when a class of that name already exists; the first registration is kept.
    return classes.emplace(windowClass.name, windowClass).second;
}

bool WindowSystem::isClassRegistered(const std::string& name) const
{
    return classes.count(name) != 0;
}

WindowHandle WindowSystem::createWindow(const std::string& className, const std::string& titleUtf8,
                                        std::uint32_t style, int x, int y, int width, int height)
{
    const auto windowClass = classes.find(className);
    // Zero is the failure handle: unknown class or an empty or negative size.
    if (windowClass == classes.end() || width <= 0 || height <= 0)
        return 0;

    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= (style & WindowStyle::Visible) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // Every bit of Caption must be set for a bordered window; a partial caption style makes it
    // borderless.
    if ((style & WindowStyle::Caption) != WindowStyle::Caption)
        flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* sdl = SDL_CreateWindow(titleUtf8.c_str(), x, y, width, height, flags);
    if (!sdl)
        return 0;

    auto window = std::make_unique<Window>();
    window->sdl.reset(sdl);
    window->handle = SDL_GetWindowID(sdl);
    window->className = className;
    window->style = style;
    // The rectangle is the client area at the requested position, since adjustWindowRect adds no
    // frame.
    window->rect = Rect{x, y, x + width, y + height};
    // SDL reports id 0 on failure; the unique_ptr then destroys the SDL window on return.
    if (window->handle == 0)
        return 0;
    const WindowHandle handle = window->handle;
    if (style & WindowStyle::Visible)
        applyClassCursor(*window);
    // The cursor is applied only to windows created visible; hidden ones get it from showWindow.
    windows[handle] = std::move(window);
    return handle;
}

void WindowSystem::destroyWindow(WindowHandle handle)
{
    if (!find(handle))
        return;
    // The clip is released first so that no SDL mouse rectangle refers to a window that is about
    // to go.
    if (clipWindow == handle)
        clipCursor(nullptr);
    // Destroy goes out while the record still exists, so that anything it calls can still look the
    // window up; the erase comes after.
    sendMessage(WindowMessage{handle, MessageType::Destroy, 0, 0, 0});
    windows.erase(handle);
}

bool WindowSystem::isWindow(WindowHandle window) const
{
    return find(window) != nullptr;
}

void WindowSystem::setProperty(WindowHandle handle, const std::string& name, void* value)
{
    if (Window* window = find(handle))
        window->properties[name] = value;
}

void* WindowSystem::property(WindowHandle handle, const std::string& name) const
{
    const Window* window = find(handle);
    if (!window)
        return nullptr;
    const auto found = window->properties.find(name);
    return found == window->properties.end() ? nullptr : found->second;
}

Rect WindowSystem::adjustWindowRect(const Rect& client, std::uint32_t) const
{
    // Window and client rectangles are the same here: the game's rectangle holds only the client
    // area, so no frame is added.
    return client;
}

Rect WindowSystem::clientRect(WindowHandle handle) const
{
    const Window* window = find(handle);
    // A minimized window reports an empty client area, as the Size message with SizeMinimized
    // says.
    if (!window || window->minimized)
        return Rect{};
    return Rect{0, 0, window->rect.width(), window->rect.height()};
}

Rect WindowSystem::windowRect(WindowHandle handle) const
{
    const Window* window = find(handle);
    return window ? window->rect : Rect{};
}

std::uint32_t WindowSystem::windowStyle(WindowHandle handle) const
{
    const Window* window = find(handle);
    return window ? window->style : 0;
}

void WindowSystem::setWindowStyle(WindowHandle handle, std::uint32_t style)
{
    Window* window = find(handle);
    if (!window)
        return;
    const std::uint32_t old = window->style;
    window->style = style;
    // In full screen the border stays off; the new style's border is applied when full screen
    // ends.
    if (!window->fullscreen)
        SDL_SetWindowBordered(window->sdl.get(),
                              (style & WindowStyle::Caption) == WindowStyle::Caption ? SDL_TRUE : SDL_FALSE);
    // Only a change of the Visible bit shows or hides the window; showWindow sets the same bit
    // again.
    if ((old ^ style) & WindowStyle::Visible)
        showWindow(handle, (style & WindowStyle::Visible) != 0);
}

void WindowSystem::setWindowPos(WindowHandle handle, ZOrder order, int x, int y, int width, int height,
                                unsigned flags)
{
    Window* window = find(handle);
    if (!window)
        return;
    // NoZOrder or ZOrder::Unchanged leaves the topmost flag alone; any other order is taken as not
    // topmost.
    if (!(flags & WindowPosFlags::NoZOrder) && order != ZOrder::Unchanged)
    {
        window->topmost = order == ZOrder::Topmost;
        if (!window->fullscreen)
            SDL_SetWindowAlwaysOnTop(window->sdl.get(), window->topmost ? SDL_TRUE : SDL_FALSE);
    }
    if (!(flags & WindowPosFlags::NoMove))
    {
        // A move keeps the current size; a size given with NoSize does not reach the rectangle
        // here.
        const int w = window->rect.width();
        const int h = window->rect.height();
        window->rect = Rect{x, y, x + w, y + h};
        // In full screen only the game's rectangle changes; the SDL window stays stretched over
        // its display and takes the rectangle back when full screen ends.
        if (!window->fullscreen)
            SDL_SetWindowPosition(window->sdl.get(), x, y);
    }
    // Zero or negative sizes and an unchanged size send nothing, so repeated calls with the same
    // size post no Size message.
    if (!(flags & WindowPosFlags::NoSize) && width > 0 && height > 0 &&
        (width != window->rect.width() || height != window->rect.height()))
    {
        window->rect.right = window->rect.left + width;
        window->rect.bottom = window->rect.top + height;
        if (!window->fullscreen)
            SDL_SetWindowSize(window->sdl.get(), width, height);
        // A minimized window gets its Size on restore, where the rectangle's size is sent.
        if (!window->minimized)
            sendMessage(WindowMessage{handle, MessageType::Size, SizeRestored,
                                      makeLParam(static_cast<unsigned>(width), static_cast<unsigned>(height)), 0});
    }
}

void WindowSystem::showWindow(WindowHandle handle, bool show)
{
    Window* window = find(handle);
    if (!window)
        return;
    if (show)
    {
        window->style |= WindowStyle::Visible;
        SDL_ShowWindow(window->sdl.get());
        // Showing reapplies the class cursor, as SDL keeps one cursor for all windows.
        applyClassCursor(*window);
    }
    else
    {
        window->style &= ~WindowStyle::Visible;
        SDL_HideWindow(window->sdl.get());
    }
}

bool WindowSystem::isVisible(WindowHandle handle) const
{
    const Window* window = find(handle);
    return window && (window->style & WindowStyle::Visible);
}

bool WindowSystem::isTopmost(WindowHandle handle) const
{
    const Window* window = find(handle);
    return window && window->topmost;
}

bool WindowSystem::isIconic(WindowHandle handle) const
{
    const Window* window = find(handle);
    return window && window->minimized;
}

void WindowSystem::setActiveWindow(WindowHandle handle)
{
    setForegroundWindow(handle);
}

void WindowSystem::setForegroundWindow(WindowHandle handle)
{
    // Best effort: window managers decide who gets the focus.
    if (Window* window = find(handle))
        SDL_RaiseWindow(window->sdl.get());
}

WindowHandle WindowSystem::foregroundWindow() const
{
    // Zero when no window has keyboard focus or the focused SDL window has no record here.
    SDL_Window* focus = SDL_GetKeyboardFocus();
    if (!focus)
        return 0;
    const Window* window = findBySdlId(SDL_GetWindowID(focus));
    return window ? window->handle : 0;
}

bool WindowSystem::peekMessage(WindowHandle handle, WindowMessage& message)
{
    // Every peek pumps all of SDL's pending events, so messages for other windows are queued too
    // and wait for their own peek.
    collectEvents();
    Window* window = find(handle);
    if (!window || window->queue.empty())
        return false;
    message = window->queue.front();
    window->queue.pop_front();
    return true;
}

bool WindowSystem::postMessage(const WindowMessage& message)
{
    Window* window = find(message.window);
    if (!window)
        return false;
    // Posted messages go behind those already queued; nothing is dispatched until the caller peeks
    // and dispatches.
    window->queue.push_back(message);
    return true;
}

bool WindowSystem::translateMessage(const WindowMessage& message)
{
    if (message.type != MessageType::KeyDown)
        return false;
    Window* window = find(message.window);
    if (!window)
        return false;

    unsigned character = 0;
    const auto key = static_cast<unsigned>(message.wParam);
    // Only Backspace, Tab, Enter, Escape and Ctrl+letter make characters here; printable text
    // comes from SDL's text events instead.
    switch (key)
    {
    case Vk::Back:
    case Vk::Tab:
    case Vk::Return:
    case Vk::Escape:
        character = key;
        break;
    default:
        // Ctrl with a letter gives its control code: Ctrl+C is 'C' (67) - 'A' (65) + 1 = 3. With
        // Alt held too it makes no character.
        if (key >= 'A' && key <= 'Z' && (message.modifiers & KeyModifiers::Control) &&
            !(message.modifiers & KeyModifiers::Alt))
            character = key - 'A' + 1;
        break;
    }
    if (character == 0)
        return false;
    // Pushed to the front, so the next peek returns the character right after its key, ahead of
    // anything queued since.
    window->queue.push_front(WindowMessage{message.window, MessageType::Char, character,
                                           message.lParam, message.modifiers, message.injected, message.time});
    return true;
}

std::intptr_t WindowSystem::dispatchMessage(const WindowMessage& message)
{
    const Window* window = find(message.window);
    if (!window)
        return 0;
    const auto windowClass = classes.find(window->className);
    // A class without a procedure gets the default handling.
    if (windowClass == classes.end() || !windowClass->second.procedure)
        return defWindowProc(message);
    // The procedure may destroy the window; nothing of its record is used afterwards.
    return windowClass->second.procedure(message);
}

std::intptr_t WindowSystem::defWindowProc(const WindowMessage& message)
{
    switch (message.type)
    {
    case MessageType::Close:
        destroyWindow(message.window);
        break;
    case MessageType::SysKeyDown:
        // Alt+F4 is posted as Close instead of closing at once; dispatching that Close reaches the
        // class procedure, or destroyWindow here by default.
        if (message.wParam == Vk::F4 && (message.lParam & KeyFlags::AltDown))
            postMessage(WindowMessage{message.window, MessageType::Close, 0, 0, 0});
        break;
    default:
        break;
    }
    return 0;
}

void WindowSystem::setCursorPos(int x, int y)
{
    // Prefer the focused window, then any visible window that holds the point.
    const Window* target = find(foregroundWindow());
    // Coordinates are screen coordinates; the focused window is kept only when its rectangle holds
    // the point.
    if (!target || !target->rect.contains(x, y))
    {
        target = nullptr;
        for (const auto& entry : windows)
            if ((entry.second->style & WindowStyle::Visible) && entry.second->rect.contains(x, y))
            {
                target = entry.second.get();
                break;
            }
    }
    if (!target)
    {
        // No window holds the point, so the pointer is warped in screen coordinates.
        SDL_WarpMouseGlobal(x, y);
        return;
    }
    int clientX = x - target->rect.left;
    int clientY = y - target->rect.top;
    if (target->fullscreen)
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(target->sdl.get(), &w, &h);
        const Rect view = letterbox(*target, w, h);
        // The client point is scaled into the picture: with a 1024 x 768 client letterboxed to
        // {240, 0, 1680, 1080}, client x 512 becomes 240 + 512 * 1440 / 1024 = 960. max(1, ...)
        // keeps an empty client from dividing by zero.
        clientX = view.left + clientX * view.width() / std::max(1, target->rect.width());
        clientY = view.top + clientY * view.height() / std::max(1, target->rect.height());
    }
    SDL_WarpMouseInWindow(target->sdl.get(), clientX, clientY);
}

int WindowSystem::showCursor(bool show)
{
    // Only a counter: it goes up by one per show and down by one per hide and is returned as the
    // new count.
    cursorCounter += show ? 1 : -1;
    return cursorCounter;
}

void WindowSystem::clipCursor(const Rect* rect)
{
    // Any earlier clip is dropped before a new one is set, so at most one window is ever confined.
    if (Window* old = find(clipWindow))
        SDL_SetWindowMouseRect(old->sdl.get(), nullptr);
    clipWindow = 0;
    clip.reset();
    if (!rect)
        return;

    clip = *rect;
    for (const auto& entry : windows)
    {
        Window& window = *entry.second;
        // The window is chosen by the rectangle's top left corner alone; the first visible window
        // holding it takes the clip.
        if (!(window.style & WindowStyle::Visible) || !window.rect.contains(rect->left, rect->top))
            continue;
        // SDL confines in window coordinates; full screen windows map the client rectangle first.
        SDL_Rect area{rect->left - window.rect.left, rect->top - window.rect.top, rect->width(), rect->height()};
        if (window.fullscreen)
        {
            int w = 0, h = 0;
            SDL_GetWindowSize(window.sdl.get(), &w, &h);
            const Rect view = letterbox(window, w, h);
            // In full screen the whole letterboxed picture becomes the clip, whatever part of the
            // client the rectangle covered.
            area = SDL_Rect{view.left, view.top, view.width(), view.height()};
        }
        SDL_SetWindowMouseRect(window.sdl.get(), &area);
        clipWindow = window.handle;
        break;
    }
}

void WindowSystem::setIcon(WindowHandle handle, int width, int height, const std::uint32_t* argbPixels)
{
    Window* window = find(handle);
    if (!window || !argbPixels || width <= 0 || height <= 0)
        return;
    // The pitch is four bytes per pixel with no row padding; the surface is freed once SDL has
    // taken the icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argbPixels), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window->sdl.get(), surface);
    SDL_FreeSurface(surface);
}

void WindowSystem::setFullscreenPresentation(WindowHandle handle, bool on)
{
    Window* window = find(handle);
    if (!window || window->fullscreen == on)
        return;
    SDL_Window* sdl = window->sdl.get();
    window->fullscreen = on;
    if (on)
    {
        SDL_Rect bounds{};
        // A failed display lookup gives -1, which is taken as the first display.
        const int display = std::max(0, SDL_GetWindowDisplayIndex(sdl));
        if (SDL_GetDisplayBounds(display, &bounds) != 0)
            bounds = SDL_Rect{window->rect.left, window->rect.top, window->rect.width(), window->rect.height()};
        SDL_SetWindowBordered(sdl, SDL_FALSE);
        SDL_SetWindowPosition(sdl, bounds.x, bounds.y);
        SDL_SetWindowSize(sdl, bounds.w, bounds.h);
        SDL_SetWindowAlwaysOnTop(sdl, SDL_TRUE);
    }
    else
    {
        SDL_SetWindowBordered(sdl, (window->style & WindowStyle::Caption) == WindowStyle::Caption ? SDL_TRUE
                                                                                                   : SDL_FALSE);
        // Leaving full screen restores the game's rectangle, size and topmost flag, which were
        // only recorded while in full screen.
        SDL_SetWindowSize(sdl, window->rect.width(), window->rect.height());
        SDL_SetWindowPosition(sdl, window->rect.left, window->rect.top);
        SDL_SetWindowAlwaysOnTop(sdl, window->topmost ? SDL_TRUE : SDL_FALSE);
    }
    if (clipWindow == handle && clip)
    {
        // A copy, because clipCursor clears the stored clip before it reads its argument; the clip
        // is redone because the mapping into the window has changed.
        const Rect kept = *clip;
        clipCursor(&kept);
    }
}

bool WindowSystem::isFullscreenPresentation(WindowHandle handle) const
{
    const Window* window = find(handle);
    return window && window->fullscreen;
}

Rect WindowSystem::presentationRect(WindowHandle handle, int drawableWidth, int drawableHeight) const
{
    const Window* window = find(handle);
    if (!window || !window->fullscreen)
        return Rect{0, 0, drawableWidth, drawableHeight};
    return letterbox(*window, drawableWidth, drawableHeight);
}

SDL_Window* WindowSystem::sdlWindow(WindowHandle handle) const
{
    const Window* window = find(handle);
    return window ? window->sdl.get() : nullptr;
}

Rect WindowSystem::desktopWorkArea() const
{
    SDL_Rect area{};
    // Display 0 only; on failure the empty rectangle is returned.
    if (SDL_GetDisplayUsableBounds(0, &area) != 0)
        return Rect{};
    return Rect{area.x, area.y, area.x + area.w, area.y + area.h};
}

std::vector<DisplayMode> WindowSystem::displayModes() const
{
    // Modes set for testing replace the display's list entirely, with no 1024 x 768 added.
    if (testModes)
        return *testModes;
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode{};
        // Modes below 24 bits per pixel are skipped.
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || SDL_BITSPERPIXEL(mode.format) < 24)
            continue;
        modes.push_back(DisplayMode{static_cast<unsigned>(mode.w), static_cast<unsigned>(mode.h),
                                    static_cast<unsigned>(mode.refresh_rate)});
    }
    // Desktops under Wayland or a virtual X server often list only their own size; the game's window
    // size is always offered, and shown scaled when the desktop is another size.
    const bool hasGameSize = std::any_of(modes.begin(), modes.end(), [](const DisplayMode& mode) {
        // Only the size is compared: a 1024 x 768 mode at any rate counts.
        return mode.width == 1024 && mode.height == 768;
    });
    if (!hasGameSize)
        modes.push_back(DisplayMode{1024, 768, 60});
    return modes;
}

void WindowSystem::setDisplayModesForTesting(std::optional<std::vector<DisplayMode>> modes)
{
    testModes = std::move(modes);
}

WindowSystem::Window* WindowSystem::find(WindowHandle handle) const
{
    const auto found = windows.find(handle);
    // A const lookup still hands out a mutable record, which the map owns through its unique_ptr.
    return found == windows.end() ? nullptr : found->second.get();
}

WindowSystem::Window* WindowSystem::findBySdlId(std::uint32_t id) const
{
    // Handles are SDL's own window ids.
    return find(id);
}

void WindowSystem::post(Window& window, MessageType type, std::uintptr_t wParam, std::intptr_t lParam,
                        unsigned modifiers, double time)
{
    // Messages made from SDL events are never marked injected.
    window.queue.push_back(WindowMessage{window.handle, type, wParam, lParam, modifiers, false, time});
}

void WindowSystem::timeLastMove(WindowHandle handle, std::uint32_t displayMilliseconds)
{
    Window* window = find(handle);
    // Only a move still at the back of the queue is retimed; any message queued after it leaves
    // the time as read.
    if (!window || window->queue.empty() || window->queue.back().type != MessageType::MouseMove)
        return;
    // The display's milliseconds become a moment on the event clock, with the steady clock's
    // current reading.
    window->queue.back().time = eventClock.moment(displayMilliseconds, steadyClock().seconds());
}

double WindowSystem::inputMoment(DisplayEventTime::Kind kind)
{
    const double read = steadyClock().seconds();
    // A pending display time is used only by input of its own kind; otherwise the event clock is
    // read now and the display time stays for a later event of that kind.
    if (!displayTime || displayTime->kind != kind)
        return eventClock.read(read);
    const std::uint32_t milliseconds = displayTime->milliseconds;
    // Each display time stamps one event at most.
    displayTime.reset();
    return eventClock.moment(milliseconds, read);
}

void WindowSystem::collectEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        translateEvent(event);
}

namespace
{
unsigned modifiersOf(Uint16 mod)
{
    unsigned result = 0;
    if (mod & KMOD_SHIFT)
        result |= KeyModifiers::Shift;
    if (mod & KMOD_CTRL)
        result |= KeyModifiers::Control;
    if (mod & KMOD_ALT)
        result |= KeyModifiers::Alt;
    return result;
}
}

void WindowSystem::translateEvent(const SDL_Event& event)
{
    // Only the event right after a move can be the display's time of that move.
    const std::optional<WindowHandle> moveBefore = lastMoveWindow;
    lastMoveWindow.reset();
    switch (event.type)
    {
    case SDL_SYSWMEVENT:
    {
        const std::optional<DisplayEventTime> time = displayEventTime(event);
        // A time given before its event is held for the next input event's inputMoment; one given
        // after retimes only the move just queued, and only for a motion time.
        if (!time || !time->afterItsEvent)
            displayTime = time;
        else if (moveBefore && time->kind == DisplayEventTime::Kind::Motion)
            timeLastMove(*moveBefore, time->milliseconds);
        return;
    }
    case SDL_WINDOWEVENT:
    {
        Window* window = findBySdlId(event.window.windowID);
        if (!window)
            return;
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        {
            // The emulated full screen keeps its client size whatever size the SDL window has.
            const int w = event.window.data1;
            const int h = event.window.data2;
            // Zero or negative sizes and an unchanged size post nothing, and the rectangle keeps
            // its last size.
            if (window->fullscreen || window->minimized || w <= 0 || h <= 0 ||
                (w == window->rect.width() && h == window->rect.height()))
                return;
            window->rect.right = window->rect.left + w;
            window->rect.bottom = window->rect.top + h;
            post(*window, MessageType::Size, SizeRestored, makeLParam(w, h));
            return;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
            // The minimized flag keeps repeated SDL events from posting duplicate Size messages; a
            // restore posts the stored size.
            if (window->minimized)
                return;
            window->minimized = true;
            post(*window, MessageType::Size, SizeMinimized, 0);
            return;
        case SDL_WINDOWEVENT_RESTORED:
            if (!window->minimized)
                return;
            window->minimized = false;
            post(*window, MessageType::Size, SizeRestored,
                 makeLParam(static_cast<unsigned>(window->rect.width()), static_cast<unsigned>(window->rect.height())));
            return;
        case SDL_WINDOWEVENT_MOVED:
            // In full screen the SDL window sits at the display's origin, so its moves are not the
            // game's position.
            if (!window->fullscreen)
            {
                const int w = window->rect.width();
                const int h = window->rect.height();
                window->rect = Rect{event.window.data1, event.window.data2, event.window.data1 + w,
                                    event.window.data2 + h};
            }
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            post(*window, MessageType::SetFocus, 0, 0);
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            post(*window, MessageType::KillFocus, 0, 0);
            return;
        case SDL_WINDOWEVENT_CLOSE:
            post(*window, MessageType::Close, 0, 0);
            return;
        case SDL_WINDOWEVENT_EXPOSED:
            post(*window, MessageType::Paint, 0, 0);
            return;
        case SDL_WINDOWEVENT_ENTER:
            // SDL has one cursor for all windows, so the class cursor is set again each time the
            // pointer enters.
            applyClassCursor(*window);
            return;
        default:
            return;
        }
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const unsigned modifiers = modifiersOf(event.key.keysym.mod);
        // Stored before the window check, so text that follows this key gets its modifiers even
        // when the key itself is dropped.
        lastKeyModifiers = modifiers;
        Window* window = findBySdlId(event.key.windowID);
        const unsigned key = virtualKeyFromScancode(event.key.keysym.scancode);
        // Keys with no virtual key (0) are dropped.
        if (!window || key == 0)
            return;
        const bool down = event.type == SDL_KEYDOWN;
        const bool alt = (modifiers & KeyModifiers::Alt) != 0;
        // Alt itself, Alt combinations and F10 are system keys, which the engine's windows leave alone.
        const bool system = alt || key == Vk::Menu || key == Vk::F10;
        std::intptr_t flags = KeyFlags::RepeatCountOne;
        if (alt)
            flags |= KeyFlags::AltDown;
        // A release and a held-key repeat both set WasDown.
        if (!down || event.key.repeat)
            flags |= KeyFlags::WasDown;
        if (!down)
            flags |= KeyFlags::Released;
        const MessageType type = down ? (system ? MessageType::SysKeyDown : MessageType::KeyDown)
                                      : (system ? MessageType::SysKeyUp : MessageType::KeyUp);
        // Kept for the text events that follow this key, which carry the same moment.
        lastKeyMoment = inputMoment(DisplayEventTime::Kind::Key);
        post(*window, type, key, flags, modifiers, lastKeyMoment);
        return;
    }
    case SDL_TEXTINPUT:
    {
        Window* window = findBySdlId(event.text.windowID);
        if (!window)
            return;
        // Text follows the key event that made it, so that event's modifiers hold for it. Text is a character
        // whatever the modifiers: on many layouts letters are typed with AltGr, which reports Alt.
        const unsigned modifiers = lastKeyModifiers;
        const MessageType type = MessageType::Char;
        // One message per UTF-16 code unit: characters beyond U+FFFF come as a surrogate pair.
        const char* text = event.text.text;
        // The length includes the terminating zero, so the converted text ends with a zero code
        // unit that stops the loop below.
        char* converted = SDL_iconv_string("UTF-16LE", "UTF-8", text, SDL_strlen(text) + 1);
        if (!converted)
            return;
        const auto* bytes = reinterpret_cast<const unsigned char*>(converted);
        for (std::size_t i = 0;; i += 2)
        {
            // Little-endian units: é arrives as the bytes E9 00 and gives one message with 0xE9;
            // U+1F600 gives two messages, one per surrogate.
            const unsigned unit = bytes[i] | (bytes[i + 1] << 8);
            if (unit == 0)
                break;
            post(*window, type, unit, KeyFlags::RepeatCountOne, modifiers, lastKeyMoment);
        }
        SDL_free(converted);
        return;
    }
    case SDL_MOUSEMOTION:
    {
        Window* window = findBySdlId(event.motion.windowID);
        // Read before the window check, so a pending motion time is used even when the move is
        // dropped.
        const double moment = inputMoment(DisplayEventTime::Kind::Motion);
        int x = 0, y = 0;
        // A drag goes on where the picture ends: the pointer is then held at its edge.
        if (!window || !toClient(*window, event.motion.x, event.motion.y, x, y, event.motion.state != 0))
            return;
        post(*window, MessageType::MouseMove, 0, makeLParam(x, y), 0, moment);
        // Lets a display time that follows this move in the next event retime it.
        lastMoveWindow = window->handle;
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        Window* window = findBySdlId(event.button.windowID);
        // As with moves, a pending button time is used even when the event is dropped.
        const double moment = inputMoment(DisplayEventTime::Kind::Button);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        int x = 0, y = 0;
        // A release is never lost: one outside the picture (past the window's edge, or on the bands of a
        // screen of another shape) ends what its press began, at the picture's nearest edge.
        if (!window || !toClient(*window, event.button.x, event.button.y, x, y, !down))
            return;
        MessageType type;
        switch (event.button.button)
        {
        case SDL_BUTTON_LEFT: type = down ? MessageType::LeftButtonDown : MessageType::LeftButtonUp; break;
        case SDL_BUTTON_RIGHT: type = down ? MessageType::RightButtonDown : MessageType::RightButtonUp; break;
        case SDL_BUTTON_MIDDLE: type = down ? MessageType::MiddleButtonDown : MessageType::MiddleButtonUp; break;
        // Other buttons post nothing.
        default: return;
        }
        post(*window, type, 0, makeLParam(x, y), 0, moment);
        return;
    }
    default:
        // SDL's quit event follows the close of the last window, which already came as Close.
        return;
    }
}

bool WindowSystem::toClient(const Window& window, int x, int y, int& clientX, int& clientY,
                            bool clampToPicture) const
{
    const int width = window.rect.width();
    const int height = window.rect.height();
    // A window with an empty client area takes no pointer input.
    if (width <= 0 || height <= 0)
        return false;
    if (window.fullscreen)
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.sdl.get(), &w, &h);
        const Rect view = letterbox(window, w, h);
        // An empty picture or a point on the bands drops the event unless it is clamped.
        if (view.width() <= 0 || view.height() <= 0 || (!view.contains(x, y) && !clampToPicture))
            return false;
        x = std::clamp(x, view.left, view.right - 1);
        y = std::clamp(y, view.top, view.bottom - 1);
        // Window pixels are scaled to client pixels: with the picture at {240, 0, 1680, 1080} and
        // a 1024-wide client, x 960 gives (960 - 240) * 1024 / 1440 = 512.
        x = (x - view.left) * width / view.width();
        y = (y - view.top) * height / view.height();
    }
    if (clampToPicture)
    {
        // Clamps the point to the last client pixel, for example x 1100 becomes 1023 for a
        // 1024-wide client.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
    }
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    clientX = x;
    clientY = y;
    return true;
}

Rect WindowSystem::letterbox(const Window& window, int width, int height) const
{
    const int clientWidth = std::max(1, window.rect.width());
    const int clientHeight = std::max(1, window.rect.height());
    // The largest client-shaped rectangle that fits, centred.
    int viewWidth = width;
    // Tries full width first: a 1024 x 768 client in 1920 x 1080 gives 1920 * 768 / 1024 = 1440
    // rows, too tall, so the height becomes 1080 and the width 1080 * 1024 / 768 = 1440, centred
    // at left 240: {240, 0, 1680, 1080}. The 64-bit product keeps large sizes from overflowing.
    int viewHeight = static_cast<int>(static_cast<long long>(width) * clientHeight / clientWidth);
    if (viewHeight > height)
    {
        viewHeight = height;
        viewWidth = static_cast<int>(static_cast<long long>(height) * clientWidth / clientHeight);
    }
    const int left = (width - viewWidth) / 2;
    const int top = (height - viewHeight) / 2;
    return Rect{left, top, left + viewWidth, top + viewHeight};
}

void WindowSystem::applyClassCursor(const Window& window)
{
    const auto windowClass = classes.find(window.className);
    if (windowClass == classes.end())
        return;
    // A Transparent class whose cursor could not be made, and any other cursor kind, leave the
    // current cursor as it is.
    if (windowClass->second.cursor == ClassCursor::Transparent && transparentCursor)
        SDL_SetCursor(transparentCursor.get());
    else if (windowClass->second.cursor == ClassCursor::Arrow)
        SDL_SetCursor(SDL_GetDefaultCursor());
}
}
