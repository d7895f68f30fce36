#include "platform/gfx/BufferArena.h"

#include "platform/gfx/DeviceCore.h"
#include "platform/gfx/GlApi.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Gfx
{

namespace
{
// A place left while frame F is being made may be read until F is finished, which the core knows
// once it has presented F + 2 frames (it waits for each frame when presenting the next one).
constexpr std::uint64_t framesInFlight = 2;
} // namespace

BufferArena* BufferArena::place(DeviceCore& core, std::vector<std::unique_ptr<BufferArena>>& arenas,
                                const std::uint8_t* data, unsigned length, unsigned alignment, unsigned& offset)
{
    if (length == 0 || length > largestShared || alignment == 0)
        return nullptr;
    auto tryArena = [&](BufferArena& arena) {
        if (!arena.allocate(length, alignment, offset))
            return false;
        if (arena.write(offset, data, length))
            return true;
        arena.release(offset, length);
        return false;
    };
    for (const auto& arena : arenas)
        if (tryArena(*arena))
            return arena.get();
    // Full. Without presents (tools, tests) retired places would pile up: when they fill an arena's
    // worth and no frame was presented since the last arena was made, the GL is waited for once and
    // they are all given out again.
    unsigned retiredBytes = 0;
    for (const auto& arena : arenas)
        retiredBytes += arena->retiredBytes;
    if (retiredBytes >= capacity && !arenas.empty() && arenas.back()->madeAt == core.framesPresented() &&
        core.bind())
    {
        glFinish();
        for (const auto& arena : arenas)
            arena->reclaim(0, true);
        for (const auto& arena : arenas)
            if (tryArena(*arena))
                return arena.get();
    }
    auto arena = std::make_unique<BufferArena>(core);
    if (!arena->glName() || !tryArena(*arena))
        return nullptr;
    arenas.push_back(std::move(arena));
    return arenas.back().get();
}

void BufferArena::reclaim(std::vector<std::unique_ptr<BufferArena>>& arenas, std::uint64_t framesPresented)
{
    bool spareKept = false;
    for (auto it = arenas.begin(); it != arenas.end();)
    {
        (*it)->reclaim(framesPresented, false);
        if ((*it)->empty() && (*it)->retired.empty())
        {
            if (spareKept)
            {
                it = arenas.erase(it);
                continue;
            }
            spareKept = true;
        }
        ++it;
    }
}

BufferArena::BufferArena(DeviceCore& core) : core(core), madeAt(core.framesPresented())
{
    core.bind();
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glGenBuffers(1, &name);
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    glBufferData(GL_COPY_WRITE_BUFFER, capacity, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteBuffers(1, &name);
        name = 0;
        return;
    }
    freeRanges.emplace(0u, capacity);
}

BufferArena::~BufferArena()
{
    if (name && core.bind())
    {
        glDeleteBuffers(1, &name);
        // The name may come back for another buffer: the device must not trust its array pointers.
        core.noteGlStateTouched();
    }
}

void BufferArena::retire(unsigned offset, unsigned length, std::uint64_t framesPresented)
{
    retired.push_back(Retired{offset, length, framesPresented});
    retiredBytes += length;
}

void BufferArena::reclaim(std::uint64_t framesPresented, bool all)
{
    auto done = [&](const Retired& place) { return all || framesPresented >= place.frame + framesInFlight; };
    for (const Retired& place : retired)
        if (done(place))
        {
            release(place.offset, place.length);
            retiredBytes -= place.length;
        }
    retired.erase(std::remove_if(retired.begin(), retired.end(), done), retired.end());
}

bool BufferArena::write(unsigned offset, const std::uint8_t* data, unsigned length)
{
    if (!core.bind())
        return false;
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    // Nothing the GL has queued reads a fresh place, so the write need not wait for it.
    void* mapped = glMapBufferRange(GL_COPY_WRITE_BUFFER, offset, length,
                                    GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (mapped)
    {
        std::memcpy(mapped, data, length);
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return mapped != nullptr;
}

bool BufferArena::allocate(unsigned length, unsigned alignment, unsigned& offset)
{
    // Next fit: the search goes on from the last place given out, so that the free places the frames
    // leave behind are not walked through from the start at every write.
    auto fits = [&](std::map<unsigned, unsigned>::iterator it) {
        const unsigned begin = it->first;
        const unsigned end = begin + it->second;
        const unsigned aligned = (begin + alignment - 1) / alignment * alignment;
        if (aligned > end || end - aligned < length)
            return false;
        freeRanges.erase(it);
        if (aligned > begin)
            freeRanges.emplace(begin, aligned - begin);
        if (end > aligned + length)
            freeRanges.emplace(aligned + length, end - (aligned + length));
        offset = aligned;
        rover = aligned + length;
        return true;
    };
    const auto from = freeRanges.lower_bound(rover);
    for (auto it = from; it != freeRanges.end(); ++it)
        if (fits(it))
            return true;
    for (auto it = freeRanges.begin(); it != from; ++it)
        if (fits(it))
            return true;
    return false;
}

void BufferArena::release(unsigned offset, unsigned length)
{
    auto it = freeRanges.emplace(offset, length).first;
    auto next = std::next(it);
    if (next != freeRanges.end() && it->first + it->second == next->first)
    {
        it->second += next->second;
        freeRanges.erase(next);
    }
    if (it != freeRanges.begin())
    {
        auto previous = std::prev(it);
        if (previous->first + previous->second == it->first)
        {
            previous->second += it->second;
            freeRanges.erase(it);
        }
    }
}

} // namespace Gfx
