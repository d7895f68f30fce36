#pragma once

#include "platform/gfx/GpuBuffer.h"

namespace Gfx
{

// Vertices in a flexible vertex format. Made by Device::createVertexBuffer.
class VertexBuffer : public GpuBuffer
{
public:
    VertexBuffer(std::shared_ptr<DeviceCore> core, unsigned length, std::uint32_t usage, std::uint32_t fvf,
                 Pool::Type pool);

    std::uint32_t getFvf() const { return fvf; }

private:
    std::uint32_t fvf;
};

} // namespace Gfx
