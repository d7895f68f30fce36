#pragma once

#include <cstdint>

// A rendered character of a font: its box in the glyph page and how it sits on the pen.
struct Glyph
{
    std::uint16_t pageX = 0;
    std::uint16_t pageY = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // Horizontal pen advance in whole pixels.
    std::int32_t advance = 0;
    // Left bearing of the bitmap in pixels.
    std::int32_t left = 0;
    // Row of the box's top relative to the baseline, y growing downward (minus the top bearing).
    std::int32_t top = 0;
};
