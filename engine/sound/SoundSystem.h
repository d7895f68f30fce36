#pragma once

#include "engine/sound/SoundStream.h"

#include <list>
#include <memory>
#include <string>

class SoundThread;

// The audio back end as the rest of the engine sees it. The one live object is reachable through
// `instance`, which is how sound threads register and open their streams.
class SoundSystem
{
public:
    virtual ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // The live sound system, or null before it is built and after it is destroyed.
    static SoundSystem* instance();

    virtual void registerThread(SoundThread& thread);
    // A new stream of the named sound (its ".ogg" file), or null when it cannot be played.
    virtual std::unique_ptr<SoundStream> openStream(const std::string& name, bool loop) = 0;
    // The per-frame pass, after drawing.
    virtual void update();

    // Runs the per-frame hook of every registered thread, in registration order.
    void updateThreads();
    const std::list<SoundThread*>& threads() const { return registered; }

protected:
    SoundSystem();

private:
    friend class SoundThread;
    void unregisterThread(SoundThread& thread);

    std::list<SoundThread*> registered;
};
