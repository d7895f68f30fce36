/*
 * Fades the cover off the door's letters, then tells the player they are revealed and goes back to
 * Init. The constructor marks the puzzle busy and starts the fade, whose end comes back through
 * finished. A layout without the cover posts the continue event at once instead. However the state
 * is left, exit shows the ash, hides the cover and clears busy, so the door ends up looking the
 * same either way.
 */
#include "game/minigames/cellar_doors/FxRevealLetters.h"

#include "game/minigames/cellar_doors/CellarDoorsIds.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"

const double FsmStates::CellarDoorsStates::ControlStates::FxRevealLetters::fadeSeconds = 1.5;

FsmStates::CellarDoorsStates::ControlStates::FxRevealLetters::FxRevealLetters(my_context context)
    : my_base(context), top(this->context<MinigameCellarDoors>())
{
    top.busy = true;
    SceneObject2d* cover = top.object(CellarDoorsIds::coverId);
    if (!cover)
    {
        // Nothing to fade.
        outermost_context().postDeferredEvent(EventContinue());
        return;
    }
    boost::intrusive_ptr<AnimationSet<SceneNode>> fadeOut(new AnimationSet<SceneNode>("fade_out"));
    addFadeOutTrack(*fadeOut, fadeSeconds, true, 1.0f, 0.0);
    // Passing this makes the fade's end call finished; the destructor's disconnectAll cuts that
    // link if the state is left first.
    new AnimationFx(fadeOut, cover, this);
}

FsmStates::CellarDoorsStates::ControlStates::FxRevealLetters::~FxRevealLetters()
{
    disconnectAll();
}

void FsmStates::CellarDoorsStates::ControlStates::FxRevealLetters::exit()
{
    if (SceneObject2d* ashes = top.object(CellarDoorsIds::ashId))
        ashes->setVisible(true);
    // The faded cover would still take the clicks meant for the syllables below it.
    if (SceneObject2d* cover = top.object(CellarDoorsIds::coverId))
        cover->setVisible(false);
    top.busy = false;
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::FxRevealLetters::react(const EventContinue&)
{
    outermost_context().showTextMessage(MinigameCellarDoors::hintText("letters_revealed"));
    return transit<Init>();
}

void FsmStates::CellarDoorsStates::ControlStates::FxRevealLetters::finished(AnimationFx*)
{
    outermost_context().postDeferredEvent(EventContinue());
}
