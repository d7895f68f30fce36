#include "engine/render/TextureFramePlainDX.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/ImageTexture.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/Texture.h"

#include <IL/il.h>

TextureFramePlainDX::TextureFramePlainDX(const std::string& name, std::shared_ptr<Gfx::Device> device)
    : TextureFramePlain(name), device(std::move(device))
{
}

TextureFramePlainDX::~TextureFramePlainDX() = default;

Gfx::Format::Type TextureFramePlainDX::deviceFormat(int format)
{
    switch (static_cast<TextureFrameFormat>(format))
    {
    case TextureFrameFormat::L8: return Gfx::Format::L8;
    case TextureFrameFormat::X8R8G8B8: return Gfx::Format::X8R8G8B8;
    case TextureFrameFormat::A8R8G8B8: return Gfx::Format::A8R8G8B8;
    case TextureFrameFormat::R16F: return Gfx::Format::R16F;
    case TextureFrameFormat::A16B16G16R16F: return Gfx::Format::A16B16G16R16F;
    case TextureFrameFormat::R32F: return Gfx::Format::R32F;
    case TextureFrameFormat::A32B32G32R32F: return Gfx::Format::A32B32G32R32F;
    }
    return Gfx::Format::Unknown;
}

void TextureFramePlainDX::bind(unsigned stage)
{
    device->setTexture(stage, texture);
}

bool TextureFramePlainDX::loadImage(unsigned image)
{
    // A picture of the size and format the frame already shows goes into the same texture (a font's
    // glyph page is uploaded again after every layout that added glyphs); any other into a new one.
    std::shared_ptr<Gfx::Texture> made = renderTarget ? nullptr : std::move(texture);
    texture.reset();
    depthSurface.reset();
    renderTarget = false;
    ilBindImage(image);
    if (Gfx::failed(Gfx::createTextureFromBoundImage(*device, made)))
        return false;
    texture = std::move(made);
    width = static_cast<unsigned>(ilGetInteger(IL_IMAGE_WIDTH));
    height = static_cast<unsigned>(ilGetInteger(IL_IMAGE_HEIGHT));
    return true;
}

void TextureFramePlainDX::createRenderTarget(unsigned newWidth, unsigned newHeight, int format)
{
    const Gfx::Format::Type wanted = deviceFormat(format);
    if (texture)
    {
        Gfx::SurfaceDesc desc;
        texture->getLevelDesc(0, desc);
        // Only a texture that can be drawn into is kept; an uploaded image of the same size cannot.
        if (desc.width != newWidth || desc.height != newHeight || desc.format != wanted ||
            !(desc.usage & Gfx::Usage::RenderTarget))
            texture.reset();
    }
    if (!texture &&
        Gfx::failed(device->createTexture(newWidth, newHeight, 1, Gfx::Usage::RenderTarget, wanted,
                                          Gfx::Pool::Default, texture)))
        return;
    width = newWidth;
    height = newHeight;
    depthSurface.reset();
    if (Gfx::failed(device->createDepthStencilSurface(newWidth, newHeight, Gfx::Format::D16, 0, 0, true,
                                                      depthSurface)))
    {
        texture.reset();
        return;
    }
    renderTarget = true;
}
