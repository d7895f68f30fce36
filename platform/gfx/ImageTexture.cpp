#include "platform/gfx/ImageTexture.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"

#include <IL/il.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Gfx
{

namespace
{

// Writes the bound colour-index image as BGRA texels, an index the palette does not cover as
// transparent black. The image library's own conversion looks every texel up through its general
// palette code, several times slower on a full-screen picture. False when the palette is of a kind
// left to the library.
bool expandPalette(std::uint8_t* bits, std::size_t texels)
{
    const ILint type = ilGetInteger(IL_PALETTE_TYPE);
    const ILint entrySize = ilGetInteger(IL_PALETTE_BPP);
    const ILint entries = ilGetInteger(IL_PALETTE_NUM_COLS);
    const ILubyte* palette = ilGetPalette();
    const ILubyte* indices = ilGetData();
    const bool bgr = type == IL_PAL_BGR24 || type == IL_PAL_BGRA32;
    const bool alpha = type == IL_PAL_RGBA32 || type == IL_PAL_BGRA32;
    const bool known = ((type == IL_PAL_RGB24 || type == IL_PAL_BGR24) && entrySize == 3) ||
                       ((type == IL_PAL_RGBA32 || type == IL_PAL_BGRA32) && entrySize == 4);
    if (!known || !palette || !indices || entries < 0)
        return false;
    std::uint8_t texel[256][4] = {};
    for (ILint i = 0; i < std::min<ILint>(entries, 256); ++i)
    {
        const ILubyte* entry = palette + static_cast<std::size_t>(i) * static_cast<std::size_t>(entrySize);
        texel[i][0] = bgr ? entry[0] : entry[2];
        texel[i][1] = entry[1];
        texel[i][2] = bgr ? entry[2] : entry[0];
        texel[i][3] = alpha ? entry[3] : 0xFF;
    }
    for (std::size_t i = 0; i < texels; ++i)
        std::memcpy(bits + 4 * i, texel[indices[i]], 4);
    return true;
}

} // namespace

Result createTextureFromBoundImage(Device& device, std::shared_ptr<Texture>& texture)
{
    std::shared_ptr<Texture> made = std::move(texture);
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

    const std::size_t size = pitch * static_cast<std::size_t>(height);

    SurfaceDesc desc;
    if (made && (made->getLevelCount() != 1 || failed(made->getLevelDesc(0, desc)) ||
                 desc.width != static_cast<unsigned>(width) || desc.height != static_cast<unsigned>(height) ||
                 desc.format != format || desc.pool != Pool::Managed || desc.usage != 0))
        made.reset();
    if (!made)
    {
        const Result result = device.createTexture(static_cast<unsigned>(width), static_cast<unsigned>(height), 1,
                                                   0, format, Pool::Managed, made);
        if (failed(result))
            return result;
    }
    // The texels go up straight from the image when it already has the texture's layout, else from a
    // converted copy; either way without passing through a lock's copy of the texture.
    const std::uint8_t* rows = ilGetData();
    std::unique_ptr<std::uint8_t[]> converted;
    ILint origin = ilGetInteger(IL_IMAGE_ORIGIN);
    if (imageFormat != static_cast<ILint>(copyFormat) || !bytes)
    {
        converted.reset(new std::uint8_t[size]);
        rows = converted.get();
        // An expanded palette keeps the image's own row order; the library's copy has it too, or the
        // library's set origin when one is enforced.
        const bool expanded = imageFormat == IL_COLOUR_INDEX && bytes && copyFormat == IL_BGRA &&
                              ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL) == 1 &&
                              expandPalette(converted.get(), size / bytesPerPixel);
        if (!expanded)
        {
            if (ilCopyPixels(0, 0, 0, static_cast<ILuint>(width), static_cast<ILuint>(height), 1, copyFormat,
                             IL_UNSIGNED_BYTE, converted.get()) == 0)
                return resultInvalidCall;
            if (ilIsEnabled(IL_ORIGIN_SET))
                origin = ilGetInteger(IL_ORIGIN_MODE);
        }
    }
    if (!rows)
        return resultInvalidCall;
    // With a lower-left origin the top row came last: the rows are turned over, in the converted copy
    // or into one.
    if (origin != IL_ORIGIN_UPPER_LEFT)
    {
        if (!converted)
        {
            converted.reset(new std::uint8_t[size]);
            for (ILint row = 0; row < height; ++row)
                std::memcpy(converted.get() + static_cast<std::size_t>(row) * pitch,
                            rows + static_cast<std::size_t>(height - 1 - row) * pitch, pitch);
        }
        else
        {
            std::uint8_t* bits = converted.get();
            for (ILint top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
                std::swap_ranges(bits + static_cast<std::size_t>(top) * pitch,
                                 bits + static_cast<std::size_t>(top + 1) * pitch,
                                 bits + static_cast<std::size_t>(bottom) * pitch);
        }
        rows = converted.get();
    }
    if (failed(made->writeLevel(0, rows)))
        return resultInvalidCall;
    texture = std::move(made);
    return resultOk;
}

} // namespace Gfx
