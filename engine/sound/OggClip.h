#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// A whole Ogg Vorbis clip decoded at once: 16-bit signed little-endian interleaved PCM.
struct OggClip
{
    int channels = 0;
    long rate = 0;
    std::vector<char> pcm;

    // Decodes the file held in memory. Empty when the decoder cannot open it, when decoding fails
    // partway, or when the file holds more data than it announces: a damaged clip counts as missing.
    static std::optional<OggClip> decode(const void* data, std::size_t size);
};
