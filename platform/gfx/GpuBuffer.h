#pragma once

#include "platform/gfx/DeviceChild.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Gfx
{

class BufferArena;

// Common part of vertex and index buffers: a GL buffer object with a memory copy that locks hand out
// and unlocks upload. The copy also lets a draw check its index range before GL reads anything.
// A small buffer lives at an offset in a buffer object shared with others (a BufferArena), a multiple
// of the size of one vertex or index, and moves to a fresh offset whenever an unlock uploads. Uploads
// go through the copy-write binding, so that the bindings draws use stay as the device set them.
class GpuBuffer : public DeviceChild
{
public:
    ~GpuBuffer() override;

    // Locks `size` bytes from `offset` (size 0: to the end). Locks may nest; the last unlock uploads.
    Result lock(unsigned offset, unsigned size, void** data, std::uint32_t flags);
    Result unlock();

    unsigned getLength() const { return static_cast<unsigned>(shadow.size()); }
    std::uint32_t getUsage() const { return usage; }

    // Layer-internal: the GL buffer object and where in it this buffer begins.
    unsigned glName() const;
    unsigned glOffset() const { return arenaOffset; }
    const std::uint8_t* contents() const { return shadow.data(); }
    Result create();

protected:
    // `itemSize`: the size of one vertex or index, so that a shared buffer begins at a whole item;
    // 0 keeps the buffer in a buffer object of its own.
    GpuBuffer(std::shared_ptr<DeviceCore> core, unsigned target, unsigned length, std::uint32_t usage,
              Pool::Type pool, unsigned itemSize);

private:
    bool moveToFreshPlace();

    unsigned target;
    std::uint32_t usage;
    unsigned itemSize;
    unsigned name = 0;
    BufferArena* arena = nullptr;
    unsigned arenaOffset = 0;
    std::vector<std::uint8_t> shadow;
    unsigned lockDepth = 0;
    unsigned dirtyBegin = 0;
    unsigned dirtyEnd = 0;
    bool discard = false;
};

} // namespace Gfx
