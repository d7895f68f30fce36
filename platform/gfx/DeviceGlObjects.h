#pragma once

#include "platform/gfx/Device.h"
#include "platform/gfx/GlApi.h"

namespace Gfx
{

// GL objects the device itself owns; deleted with the device while its context is current.
struct Device::GlObjects
{
    GLuint drawFramebuffer = 0;
    GLuint readFramebuffer = 0;
    GLuint samplers[Device::stageCount] = {};
    GLuint whiteTexture = 0; // what a stage without a texture samples
};

} // namespace Gfx
