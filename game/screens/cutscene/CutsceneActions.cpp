/*
 * Implements the cutscene action kinds on CutsceneAction's hooks: onStart begins the effect,
 * update checks for its end and calls finish, and onStop undoes it. A group starts every member
 * with itself as listener and counts their reports. Timers and texts count frame time down,
 * animations wait for the animation set's finished callback, and sounds poll their instance or
 * stream handle.
 */
#include "game/screens/cutscene/CutsceneActions.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/render/FontMan.h"
#include "engine/render/MaterialMan.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneText.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundInst.h"
#include "game/fsm/FsmBase.h"
#include "game/screens/cutscene/Cutscene.h"

#include <cmath>

namespace
{
const char* const textName = "cutscene_text";
const char* const textFont = "/fonts/cutscene";
const char* const textMaterial = "/materials/quad_tex";
}

namespace CutsceneActions
{
void End::onStart()
{
    // finish is never called, so the action stays running until it is stopped.
    if (machine)
        machine->postDeferredEvent(FsmStates::Cutscene::EventEnd());
}

void Group::onStart()
{
    // With no members no report would ever come, so the group finishes at once.
    if (members.empty())
    {
        finish();
        return;
    }
    // Reset on each start so that a restarted group counts afresh.
    finishedCount = 0;
    for (const std::unique_ptr<CutsceneAction>& member : members)
        member->start(this);
}

void Group::onStop()
{
    for (const std::unique_ptr<CutsceneAction>& member : members)
        member->stop();
}

void Group::update(double seconds)
{
    // The members' follow-ups are walked too, though they never start inside a group.
    for (std::size_t i = 0; i < members.size(); ++i)
        members[i]->updateTree(seconds);
}

void Group::onActionFinished(CutsceneAction&)
{
    ++finishedCount;
    // Reports are counted, not matched to members: with 3 members the third report finishes the
    // group.
    if (finishedCount == members.size())
        finish();
}

void Timer::onStart()
{
    remainingMs = durationMs;
}

void Timer::onStop()
{
    remainingMs = 0.0;
}

void Timer::update(double seconds)
{
    // The tree walk updates idle actions too, so an idle timer must ignore the frame.
    if (!isRunning())
        return;
    // Example: 50 ms left and a 0.016 s frame leaves 34 ms; with 10 ms left the same frame sets 0
    // and finishes.
    if (remainingMs > seconds * 1000.0)
        remainingMs -= seconds * 1000.0;
    else
    {
        remainingMs = 0.0;
        finish();
    }
}

Animate::Animate(SceneNode& object, boost::intrusive_ptr<AnimationSet<SceneNode>> set)
    : object(object), set(std::move(set))
{
}

Animate::~Animate()
{
    disconnectAll();
}

void Animate::onStart()
{
    AnimationSetSlotList& slots = object.getAnimationSetSlots();
    // Any earlier slot of this set is removed first, so the node holds only the new instance of
    // it.
    removeAnimationSetSlot(slots, set.get());
    instance = set->createInstance(this, false);
    addAnimationSetInst(slots, instance, 1.0f);
    // The last slot is taken to be the one just added.
    slots.back().active = true;
    instance->forward = true;
    instance->looped = set->looped;
    instance->playing = true;
}

void Animate::onStop()
{
    if (instance)
        instance->playing = false;
    removeAnimationSetSlot(object.getAnimationSetSlots(), set.get());
    instance.reset();
}

void Animate::finished(AnimationSetInst<SceneNode>* finishedInstance)
{
    // A report from an instance of an earlier start is ignored.
    if (finishedInstance != instance.get())
        return;
    removeAnimationSetSlot(object.getAnimationSetSlots(), set.get());
    // The instance is dropped before finish, because a listener told by finish may start the
    // action again.
    instance.reset();
    finish();
}

Text::Text(Scene& scene, const std::string& message, double milliseconds)
    : text(SceneText::create(&scene, Name<SceneNode>(textName))), remainingSeconds(milliseconds * 0.001)
{
    if (fontMan)
    {
        boost::intrusive_ptr<Font> font = fontMan->get(textFont);
        // A missing named font falls back to the manager's default; the same holds for the
        // material below.
        text->setFont(font ? font.get() : fontMan->getDefaultResource().get());
    }
    if (materialMan)
    {
        boost::intrusive_ptr<Material> material = materialMan->get(textMaterial);
        text->setMaterial(material ? material.get() : materialMan->getDefaultResource().get());
    }
    text->setTextAndColor(message, 0xFFFFFFFFu);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    placement(text->getWidth(), text->getHeight(), x, y, z);
    text->setPosition(Math::Vector3(x, y, z));
    // Hidden until onStart shows it.
    text->setEnabled(false);
    scene.getRoot()->addChild(text);
}

void Text::placement(float width, float height, float& x, float& y, float& z)
{
    // Example: a width of 301 gives ceil(150.5) = 151, so x = 361.
    x = 512.0f - std::ceil(width * 0.5f);
    y = 720.0f - std::ceil(height * 0.5f);
    z = -200.0f;
}

void Text::onStart()
{
    text->setEnabled(true);
}

void Text::onStop()
{
    text->setEnabled(false);
}

void Text::update(double seconds)
{
    if (!isRunning())
        return;
    remainingSeconds -= seconds;
    // Strictly below zero, so a frame that only brings the count to exactly 0 leaves the text
    // shown.
    if (remainingSeconds < 0.0)
    {
        text->setEnabled(false);
        finish();
    }
}

PlaySound::PlaySound(boost::intrusive_ptr<Sound> sound, SoundThread* group) : sound(std::move(sound)), group(group)
{
}

PlaySound::~PlaySound() = default;

void PlaySound::onStart()
{
    // Without a group no instance is made, and update finishes the action at its next call.
    if (!group)
        return;
    instance = sound->createInstance(*group);
    if (instance)
        instance->play();
}

void PlaySound::onStop()
{
    if (instance)
        instance->stop();
    instance.reset();
}

void PlaySound::update(double)
{
    if (isRunning() && !group)
    {
        finish();
        return;
    }
    // The instance is released once it has stopped playing, and the action finishes.
    if (instance && !instance->isPlaying())
    {
        instance.reset();
        finish();
    }
}

void PlayStreamSound::onStart()
{
    // A handle of 0 (no thread) makes the next update finish the action.
    handle = thread ? thread->play(path, false, 0.0) : 0;
}

void PlayStreamSound::onStop()
{
    if (handle && thread)
        thread->stop(handle, 0.0);
    handle = 0;
}

void PlayStreamSound::update(double)
{
    if (!isRunning())
        return;
    // A stream the thread no longer holds has ended or was never opened.
    if (!handle || !thread || !thread->contains(handle))
    {
        handle = 0;
        finish();
    }
}
}
