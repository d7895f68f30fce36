#include "platform/window/DisplayEventTime.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Platform
{
void enableDisplayEvents()
{
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<DisplayEventTime> displayEventTime(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg)
        return std::nullopt;
#if defined(SDL_VIDEO_DRIVER_X11)
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& x = message.msg.x11.event;
    switch (x.type)
    {
    case ButtonPress:
    case ButtonRelease:
        return DisplayEventTime{DisplayEventTime::Kind::Button, static_cast<std::uint32_t>(x.xbutton.time)};
    case MotionNotify:
        return DisplayEventTime{DisplayEventTime::Kind::Motion, static_cast<std::uint32_t>(x.xmotion.time)};
    case KeyPress:
    case KeyRelease:
        return DisplayEventTime{DisplayEventTime::Kind::Key, static_cast<std::uint32_t>(x.xkey.time)};
    default:
        return std::nullopt;
    }
#else
    return std::nullopt;
#endif
}
}
