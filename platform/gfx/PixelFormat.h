#pragma once

#include "platform/gfx/GfxTypes.h"

namespace Gfx
{

// How a colour format is held in memory and in OpenGL.
struct PixelFormat
{
    unsigned bytesPerPixel = 0;
    unsigned internalFormat = 0; // GL internal format
    unsigned uploadFormat = 0;   // GL format of the memory layout
    unsigned uploadType = 0;     // GL component type of the memory layout
    // Channels missing from the GL format read like the device format defines them.
    int swizzle[4] = {0, 0, 0, 0};
    bool hasSwizzle = false;

    // The description of a colour format, or false when the format cannot hold colours.
    static bool describe(Format::Type format, PixelFormat& out);
};

} // namespace Gfx
