#pragma once

#include "engine/render/RenderWnd.h"
#include "platform/window/WindowMessage.h"
#include "platform/window/WindowTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A render window as a desktop window of class "DX_WINDOW_CLASS": captioned, with a system menu and a
// minimise box but no sizing border, and an invisible class cursor (the game draws its own). Its window
// procedure turns the window's messages into listener notices; its pump handles only its own messages.
// The pointer's moves come in the order they happened among the other notices: while a button is held
// every move is reported as it comes, so a drag is seen whole however seldom the pump runs; otherwise
// the moves before a button message, and those at the end of a pump, are reported as one move each, at
// their last position (enough for hovering), with the points of their way kept for what follows the
// pointer's whole way. Each notice is heard at the moment the display gave its input (InputMoment).
// Losing the focus releases the buttons still held.
class RenderWndWin32 : public RenderWnd
{
public:
    static constexpr const char* className = "DX_WINDOW_CLASS";
    static constexpr std::uint32_t windowedStyle =
        Platform::WindowStyle::Visible | Platform::WindowStyle::Caption | Platform::WindowStyle::SysMenu |
        Platform::WindowStyle::MinimizeBox;

    // A visible window at (x, y) with a client area of width x height; throws Platform::WindowError when
    // the window cannot be made.
    RenderWndWin32(const std::wstring& title, int x, int y, unsigned width, unsigned height);
    ~RenderWndWin32() override;

    bool begin() override { return true; }
    void end() override { pumpMessages(); }
    void setCursorPos(int x, int y) override;
    void showCursor(bool show) override;
    void setClientSize(unsigned width, unsigned height) override;
    void onFocus(bool focused) override;
    std::vector<PointerPoint> getMovePath() const override;
    bool readingDisplay() const override { return pumping; }

    void pumpMessages();
    // Keeps the window rectangle and style, to come back from full screen.
    void savePlacement();
    void restorePlacement();

    Platform::WindowHandle getHandle() const { return handle; }
    // While set, the pointer is kept inside the window whenever it has the focus.
    bool clipCursor = false;
    // While cleared, the window drops the keys, text, pointer and focus changes the display sends it,
    // and its listeners hear only the input their owner hands them, directly or as messages it posts
    // marked `injected`. The game driver of the tests and the measuring tools clear it: they share the
    // display with other programs, whose windows take the focus and move the pointer, and the game must
    // not see that.
    void setTakesDisplayInput(bool value) { takesDisplayInput = value; }
    bool isTakingDisplayInput() const { return takesDisplayInput; }
    // Told of every cursor move the game asks for, in client pixels, before the pointer moves; tests
    // record the moves here. Empty in the game.
    std::function<void(int x, int y)> cursorMoveListener;

private:
    struct Placement
    {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::uint32_t style = 0;
    };

    static std::intptr_t windowProcedure(const Platform::WindowMessage& message);
    std::intptr_t handleMessage(const Platform::WindowMessage& message);
    void onClientAreaSettled();
    void reportPendingMove();
    void pressButton(unsigned button, void (InputHandler::*notice)(RenderWnd&, int, int), int x, int y);
    // With `onlyWhenHeld`, nothing happens for a button that is up.
    void releaseButton(unsigned button, void (InputHandler::*notice)(RenderWnd&, int, int), int x, int y,
                       bool onlyWhenHeld = false);

    static constexpr unsigned leftButton = 1;
    static constexpr unsigned rightButton = 2;
    static constexpr unsigned middleButton = 4;

    bool pendingMove = false;
    int pendingX = 0;
    int pendingY = 0;
    double pendingMoment = 0.0;
    // Every point of the pending move's way since the move reported before it.
    std::vector<PointerPoint> movePath;
    bool reportingMove = false;
    // Set while the pump hands on the messages.
    bool pumping = false;
    // The buttons pressed in this window and not yet released.
    unsigned buttonsHeld = 0;
    Platform::WindowHandle handle = 0;
    bool inSizeMove = false;
    bool takesDisplayInput = true;
    std::optional<Placement> savedPlacement;
};
