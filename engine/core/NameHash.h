#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The 32-bit key of a name: the standard CRC-32 of its bytes with the four bytes in reverse order.
// Stored data depends on the exact values ("abc" gives 0xC2412435, nothing gives 0).
std::uint32_t nameHash(const void* bytes, std::size_t length);

// The key of a text, without any terminator.
std::uint32_t nameHashString(const char* text);
std::uint32_t nameHashString(const std::string& text);
