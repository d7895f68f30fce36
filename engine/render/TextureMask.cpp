/*
 * Builds one-bit hit masks and answers point queries on them. fromBoundImage takes the alpha byte
 * of each pixel of the bound image, flipped so that rows run bottom first, and sample maps
 * coordinates to a cell through clampedCell.
 */
#include "engine/render/TextureMask.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include <algorithm>
#include <cmath>

namespace
{
std::uint32_t clampedCell(float coordinate, std::uint32_t cells)
{
    // Truncates and clamps to 0 .. cells-1: with 10 cells, 0.55 gives 5, 1.0 gives 9, and a
    // negative or NaN coordinate gives 0.
    const float cell = std::trunc(coordinate * static_cast<float>(cells));
    if (!(cell > 0.0f))
        return 0;
    return std::min(static_cast<std::uint32_t>(std::min(cell, 4294967040.0f)), cells - 1);
}
}

TextureMask::TextureMask(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& alpha)
    : width(width), height(height), hits(alpha.size())
{
    for (std::size_t i = 0; i < alpha.size(); ++i)
        hits[i] = alpha[i] != 0;
}

TextureMask::TextureMask(std::uint32_t width, std::uint32_t height)
    : width(width), height(height), hits(static_cast<std::size_t>(width) * height)
{
}

TextureMask* TextureMask::fromBoundImage()
{
    if (ilGetInteger(IL_IMAGE_BPP) != 4)
    {
        TextureMask* everywhere = new TextureMask(1, 1);
        everywhere->hits[0] = true;
        return everywhere;
    }

    iluFlipImage();
    const std::uint32_t w = static_cast<std::uint32_t>(ilGetInteger(IL_IMAGE_WIDTH));
    const std::uint32_t h = static_cast<std::uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT));
    const ILubyte* data = ilGetData();
    TextureMask* mask = new TextureMask(w, h);
    for (std::size_t i = 0; i < mask->hits.size(); ++i)
        mask->hits[i] = data[i * 4 + 3] != 0;
    return mask;
}

bool TextureMask::sample(float u, float v) const
{
    if (hits.empty())
        return false;
    const std::uint32_t column = clampedCell(u, width);
    // The row is counted from the end because row 0 is the bottom.
    const std::uint32_t row = height - 1 - clampedCell(v, height);
    return hits[static_cast<std::size_t>(row) * width + column];
}
