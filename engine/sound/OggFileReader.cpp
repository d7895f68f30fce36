/*
 * Adapts a PhysicsFS file to vorbisfile's read, seek, close and tell callbacks, with the reader
 * itself as the data source. The close callback does nothing, so the file stays open while a
 * decoder is reopened on it and is closed only by the reader's destructor.
 */
#include "engine/sound/OggFileReader.h"

#include <physfs.h>

#include <cstdio>

namespace
{
OggFileReader& self(void* source)
{
    return *static_cast<OggFileReader*>(source);
}

size_t readCallback(void* destination, size_t size, size_t count, void* source)
{
    return self(source).read(destination, size, count);
}

int seekCallback(void* source, ogg_int64_t offset, int whence)
{
    return self(source).seek(offset, whence);
}

int closeCallback(void*)
{
    return 0;
}

long tellCallback(void* source)
{
    return self(source).tell();
}
}

OggFileReader::OggFileReader(const std::string& path) : file(PHYSFS_openRead(path.c_str()))
{
}

OggFileReader::~OggFileReader()
{
    if (file)
        PHYSFS_close(file);
}

ov_callbacks OggFileReader::callbacks()
{
    return ov_callbacks{readCallback, seekCallback, closeCallback, tellCallback};
}

std::size_t OggFileReader::read(void* destination, std::size_t size, std::size_t count)
{
    // Zero size or count reads nothing, and a count above SIZE_MAX / size is refused because size
    // * count would wrap.
    if (size == 0 || count == 0 || count > SIZE_MAX / size)
        return 0;
    const PHYSFS_sint64 got = PHYSFS_readBytes(file, destination, size * count);
    // Reports whole objects, as fread does: 10 bytes read with size 4 reports 2, and a failed or
    // empty read reports 0.
    return got > 0 ? static_cast<std::size_t>(got) / size : 0;
}

int OggFileReader::seek(ogg_int64_t offset, int whence)
{
    PHYSFS_sint64 base;
    switch (whence)
    {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = PHYSFS_tell(file);
        break;
    case SEEK_END:
        base = PHYSFS_fileLength(file);
        break;
    default:
        return -1;
    }
    // A negative base means PhysicsFS could not tell the position or length, and an offset below
    // -base would land before the start.
    if (base < 0 || offset < -base)
        return -1;
    return PHYSFS_seek(file, static_cast<PHYSFS_uint64>(base + offset)) ? 0 : -1;
}

long OggFileReader::tell() const
{
    return static_cast<long>(PHYSFS_tell(file));
}
