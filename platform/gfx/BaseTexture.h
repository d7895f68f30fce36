#pragma once

#include "platform/gfx/DeviceChild.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Gfx
{

class Surface;
struct PixelFormat;

// Common part of plain and cube textures: the GL texture object, its format and levels, and a
// memory copy of each image that a lock hands out and an unlock uploads.
// Images are kept top row first, as they lie in memory; so are render targets (see Device).
class BaseTexture : public DeviceChild, public std::enable_shared_from_this<BaseTexture>
{
public:
    ~BaseTexture() override;

    unsigned getLevelCount() const { return levels; }
    Format::Type getFormat() const { return format; }
    std::uint32_t getUsage() const { return usage; }
    Result getLevelDesc(unsigned level, SurfaceDesc& desc) const;

    // Layer-internal.
    unsigned glTarget() const { return target; }
    unsigned glName() const { return name; }
    bool isRenderTarget() const { return (usage & Usage::RenderTarget) != 0; }
    unsigned imageTarget(unsigned face) const;
    Result lockImage(unsigned face, unsigned level, LockedRect& locked, std::uint32_t flags);
    Result unlockImage(unsigned face, unsigned level);
    // Managed textures only: the whole image from packed rows in the texture's own layout, top row
    // first, uploaded as a lock and unlock would but without the lock's copy of the image.
    Result writeImage(unsigned face, unsigned level, const void* texels);

protected:
    BaseTexture(std::shared_ptr<DeviceCore> core, unsigned target, unsigned faces, unsigned edgeWidth,
                unsigned edgeHeight, unsigned levels, std::uint32_t usage, Format::Type format, Pool::Type pool);

    // Allocates the GL storage; false when the format or size cannot be had.
    Result allocate();
    Result surfaceOf(unsigned face, unsigned level, std::shared_ptr<Surface>& surface);

private:
    struct Image
    {
        unsigned width = 0;
        unsigned height = 0;
        // The picture while it is locked; empty otherwise.
        std::vector<std::uint8_t> shadow;
        bool locked = false;
        // Whether an unlock ever uploaded it (a fresh image has nothing to read back).
        bool uploaded = false;
    };

    Image* image(unsigned face, unsigned level);
    // Sends the whole image's texels to the GL and marks it uploaded.
    void upload(unsigned face, unsigned level, Image& img, const PixelFormat& pixel, const void* texels);

    unsigned target;
    unsigned faces;
    unsigned levels;
    std::uint32_t usage;
    Format::Type format;
    unsigned name = 0;
    std::vector<Image> images; // face-major: images[face * levels + level]
};

// Level count of a full chain down to 1 x 1, which a level count of 0 asks for.
unsigned fullMipChainLength(unsigned width, unsigned height);

} // namespace Gfx
