/*
 * A 2D texture is a BaseTexture with one face on GL_TEXTURE_2D. Every method hands its level to
 * the base class's per-image calls with face 0.
 */
#include "platform/gfx/Texture.h"

#include "platform/gfx/GlApi.h"

namespace Gfx
{

Texture::Texture(std::shared_ptr<DeviceCore> core, unsigned width, unsigned height, unsigned levels,
                 std::uint32_t usage, Format::Type format, Pool::Type pool)
    : BaseTexture(std::move(core), GL_TEXTURE_2D, 1, width, height, levels, usage, format, pool)
{
}

Result Texture::getSurfaceLevel(unsigned level, std::shared_ptr<Surface>& surface)
{
    return surfaceOf(0, level, surface);
}

Result Texture::lockRect(unsigned level, LockedRect& locked, std::uint32_t flags)
{
    return lockImage(0, level, locked, flags);
}

Result Texture::unlockRect(unsigned level)
{
    return unlockImage(0, level);
}

Result Texture::writeLevel(unsigned level, const void* texels)
{
    return writeImage(0, level, texels);
}

} // namespace Gfx
