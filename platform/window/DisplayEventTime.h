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
    // The display's event comes after the SDL event it made (the pointer's moves from the X input
    // extension), not before it.
    bool afterItsEvent;
};

// Asks SDL to hand over the display's events as window-manager events, keeping the time of those whose
// data SDL frees once it has handed them over.
void enableDisplayEvents();
// The time of a window-manager event that holds a pointer or key event of the display; none otherwise.
std::optional<DisplayEventTime> displayEventTime(const SDL_Event& event);
}
