#pragma once

#include "engine/sound/Sound.h"
#include "engine/sound/SoundSystem.h"
#include "engine/sound/SourcePoolAL.h"

#include <AL/alc.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

class SoundAL;
class SoundInstAL;
class SoundMan;

// The OpenAL sound system: the device, its context, a pool of at most 32 sources, the sound manager
// and the list of instances currently playing. Without a device or context it stays silent: the
// manager has no loader, every sound name misses and no stream opens.
class SoundSystemAL : public SoundSystem
{
public:
    static constexpr std::size_t maxSources = 32;

    // The program's sound system, built on first use and destroyed at process exit.
    static SoundSystemAL& instance();

    // Opens the device "Generic Software", else the default device.
    SoundSystemAL();
    // Tries the named devices in order; a null name is the default device.
    explicit SoundSystemAL(const std::vector<const char*>& devices);
    ~SoundSystemAL() override;

    std::unique_ptr<SoundStream> openStream(const std::string& name, bool loop) override;
    // Re-applies every playing instance's gain (so group volume and mute reach static sounds within
    // a frame), takes back the sources of clips that have ended and drops idle instances.
    void update() override;

    // A new sound holding the whole Ogg Vorbis file decoded; null when the system is silent or the
    // file does not decode completely.
    SoundPtr loadFromOgg(const std::string& name, const void* data, std::size_t size);

    bool isReady() const { return ready; }
    SoundMan& soundMan() { return *manager; }
    SourcePoolAL& sources() { return pool; }
    std::size_t activeCount() const { return active.size(); }

private:
    friend class SoundInstAL;

    void activate(SoundInstAL& instance);
    void deactivate(SoundInstAL& instance);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    SourcePoolAL pool;
    bool ready = false;
    std::list<SoundInstAL*> active;
    std::unique_ptr<SoundMan> manager;
};
