#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Gfx
{
class Device;
class Surface;
} // namespace Gfx

// A frame read back from a colour render target: pixels top row first, each 0xAARRGGBB (the B, G,
// R, A bytes of the surface).
struct ReadbackFrame
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(unsigned x, unsigned y) const { return pixels.at(std::size_t(y) * width + x); }

    // How many pixels of the rectangle [x0, x1) x [y0, y1) the test accepts (it is given 0xRRGGBB).
    template <class Test>
    unsigned count(unsigned x0, unsigned y0, unsigned x1, unsigned y1, Test test) const
    {
        unsigned found = 0;
        for (unsigned y = y0; y < y1; ++y)
            for (unsigned x = x0; x < x1; ++x)
                found += test(at(x, y) & 0xFFFFFFu) ? 1u : 0u;
        return found;
    }

    // Reads the target through a system-memory surface; an empty frame when that fails.
    static ReadbackFrame read(Gfx::Device& device, const std::shared_ptr<Gfx::Surface>& target);

    // Writes the frame as a PNG file (for looking at a failure); false when it cannot.
    bool savePng(const std::string& path) const;
};
