#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Gfx
{

class DeviceCore;

// One GL buffer object that many small vertex or index buffers of a device live in. Draws from
// buffers of one arena leave the GL's vertex array pointers as they are and differ only in their first
// vertex and first index, which costs the GL far less than a buffer object of its own per draw.
// A buffer in an arena moves to a fresh place whenever it is written, and the place it leaves is
// retired: given out again only once the frames that may still read it are finished, so that writes
// never wait for the GL and never change what a queued draw reads.
class BufferArena
{
public:
    static constexpr unsigned capacity = 256 * 1024;
    // Buffers larger than this get a buffer object of their own.
    static constexpr unsigned largestShared = 16 * 1024;

    // A fresh place for `length` bytes at an offset that is a multiple of `alignment`, filled with
    // `data`, in one of `arenas` (all of `core`) or in a new one added to them. Null when the GL
    // refused.
    static BufferArena* place(DeviceCore& core, std::vector<std::unique_ptr<BufferArena>>& arenas,
                              const std::uint8_t* data, unsigned length, unsigned alignment, unsigned& offset);
    // Gives retired places of `arenas` out again once `framesPresented` says no frame reads them, and
    // drops arenas left empty but one.
    static void reclaim(std::vector<std::unique_ptr<BufferArena>>& arenas, std::uint64_t framesPresented);

    // Arenas belong to the core, which outlives every buffer placed in them.
    explicit BufferArena(DeviceCore& core);
    ~BufferArena();
    BufferArena(const BufferArena&) = delete;
    BufferArena& operator=(const BufferArena&) = delete;

    unsigned glName() const { return name; }
    // A place is left while the core counts `framesPresented` frames presented.
    void retire(unsigned offset, unsigned length, std::uint64_t framesPresented);

private:
    struct Retired
    {
        unsigned offset;
        unsigned length;
        std::uint64_t frame;
    };

    bool allocate(unsigned length, unsigned alignment, unsigned& offset);
    void release(unsigned offset, unsigned length);
    bool write(unsigned offset, const std::uint8_t* data, unsigned length);
    void reclaim(std::uint64_t framesPresented, bool all);

    bool empty() const { return freeRanges.size() == 1 && freeRanges.begin()->second == capacity; }

    DeviceCore& core;
    std::uint64_t madeAt;
    unsigned name = 0;
    std::map<unsigned, unsigned> freeRanges; // offset -> length, never touching each other
    unsigned rover = 0;                      // where the last place given out ends
    std::vector<Retired> retired;
    unsigned retiredBytes = 0;
};

} // namespace Gfx
