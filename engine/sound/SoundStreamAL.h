#pragma once

#include "engine/sound/SoundStream.h"

#include <AL/al.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class OggDecoder;
class OggFileReader;
class SourcePoolAL;

// A stream over OpenAL: its file is decoded piece by piece into a ring of three buffers queued on
// one source that the stream holds for its whole life. Each `update` refills at most one buffer,
// and only one the source has finished playing.
class SoundStreamAL : public SoundStream
{
public:
    // Construction failed; nothing is left behind.
    struct Exception
    {
    };

    static constexpr std::size_t decodeAreaBytes = 524288;
    static constexpr std::size_t bufferCount = 3;

    // Takes a source from `sources` (which must outlive the stream) and opens the decoder on the
    // file; throws Exception when buffers, a source or the decoder cannot be had.
    SoundStreamAL(SourcePoolAL& sources, std::unique_ptr<OggFileReader> file, bool loop);
    ~SoundStreamAL() override;

    bool update(float level) override;
    void setVolume(float volume) override { ownVolume = volume; }
    float volume() const override { return ownVolume; }

    ALenum format() const;
    ALuint source() const { return *sourceName; }
    const std::array<ALuint, bufferCount>& buffers() const { return bufferNames; }
    // The buffer the next refill goes into; none once a non-looping file has been decoded to its end.
    std::optional<std::size_t> nextBuffer() const { return next; }

private:
    bool isSourcePlaying() const;
    void releaseAll();

    SourcePoolAL& sources;
    std::unique_ptr<OggFileReader> file;
    std::unique_ptr<OggDecoder> decoder;
    bool loop;
    std::array<ALuint, bufferCount> bufferNames{};
    std::size_t buffersMade = 0;
    std::array<bool, bufferCount> queued{};
    std::vector<char> area;
    std::optional<std::size_t> next;
    std::optional<ALuint> sourceName;
    float ownVolume = 1.0f;
};
