/*
 * A 2D image that the device draws into or reads back, in one of three forms chosen at
 * construction. It can forward to one image of a texture, own a GL renderbuffer for colour or
 * depth, or hold a zero-filled byte array in system memory. That kind decides every later call:
 * locking goes to the texture or to the byte array, and attachTo binds either the texture image or
 * the renderbuffer. ok records whether the storage was made.
 */
#include "platform/gfx/Surface.h"

#include "platform/gfx/BaseTexture.h"
#include "platform/gfx/GlApi.h"
#include "platform/gfx/PixelFormat.h"

namespace Gfx
{

Surface::Surface(std::shared_ptr<DeviceCore> core, std::shared_ptr<BaseTexture> owner, unsigned face, unsigned level)
    : DeviceChild(std::move(core), owner->getPool()),
      surfaceKind(Kind::TextureImage),
      texture(std::move(owner)),
      face(face),
      level(level)
{
    // The description (size, format) is read from the texture's level, so it matches the texture.
    texture->getLevelDesc(level, desc);
}

Surface::Surface(std::shared_ptr<DeviceCore> core, Kind kind, unsigned width, unsigned height, Format::Type format,
                 Pool::Type pool)
    : DeviceChild(std::move(core), pool), surfaceKind(kind)
{
    desc.format = format;
    desc.pool = pool;
    desc.width = width;
    desc.height = height;
    desc.usage = kind == Kind::ColorBuffer   ? std::uint32_t(Usage::RenderTarget)
                 : kind == Kind::DepthBuffer ? std::uint32_t(Usage::DepthStencil)
                                             : 0u;
    // System memory needs no GL context. ok is false when the format has no known pixel size, and
    // in that case the array stays empty.
    if (kind == Kind::SystemMemory)
    {
        PixelFormat pixel;
        ok = PixelFormat::describe(format, pixel);
        if (ok)
            memory.assign(static_cast<std::size_t>(width) * height * pixel.bytesPerPixel, 0);
        return;
    }
    bindContext();
    // Drains errors left by earlier GL calls, so the check at the end reports only this
    // allocation.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Colour buffers hold no alpha: an X8R8G8B8 target reads back (and blends) with alpha 1.
    glRenderbufferStorage(GL_RENDERBUFFER, kind == Kind::DepthBuffer ? GL_DEPTH_COMPONENT16 : GL_RGB8,
                          static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    ok = glGetError() == GL_NO_ERROR;
}

Surface::~Surface()
{
    // Only renderbuffer surfaces own GL storage. A texture image belongs to its texture, and
    // system memory lives in the vector.
    if (renderbuffer)
    {
        bindContext();
        glDeleteRenderbuffers(1, &renderbuffer);
    }
}

Result Surface::getDesc(SurfaceDesc& out) const
{
    out = desc;
    return resultOk;
}

Result Surface::lockRect(LockedRect& locked, std::uint32_t flags)
{
    if (surfaceKind == Kind::TextureImage)
        return texture->lockImage(face, level, locked, flags);
    if (surfaceKind != Kind::SystemMemory || !ok)
        return resultInvalidCall;
    // Rows are tightly packed, so the pitch is the bytes in one row: 8192 bytes over 32 rows gives
    // 256. A zero height gives a pitch of 0 instead of dividing by zero.
    locked.pitch = desc.height == 0 ? 0 : static_cast<int>(memory.size() / desc.height);
    locked.bits = memory.data();
    return resultOk;
}

Result Surface::unlockRect()
{
    if (surfaceKind == Kind::TextureImage)
        return texture->unlockImage(face, level);
    return surfaceKind == Kind::SystemMemory ? resultOk : resultInvalidCall;
}

bool Surface::isColorTarget() const
{
    // A texture image counts as a colour target only when its texture was made as a render target.
    return surfaceKind == Kind::ColorBuffer || (surfaceKind == Kind::TextureImage && texture->isRenderTarget());
}

void Surface::attachTo(unsigned target, unsigned attachment) const
{
    if (surfaceKind == Kind::TextureImage)
        glFramebufferTexture2D(target, attachment, texture->imageTarget(face), texture->glName(),
                               static_cast<GLint>(level));
    else
        glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, renderbuffer);
}

} // namespace Gfx
