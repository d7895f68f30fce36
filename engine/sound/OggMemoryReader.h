#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>

// The decoder's view of an Ogg Vorbis file held in memory. Every position stays inside the block.
class OggMemoryReader
{
public:
    OggMemoryReader(const void* data, std::size_t size);

    // Callbacks for ov_open_callbacks with this object as the data source.
    static ov_callbacks callbacks();

    std::size_t read(void* destination, std::size_t size, std::size_t count);
    // 0 on success, -1 when the target lies outside the block or whence is unknown.
    int seek(ogg_int64_t offset, int whence);
    long tell() const { return static_cast<long>(position); }
    void rewind() { position = 0; }

private:
    const unsigned char* data;
    std::size_t size;
    std::size_t position = 0;
};
