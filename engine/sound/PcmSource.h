#pragma once

// A decoder as the stream fill sees it: a source of 16-bit little-endian interleaved PCM that can be
// started over from the beginning.
class PcmSource
{
public:
    virtual ~PcmSource() = default;

    // Decodes at most `bytes` bytes into `destination`: the count decoded, 0 at the end of the data,
    // or a negative decoder error.
    virtual long read(char* destination, int bytes) = 0;
    // Starts over from the first sample; false when the source cannot be reopened.
    virtual bool rewind() = 0;
    // Bytes of one sample frame (all channels); reads ask for whole frames.
    virtual int frameBytes() const = 0;
};
