#include "engine/sound/OggMemoryReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
OggMemoryReader& memoryReader(void* source)
{
    return *static_cast<OggMemoryReader*>(source);
}

size_t readFromMemory(void* destination, size_t size, size_t count, void* source)
{
    return memoryReader(source).read(destination, size, count);
}

int seekInMemory(void* source, ogg_int64_t offset, int whence)
{
    return memoryReader(source).seek(offset, whence);
}

// The decoder "closes" the block when it is done with it; the next user starts at the beginning.
int closeMemory(void* source)
{
    memoryReader(source).rewind();
    return 0;
}

long tellInMemory(void* source)
{
    return memoryReader(source).tell();
}
}

OggMemoryReader::OggMemoryReader(const void* data, std::size_t size)
    : data(static_cast<const unsigned char*>(data)), size(size)
{
}

ov_callbacks OggMemoryReader::callbacks()
{
    return ov_callbacks{readFromMemory, seekInMemory, closeMemory, tellInMemory};
}

std::size_t OggMemoryReader::read(void* destination, std::size_t objectSize, std::size_t count)
{
    if (objectSize == 0 || count == 0)
        return 0;
    const std::size_t remaining = size - position;
    // Whole objects only, like fread; the count check keeps size x count from overflowing.
    const std::size_t objects = std::min(count, remaining / objectSize);
    const std::size_t bytes = objects * objectSize;
    if (bytes > 0)
        std::memcpy(destination, data + position, bytes);
    position += bytes;
    return objects;
}

int OggMemoryReader::seek(ogg_int64_t offset, int whence)
{
    ogg_int64_t base;
    switch (whence)
    {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = static_cast<ogg_int64_t>(position);
        break;
    case SEEK_END:
        base = static_cast<ogg_int64_t>(size);
        break;
    default:
        return -1;
    }
    const ogg_int64_t limit = static_cast<ogg_int64_t>(size);
    // Compared without forming base + offset, which could overflow for a hostile offset.
    if (offset < -base || offset > limit - base)
        return -1;
    position = static_cast<std::size_t>(base + offset);
    return 0;
}
