#pragma once

#include "platform/gfx/BaseTexture.h"

namespace Gfx
{

// A 2D texture. Made by Device::createTexture.
class Texture : public BaseTexture
{
public:
    Texture(std::shared_ptr<DeviceCore> core, unsigned width, unsigned height, unsigned levels, std::uint32_t usage,
            Format::Type format, Pool::Type pool);

    Result getSurfaceLevel(unsigned level, std::shared_ptr<Surface>& surface);
    // Managed textures only; the unlock uploads the level.
    Result lockRect(unsigned level, LockedRect& locked, std::uint32_t flags);
    Result unlockRect(unsigned level);
    // Managed textures only: the whole level from packed rows in the texture's format, top row first.
    Result writeLevel(unsigned level, const void* texels);

    // Layer-internal: the GL storage after construction.
    Result create() { return allocate(); }
};

} // namespace Gfx
