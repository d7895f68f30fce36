#pragma once

#include "platform/gfx/DeviceChild.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Gfx
{

class BaseTexture;

// A 2D image the device can draw into, test depth against, or read back into: one image of a
// texture, a swap chain's back buffer, a depth-stencil surface or a system-memory surface.
class Surface : public DeviceChild
{
public:
    enum class Kind { TextureImage, ColorBuffer, DepthBuffer, SystemMemory };

    // A surface over image (face, level) of a texture; it keeps the texture alive.
    Surface(std::shared_ptr<DeviceCore> core, std::shared_ptr<BaseTexture> texture, unsigned face, unsigned level);
    // A colour or depth buffer of its own (GL renderbuffer), or a system-memory image.
    Surface(std::shared_ptr<DeviceCore> core, Kind kind, unsigned width, unsigned height, Format::Type format,
            Pool::Type pool);
    ~Surface() override;

    Result getDesc(SurfaceDesc& desc) const;
    // Texture images of managed textures and system-memory surfaces can be locked.
    Result lockRect(LockedRect& locked, std::uint32_t flags);
    Result unlockRect();

    // Layer-internal.
    Kind kind() const { return surfaceKind; }
    unsigned width() const { return desc.width; }
    unsigned height() const { return desc.height; }
    bool isColorTarget() const;
    bool isDepthTarget() const { return surfaceKind == Kind::DepthBuffer; }
    bool valid() const { return ok; }
    // Attaches the surface to the bound draw framebuffer at a GL attachment point.
    void attachTo(unsigned target, unsigned attachment) const;
    std::vector<std::uint8_t>& systemMemory() { return memory; }

private:
    Kind surfaceKind;
    SurfaceDesc desc;
    std::shared_ptr<BaseTexture> texture;
    unsigned face = 0;
    unsigned level = 0;
    unsigned renderbuffer = 0;
    std::vector<std::uint8_t> memory;
    bool ok = true;
};

} // namespace Gfx
