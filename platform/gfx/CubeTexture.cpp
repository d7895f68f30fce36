#include "platform/gfx/CubeTexture.h"

#include "platform/gfx/GlApi.h"

namespace Gfx
{

// Cube faces are kept top row first like every image, which gives the face orientation the
// renderer's cube-map conventions expect when sampled through GL.
CubeTexture::CubeTexture(std::shared_ptr<DeviceCore> core, unsigned edge, unsigned levels, std::uint32_t usage,
                         Format::Type format, Pool::Type pool)
    : BaseTexture(std::move(core), GL_TEXTURE_CUBE_MAP, 6, edge, edge, levels, usage, format, pool)
{
}

Result CubeTexture::getCubeMapSurface(CubeFace::Type face, unsigned level, std::shared_ptr<Surface>& surface)
{
    return surfaceOf(face, level, surface);
}

Result CubeTexture::lockRect(CubeFace::Type face, unsigned level, LockedRect& locked, std::uint32_t flags)
{
    return lockImage(face, level, locked, flags);
}

Result CubeTexture::unlockRect(CubeFace::Type face, unsigned level)
{
    return unlockImage(face, level);
}

} // namespace Gfx
