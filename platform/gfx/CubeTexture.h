#pragma once

#include "platform/gfx/BaseTexture.h"

namespace Gfx
{

// A cube texture of six square faces. Made by Device::createCubeTexture.
class CubeTexture : public BaseTexture
{
public:
    CubeTexture(std::shared_ptr<DeviceCore> core, unsigned edge, unsigned levels, std::uint32_t usage,
                Format::Type format, Pool::Type pool);

    Result getCubeMapSurface(CubeFace::Type face, unsigned level, std::shared_ptr<Surface>& surface);
    Result lockRect(CubeFace::Type face, unsigned level, LockedRect& locked, std::uint32_t flags);
    Result unlockRect(CubeFace::Type face, unsigned level);

    Result create() { return allocate(); }
};

} // namespace Gfx
