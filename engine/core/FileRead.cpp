/*
 * Reads whole files from the PhysicsFS tree into heap buffers. A shared helper opens, sizes and
 * reads the file; the two public calls differ only in whether a terminating zero is appended.
 */
#include "engine/core/FileRead.h"

#include <physfs.h>

namespace
{
struct FileCloser
{
    void operator()(PHYSFS_File* file) const { PHYSFS_close(file); }
};
typedef std::unique_ptr<PHYSFS_File, FileCloser> FileHandle;

std::string lowerCased(std::string path)
{
    for (char& c : path)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return path;
}

// Reads the whole file into a buffer with room for `extra` bytes after it.
std::unique_ptr<char[]> readWhole(const std::string& path, std::size_t extra, std::size_t& length)
{
    // Without a mounted tree every file is missing.
    if (!PHYSFS_isInit())
        return nullptr;
    FileHandle file(PHYSFS_openRead(lowerCased(path).c_str()));
    if (!file)
        return nullptr;
    PHYSFS_sint64 size = PHYSFS_fileLength(file.get());
    // A negative length means the size cannot be determined, so the file is treated as unreadable.
    if (size < 0)
        return nullptr;
    // The extra bytes sit after the file's contents; readFileText asks for one byte to hold its
    // terminator.
    std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(size) + extra]);
    if (PHYSFS_readBytes(file.get(), buffer.get(), static_cast<PHYSFS_uint64>(size)) != size)
        return nullptr;
    length = static_cast<std::size_t>(size);
    return buffer;
}
} // namespace

std::unique_ptr<char[]> readFileText(const std::string& path)
{
    std::size_t length = 0;
    std::unique_ptr<char[]> text = readWhole(path, 1, length);
    if (text)
        text[length] = '\0';
    return text;
}

std::unique_ptr<char[]> readFileData(const std::string& path, std::size_t& length)
{
    std::size_t size = 0;
    std::unique_ptr<char[]> data = readWhole(path, 0, size);
    // On failure, length is left untouched.
    if (data)
        length = size;
    return data;
}
