#include "platform/gfx/ImageTexture.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"

#include <IL/il.h>

#include <cstring>
#include <vector>

namespace Gfx
{

Result createTextureFromBoundImage(Device& device, std::shared_ptr<Texture>& texture)
{
    texture.reset();
    const ILint width = ilGetInteger(IL_IMAGE_WIDTH);
    const ILint height = ilGetInteger(IL_IMAGE_HEIGHT);
    if (width <= 0 || height <= 0)
        return resultInvalidCall;
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    std::vector<ILubyte> pixels(pitch * static_cast<std::size_t>(height));
    if (ilCopyPixels(0, 0, 0, static_cast<ILuint>(width), static_cast<ILuint>(height), 1, IL_BGRA, IL_UNSIGNED_BYTE,
                     pixels.data()) == 0)
        return resultInvalidCall;

    std::shared_ptr<Texture> made;
    Result result = device.createTexture(static_cast<unsigned>(width), static_cast<unsigned>(height), 1, 0,
                                         Format::A8R8G8B8, Pool::Managed, made);
    if (failed(result))
        return result;
    LockedRect locked;
    result = made->lockRect(0, locked, 0);
    if (failed(result))
        return result;
    // The copy has the image's row order, or the library's set origin when one is enforced; with a
    // lower-left origin the top row comes last.
    const ILint copyOrigin = ilIsEnabled(IL_ORIGIN_SET) ? ilGetInteger(IL_ORIGIN_MODE) : ilGetInteger(IL_IMAGE_ORIGIN);
    const bool flip = copyOrigin != IL_ORIGIN_UPPER_LEFT;
    for (ILint y = 0; y < height; ++y)
    {
        const ILint source = flip ? height - 1 - y : y;
        std::memcpy(static_cast<std::uint8_t*>(locked.bits) + static_cast<std::size_t>(y) * locked.pitch,
                    pixels.data() + static_cast<std::size_t>(source) * pitch, pitch);
    }
    made->unlockRect(0);
    texture = std::move(made);
    return resultOk;
}

} // namespace Gfx
