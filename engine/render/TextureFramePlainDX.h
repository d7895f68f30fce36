#pragma once

#include "engine/render/TextureFramePlain.h"
#include "platform/gfx/GfxTypes.h"

#include <memory>

namespace Gfx
{
class Device;
class Surface;
class Texture;
} // namespace Gfx

// A plain frame on the device layer.
class TextureFramePlainDX : public TextureFramePlain
{
public:
    TextureFramePlainDX(const std::string& name, std::shared_ptr<Gfx::Device> device);
    ~TextureFramePlainDX() override;

    void bind(unsigned stage) override;
    bool loadImage(unsigned image) override;
    void createRenderTarget(unsigned width, unsigned height, int format) override;

    // What the render system draws into when the frame is its render target.
    const std::shared_ptr<Gfx::Texture>& getTexture() const { return texture; }
    const std::shared_ptr<Gfx::Surface>& getDepthSurface() const { return depthSurface; }

    // The device format of a render-target format number.
    static Gfx::Format::Type deviceFormat(int format);

private:
    std::shared_ptr<Gfx::Device> device;
    std::shared_ptr<Gfx::Texture> texture;
    std::shared_ptr<Gfx::Surface> depthSurface;
};
