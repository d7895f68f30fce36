/*
 * Copies a render target through a system-memory A8R8G8B8 surface into a packed pixel vector,
 * writes that vector as a PNG through DevIL, and counts the differing pixels of two frames inside
 * a clipped box. Any failure in read returns a frame with zero size and no pixels.
 */
#include "ReadbackFrame.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/Surface.h"

#include <IL/il.h>

#include <algorithm>
#include <cstring>

ReadbackFrame ReadbackFrame::read(Gfx::Device& device, const std::shared_ptr<Gfx::Surface>& target)
{
    ReadbackFrame frame;
    Gfx::SurfaceDesc desc;
    if (!target || Gfx::failed(target->getDesc(desc)))
        return frame;
    std::shared_ptr<Gfx::Surface> copy;
    if (Gfx::failed(device.createOffscreenPlainSurface(desc.width, desc.height, Gfx::Format::A8R8G8B8,
                                                      Gfx::Pool::SystemMem, copy)) ||
        Gfx::failed(device.getRenderTargetData(target, copy)))
        return frame;
    Gfx::LockedRect locked;
    if (Gfx::failed(copy->lockRect(locked, Gfx::Lock::ReadOnly)))
        return frame;
    frame.width = desc.width;
    frame.height = desc.height;
    frame.pixels.resize(std::size_t(desc.width) * desc.height);
    // Rows go one at a time because the lock's pitch can exceed width times four: with width 64
    // and pitch 512, row 2 is read from byte 1024 and lands at pixel 128.
    for (unsigned y = 0; y < desc.height; ++y)
        std::memcpy(&frame.pixels[std::size_t(y) * desc.width], static_cast<const std::uint8_t*>(locked.bits) + y * locked.pitch,
                    desc.width * 4);
    copy->unlockRect();
    return frame;
}

bool ReadbackFrame::savePng(const std::string& path) const
{
    if (pixels.empty())
        return false;
    ilInit();
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    bool saved = ilTexImage(width, height, 1, 4, IL_BGRA, IL_UNSIGNED_BYTE,
                            const_cast<std::uint32_t*>(pixels.data())) == IL_TRUE;
    if (saved)
    {
        // An upper-left origin matches the top-row-first pixels, so the saved image is not
        // flipped.
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        ilEnable(IL_FILE_OVERWRITE);
        saved = ilSave(IL_PNG, path.c_str()) == IL_TRUE;
    }
    ilDeleteImages(1, &image);
    return saved;
}

std::size_t ReadbackFrame::countDifferences(const ReadbackFrame& other, int x, int y, int boxWidth, int boxHeight) const
{
    // The box is clipped to both frames, and negative starts begin at zero: x=60 with boxWidth=10
    // on frames 64 and 62 wide checks only columns 60 and 61.
    const int right = std::min({x + boxWidth, static_cast<int>(width), static_cast<int>(other.width)});
    const int bottom = std::min({y + boxHeight, static_cast<int>(height), static_cast<int>(other.height)});
    std::size_t differing = 0;
    for (int row = std::max(y, 0); row < bottom; ++row)
        for (int column = std::max(x, 0); column < right; ++column)
            differing += at(column, row) != other.at(column, row) ? 1 : 0;
    return differing;
}
