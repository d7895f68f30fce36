/*
 * Computes zlib's CRC-32 over the bytes, fed in bounded pieces, then reverses the result's byte
 * order to give the stored key; both string overloads hash the text without a terminator.
 */
#include "engine/core/NameHash.h"

#include <zlib.h>

#include <cstring>

std::uint32_t nameHash(const void* bytes, std::size_t length)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const Bytef* data = static_cast<const Bytef*>(bytes);
    // zlib takes lengths as uInt; feed longer inputs in pieces.
    while (length > 0)
    {
        // Each piece is at most 0x40000000 bytes, so the length always fits zlib's uInt.
        const uInt piece = length > 0x40000000u ? 0x40000000u : static_cast<uInt>(length);
        crc = crc32(crc, data, piece);
        data += piece;
        length -= piece;
    }
    const std::uint32_t value = static_cast<std::uint32_t>(crc);
    // Swaps the four bytes: 0x12345678 becomes 0x78563412. Empty input leaves the CRC at 0, which
    // stays 0.
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

std::uint32_t nameHashString(const char* text)
{
    return nameHash(text, std::strlen(text));
}

std::uint32_t nameHashString(const std::string& text)
{
    return nameHash(text.data(), text.size());
}
