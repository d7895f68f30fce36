#pragma once

#include "engine/anim/AnimationSetCallback.h"
#include "engine/sound/SoundThread.h"
#include "game/screens/cutscene/CutsceneAction.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>

class FsmBase;
class Scene;
class SceneNode;
class SceneText;
class Sound;
class SoundInst;
template <class N>
class AnimationSet;
template <class N>
class AnimationSetInst;

// The action kinds of cutscene files.
namespace CutsceneActions
{
// Ends the cutscene (at the machine's next delivery); never finishes by itself.
class End final : public CutsceneAction
{
public:
    explicit End(FsmBase* machine) : machine(machine) {}

protected:
    void onStart() override;

private:
    FsmBase* machine;
};

// Runs its members together and finishes once every one of them has finished. The members' own
// follow-ups are never started: the group is their listener.
class Group final : public CutsceneAction, public CutsceneActionCallback
{
public:
    ActionList members;

    void onActionFinished(CutsceneAction& action) override;

protected:
    void onStart() override;
    void onStop() override;
    // The members are updated too, so a member that finishes by time (a timer, a text, a sound) ends
    // and lets the group end.
    void update(double seconds) override;

private:
    std::size_t finishedCount = 0;
};

// Waits a number of milliseconds.
class Timer final : public CutsceneAction
{
public:
    explicit Timer(double durationMs) : durationMs(durationMs) {}

    double getRemainingMs() const { return remainingMs; }

protected:
    void onStart() override;
    void onStop() override;
    boost::optional<double> ownSeconds() const override { return durationMs / 1000.0; }
    // A timer of 0 ms finishes at its first update after the start.
    void update(double seconds) override;

private:
    double durationMs;
    double remainingMs = 0.0;
};

// Plays an animation set on a node of the cutscene's scene; a looped set never finishes.
class Animate final : public CutsceneAction, public AnimationSetCallback<SceneNode>
{
public:
    Animate(SceneNode& object, boost::intrusive_ptr<AnimationSet<SceneNode>> set);
    ~Animate() override;

    void finished(AnimationSetInst<SceneNode>* instance) override;

    SceneNode& getObject() const { return object; }
    const AnimationSet<SceneNode>& getSet() const { return *set; }

protected:
    void onStart() override;
    void onStop() override;

private:
    SceneNode& object;
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
    boost::intrusive_ptr<AnimationSetInst<SceneNode>> instance;
};

// A line of text centred near the bottom of the screen for a time; hidden until started.
class Text final : public CutsceneAction
{
public:
    // The text is made in the scene (which owns it) under its root.
    Text(Scene& scene, const std::string& message, double milliseconds);

    // Where a laid-out box of that size stands: centred on (512, 720), in front.
    static void placement(float width, float height, float& x, float& y, float& z);

    SceneText& getText() const { return *text; }
    double getRemainingSeconds() const { return remainingSeconds; }

protected:
    void onStart() override;
    void onStop() override;
    void update(double seconds) override;

private:
    SceneText* text;
    double remainingSeconds;
};

// A one-shot sound in the effects group.
class PlaySound final : public CutsceneAction
{
public:
    PlaySound(boost::intrusive_ptr<Sound> sound, SoundThread* group);
    ~PlaySound() override;

    SoundInst* getInstance() const { return instance.get(); }

protected:
    void onStart() override;
    void onStop() override;
    void update(double seconds) override;

private:
    boost::intrusive_ptr<Sound> sound;
    SoundThread* group;
    std::unique_ptr<SoundInst> instance;
};

// A streamed sound, played once in a sound group; a stream that cannot be opened finishes at the next
// update.
class PlayStreamSound final : public CutsceneAction
{
public:
    PlayStreamSound(std::string path, SoundThread* thread) : path(std::move(path)), thread(thread) {}

    const std::string& getPath() const { return path; }
    SoundThread::StreamId getHandle() const { return handle; }

protected:
    void onStart() override;
    void onStop() override;
    void update(double seconds) override;

private:
    std::string path;
    SoundThread* thread;
    SoundThread::StreamId handle = 0;
};
}
