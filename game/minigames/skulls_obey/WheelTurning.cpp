#include "game/minigames/skulls_obey/WheelTurning.h"

#include "engine/anim/AnimationSetBuilders.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundInst.h"
#include "game/minigames/puzzles/frame/SlotResets.h"

#include <cmath>

namespace
{
const double halfTurn = 3.141592653589793;
const double fullTurn = 6.283185307179586;
// Far above the rounding of a degree's conversion, far below any angle a configuration means.
const double angleTolerance = 1e-9;

// The hints of the first six skulls on arrival; the others say nothing.
const char* const skullHints[] = {
    "puzzles/skulls_obey/hints/first_skull", "puzzles/skulls_obey/hints/second_skull",
    "puzzles/skulls_obey/hints/third_skull", "puzzles/skulls_obey/hints/fourth_skull",
    "puzzles/skulls_obey/hints/fifth_skull", "puzzles/skulls_obey/hints/sixth_skull",
};

void clearTarget()
{
    FsmStates::SkullsObeyStates::ControlStates::WheelTurning::targetSkull = boost::none;
}

const MinigameSlots::Registration registration(&clearTarget);
}

const char* const FsmStates::SkullsObeyStates::ControlStates::WheelTurning::spinSound =
    "sound/sfx/mg/skulls_obey/mg_wheel_spin_loop";
const char* const FsmStates::SkullsObeyStates::ControlStates::WheelTurning::phraseSound =
    "sound/sfx/mg/skulls_obey/mg_i_listen_and_obey";
const char* const FsmStates::SkullsObeyStates::ControlStates::WheelTurning::fullPhraseHint =
    "puzzles/skulls_obey/hints/full_phrase";

boost::optional<unsigned> FsmStates::SkullsObeyStates::ControlStates::WheelTurning::targetSkull;

FsmStates::SkullsObeyStates::ControlStates::WheelTurning::WheelTurning(my_context context)
    : my_base(context), top(this->context<MinigameSkullsObey>())
{
    const MinigameSkullsObey::Record& record = *top.data;
    skull = targetSkull.value_or(record.currentSkull);
    if (skull == record.currentSkull || skull >= record.skullAngles.size() ||
        record.currentSkull >= record.skullAngles.size())
    {
        outermost_context().postEvent(EventEnd());
        return;
    }
    spin = findSoundOrDefault(spinSound)->createInstance(outermost_context().effectsSounds);
    spin->setLooping(true);
    spin->play();
    current = record.skullAngles[record.currentSkull];
    target = record.skullAngles[skull];
    speed = record.wheelSpeed;
    // The shorter way round: the lower angle a full turn further on. Skulls configured half a turn apart
    // (190 and 10 degrees) differ by a hair more than half a turn once converted to radians; they turn
    // straight from the one to the other, not the other way round.
    if (std::fabs(current - target) > halfTurn + angleTolerance)
    {
        if (target > current)
            current += fullTurn;
        else
            target += fullTurn;
    }
    if (target < current)
        speed = -speed;
    // The wheel rests at the skull from its click on, and the skull is entered then: a game that ends or
    // a trip taken while the wheel turns keeps the turn, and while the wheel turns or the phrase sounds,
    // the lid of a sequence this skull completes, which the phrase would open.
    top.data->currentSkull = skull;
    top.appendEnteredSkull(skull);
    completesSequence = top.isSequenceComplete();
    if (completesSequence)
        top.data->opened = true;
    turning = true;
    top.busy = true;
    if (speed != 0.0)
        top.holdInputAfterClick((target - current) / speed);
    if (SceneObject2d* eyes = top.objectById(MinigameSkullsObey::eyesId))
        eyes->setEnabled(false);
}

FsmStates::SkullsObeyStates::ControlStates::WheelTurning::~WheelTurning()
{
    targetSkull = boost::none;
    spin.reset();
    disconnectAll();
    top.busy = false;
}

FsmStates::sc::result FsmStates::SkullsObeyStates::ControlStates::WheelTurning::react(const FsmEvents::Update& event)
{
    // The update reaches the inner state once per region; one step per frame.
    if (lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    if (phrase)
        runPhrase(event.seconds);
    else if (!lidOpening && turning)
        turn(event.seconds);
    return forward_event();
}

void FsmStates::SkullsObeyStates::ControlStates::WheelTurning::turn(double seconds)
{
    current += speed * seconds;
    if ((speed >= 0.0 && current >= target) || (speed < 0.0 && current <= target))
        arrive();
    top.setWheelAngle(current);
}

void FsmStates::SkullsObeyStates::ControlStates::WheelTurning::arrive()
{
    MinigameSkullsObey::Record& record = *top.data;
    spin.reset();
    turning = false;
    current = target;
    top.playSound(record.skullSounds[skull]);
    if (skull < sizeof(skullHints) / sizeof(skullHints[0]))
        top.showHint(skullHints[skull]);
    if (!completesSequence)
    {
        outermost_context().postEvent(EventEnd());
        return;
    }
    // The phrase and the lid that follow take no clicks, whenever the hand made them.
    top.dropHeldInput();
    if (SceneObject2d* eyes = top.objectById(MinigameSkullsObey::eyesId))
        eyes->setEnabled(true);
    phrase = true;
    beforePhrase = record.phraseDelayBefore;
    if (beforePhrase > 0.0)
        return;
    playPhrase();
    beforeLid = record.phraseDelayAfterStart;
    if (beforeLid <= 0.0)
        openLid();
}

void FsmStates::SkullsObeyStates::ControlStates::WheelTurning::runPhrase(double seconds)
{
    if (beforePhrase > 0.0)
    {
        beforePhrase -= seconds;
        if (beforePhrase > 0.0)
            return;
        beforeLid = top.data->phraseDelayAfterStart;
        playPhrase();
        if (beforeLid <= 0.0)
            openLid();
    }
    else if (beforeLid > 0.0)
    {
        beforeLid -= seconds;
        if (beforeLid <= 0.0)
            openLid();
    }
}

void FsmStates::SkullsObeyStates::ControlStates::WheelTurning::playPhrase()
{
    top.playSound(phraseSound);
}

void FsmStates::SkullsObeyStates::ControlStates::WheelTurning::openLid()
{
    phrase = false;
    // Heard by the top state at once; this state stays.
    outermost_context().processEvent(SkullsObeyEvents::Open());
    boost::intrusive_ptr<AnimationSet<SceneNode>> fade(new AnimationSet<SceneNode>("lid_fade_out"));
    addFadeOutTrack(*fade, top.data->lidFadeTime, true, 1.0f, 0.0);
    lidOpening = true;
    top.showHint(fullPhraseHint);
    if (SceneObject2d* lid = top.objectById(MinigameSkullsObey::lidId))
        // The effect deletes itself when the fade has played.
        new AnimationFx(fade, lid, this);
    else
        outermost_context().postDeferredEvent(EventEnd());
}

void FsmStates::SkullsObeyStates::ControlStates::WheelTurning::finished(AnimationFx*)
{
    outermost_context().postDeferredEvent(EventEnd());
}
