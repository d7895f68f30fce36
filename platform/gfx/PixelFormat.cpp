/*
 * Maps each device colour format it knows to a byte size, GL internal format and upload layout,
 * adding a channel swizzle for one-channel formats; any other format returns false.
 */
#include "platform/gfx/PixelFormat.h"

#include "platform/gfx/GlApi.h"

namespace Gfx
{

bool PixelFormat::describe(Format::Type format, PixelFormat& out)
{
    // Reset so that a false result leaves only the defaults.
    out = PixelFormat();
    // One-channel formats sample as (r, 1, 1, 1), luminance as (l, l, l, 1), alpha as (1, 1, 1, a).
    auto redOnly = [&out]() {
        out.hasSwizzle = true;
        out.swizzle[0] = GL_RED;
        out.swizzle[1] = GL_ONE;
        out.swizzle[2] = GL_ONE;
        out.swizzle[3] = GL_ONE;
    };
    switch (format)
    {
    case Format::A8R8G8B8:
        out = {4, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
        return true;
    case Format::A8B8G8R8:
        out = {4, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        return true;
    case Format::X8R8G8B8:
        // Stored as four bytes per pixel in BGRA order; the RGB8 internal format drops the fourth
        // byte.
        out = {4, GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
        return true;
    case Format::A8:
        // White with the stored byte as alpha.
        out = {1, GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        // redOnly runs after the assignment because the brace assignment resets swizzle and
        // hasSwizzle to their defaults; A8 then reads as (1, 1, 1, r).
        redOnly();
        out.swizzle[0] = GL_ONE;
        out.swizzle[3] = GL_RED;
        return true;
    case Format::L8:
        out = {1, GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        redOnly();
        out.swizzle[1] = GL_RED;
        out.swizzle[2] = GL_RED;
        return true;
    case Format::R16F:
        out = {2, GL_R16F, GL_RED, GL_HALF_FLOAT};
        redOnly();
        return true;
    case Format::A16B16G16R16F:
        out = {8, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        return true;
    case Format::R32F:
        out = {4, GL_R32F, GL_RED, GL_FLOAT};
        redOnly();
        return true;
    case Format::A32B32G32R32F:
        out = {16, GL_RGBA32F, GL_RGBA, GL_FLOAT};
        return true;
    default:
        return false;
    }
}

} // namespace Gfx
