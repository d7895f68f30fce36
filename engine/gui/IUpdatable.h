#pragma once

namespace Gui
{
// Something advanced once per frame by the GUI's tree update.
class IUpdatable
{
public:
    virtual ~IUpdatable() = default;
    virtual void update(double dt) = 0;
};
}
