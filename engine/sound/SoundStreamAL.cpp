#include "engine/sound/SoundStreamAL.h"

#include "engine/sound/OggDecoder.h"
#include "engine/sound/OggFileReader.h"
#include "engine/sound/SourcePoolAL.h"
#include "engine/sound/StreamFill.h"

#include <algorithm>

SoundStreamAL::SoundStreamAL(SourcePoolAL& sources, std::unique_ptr<OggFileReader> openFile, bool loop)
    : sources(sources), file(std::move(openFile)), loop(loop), area(decodeAreaBytes, 0), next(0)
{
    for (; buffersMade < bufferCount; ++buffersMade)
    {
        alGetError();
        alGenBuffers(1, &bufferNames[buffersMade]);
        if (alGetError() != AL_NO_ERROR)
        {
            releaseAll();
            throw Exception();
        }
    }
    sourceName = sources.take();
    if (!sourceName)
    {
        releaseAll();
        throw Exception();
    }
    if (file && file->isOpen())
        decoder = std::make_unique<OggDecoder>(file.get(), OggFileReader::callbacks());
    if (!decoder || !decoder->isOpen())
    {
        releaseAll();
        throw Exception();
    }
}

SoundStreamAL::~SoundStreamAL()
{
    releaseAll();
}

void SoundStreamAL::releaseAll()
{
    if (sourceName)
        sources.give(*sourceName);
    sourceName.reset();
    if (buffersMade > 0)
        alDeleteBuffers(static_cast<ALsizei>(buffersMade), bufferNames.data());
    buffersMade = 0;
    decoder.reset();
    file.reset();
}

ALenum SoundStreamAL::format() const
{
    return decoder->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

bool SoundStreamAL::isSourcePlaying() const
{
    ALint state = AL_STOPPED;
    alGetSourcei(*sourceName, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool SoundStreamAL::update(float level)
{
    const ALuint source = *sourceName;
    const float gain = level * ownVolume;

    if (!next)
    {
        // The file has been decoded to its end: play out what is queued.
        if (!isSourcePlaying())
            return false;
        alSourcef(source, AL_GAIN, gain);
        return true;
    }

    // Take back every buffer the source has played: after an underrun that is all of them, and
    // leaving any queued would replay stale sound when the source restarts. The buffer to fill is
    // the oldest one queued, so while the source has not finished it there is nothing to do.
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed && i < static_cast<ALint>(bufferCount); ++i)
    {
        ALuint done = 0;
        alSourceUnqueueBuffers(source, 1, &done);
        for (std::size_t b = 0; b < bufferCount; ++b)
            if (bufferNames[b] == done)
                queued[b] = false;
    }
    if (queued[*next])
    {
        alSourcef(source, AL_GAIN, gain);
        return true;
    }

    const std::size_t filling = *next;
    const StreamFill fill = StreamFill::fill(*decoder, area.data(), area.size(), loop);
    if (fill.ended)
        next.reset();
    else
        next = (filling + 1) % bufferCount;
    if (fill.bytes == 0)
        return true;

    alBufferData(bufferNames[filling], format(), area.data(), static_cast<ALsizei>(fill.bytes),
                 static_cast<ALsizei>(decoder->rate()));
    alSourceQueueBuffers(source, 1, &bufferNames[filling]);
    queued[filling] = true;
    alSourcef(source, AL_GAIN, gain);
    if (!isSourcePlaying())
        alSourcePlay(source);
    return true;
}
