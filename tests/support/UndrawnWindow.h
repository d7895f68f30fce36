#pragma once

#include "engine/render/RenderWnd.h"

// A 1024 x 768 window that is never shown and draws nothing: scenes that follow a window's size can be
// built on it without a display. Tests and the benchmark programs share it.
class UndrawnWindow : public RenderWnd
{
public:
    UndrawnWindow()
    {
        clientWidth = 1024;
        clientHeight = 768;
    }
    bool begin() override { return false; }
    void end() override {}
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    void setClientSize(unsigned, unsigned) override {}
};
