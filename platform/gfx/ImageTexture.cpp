#include "platform/gfx/ImageTexture.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"

#include <IL/il.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Gfx
{

Result createTextureFromBoundImage(Device& device, std::shared_ptr<Texture>& texture)
{
    texture.reset();
    const ILint width = ilGetInteger(IL_IMAGE_WIDTH);
    const ILint height = ilGetInteger(IL_IMAGE_HEIGHT);
    if (width <= 0 || height <= 0)
        return resultInvalidCall;
    // The texture takes an alpha-only image (a font's glyph page) as one byte a texel and an 8-bit RGBA
    // picture in its own byte order; the library converts every other image to BGRA.
    const ILint imageFormat = ilGetInteger(IL_IMAGE_FORMAT);
    const bool bytes = ilGetInteger(IL_IMAGE_TYPE) == IL_UNSIGNED_BYTE;
    ILenum copyFormat = IL_BGRA;
    Format::Type format = Format::A8R8G8B8;
    unsigned bytesPerPixel = 4;
    if (imageFormat == IL_ALPHA)
    {
        copyFormat = IL_ALPHA;
        format = Format::A8;
        bytesPerPixel = 1;
    }
    else if (imageFormat == IL_RGBA && bytes)
    {
        copyFormat = IL_RGBA;
        format = Format::A8B8G8R8;
    }
    const std::size_t pitch = static_cast<std::size_t>(width) * bytesPerPixel;

    std::shared_ptr<Texture> made;
    Result result = device.createTexture(static_cast<unsigned>(width), static_cast<unsigned>(height), 1, 0, format,
                                         Pool::Managed, made);
    if (failed(result))
        return result;
    if (imageFormat == static_cast<ILint>(copyFormat) && bytes && ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_UPPER_LEFT)
    {
        // The image already has the texture's layout and row order: the GL takes its rows straight
        // from the library, with no third copy of the picture beside the decoded one and the GL's.
        result = made->writeLevel(0, ilGetData());
        if (failed(result))
            return result;
        texture = std::move(made);
        return resultOk;
    }
    LockedRect locked;
    result = made->lockRect(0, locked, 0);
    if (failed(result))
        return result;
    // The pixels go straight into the locked rows (a managed texture's rows are packed): as they are
    // when the image already has the texture's layout, else converted by the library.
    auto* bits = static_cast<std::uint8_t*>(locked.bits);
    ILint origin = 0;
    if (static_cast<std::size_t>(locked.pitch) != pitch)
        result = resultInvalidCall;
    else if (imageFormat == static_cast<ILint>(copyFormat) && bytes)
    {
        // The image's own rows, in the image's own order.
        std::memcpy(bits, ilGetData(), pitch * static_cast<std::size_t>(height));
        origin = ilGetInteger(IL_IMAGE_ORIGIN);
    }
    else if (ilCopyPixels(0, 0, 0, static_cast<ILuint>(width), static_cast<ILuint>(height), 1, copyFormat,
                          IL_UNSIGNED_BYTE, bits) != 0)
        // The copy has the image's row order, or the library's set origin when one is enforced.
        origin = ilIsEnabled(IL_ORIGIN_SET) ? ilGetInteger(IL_ORIGIN_MODE) : ilGetInteger(IL_IMAGE_ORIGIN);
    else
        result = resultInvalidCall;
    if (failed(result))
    {
        made->unlockRect(0);
        return result;
    }
    // With a lower-left origin the top row came last: the rows are turned over in place.
    if (origin != IL_ORIGIN_UPPER_LEFT)
        for (ILint top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(bits + static_cast<std::size_t>(top) * pitch,
                             bits + static_cast<std::size_t>(top + 1) * pitch,
                             bits + static_cast<std::size_t>(bottom) * pitch);
    made->unlockRect(0);
    texture = std::move(made);
    return resultOk;
}

} // namespace Gfx
