/*
 * Plays one-shot sounds into a list of records and sweeps that list each frame, telling finish
 * hooks and then dropping ended records. Lookup falls back from the named sound to the manager's
 * default and then to a silent sound. A process-wide watch lets each play in one chosen group set
 * a caller's flag.
 */
#include "engine/sound/SoundFx.h"

#include "engine/sound/DummySound.h"
#include "engine/sound/SoundMan.h"
#include "engine/sound/SoundSystemAL.h"

namespace
{
struct EffectsWatch
{
    const SoundThread* group = nullptr;
    bool* startedFlag = nullptr;
};

EffectsWatch& effectsWatch()
{
    static EffectsWatch watch;
    return watch;
}
}

SoundPtr findSoundOrDefault(const std::string& name)
{
    // Only an OpenAL system yields a manager here; any other system, or none, falls through to the
    // silent sound.
    if (auto* system = dynamic_cast<SoundSystemAL*>(SoundSystem::instance()))
    {
        SoundMan& manager = system->soundMan();
        if (SoundPtr sound = manager.get(name))
            return sound;
        if (manager.getDefaultResource())
            return manager.getDefaultResource();
    }
    // No sound system at all: a silent record whose hooks still fire at the next sweep.
    return SoundPtr(new DummySound(Name<Sound>("default")));
}

SoundFxList& soundFxList()
{
    static SoundFxList list;
    return list;
}

void playSoundFx(SoundThread& group, SoundFxList& list, const std::string& name, SoundFxCallback* hook,
                 bool takeOwnership)
{
    auto record = std::make_unique<SoundFx>(findSoundOrDefault(name)->createInstance(group), name);
    if (hook)
        record->hooks().connect(hook, takeOwnership);
    // Played before it is appended, so an instance that got no source, or a silent one, already
    // reads as not playing and ends at the next sweep.
    record->instance().play();
    list.push_back(std::move(record));

    const EffectsWatch& watch = effectsWatch();
    // The flag is set only for a play in the watched group, and only while a flag is registered.
    if (watch.group == &group && watch.startedFlag)
        *watch.startedFlag = true;
}

void updateSoundFx(SoundFxList& list)
{
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // By index: a hook may play another sound, which appends to the list and can move it.
        SoundFx& record = *list[i];
        if (record.instance().isPlaying())
            continue;
        record.finishHooks.call(&SoundFxCallback::onSoundFxFinished, record);
        // Marked rather than erased here, so the indices stay valid while later hooks run.
        record.finished = true;
    }
    // Walks backwards so that each erase leaves the indices still to be visited unchanged.
    for (std::size_t i = list.size(); i-- > 0;)
    {
        if (list[i]->finished)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void watchEffectsGroup(const SoundThread* group, bool* startedFlag)
{
    EffectsWatch& watch = effectsWatch();
    watch.group = group;
    watch.startedFlag = startedFlag;
}
