/*
 * Runs sound on OpenAL: the constructor opens the first device that works, makes a context without
 * auxiliary sends and fills the source pool. It then registers an "ogg" loader with the manager
 * and swaps the dummy default sound for a decoded chime. `SoundInstAL` adds and removes itself
 * through `activate` and `deactivate`, and `update` walks that active list each frame. Teardown
 * runs in a fixed order: manager first, then surviving instances, free sources, context and
 * device.
 */
#include "engine/sound/SoundSystemAL.h"

#include "engine/sound/DefaultClip.h"
#include "engine/sound/DummySound.h"
#include "engine/sound/OggClip.h"
#include "engine/sound/OggFileReader.h"
#include "engine/sound/SoundAL.h"
#include "engine/sound/SoundInstAL.h"
#include "engine/sound/SoundMan.h"
#include "engine/sound/SoundStreamAL.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cctype>

SoundSystemAL& SoundSystemAL::instance()
{
    // A function-local static, so it is built on the first call and destroyed at process exit.
    static SoundSystemAL system;
    return system;
}

SoundSystemAL::SoundSystemAL() : SoundSystemAL({"Generic Software", nullptr})
{
}

SoundSystemAL::SoundSystemAL(const std::vector<const char*>& devices) : manager(std::make_unique<SoundMan>())
{
    // Installed before any device is tried, so even a silent system has a default resource; only a
    // decoded chime replaces it.
    manager->setDefaultResource(SoundPtr(new DummySound(Name<Sound>("default"))));

    for (const char* name : devices)
    {
        // The last result stays in `device`, so it is null when every name fails.
        device = alcOpenDevice(name);
        if (device)
            break;
    }
    if (!device)
        return;
    // The game uses no effect slots: without auxiliary sends the voices the context makes up front
    // keep no send state (0.7 of its 8.7 MB).
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    // The trailing 0 ends the attribute list.
    context = alcCreateContext(device, attributes);
    if (!context)
    {
        // Reset to null so the destructor does not close the device a second time; `ready` stays
        // false.
        alcCloseDevice(device);
        device = nullptr;
        return;
    }
    alcMakeContextCurrent(context);
    // The pool may end up with fewer than `maxSources` sources, because generation stops at the
    // first OpenAL error.
    pool.generate(maxSources);

    // The loader captures `this`; the destructor resets the manager before anything else, so the
    // loader never outlives the system.
    manager->addLoader(
        "ogg",
        [this](const std::string& name, const char* data, std::size_t size) { return loadFromOgg(name, data, size); },
        nullptr);
    // Set before the chime is loaded, because `loadFromOgg` returns null while the system is not
    // ready.
    ready = true;

    // If the built-in clip fails to decode, the `DummySound` stays the default.
    if (SoundPtr chime = loadFromOgg("default", DefaultClip::data, DefaultClip::size))
        manager->setDefaultResource(chime);
}

SoundSystemAL::~SoundSystemAL()
{
    // Buffers and sources are deleted while their context is still current.
    manager.reset();
    for (SoundInstAL* instance : active)
    {
        // An instance that outlives the system keeps nothing of it.
        instance->source.reset();
        instance->active = false;
        instance->system = nullptr;
    }
    active.clear();
    pool.clear();
    if (context)
    {
        // The context is detached before it is destroyed, and the device is closed only after
        // that.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device)
        alcCloseDevice(device);
}

std::unique_ptr<SoundStream> SoundSystemAL::openStream(const std::string& name, bool loop)
{
    if (!ready)
        return nullptr;
    // The suffix is added and only ASCII capitals are lowered, so "Music/Intro" opens
    // "music/intro.ogg".
    std::string path = name + ".ogg";
    std::transform(path.begin(), path.end(), path.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    auto file = std::make_unique<OggFileReader>(path);
    if (!file->isOpen())
        return nullptr;
    try
    {
        // A construction failure reported as `SoundStreamAL::Exception` yields null, the same as a
        // missing file.
        return std::make_unique<SoundStreamAL>(pool, std::move(file), loop);
    }
    catch (const SoundStreamAL::Exception&)
    {
        return nullptr;
    }
}

void SoundSystemAL::update()
{
    for (auto it = active.begin(); it != active.end();)
    {
        SoundInstAL& instance = **it;
        // The iterator moves on before `deactivate` can erase the current node; erasing from a
        // `std::list` invalidates only that node.
        ++it;
        instance.setGain(instance.gain());
        if (instance.source)
        {
            ALint state = AL_STOPPED;
            alGetSourcei(*instance.source, AL_SOURCE_STATE, &state);
            // A source that has stopped playing means the clip has ended, so the instance is
            // stopped.
            if (state != AL_PLAYING)
                instance.stop();
        }
        // Any instance left without a source is dropped, including one that never got a source.
        if (!instance.source)
            deactivate(instance);
    }
}

SoundPtr SoundSystemAL::loadFromOgg(const std::string& name, const void* data, std::size_t size)
{
    if (!ready)
        return nullptr;
    std::optional<OggClip> clip = OggClip::decode(data, size);
    if (!clip)
        return nullptr;
    try
    {
        boost::intrusive_ptr<SoundAL> sound(new SoundAL(*this, Name<Sound>(name)));
        // One channel uploads as 16-bit mono; any other channel count uploads as 16-bit stereo.
        alBufferData(sound->buffer(), clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->pcm.data(),
                     static_cast<ALsizei>(clip->pcm.size()), static_cast<ALsizei>(clip->rate));
        return sound;
    }
    catch (const SoundAL::Exception&)
    {
        return nullptr;
    }
}

void SoundSystemAL::activate(SoundInstAL& instance)
{
    // Keeping the list iterator in the instance makes removal constant-time; other insertions and
    // erasures leave it valid.
    instance.activeEntry = active.insert(active.end(), &instance);
    instance.active = true;
}

void SoundSystemAL::deactivate(SoundInstAL& instance)
{
    // The instance must still be in the list, since its stored iterator is erased directly.
    active.erase(instance.activeEntry);
    instance.active = false;
}
