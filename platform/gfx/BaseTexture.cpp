/*
 * Keeps a GL texture's image sizes per face and level and moves pixels between memory and the GL.
 * The constructor only lays out the images; allocate, called by a subclass, creates the GL texture
 * and reserves every level. lockImage hands out a zeroed buffer, filled by reading the GL image
 * back once that image has been uploaded; unlockImage uploads the buffer and frees it, and
 * writeImage uploads caller data directly. Each GL step restores the target's previous binding, so
 * bindings made elsewhere stay as they were.
 */
#include "platform/gfx/BaseTexture.h"

#include "platform/gfx/DeviceCore.h"
#include "platform/gfx/GlApi.h"
#include "platform/gfx/PixelFormat.h"
#include "platform/gfx/Surface.h"

#include <algorithm>

namespace Gfx
{

unsigned fullMipChainLength(unsigned width, unsigned height)
{
    unsigned levels = 1;
    // Counts halvings of the longer edge down to 1: 256 x 64 gives 256, 128, 64, 32, 16, 8, 4, 2,
    // 1, that is 9 levels; an edge of 0 or 1 gives 1.
    for (unsigned size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}

BaseTexture::BaseTexture(std::shared_ptr<DeviceCore> core, unsigned target, unsigned faces, unsigned edgeWidth,
                         unsigned edgeHeight, unsigned levels, std::uint32_t usage, Format::Type format,
                         Pool::Type pool)
    : DeviceChild(std::move(core), pool),
      target(target),
      faces(faces),
      levels(levels == 0 ? fullMipChainLength(edgeWidth, edgeHeight) : levels),
      usage(usage),
      format(format)
{
    // Each level halves both edges with a floor of 1, e.g. 64 x 16 at level 5 gives 64 >> 5 = 2
    // and 16 >> 5 = 0, raised to 1.
    images.resize(static_cast<std::size_t>(faces) * this->levels);
    for (unsigned f = 0; f < faces; ++f)
        for (unsigned l = 0; l < this->levels; ++l)
        {
            Image& img = images[f * this->levels + l];
            img.width = std::max(1u, edgeWidth >> l);
            img.height = std::max(1u, edgeHeight >> l);
        }
}

BaseTexture::~BaseTexture()
{
    // name stays 0 until allocate creates the texture, so a texture never allocated makes no GL
    // call here.
    if (name)
    {
        bindContext();
        glDeleteTextures(1, &name);
        core->noteGlStateTouched();
    }
}

Result BaseTexture::allocate()
{
    PixelFormat pixel;
    // Fails before any GL call when the format has no description or there are no images (zero
    // faces).
    if (!PixelFormat::describe(format, pixel) || images.empty())
        return resultInvalidCall;
    bindContext();
    GLint maxSize = 0;
    glGetIntegerv(target == GL_TEXTURE_CUBE_MAP ? GL_MAX_CUBE_MAP_TEXTURE_SIZE : GL_MAX_TEXTURE_SIZE, &maxSize);
    // Only level 0 is checked against the GL limit, as no smaller level is larger.
    if (images[0].width > static_cast<unsigned>(maxSize) || images[0].height > static_cast<unsigned>(maxSize))
        return resultOutOfVideoMemory;
    // Clears errors left by earlier calls, so the one glGetError after the uploads reports only
    // this allocation.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glGenTextures(1, &name);
    GLint previous = 0;
    glGetIntegerv(target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_BINDING_CUBE_MAP : GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(target, name);
    // Only the levels the texture has: a GL texture missing levels a mip filter wants samples black.
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    if (pixel.hasSwizzle)
        glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, pixel.swizzle);
    for (unsigned f = 0; f < faces; ++f)
        for (unsigned l = 0; l < levels; ++l)
        {
            const Image& img = images[f * levels + l];
            // Null data reserves storage for each face and level without texels; the content
            // arrives later through upload.
            glTexImage2D(imageTarget(f), static_cast<GLint>(l), static_cast<GLint>(pixel.internalFormat),
                         static_cast<GLsizei>(img.width), static_cast<GLsizei>(img.height), 0, pixel.uploadFormat,
                         pixel.uploadType, nullptr);
        }
    glBindTexture(target, static_cast<GLuint>(previous));
    const GLenum error = glGetError();
    if (error == GL_OUT_OF_MEMORY)
        return resultOutOfVideoMemory;
    if (error != GL_NO_ERROR)
        return resultNotAvailable;
    return resultOk;
}

unsigned BaseTexture::imageTarget(unsigned face) const
{
    // Cube face n maps to the face target POSITIVE_X + n; other textures use their one target for
    // every face.
    return target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : target;
}

BaseTexture::Image* BaseTexture::image(unsigned face, unsigned level)
{
    // An out-of-range face or level gives null, which each caller turns into an invalid call.
    if (face >= faces || level >= levels)
        return nullptr;
    return &images[face * levels + level];
}

Result BaseTexture::getLevelDesc(unsigned level, SurfaceDesc& desc) const
{
    if (level >= levels)
        return resultInvalidCall;
    desc.format = format;
    desc.usage = usage;
    desc.pool = getPool();
    // images[level] is face 0's image, whose size every face shares at that level.
    desc.width = images[level].width;
    desc.height = images[level].height;
    return resultOk;
}

Result BaseTexture::lockImage(unsigned face, unsigned level, LockedRect& locked, std::uint32_t)
{
    Image* img = image(face, level);
    PixelFormat pixel;
    // Render targets live only on the device; reading them back is Device::getRenderTargetData.
    if (!img || img->locked || isRenderTarget() || getPool() == Pool::Default || !PixelFormat::describe(format, pixel))
        return resultInvalidCall;
    // Between locks only the GL holds the picture (a second copy of every picture would double the
    // memory of a software GL); a lock reads it back.
    img->shadow.assign(static_cast<std::size_t>(img->width) * img->height * pixel.bytesPerPixel, 0);
    img->locked = true;
    // The buffer is tightly packed: 100 x 50 at 4 bytes per pixel gives 400-byte rows and 20000
    // bytes, all zero for an image never uploaded.
    locked.pitch = static_cast<int>(img->width * pixel.bytesPerPixel);
    locked.bits = img->shadow.data();
    if (!img->uploaded)
        return resultOk;
    bindContext();
    GLint previous = 0;
    glGetIntegerv(target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_BINDING_CUBE_MAP : GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(target, name);
    // Pack alignment 1 and row length 0 make the GL write rows exactly width * bytesPerPixel
    // apart, matching the pitch handed out.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTexImage(imageTarget(face), static_cast<GLint>(level), pixel.uploadFormat, pixel.uploadType,
                  img->shadow.data());
    glBindTexture(target, static_cast<GLuint>(previous));
    return resultOk;
}

Result BaseTexture::unlockImage(unsigned face, unsigned level)
{
    Image* img = image(face, level);
    PixelFormat pixel;
    if (!img || !img->locked || !PixelFormat::describe(format, pixel))
        return resultInvalidCall;
    img->locked = false;
    // The whole image is uploaded, as the lock tracks no changed region.
    upload(face, level, *img, pixel, img->shadow.data());
    // Swapping with an empty vector frees the buffer's storage, which clear would keep.
    std::vector<std::uint8_t>().swap(img->shadow);
    return resultOk;
}

Result BaseTexture::writeImage(unsigned face, unsigned level, const void* texels)
{
    Image* img = image(face, level);
    PixelFormat pixel;
    if (!img || !texels || img->locked || isRenderTarget() || getPool() == Pool::Default ||
        !PixelFormat::describe(format, pixel))
        return resultInvalidCall;
    // Marks the image uploaded, so a later lock reads these texels back.
    upload(face, level, *img, pixel, texels);
    return resultOk;
}

void BaseTexture::upload(unsigned face, unsigned level, Image& img, const PixelFormat& pixel, const void* texels)
{
    bindContext();
    GLint previous = 0;
    glGetIntegerv(target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_BINDING_CUBE_MAP : GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(target, name);
    // Unpack alignment 1 and row length 0 read the texels as packed rows with no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(imageTarget(face), static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(img.width),
                    static_cast<GLsizei>(img.height), pixel.uploadFormat, pixel.uploadType, texels);
    glBindTexture(target, static_cast<GLuint>(previous));
    img.uploaded = true;
}

Result BaseTexture::surfaceOf(unsigned face, unsigned level, std::shared_ptr<Surface>& surface)
{
    surface.reset();
    if (!image(face, level))
        return resultInvalidCall;
    // The surface holds a shared pointer to this texture, keeping it alive while the surface
    // lives; shared_from_this needs this texture to be owned by a shared_ptr.
    surface = std::make_shared<Surface>(core, shared_from_this(), face, level);
    return resultOk;
}

} // namespace Gfx
