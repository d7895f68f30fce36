/*
 * Declares an element-array GpuBuffer that records its index format; indexSize repeats the
 * constructor's rule of 4 bytes for Index32 and 2 for any other format.
 */
#pragma once

#include "platform/gfx/GpuBuffer.h"

namespace Gfx
{

// 16- or 32-bit indices. Made by Device::createIndexBuffer.
class IndexBuffer : public GpuBuffer
{
public:
    IndexBuffer(std::shared_ptr<DeviceCore> core, unsigned length, std::uint32_t usage, Format::Type format,
                Pool::Type pool);

    Format::Type getFormat() const { return format; }
    unsigned indexSize() const { return format == Format::Index32 ? 4 : 2; }

private:
    Format::Type format;
};

} // namespace Gfx
