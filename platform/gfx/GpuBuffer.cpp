#include "platform/gfx/GpuBuffer.h"

#include "platform/gfx/GlApi.h"

#include <algorithm>

namespace Gfx
{

GpuBuffer::GpuBuffer(std::shared_ptr<DeviceCore> core, unsigned target, unsigned length, std::uint32_t usage,
                     Pool::Type pool)
    : DeviceChild(std::move(core), pool), target(target), usage(usage), shadow(length, 0)
{
}

GpuBuffer::~GpuBuffer()
{
    if (name)
    {
        bindContext();
        glDeleteBuffers(1, &name);
    }
}

Result GpuBuffer::create()
{
    if (shadow.empty())
        return resultInvalidCall;
    bindContext();
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(shadow.size()), shadow.data(),
                 (usage & Usage::Dynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return glGetError() == GL_NO_ERROR ? resultOk : resultOutOfVideoMemory;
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
    glBindBuffer(target, name);
    if (discard)
        // A fresh store (orphaning the one a queued draw may still read), filled whole.
        glBufferData(target, static_cast<GLsizeiptr>(shadow.size()), shadow.data(), GL_DYNAMIC_DRAW);
    else if (dirtyEnd > dirtyBegin)
        glBufferSubData(target, dirtyBegin, dirtyEnd - dirtyBegin, shadow.data() + dirtyBegin);
    glBindBuffer(target, 0);
    return resultOk;
}

} // namespace Gfx
