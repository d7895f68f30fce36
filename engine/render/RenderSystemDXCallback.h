#pragma once

#include "engine/core/Callback.h"

// A listener of device loss: on loss it releases what it keeps in the device's default pool, on reset
// it makes it again. It joins the render system's list when constructed and leaves it when destroyed.
class RenderSystemDXCallback : public Callback<RenderSystemDXCallback>
{
public:
    ~RenderSystemDXCallback() override = default;

    virtual void onDeviceLost() {}
    virtual void onDeviceReset() {}

protected:
    RenderSystemDXCallback();
};
