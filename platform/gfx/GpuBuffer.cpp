/*
 * Keeps each vertex or index buffer as a memory copy plus GL storage. create places it in a shared
 * arena when it has an item size and is small enough, and otherwise gives it a buffer object of
 * its own. lock hands out pointers into the copy and tracks the written byte range, and the
 * outermost unlock uploads that range, moving a shared buffer to a fresh arena range.
 */
#include "platform/gfx/GpuBuffer.h"

#include "platform/gfx/BufferArena.h"
#include "platform/gfx/DeviceCore.h"
#include "platform/gfx/GlApi.h"

#include <algorithm>

namespace Gfx
{

GpuBuffer::GpuBuffer(std::shared_ptr<DeviceCore> core, unsigned target, unsigned length, std::uint32_t usage,
                     Pool::Type pool, unsigned itemSize)
    : DeviceChild(std::move(core), pool), target(target), usage(usage), itemSize(itemSize), shadow(length, 0)
{
}

GpuBuffer::~GpuBuffer()
{
    if (arena)
        arena->retire(arenaOffset, getLength(), core->framesPresented());
    else if (name)
    {
        bindContext();
        glDeleteBuffers(1, &name);
        // The name may come back for another buffer: the device must not trust its array pointers.
        core->noteGlStateTouched();
    }
}

unsigned GpuBuffer::glName() const
{
    return arena ? arena->glName() : name;
}

Result GpuBuffer::create()
{
    if (shadow.empty())
        return resultInvalidCall;
    bindContext();
    if (itemSize != 0 && getLength() <= BufferArena::largestShared && moveToFreshPlace())
        return resultOk;
    // Clears errors left by earlier calls so the check after glBufferData sees only this upload;
    // any error then counts as out of video memory.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glGenBuffers(1, &name);
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(shadow.size()), shadow.data(),
                 (usage & Usage::Dynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return glGetError() == GL_NO_ERROR ? resultOk : resultOutOfVideoMemory;
}

bool GpuBuffer::moveToFreshPlace()
{
    auto& arenas = target == GL_ELEMENT_ARRAY_BUFFER ? core->indexArenas : core->vertexArenas;
    unsigned offset = 0;
    BufferArena* fresh = BufferArena::place(*core, arenas, shadow.data(), getLength(), itemSize, offset);
    if (!fresh)
        return false;
    // The old range is retired only once a new one is placed, so on failure the buffer keeps its
    // current place.
    if (arena)
        arena->retire(arenaOffset, getLength(), core->framesPresented());
    arena = fresh;
    arenaOffset = offset;
    return true;
}

Result GpuBuffer::lock(unsigned offset, unsigned size, void** data, std::uint32_t flags)
{
    if (!data)
        return resultInvalidCall;
    *data = nullptr;
    const std::size_t length = shadow.size();
    if (size == 0)
        size = offset <= length ? static_cast<unsigned>(length - offset) : 0;
    if (offset > length || size > length - offset)
        return resultInvalidCall;
    const bool writes = (flags & Lock::ReadOnly) == 0;
    if (lockDepth == 0)
    {
        dirtyBegin = offset;
        dirtyEnd = writes ? offset + size : offset;
        discard = false;
    }
    else if (writes)
    {
        // Nested writes widen the range over both, gap included: writes to 10..20 then 5..8 leave
        // 5..20. An empty range, left by a read-only outer lock, restarts at the new offset.
        dirtyBegin = dirtyEnd > dirtyBegin ? std::min(dirtyBegin, offset) : offset;
        dirtyEnd = std::max(dirtyEnd, offset + size);
    }
    if ((flags & Lock::Discard) && (usage & Usage::Dynamic))
        discard = true;
    ++lockDepth;
    *data = shadow.data() + offset;
    return resultOk;
}

Result GpuBuffer::unlock()
{
    if (lockDepth == 0)
        return resultInvalidCall;
    if (--lockDepth > 0)
        return resultOk;
    bindContext();
    // A shared buffer with writes or a discard moves to a fresh range, and place is handed the
    // whole copy; only when no range can be had is the buffer written where it is, below.
    if (arena && (discard || dirtyEnd > dirtyBegin) && moveToFreshPlace())
        return resultOk;
    glBindBuffer(GL_COPY_WRITE_BUFFER, glName());
    if (discard && !arena)
        // A fresh store (orphaning the one a queued draw may still read), filled whole.
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(shadow.size()), shadow.data(), GL_DYNAMIC_DRAW);
    else if (discard)
        // No fresh place could be had: written where it is, after the draws that read it.
        glBufferSubData(GL_COPY_WRITE_BUFFER, arenaOffset, static_cast<GLsizeiptr>(shadow.size()), shadow.data());
    else if (dirtyEnd > dirtyBegin)
        glBufferSubData(GL_COPY_WRITE_BUFFER, arenaOffset + dirtyBegin, dirtyEnd - dirtyBegin, shadow.data() + dirtyBegin);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return resultOk;
}

} // namespace Gfx
