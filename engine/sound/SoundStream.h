#pragma once

// A sound played from its file piece by piece (music, ambient loops), fed by a sound thread's worker.
class SoundStream
{
public:
    SoundStream() = default;
    virtual ~SoundStream() = default;
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Refills and keeps playing at `level` times the stream's own volume; false once finished.
    virtual bool update(float level) = 0;
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
};
