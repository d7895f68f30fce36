#include "game/minigames/cellar_doors/Idle.h"

#include "game/minigames/cellar_doors/ApplyAsh.h"
#include "game/minigames/cellar_doors/WatchResults.h"

#include "engine/anim/AnimationSetBuilders.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

namespace
{
const double syllableFadeInSeconds = 1.0;
}

bool FsmStates::CellarDoorsStates::ControlStates::Idle::wrongItemTaken = false;

FsmStates::CellarDoorsStates::ControlStates::Idle::Idle(my_context context)
    : my_base(context), top(this->context<MinigameCellarDoors>()), fadeIn(new AnimationSet<SceneNode>("fade_in"))
{
    static const MinigameSlots::Registration registration(&clearSlots);
    addFadeInTrack(*fadeIn, syllableFadeInSeconds, false, 0.0f, 0.0);
    Fsm& machine = outermost_context();
    if (wrongItemTaken && UselessApply<Control>::releasePosition)
        machine.postDeferredEvent(FsmEvents::ShowTextMessage(MinigameCellarDoors::hintText(
            top.data->lettersRevealed ? "use_wrong_item_after_reveal_letters" : "use_wrong_item_before_reveal_letters")));
    wrongItemTaken = false;
    // A choice as long as the word that was never judged (the player left, or took an object, while its
    // last syllable lit up) is judged now; otherwise it could only grow and never win.
    const MinigameCellarDoors::Record& record = *top.data;
    if (!record.solved && record.attempt.size() >= record.word.size())
        machine.postDeferredEvent(EventContinue());
}

FsmStates::CellarDoorsStates::ControlStates::Idle::~Idle()
{
    disconnectAll();
    // Left during the last syllable's fade (an object taken, a skip): the judgement that ends it comes later.
    top.busy = false;
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::Idle::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    if (event.object.matches(MinigameCellarDoors::ash()))
        return transit<ApplyAsh>();
    wrongItemTaken = true;
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::Idle::react(const CellarDoorsEvents::DoorsClicked&)
{
    if (!top.data->lettersRevealed)
        outermost_context().showTextMessage(MinigameCellarDoors::hintText("idle_click_letters_not_revealed"));
    return discard_event();
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::Idle::react(
    const CellarDoorsEvents::SyllableClicked& event)
{
    MinigameCellarDoors::Record& record = *top.data;
    const std::uint32_t k = event.index;
    // A solved door keeps its word.
    if (record.solved || k >= record.syllableNames.size() || k >= record.syllableUsed.size() || record.syllableUsed[k])
        return discard_event();
    record.addToAttempt(k);
    Fsm& machine = outermost_context();
    if (k < record.syllableSounds.size())
        playSoundFx(machine.effectsSounds, soundFxList(), record.syllableSounds[k]);
    const bool complete = record.attempt.size() == record.word.size();
    SceneObject2d* highlight = top.highlightObject(k);
    if (highlight && complete)
    {
        // The judgement, and a finish, come with the fade's end: the door is busy until then, so that an
        // exit clicked meanwhile does not leave the full choice unjudged, the door shut and its word untold
        // until the next entry.
        top.busy = true;
        top.holdInputAfterClick(syllableFadeInSeconds);
    }
    if (highlight)
        new AnimationFx(fadeIn, highlight, complete ? this : nullptr);
    else if (complete)
        // Without the highlight there is no fade to wait for.
        machine.postDeferredEvent(EventContinue());
    return discard_event();
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::Idle::react(const EventContinue&)
{
    return transit<WatchResults>();
}

void FsmStates::CellarDoorsStates::ControlStates::Idle::finished(AnimationFx*)
{
    outermost_context().postDeferredEvent(EventContinue());
}
