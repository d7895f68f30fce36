/*
 * Keeps free OpenAL source names in a vector used as a stack: `generate` fills it, `take` pops the
 * newest entry, `give` resets a source and pushes it back, and `clear` deletes what is free.
 */
#include "engine/sound/SourcePoolAL.h"

void SourcePoolAL::generate(std::size_t count)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Clears any earlier error, so the check after `alGenSources` sees only this call's error.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            break;
        free.push_back(source);
    }
}

void SourcePoolAL::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!free.empty())
        alDeleteSources(static_cast<ALsizei>(free.size()), free.data());
    free.clear();
}

std::optional<ALuint> SourcePoolAL::take()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (free.empty())
        return std::nullopt;
    const ALuint source = free.back();
    free.pop_back();
    return source;
}

void SourcePoolAL::give(ALuint source)
{
    // These OpenAL calls run before the lock is taken; the mutex guards only the vector.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_GAIN, 1.0f);
    std::lock_guard<std::mutex> lock(mutex);
    free.push_back(source);
}

std::size_t SourcePoolAL::freeCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return free.size();
}
