#pragma once

#include "platform/gfx/DeviceChild.h"

#include <cstdint>
#include <vector>

namespace Gfx
{

// Common part of vertex and index buffers: a GL buffer object with a memory copy that locks hand out
// and unlocks upload. The copy also lets a draw check its index range before GL reads anything.
class GpuBuffer : public DeviceChild
{
public:
    ~GpuBuffer() override;

    // Locks `size` bytes from `offset` (size 0: to the end). Locks may nest; the last unlock uploads.
    Result lock(unsigned offset, unsigned size, void** data, std::uint32_t flags);
    Result unlock();

    unsigned getLength() const { return static_cast<unsigned>(shadow.size()); }
    std::uint32_t getUsage() const { return usage; }

    // Layer-internal.
    unsigned glName() const { return name; }
    const std::uint8_t* contents() const { return shadow.data(); }
    Result create();

protected:
    GpuBuffer(std::shared_ptr<DeviceCore> core, unsigned target, unsigned length, std::uint32_t usage,
              Pool::Type pool);

private:
    unsigned target;
    std::uint32_t usage;
    unsigned name = 0;
    std::vector<std::uint8_t> shadow;
    unsigned lockDepth = 0;
    unsigned dirtyBegin = 0;
    unsigned dirtyEnd = 0;
    bool discard = false;
};

} // namespace Gfx
