/*
 * Judges the full choice that Idle passes on, then returns to Init. The constructor copies the
 * attempt into judged before anything can clear it. The right word posts Finish and ends the
 * judgement when the salvation sound reports its end. A wrong word resets the attempt at once, and
 * the countdown, reduced by each Update, later calls endJudgement. That shows the hint and fades
 * the judged highlights, and the last fade's finished posts the continue event. exit gives the
 * dialogs back and darkens what a wrong word lit.
 */
#include "game/minigames/cellar_doors/WatchResults.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/screens/dialog/DialogEvents.h"
#include "platform/Random.h"

const char* const FsmStates::CellarDoorsStates::ControlStates::WatchResults::salvationSound =
    "sound/sfx/mg/cellar_doors/mg_salvation";
const double FsmStates::CellarDoorsStates::ControlStates::WatchResults::fadeSeconds = 1.5;

FsmStates::CellarDoorsStates::ControlStates::WatchResults::WatchResults(my_context context)
    : my_base(context), top(this->context<MinigameCellarDoors>()), judged(top.data->attempt)
{
    top.busy = true;
    MinigameCellarDoors::Record& record = *top.data;
    Fsm& machine = outermost_context();
    right = record.attemptIsWord();
    if (right)
    {
        machine.postDeferredEvent(DialogEvents::DisableDialogs());
        machine.postDeferredEvent(CellarDoorsEvents::Finish());
        // With this as callback, onSoundFxFinished ends the judgement when the sound stops.
        playSoundFx(machine.effectsSounds, soundFxList(), salvationSound, this);
        return;
    }
    // Cleared at once, so a state left early still saves no wrong choice.
    record.resetAttempt();
    if (!record.incorrectWordSounds.empty())
    {
        // For example, three sounds and a random value of 10 give index 1.
        const std::size_t index =
            static_cast<std::size_t>(Random::rand()) % record.incorrectWordSounds.size();
        playSoundFx(machine.effectsSounds, soundFxList(), record.incorrectWordSounds[index]);
    }
    countdown = record.incorrectWordFadeDelay;
    // No delay: the judgement ends now rather than never.
    if (*countdown <= 0.0)
        endJudgement();
}

FsmStates::CellarDoorsStates::ControlStates::WatchResults::~WatchResults()
{
    SoundFxCallback::disconnectAll();
    AnimationFxCallback::disconnectAll();
}

void FsmStates::CellarDoorsStates::ControlStates::WatchResults::exit()
{
    outermost_context().postDeferredEvent(DialogEvents::EnableDialogs());
    top.busy = false;
    // Running fades would otherwise call finished on a state that is gone.
    AnimationFxCallback::disconnectAll();
    if (right)
        return;
    // Each judged highlight loses its fade and goes dark, whether or not the fade had begun.
    for (const std::uint32_t syllable : judged)
        if (SceneObject2d* highlight = top.highlightObject(syllable))
        {
            if (fadeOut)
                removeAnimationSetSlot(highlight->getAnimationSetSlots(), fadeOut.get());
            highlight->setAlphaRecursive(0.0f);
        }
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::WatchResults::react(const EventContinue&)
{
    return transit<Init>();
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::WatchResults::react(const FsmEvents::Update& event)
{
    // A second Update with the same frame number does not count its seconds again, but every
    // Update is still forwarded. With a 0.5 s delay and 0.2 s frames, the countdown reads 0.3,
    // then 0.1, then -0.1, and the judgement ends on the third frame.
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    if (countdown && *countdown > 0.0)
    {
        *countdown -= event.seconds;
        if (*countdown <= 0.0)
            endJudgement();
    }
    return forward_event();
}

void FsmStates::CellarDoorsStates::ControlStates::WatchResults::onSoundFxFinished(SoundFx&)
{
    endJudgement();
}

void FsmStates::CellarDoorsStates::ControlStates::WatchResults::endJudgement()
{
    // The sound's end, the countdown and the constructor can each reach this point, but it runs
    // once.
    if (ended)
        return;
    ended = true;
    Fsm& machine = outermost_context();
    if (right)
    {
        // The spoken word stays lit on the door.
        machine.postDeferredEvent(EventContinue());
        return;
    }
    // A skip may have spelled the word since.
    if (!top.data->attemptIsWord())
        machine.showTextMessage(MinigameCellarDoors::hintText("incorrect_word"));
    fadeOut.reset(new AnimationSet<SceneNode>("fade_out"));
    addFadeOutTrack(*fadeOut, fadeSeconds, false, 1.0f, 0.0);
    bool reported = false;
    // Only the fade of the last judged syllable reports back; if that syllable has no highlight,
    // reported stays false.
    for (std::size_t i = 0; i < judged.size(); ++i)
    {
        SceneObject2d* highlight = top.highlightObject(judged[i]);
        if (!highlight)
            continue;
        const bool last = i + 1 == judged.size();
        new AnimationFx(fadeOut, highlight, last ? this : nullptr);
        reported = reported || last;
    }
    // Without the last highlight there is no fade to wait for.
    if (!reported)
        machine.postDeferredEvent(EventContinue());
}

void FsmStates::CellarDoorsStates::ControlStates::WatchResults::finished(AnimationFx*)
{
    outermost_context().postDeferredEvent(EventContinue());
}
