/*
 * Every listener joins the render system's device list when constructed.
 */
#include "engine/render/RenderSystemDXCallback.h"

#include "engine/render/RenderSystemDX.h"

RenderSystemDXCallback::RenderSystemDXCallback()
{
    RenderSystemDX::instance().getDeviceListeners().connect(this);
}
