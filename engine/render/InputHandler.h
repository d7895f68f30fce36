#pragma once

#include "engine/core/Callback.h"

class RenderWnd;

// A listener of a render window's input: keys, characters, mouse buttons and moves in client pixels,
// size and focus changes. It joins a window's listener list and leaves it when destroyed. Every notice
// has an empty default.
class InputHandler : public Callback<InputHandler>
{
public:
    ~InputHandler() override = default;

    // One UTF-16 code unit.
    virtual void onChar(RenderWnd& window, unsigned character) { (void)window; (void)character; }
    // A virtual-key code; auto-repeats come as further key-downs.
    virtual void onKeyDown(RenderWnd& window, unsigned key) { (void)window; (void)key; }
    virtual void onKeyUp(RenderWnd& window, unsigned key) { (void)window; (void)key; }
    // The last move of a frame, after the frame's other notices.
    virtual void onMouseMove(RenderWnd& window, int x, int y) { (void)window; (void)x; (void)y; }
    virtual void onLeftButtonDown(RenderWnd& window, int x, int y) { (void)window; (void)x; (void)y; }
    virtual void onLeftButtonUp(RenderWnd& window, int x, int y) { (void)window; (void)x; (void)y; }
    virtual void onRightButtonDown(RenderWnd& window, int x, int y) { (void)window; (void)x; (void)y; }
    virtual void onRightButtonUp(RenderWnd& window, int x, int y) { (void)window; (void)x; (void)y; }
    virtual void onMiddleButtonDown(RenderWnd& window, int x, int y) { (void)window; (void)x; (void)y; }
    virtual void onMiddleButtonUp(RenderWnd& window, int x, int y) { (void)window; (void)x; (void)y; }
    // Never sent by a window.
    virtual void onNotice(RenderWnd& window, int a, int b, int c) { (void)window; (void)a; (void)b; (void)c; }
    // The client size changed; read it from the window.
    virtual void onResized(RenderWnd& window) { (void)window; }
    virtual void onFocusChanged(RenderWnd& window, bool focused) { (void)window; (void)focused; }

protected:
    InputHandler() = default;
};
