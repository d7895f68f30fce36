/*
 * Keeps a cube texture and its depth surface on a shared device. bind hands the texture, possibly
 * none, to a sampler stage. createRenderTarget replaces both the texture and the surface, and a
 * failure leaves the frame without a texture.
 */
#include "engine/render/TextureFrameCubicDX.h"

#include "engine/render/TextureFramePlainDX.h"
#include "platform/gfx/CubeTexture.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Surface.h"

TextureFrameCubicDX::TextureFrameCubicDX(const std::string& name, std::shared_ptr<Gfx::Device> device)
    : TextureFrameCubic(name), device(std::move(device))
{
}

TextureFrameCubicDX::~TextureFrameCubicDX() = default;

void TextureFrameCubicDX::bind(unsigned stage)
{
    device->setTexture(stage, texture);
}

bool TextureFrameCubicDX::createRenderTarget(unsigned edge, int format)
{
    // The old texture goes first, so a failed creation leaves the frame with none.
    texture.reset();
    if (Gfx::failed(device->createCubeTexture(edge, 1, Gfx::Usage::RenderTarget,
                                              TextureFramePlainDX::deviceFormat(format), Gfx::Pool::Default,
                                              texture)))
        return false;
    depthSurface.reset();
    if (Gfx::failed(device->createDepthStencilSurface(edge, edge, Gfx::Format::D16, 0, 0, true, depthSurface)))
    {
        // Without a depth surface the cube cannot be drawn into, so the new texture is dropped as
        // well.
        texture.reset();
        return false;
    }
    renderTarget = true;
    return true;
}
