#pragma once

#include <cstddef>

class PcmSource;

// What one refill of a stream's decode area produced.
struct StreamFill
{
    std::size_t bytes = 0; // decoded bytes at the start of the area
    bool ended = false;    // the data has ended: no further refill will produce anything

    // Decodes into `area` until it is full (less than one sample frame left). A looping source starts over when it runs out, so the
    // joins have no gap; a source that yields nothing right after starting over (an empty or broken
    // file) ends instead of spinning. A decode error counts as running out; a gap in the data
    // (OV_HOLE) is skipped.
    static StreamFill fill(PcmSource& source, char* area, std::size_t size, bool loop);
};
