/*
 * Keeps the live sound system in a file-level pointer, along with a list of registered sound
 * threads. Each thread stores its list position and owner, so it can leave the list in constant
 * time.
 */
#include "engine/sound/SoundSystem.h"

#include "engine/sound/SoundThread.h"

namespace
{
SoundSystem* liveSystem = nullptr;
}

SoundSystem::SoundSystem()
{
    liveSystem = this;
}

SoundSystem::~SoundSystem()
{
    // Cleared only when this is still the live system, so a newer system stays reachable.
    if (liveSystem == this)
        liveSystem = nullptr;
    for (SoundThread* thread : registered)
        thread->registeredWith = nullptr;
    registered.clear();
}

SoundSystem* SoundSystem::instance()
{
    return liveSystem;
}

void SoundSystem::registerThread(SoundThread& thread)
{
    // A thread that is already registered leaves its old list first, so it is never on two lists.
    if (thread.registeredWith)
        thread.registeredWith->unregisterThread(thread);
    thread.registration = registered.insert(registered.end(), &thread);
    thread.registeredWith = this;
}

void SoundSystem::update()
{
}

void SoundSystem::updateThreads()
{
    for (SoundThread* thread : registered)
        thread->update();
}

void SoundSystem::unregisterThread(SoundThread& thread)
{
    registered.erase(thread.registration);
    thread.registeredWith = nullptr;
}
