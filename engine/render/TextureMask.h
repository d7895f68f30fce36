#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/noncopyable.hpp>
#include <cstdint>
#include <vector>

// Whether each pixel of a picture is not fully transparent, used to make clicks on pictures
// pixel-exact. Only that is ever asked of a pixel's alpha, so a pixel takes one bit: the masks of every
// picture the game decodes are kept for the whole run. Rows are stored bottom row first (the decoded
// image flipped), so v = 0 samples the top row.
class TextureMask : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    // From one alpha byte per pixel, row by row in the stored order: a pixel hits where it is not 0.
    TextureMask(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& alpha);

    // Builds the mask of the image bound in the image library. Flips that image vertically in
    // place; an image without an alpha byte gives the 1 x 1 mask that hits everywhere.
    static TextureMask* fromBoundImage();

    // True when the pixel at (u, v) in [0, 1) is not fully transparent. Coordinates at or past
    // the edges read the nearest edge pixel.
    bool sample(float u, float v) const;

    std::uint32_t getWidth() const { return width; }
    std::uint32_t getHeight() const { return height; }
    // One flag per pixel, row by row in the stored order: true where the pixel is not fully transparent.
    const std::vector<bool>& getHits() const { return hits; }

private:
    // Every pixel a miss, to be filled in.
    TextureMask(std::uint32_t width, std::uint32_t height);

    std::uint32_t width;
    std::uint32_t height;
    std::vector<bool> hits;
};
