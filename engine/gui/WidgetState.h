#pragma once

namespace Gui
{
// The visual states of the controls; also the index of their per-state pictures and influences.
enum class WidgetState : int
{
    Normal = 0,
    Hover = 1,
    Clicked = 2,
    Disabled = 3
};
}
