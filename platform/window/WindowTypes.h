#pragma once

#include <cstdint>

// Plain types of the window layer: handles, rectangles, styles and placement flags. The numeric
// values of styles are kept stable because a window's saved placement stores its style word.
namespace Platform
{
// A window of the layer; 0 names no window.
using WindowHandle = std::uint32_t;

struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const Rect& other) const { return !(*this == other); }
};

namespace WindowStyle
{
constexpr std::uint32_t Popup = 0x80000000u;
constexpr std::uint32_t Visible = 0x10000000u;
constexpr std::uint32_t Caption = 0x00C00000u;
constexpr std::uint32_t SysMenu = 0x00080000u;
constexpr std::uint32_t MinimizeBox = 0x00020000u;
}

// Where setWindowPos puts the window in the stacking order.
enum class ZOrder
{
    Unchanged,
    Topmost,
    NotTopmost
};

namespace WindowPosFlags
{
constexpr unsigned None = 0;
constexpr unsigned NoSize = 0x1;
constexpr unsigned NoMove = 0x2;
constexpr unsigned NoZOrder = 0x4;
constexpr unsigned FrameChanged = 0x20;
}

struct DisplayMode
{
    unsigned width = 0;
    unsigned height = 0;
    unsigned refreshRate = 0;
};
}
