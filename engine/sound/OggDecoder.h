#pragma once

#include "engine/sound/PcmSource.h"

#include <vorbis/vorbisfile.h>

// A vorbisfile decoder over a caller-owned data source. Decodes to 16-bit signed little-endian
// interleaved PCM; rewinding reopens the decoder on the same source. A chained file plays on through
// links of the first link's rate and channel count and ends where a link changes either.
class OggDecoder : public PcmSource
{
public:
    // The data source must outlive the decoder. Check `isOpen` afterwards.
    OggDecoder(void* dataSource, ov_callbacks callbacks);
    ~OggDecoder() override;
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    bool isOpen() const { return open; }
    int channels() const { return channelCount; }
    long rate() const { return sampleRate; }
    // Samples per channel up to the first format change; negative when the source cannot tell.
    long long totalSamples();

    long read(char* destination, int bytes) override;
    bool rewind() override;
    int frameBytes() const override { return 2 * channelCount; }

private:
    bool reopen();
    void close();
    bool sameFormat(const vorbis_info* info) const;

    void* dataSource;
    ov_callbacks callbacks;
    OggVorbis_File file;
    bool open = false;
    bool formatChanged = false;
    int bitstream = 0;
    int channelCount = 0;
    long sampleRate = 0;
};
