#pragma once

#include <cstdint>
#include <optional>

union SDL_Event;

namespace Platform
{
// The display server's own time of the input event behind a window-manager event that SDL hands over,
// and which SDL input event it becomes. Kept apart from the window system: the display's headers define
// names that clash with ours.
struct DisplayEventTime
{
    enum class Kind
    {
        Button,
        Motion,
        Key
    };
    Kind kind;
    std::uint32_t milliseconds;
};

// Asks SDL to hand over the display's events as window-manager events.
void enableDisplayEvents();
// The time of a window-manager event that holds a pointer or key event of the display; none otherwise.
std::optional<DisplayEventTime> displayEventTime(const SDL_Event& event);
}
