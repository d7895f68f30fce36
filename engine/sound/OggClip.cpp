#include "engine/sound/OggClip.h"

#include "engine/sound/OggDecoder.h"
#include "engine/sound/OggMemoryReader.h"

#include <algorithm>

namespace
{
const std::size_t chunkBytes = 4096;
// A file that claims more than this is not a clip for a whole-buffer upload.
const long long maxClipBytes = 1LL << 30;
}

std::optional<OggClip> OggClip::decode(const void* data, std::size_t size)
{
    OggMemoryReader reader(data, size);
    OggDecoder decoder(&reader, OggMemoryReader::callbacks());
    if (!decoder.isOpen())
        return std::nullopt;

    OggClip clip;
    clip.channels = decoder.channels();
    clip.rate = decoder.rate();
    const long long samples = decoder.totalSamples();
    if (samples < 0 || samples > maxClipBytes / 2 / clip.channels)
        return std::nullopt;
    clip.pcm.resize(static_cast<std::size_t>(samples) * static_cast<std::size_t>(clip.channels) * 2);

    std::size_t filled = 0;
    for (;;)
    {
        // Never ask for more than the room left, so the announced length bounds every write; once
        // full, one probe into a scratch chunk tells whether the file holds more than it announced.
        char spill[chunkBytes];
        const std::size_t room = clip.pcm.size() - filled;
        const long got = room > 0 ? decoder.read(clip.pcm.data() + filled, static_cast<int>(std::min(room, chunkBytes)))
                                  : decoder.read(spill, sizeof(spill));
        if (got == 0)
            break;
        if (got == OV_HOLE)
            continue;
        if (got < 0 || room == 0)
            return std::nullopt;
        filled += static_cast<std::size_t>(got);
    }
    // A file that ends before its announced length keeps only what it held.
    clip.pcm.resize(filled);
    return clip;
}
