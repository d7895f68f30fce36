#pragma once

#include "engine/core/CallbackSystem.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundFxCallback.h"
#include "engine/sound/SoundInst.h"

#include <memory>
#include <string>
#include <vector>

// One fire-and-forget sound: its instance and the hooks told when it has ended.
class SoundFx
{
public:
    explicit SoundFx(std::unique_ptr<SoundInst> instance, std::string askedName = std::string())
        : sound(std::move(instance)), asked(std::move(askedName))
    {
    }
    SoundFx(const SoundFx&) = delete;
    SoundFx& operator=(const SoundFx&) = delete;

    SoundInst& instance() const { return *sound; }
    CallbackSystem<SoundFxCallback>& hooks() { return finishHooks; }
    bool isFinished() const { return finished; }
    // The name the sound was played by, also when the default sound stands in for a missing one.
    const std::string& askedName() const { return asked; }

private:
    friend void updateSoundFx(std::vector<std::unique_ptr<SoundFx>>& list);

    std::unique_ptr<SoundInst> sound;
    std::string asked;
    CallbackSystem<SoundFxCallback> finishHooks;
    bool finished = false;
};

typedef std::vector<std::unique_ptr<SoundFx>> SoundFxList;

// The named sound of the sound manager, its default sound when the name does not load, and a silent
// sound when there is no audio at all.
SoundPtr findSoundOrDefault(const std::string& name);

// The program's list of one-shot sounds, in the order they were played.
SoundFxList& soundFxList();

// The named sound from the sound manager, its default sound when the name is missing, or a silent
// sound without a sound system: never null.
SoundPtr findSoundOrDefault(const std::string& name);

// Plays the named sound (the sound manager's default when the name is missing) in the group and
// appends its record to the list. The hook, when given, is told once when the sound has ended;
// with takeOwnership the record owns it.
void playSoundFx(SoundThread& group, SoundFxList& list, const std::string& name, SoundFxCallback* hook = nullptr,
                 bool takeOwnership = false);

// The per-frame sweep: tells the hooks of every sound that no longer plays, then removes those
// records. Records added by a hook during the sweep are looked at in the next one.
void updateSoundFx(SoundFxList& list);

// Names the effects group and the flag to set whenever a one-shot sound starts in it (the game
// state machine uses the flag to know whether an input event already made a sound). Until this is
// called, or after it is called with nulls, no group counts as the effects group.
void watchEffectsGroup(const SoundThread* group, bool* startedFlag);
