#pragma once

#include "engine/sound/SoundInst.h"

#include <AL/al.h>

#include <list>
#include <optional>

class SoundAL;
class SoundSystemAL;

// An instance of a SoundAL. It borrows a source from the system's pool only while it plays and is
// on the system's active list meanwhile, so the per-frame update can apply group volume changes
// and take back the source once the clip has ended.
class SoundInstAL : public SoundInst
{
public:
    SoundInstAL(SoundSystemAL& system, SoundThread& group, SoundAL* sound);
    ~SoundInstAL() override;

    void setLooping(bool looping) override;
    bool isLooping() const override { return looping; }
    bool isPlaying() const override { return source.has_value(); }
    void play() override;
    void stop() override;
    // Stores the gain clamped to [0, 1] and applies it times the group's effective volume.
    void setGain(float gain) override;

    // The source it holds while playing.
    std::optional<ALuint> heldSource() const { return source; }

private:
    friend class SoundSystemAL;

    SoundSystemAL* system;
    SoundAL& clip;
    bool looping = false;
    std::optional<ALuint> source;
    bool active = false;
    std::list<SoundInstAL*>::iterator activeEntry;
};
