#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/noncopyable.hpp>
#include <cstdint>
#include <vector>

// One byte per pixel of a picture's alpha, used to make clicks on pictures pixel-exact.
// Rows are stored bottom row first (the decoded image flipped), so v = 0 samples the top row.
class TextureMask : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    TextureMask(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> bytes);

    // Builds the mask of the image bound in the image library. Flips that image vertically in
    // place; an image without an alpha byte gives the 1 x 1 mask that hits everywhere.
    static TextureMask* fromBoundImage();

    // True when the pixel at (u, v) in [0, 1) is not fully transparent. Coordinates at or past
    // the edges read the nearest edge pixel.
    bool sample(float u, float v) const;

    std::uint32_t getWidth() const { return width; }
    std::uint32_t getHeight() const { return height; }
    const std::vector<std::uint8_t>& getBytes() const { return bytes; }

private:
    std::uint32_t width;
    std::uint32_t height;
    std::vector<std::uint8_t> bytes;
};
