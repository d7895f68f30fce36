#pragma once

#include <vorbis/vorbisfile.h>

#include <memory>
#include <string>

struct PHYSFS_File;

// An open file of the mounted tree as the decoder's data source. Owns the file; the decoder's close
// does nothing, since a looping stream reopens its decoder on the same file.
class OggFileReader
{
public:
    // Opens the tree path for reading; `isOpen` tells whether that worked.
    explicit OggFileReader(const std::string& path);
    ~OggFileReader();
    OggFileReader(const OggFileReader&) = delete;
    OggFileReader& operator=(const OggFileReader&) = delete;

    bool isOpen() const { return file != nullptr; }

    // Callbacks for ov_open_callbacks with this object as the data source.
    static ov_callbacks callbacks();

    std::size_t read(void* destination, std::size_t size, std::size_t count);
    // 0 on success, -1 on failure or an unknown whence.
    int seek(ogg_int64_t offset, int whence);
    long tell() const;

private:
    PHYSFS_File* file;
};
