#include "platform/gfx/ImageTexture.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"

#include <IL/il.h>

#include <algorithm>
#include <cstdint>

namespace Gfx
{

Result createTextureFromBoundImage(Device& device, std::shared_ptr<Texture>& texture)
{
    texture.reset();
    const ILint width = ilGetInteger(IL_IMAGE_WIDTH);
    const ILint height = ilGetInteger(IL_IMAGE_HEIGHT);
    if (width <= 0 || height <= 0)
        return resultInvalidCall;
    // An alpha-only image (a font's glyph page) stays one byte a pixel: a quarter of the memory.
    const bool alphaOnly = ilGetInteger(IL_IMAGE_FORMAT) == IL_ALPHA;
    const ILenum copyFormat = alphaOnly ? IL_ALPHA : IL_BGRA;
    const std::size_t pitch = static_cast<std::size_t>(width) * (alphaOnly ? 1 : 4);

    std::shared_ptr<Texture> made;
    Result result = device.createTexture(static_cast<unsigned>(width), static_cast<unsigned>(height), 1, 0,
                                         alphaOnly ? Format::A8 : Format::A8R8G8B8, Pool::Managed, made);
    if (failed(result))
        return result;
    LockedRect locked;
    result = made->lockRect(0, locked, 0);
    if (failed(result))
        return result;
    // The library converts straight into the locked rows (a managed texture's rows are packed), so a
    // picture is not copied once more on its way.
    auto* bits = static_cast<std::uint8_t*>(locked.bits);
    if (static_cast<std::size_t>(locked.pitch) != pitch ||
        ilCopyPixels(0, 0, 0, static_cast<ILuint>(width), static_cast<ILuint>(height), 1, copyFormat,
                     IL_UNSIGNED_BYTE, bits) == 0)
    {
        made->unlockRect(0);
        return resultInvalidCall;
    }
    // The copy has the image's row order, or the library's set origin when one is enforced; with a
    // lower-left origin the top row comes last and the rows are turned over in place.
    const ILint copyOrigin = ilIsEnabled(IL_ORIGIN_SET) ? ilGetInteger(IL_ORIGIN_MODE) : ilGetInteger(IL_IMAGE_ORIGIN);
    if (copyOrigin != IL_ORIGIN_UPPER_LEFT)
        for (ILint top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(bits + static_cast<std::size_t>(top) * pitch,
                             bits + static_cast<std::size_t>(top + 1) * pitch,
                             bits + static_cast<std::size_t>(bottom) * pitch);
    made->unlockRect(0);
    texture = std::move(made);
    return resultOk;
}

} // namespace Gfx
