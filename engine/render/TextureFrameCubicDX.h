/*
 * Declares the cube frame of the device layer. It keeps the device it was made on, the cube
 * texture and the depth surface, all held by shared pointers, and hands out the texture and the
 * surface by reference.
 */
#pragma once

#include "engine/render/TextureFrameCubic.h"

#include <memory>

namespace Gfx
{
class CubeTexture;
class Device;
class Surface;
} // namespace Gfx

// A cube frame on the device layer.
class TextureFrameCubicDX : public TextureFrameCubic
{
public:
    TextureFrameCubicDX(const std::string& name, std::shared_ptr<Gfx::Device> device);
    ~TextureFrameCubicDX() override;

    void bind(unsigned stage) override;
    bool createRenderTarget(unsigned edge, int format) override;

    // This is null unless the last createRenderTarget call succeeded.
    const std::shared_ptr<Gfx::CubeTexture>& getTexture() const { return texture; }
    const std::shared_ptr<Gfx::Surface>& getDepthSurface() const { return depthSurface; }

private:
    std::shared_ptr<Gfx::Device> device;
    std::shared_ptr<Gfx::CubeTexture> texture;
    std::shared_ptr<Gfx::Surface> depthSurface;
};
