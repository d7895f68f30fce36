#include "engine/render/RenderWndWin32.h"

#include "engine/core/InputMoment.h"
#include "engine/core/TextConvert.h"
#include "engine/core/Timer.h"
#include "engine/render/RenderSystem.h"
#include "platform/window/WindowError.h"
#include "platform/window/WindowSystem.h"

#include <boost/intrusive_ptr.hpp>

using namespace Platform;

namespace
{
const char* const windowPointerProperty = "WNDPTR";

// What the person at the display does: keys, text, the pointer and the focus moving between windows.
bool isInput(MessageType type)
{
    switch (type)
    {
    case MessageType::SetFocus:
    case MessageType::KillFocus:
    case MessageType::KeyDown:
    case MessageType::KeyUp:
    case MessageType::Char:
    case MessageType::SysKeyDown:
    case MessageType::SysKeyUp:
    case MessageType::SysChar:
    case MessageType::MouseMove:
    case MessageType::LeftButtonDown:
    case MessageType::LeftButtonUp:
    case MessageType::RightButtonDown:
    case MessageType::RightButtonUp:
    case MessageType::MiddleButtonDown:
    case MessageType::MiddleButtonUp:
        return true;
    default:
        return false;
    }
}
}

RenderWndWin32::RenderWndWin32(const std::wstring& title, int x, int y, unsigned width, unsigned height)
{
    WindowSystem& windows = WindowSystem::instance();
    if (!windows.isClassRegistered(className))
        windows.registerClass(WindowClass{className, &RenderWndWin32::windowProcedure, ClassCursor::Transparent});

    const Rect frame = windows.adjustWindowRect(Rect{0, 0, static_cast<int>(width), static_cast<int>(height)},
                                                windowedStyle);
    handle = windows.createWindow(className, wideToUtf8(title), windowedStyle, x, y, frame.width(), frame.height());
    if (handle == 0)
        throw WindowError("the render window could not be created");
    windows.setProperty(handle, windowPointerProperty, this);
}

RenderWndWin32::~RenderWndWin32()
{
    WindowSystem& windows = WindowSystem::instance();
    if (clipCursor)
        windows.clipCursor(nullptr);
    windows.setProperty(handle, windowPointerProperty, nullptr);
    windows.destroyWindow(handle);
    savedPlacement.reset();
}

std::intptr_t RenderWndWin32::windowProcedure(const WindowMessage& message)
{
    WindowSystem& windows = WindowSystem::instance();
    auto* window = static_cast<RenderWndWin32*>(windows.property(message.window, windowPointerProperty));
    if (!window || message.type == MessageType::Destroy)
        return windows.defWindowProc(message);
    if (message.type == MessageType::Close)
    {
        // The window stays until the end of the frame; the render system drops it from its list then.
        if (renderSystem)
            renderSystem->removeWindow(window);
        return 0;
    }
    if (!window->takesDisplayInput && isInput(message.type) && !message.injected)
        return 0;
    // What the window shows may change with any input it hears; an exposed window is shown again.
    if (isInput(message.type) || message.type == MessageType::Paint)
        window->requestRedraw();
    window->handleMessage(message);
    return windows.defWindowProc(message);
}

std::intptr_t RenderWndWin32::handleMessage(const WindowMessage& message)
{
    const int x = static_cast<int>(lowWord(message.lParam));
    const int y = static_cast<int>(highWord(message.lParam));
    // The listeners hear each input at the moment it happened; one without a moment of its own is taken
    // at the frame's.
    const double moment = message.time > 0.0 ? message.time : InputMoment::now();
    InputMoment::Scope inputMoment(moment);
    switch (message.type)
    {
    case MessageType::Size:
        if (!inSizeMove)
            onClientAreaSettled();
        break;
    case MessageType::ExitSizeMove:
        onClientAreaSettled();
        break;
    case MessageType::EnterSizeMove:
        inSizeMove = true;
        if (frameTimer)
            frameTimer->hold = true;
        break;
    case MessageType::SetFocus:
        onFocus(true);
        break;
    case MessageType::KillFocus:
        // The buttons' releases go to the window that has the focus now: what their presses began ends
        // here, where the pointer was last seen.
        releaseButton(leftButton, &InputHandler::onLeftButtonUp, mouseX, mouseY, true);
        releaseButton(rightButton, &InputHandler::onRightButtonUp, mouseX, mouseY, true);
        releaseButton(middleButton, &InputHandler::onMiddleButtonUp, mouseX, mouseY, true);
        onFocus(false);
        break;
    case MessageType::KeyDown:
        call2(&InputHandler::onKeyDown, *this, static_cast<unsigned>(message.wParam));
        break;
    case MessageType::KeyUp:
        call2(&InputHandler::onKeyUp, *this, static_cast<unsigned>(message.wParam));
        break;
    case MessageType::Char:
        call2(&InputHandler::onChar, *this, static_cast<unsigned>(message.wParam));
        break;
    case MessageType::MouseMove:
        if (!pendingMove)
            movePath.clear();
        pendingMove = true;
        pendingX = x;
        pendingY = y;
        pendingMoment = moment;
        movePath.push_back(PointerPoint{x, y, moment});
        // A held button drags: whatever follows the pointer then sees every point of its way.
        if (buttonsHeld != 0)
            reportPendingMove();
        break;
    case MessageType::LeftButtonDown:
        pressButton(leftButton, &InputHandler::onLeftButtonDown, x, y);
        break;
    case MessageType::LeftButtonUp:
        releaseButton(leftButton, &InputHandler::onLeftButtonUp, x, y);
        break;
    case MessageType::RightButtonDown:
        pressButton(rightButton, &InputHandler::onRightButtonDown, x, y);
        break;
    case MessageType::RightButtonUp:
        releaseButton(rightButton, &InputHandler::onRightButtonUp, x, y);
        break;
    case MessageType::MiddleButtonDown:
        pressButton(middleButton, &InputHandler::onMiddleButtonDown, x, y);
        break;
    case MessageType::MiddleButtonUp:
        releaseButton(middleButton, &InputHandler::onMiddleButtonUp, x, y);
        break;
    default:
        break;
    }
    return 0;
}

void RenderWndWin32::onClientAreaSettled()
{
    const Rect client = WindowSystem::instance().clientRect(handle);
    // A notice may release the last reference to this window; keep it until the handling is done.
    boost::intrusive_ptr<RenderWndWin32> self(this);
    onResize(static_cast<unsigned>(client.width()), static_cast<unsigned>(client.height()));
    inSizeMove = false;
    // Time spent moving or sizing the window is not frame time.
    if (frameTimer)
    {
        frameTimer->hold = false;
        frameTimer->reset();
    }
}

void RenderWndWin32::pumpMessages()
{
    WindowSystem& windows = WindowSystem::instance();
    boost::intrusive_ptr<RenderWndWin32> self(this);
    // The input of everything up to now is read here: until the next pump the game knows the buttons as
    // they are at this moment, and the frame's updates are timed from it.
    if (frameTimer)
        InputMoment::set(frameTimer->clockSeconds());
    // The listeners are told the input comes from the display, however the pump ends.
    struct Reading
    {
        bool& flag;
        explicit Reading(bool& flag) : flag(flag) { flag = true; }
        ~Reading() { flag = false; }
    } reading(pumping);
    WindowMessage message;
    while (windows.peekMessage(handle, message))
    {
        windows.translateMessage(message);
        windows.dispatchMessage(message);
    }
    reportPendingMove();
}

void RenderWndWin32::reportPendingMove()
{
    if (!pendingMove)
        return;
    mouseX = pendingX;
    mouseY = pendingY;
    pendingMove = false;
    InputMoment::Scope inputMoment(pendingMoment);
    reportingMove = true;
    call3(&InputHandler::onMouseMove, *this, mouseX, mouseY);
    reportingMove = false;
}

std::vector<PointerPoint> RenderWndWin32::getMovePath() const
{
    if (!reportingMove)
        return {};
    return movePath;
}

void RenderWndWin32::pressButton(unsigned button, void (InputHandler::*notice)(RenderWnd&, int, int), int x, int y)
{
    // The pointer got where it is pressed before the press.
    reportPendingMove();
    buttonsHeld |= button;
    call3(notice, *this, x, y);
}

void RenderWndWin32::releaseButton(unsigned button, void (InputHandler::*notice)(RenderWnd&, int, int), int x, int y,
                                   bool onlyWhenHeld)
{
    if (onlyWhenHeld && (buttonsHeld & button) == 0)
        return;
    reportPendingMove();
    buttonsHeld &= ~button;
    call3(notice, *this, x, y);
}

void RenderWndWin32::setCursorPos(int x, int y)
{
    if (cursorMoveListener)
        cursorMoveListener(x, y);
    WindowSystem& windows = WindowSystem::instance();
    const Rect frame = windows.adjustWindowRect(Rect{}, windows.windowStyle(handle));
    const Rect window = windows.windowRect(handle);
    windows.setCursorPos(window.left + x - frame.left, window.top + y - frame.top);
}

void RenderWndWin32::showCursor(bool show)
{
    WindowSystem::instance().showCursor(show);
}

void RenderWndWin32::setClientSize(unsigned width, unsigned height)
{
    WindowSystem& windows = WindowSystem::instance();
    const Rect frame = windows.adjustWindowRect(Rect{0, 0, static_cast<int>(width), static_cast<int>(height)},
                                                windows.windowStyle(handle));
    const Rect window = windows.windowRect(handle);
    windows.setWindowPos(handle, ZOrder::Unchanged, window.left, window.top, frame.width(), frame.height(),
                         WindowPosFlags::NoZOrder);
}

void RenderWndWin32::onFocus(bool focused)
{
    RenderWnd::onFocus(focused);
    if (!clipCursor)
        return;
    WindowSystem& windows = WindowSystem::instance();
    if (focused)
    {
        const Rect window = windows.windowRect(handle);
        windows.clipCursor(&window);
    }
    else
        windows.clipCursor(nullptr);
}

void RenderWndWin32::savePlacement()
{
    WindowSystem& windows = WindowSystem::instance();
    const Rect window = windows.windowRect(handle);
    savedPlacement = Placement{window.left, window.top, window.width(), window.height(), windows.windowStyle(handle)};
}

void RenderWndWin32::restorePlacement()
{
    if (!savedPlacement)
        return;
    WindowSystem& windows = WindowSystem::instance();
    const Placement placement = *savedPlacement;
    windows.setWindowStyle(handle, placement.style);
    windows.setWindowPos(handle, ZOrder::Unchanged, placement.left, placement.top, placement.width,
                         placement.height, WindowPosFlags::NoZOrder);
    savedPlacement.reset();
    windows.setWindowPos(handle, ZOrder::NotTopmost, 0, 0, 0, 0,
                         WindowPosFlags::FrameChanged | WindowPosFlags::NoMove | WindowPosFlags::NoSize);
}
