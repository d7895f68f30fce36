#include "platform/window/DisplayEventTime.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/extensions/XInput2.h>
#endif

namespace Platform
{
namespace
{
#if defined(SDL_VIDEO_DRIVER_X11)
// SDL reads the pointer's moves from the X input extension and hands the extension's event over only
// after the move it made, with the event's data readable only while it is being handed over: its time
// is kept then, in the handed-over event's own time stamp.
int keepExtensionTime(void*, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT || !event->syswm.msg || event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 1;
    const XGenericEventCookie& cookie = event->syswm.msg->msg.x11.event.xcookie;
    if (cookie.type == GenericEvent && cookie.evtype == XI_Motion && cookie.data)
        event->syswm.timestamp = static_cast<Uint32>(static_cast<const XIDeviceEvent*>(cookie.data)->time);
    return 1;
}
#endif
}

void enableDisplayEvents()
{
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_AddEventWatch(&keepExtensionTime, nullptr);
#endif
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
        return DisplayEventTime{DisplayEventTime::Kind::Button, static_cast<std::uint32_t>(x.xbutton.time), false};
    case MotionNotify:
        return DisplayEventTime{DisplayEventTime::Kind::Motion, static_cast<std::uint32_t>(x.xmotion.time), false};
    case KeyPress:
    case KeyRelease:
        return DisplayEventTime{DisplayEventTime::Kind::Key, static_cast<std::uint32_t>(x.xkey.time), false};
    case GenericEvent:
        if (x.xcookie.evtype == XI_Motion)
            return DisplayEventTime{DisplayEventTime::Kind::Motion, event.syswm.timestamp, true};
        return std::nullopt;
    default:
        return std::nullopt;
    }
#else
    return std::nullopt;
#endif
}
}
