#pragma once

#include <AL/al.h>

#include <mutex>
#include <optional>
#include <vector>

// The OpenAL sources shared by static sound instances (main thread) and streams (created on the
// main thread, deleted on the sound workers); taking and returning are therefore locked.
class SourcePoolAL
{
public:
    SourcePoolAL() = default;
    SourcePoolAL(const SourcePoolAL&) = delete;
    SourcePoolAL& operator=(const SourcePoolAL&) = delete;

    // Generates up to `count` sources one at a time, stopping at the first error.
    void generate(std::size_t count);
    // Deletes the free sources; every source must have been returned.
    void clear();

    // The most recently returned source, or none when all are in use.
    std::optional<ALuint> take();
    // Stops the source, detaches its buffers, resets looping and gain, and makes it free again.
    void give(ALuint source);

    std::size_t freeCount() const;

private:
    mutable std::mutex mutex;
    std::vector<ALuint> free;
};
