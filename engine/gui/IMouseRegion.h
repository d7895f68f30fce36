#pragma once

namespace Gui
{
// Something the pointer can come over and leave.
class IMouseRegion
{
public:
    virtual void onMouseEnter() = 0;
    virtual void onMouseLeave() = 0;
    virtual ~IMouseRegion() = default;
};
}
