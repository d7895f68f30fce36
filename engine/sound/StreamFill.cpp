/*
 * Fills a caller's buffer with decoded PCM in whole frames, starting the source over when looping
 * is on.
 */
#include "engine/sound/StreamFill.h"

#include "engine/sound/PcmSource.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>

StreamFill StreamFill::fill(PcmSource& source, char* area, std::size_t size, bool loop)
{
    StreamFill result;
    bool justRewound = false;
    // A frame size below 1 counts as 1, so the modulo never divides by zero and the loop always
    // makes progress.
    const std::size_t frame = static_cast<std::size_t>(std::max(source.frameBytes(), 1));
    // The decoder refuses a request smaller than one frame, so the area is full when less is left.
    while (size - result.bytes >= frame)
    {
        const std::size_t room = std::min<std::size_t>(size - result.bytes, INT_MAX);
        // Example: with 4-byte frames and 10 bytes of room, 8 bytes are asked for.
        const int want = static_cast<int>(room - room % frame);
        const long got = source.read(area + result.bytes, want);
        if (got == OV_HOLE)
            continue;
        if (got > 0)
        {
            // Clamped to the amount asked for, so `bytes` never runs past the area.
            result.bytes += static_cast<std::size_t>(std::min<long>(got, want));
            justRewound = false;
            continue;
        }
        if (loop && !justRewound && source.rewind())
        {
            justRewound = true;
            continue;
        }
        result.ended = true;
        break;
    }
    return result;
}
