/*
 * Runs the two states of the lock's drag. TurningLock turns the lock from the pointer's samples
 * and the frames between them and plays each step's sound; LockSwingingBack returns the lock to
 * angle 0 after an early release. Pointer samples feed take, which sums each sample's sweep into
 * `pending`, and follow, which hands `pending`, the turn already applied and the elapsed time to
 * LockTurn::turnStep. Both states write top.lockAngle and call applyLockAngle after each change.
 * TurningLock ends in LockSwingingBack or Init and LockSwingingBack ends in Init, each through an
 * event posted deferred.
 */
#include "game/minigames/spirit_lock/TurningLock.h"

#include "game/minigames/spirit_lock/SpiritLockIds.h"

#include "engine/core/InputMoment.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/minigames/puzzles/frame/SlotResets.h"

// Set where the press on the lock is noticed, read once by the next entry and emptied there;
// clearSlots, registered in the constructor, empties it as well.
boost::optional<LockTurn::Point> FsmStates::SpiritLockStates::ControlStates::TurningLock::grabPoint;

FsmStates::SpiritLockStates::ControlStates::TurningLock::TurningLock(my_context context)
    : my_base(context), top(this->context<MinigameSpiritLock>())
{
    // Static, so clearSlots is registered once, at the first entry, not at every entry.
    static const MinigameSlots::Registration registration(&clearSlots);
    if (const SceneObject2d* lock = top.object(SpiritLockIds::lockId))
    {
        centre = LockTurn::Point{lock->getPosition().x, lock->getPosition().y};
        // The radius is the mean of the lock's two pivot offsets; without a lock object, centre
        // and radius keep their defaults.
        radius = (lock->getPivotX() + lock->getPivotY()) * 0.5f;
    }
    // The sweep is measured from the press point, or from the centre when no press point was
    // recorded.
    last = grabPoint ? *grabPoint : centre;
    grabPoint = boost::none;
    Control& control = this->context<Control>();
    // Pressed and released in one frame: the release reached the Control before this state was there.
    if (!control.pressed)
    {
        released = true;
        // Posted rather than reacted to here, since a state cannot transit from within its own
        // constructor.
        outermost_context().postDeferredEvent(EventAbort());
    }
    else
    {
        // The turn began at the press: the way the pointer went until now is taken up as it was made.
        followed = control.grabMoment;
        // Each recorded sample is replayed in order, as onMouse does live: follow turns the lock
        // up to the sample's moment, then take adds its sweep.
        for (const LockTurn::Sample& sample : control.grabWay)
        {
            follow(sample.moment);
            take(sample.point);
        }
        noteInput();
    }
    // Emptied in both branches, so a later entry never replays this grab's way.
    control.grabMoment = boost::none;
    control.grabWay.clear();
}

FsmStates::SpiritLockStates::ControlStates::TurningLock::~TurningLock()
{
    disconnectAll();
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::TurningLock::react(const FsmEvents::MouseEvent& event)
{
    // The handling is queued with the state's liveness instead of being done at once, and the
    // event still goes on to the outer states.
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(handlerPriority, liveness, [this, event]() { return onMouse(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::TurningLock::react(const FsmEvents::SetCursor&)
{
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(handlerPriority, liveness, []() {
        currentCursorRequest().cursor = MinigameFrame::interactCursor();
        return true;
    }));
    return forward_event();
}

bool FsmStates::SpiritLockStates::ControlStates::TurningLock::onMouse(const FsmEvents::MouseEvent& event)
{
    static const int leftUp = 1;
    // After the release, or once the last step was reached, the pointer changes nothing; returning
    // true still reports the event as handled.
    if (released || nextStep >= top.data->sequence.size())
        return true;
    // The lock has gone on turning since the last input; the release is judged where it stands at its
    // moment, and a sample turns it on from there.
    const double moment = InputMoment::now();
    rewindFor(moment);
    follow(moment);
    // Following up to this moment may have reached the last step, and then neither a release nor a
    // sample counts.
    if (nextStep >= top.data->sequence.size())
        return true;
    if (event.type == leftUp)
    {
        released = true;
        outermost_context().postDeferredEvent(EventAbort());
        return true;
    }
    take(LockTurn::Point{static_cast<float>(event.x), static_cast<float>(event.y)});
    noteInput();
    return true;
}

void FsmStates::SpiritLockStates::ControlStates::TurningLock::rewindFor(double moment)
{
    // Only input older than what a frame already followed, and not older than the last input,
    // rewinds. For example, input noted at 1.00, a frame that followed to 1.05 and a late sample
    // made at 1.03 restore the angle, applied turn and moved flag of 1.00, and follow then turns
    // on to 1.03.
    if (!followed || moment >= *followed || !atInput || moment < atInput->moment)
        return;
    followed = atInput->moment;
    top.lockAngle = atInput->angle;
    applied = atInput->applied;
    moved = atInput->moved;
    top.applyLockAngle();
}

void FsmStates::SpiritLockStates::ControlStates::TurningLock::noteInput()
{
    if (followed)
        atInput = AtInput{*followed, top.lockAngle, applied, moved};
}

void FsmStates::SpiritLockStates::ControlStates::TurningLock::take(LockTurn::Point p)
{
    // A sample that sweep refuses leaves `last` unchanged, so the next sample is measured from the
    // last one taken.
    if (const boost::optional<float> turn = LockTurn::sweep(*top.data, centre, radius, last, p))
    {
        last = p;
        pending += *turn;
    }
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::TurningLock::react(const FsmEvents::Update& event)
{
    // A second Update with the same frame number is only forwarded, so each frame turns the lock
    // once.
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    // Until the release the lock turns on while the hand holds still; after it, nothing it did not reach
    // by the release's moment counts.
    if (!released)
        follow(InputMoment::now());
    return forward_event();
}

void FsmStates::SpiritLockStates::ControlStates::TurningLock::follow(double moment)
{
    if (!followed || moment <= *followed)
    {
        // Before the first sample the lock has nothing to follow; a moment gone by turns nothing again.
        if (!followed)
            followed = moment;
        return;
    }
    // For example, followed at 2.00 and a moment of 2.10 give turnStep 0.1 s; if it returns no
    // step, the lock does not turn, but 2.10 still counts as followed.
    const double seconds = moment - *followed;
    followed = moment;
    const MinigameSpiritLock::Record& record = *top.data;
    const boost::optional<float> step = LockTurn::turnStep(record, pending, applied, seconds);
    if (!step)
        return;
    top.lockAngle += *step;
    top.applyLockAngle();
    applied += *step;
    moved = true;
    // Steps are reached one at a time in sequence order; reaches is also given the angle last
    // reached.
    if (nextStep < record.sequence.size() &&
        LockTurn::reaches(record, lastReached, record.sequence[nextStep].angle, top.lockAngle))
    {
        lastReached = record.sequence[nextStep].angle;
        ++nextStep;
        const bool lastStep = nextStep == record.sequence.size();
        Fsm& machine = outermost_context();
        // Only the last step's sound gets this state as its callback, so only the end of that
        // sound posts EventSuccess.
        playSoundFx(machine.effectsSounds, soundFxList(), record.sequence[nextStep - 1].sound, lastStep ? this : nullptr);
    }
}

void FsmStates::SpiritLockStates::ControlStates::TurningLock::onSoundFxFinished(SoundFx&)
{
    outermost_context().postDeferredEvent(EventSuccess());
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::TurningLock::react(const EventAbort&)
{
    // The sequence is complete: only its sound's end counts now.
    if (nextStep >= top.data->sequence.size())
        return discard_event();
    // Any drag that turned the lock swings back; a press with no turn at all only gets the hint.
    if (moved)
        return transit<LockSwingingBack>();
    outermost_context().showTextMessage(MinigameSpiritLock::hintText("need_to_turn_the_lock"));
    return transit<Init>();
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::TurningLock::react(const EventSuccess&)
{
    // Finish is processed at once, before the transit to Init.
    outermost_context().processEvent(SpiritLockEvents::Finish());
    return transit<Init>();
}

FsmStates::SpiritLockStates::ControlStates::LockSwingingBack::LockSwingingBack(my_context context)
    : my_base(context), top(this->context<MinigameSpiritLock>())
{
    // busy stays set for the whole swing and is cleared in exit, whichever way the state is left.
    top.busy = true;
    angle = LockTurn::swingStart(top.lockAngle);
}

void FsmStates::SpiritLockStates::ControlStates::LockSwingingBack::exit()
{
    top.busy = false;
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::LockSwingingBack::react(const FsmEvents::Update& event)
{
    if ((lastFrame && *lastFrame == event.frameNumber) || ended)
        return forward_event();
    lastFrame = event.frameNumber;
    // The swing ends only when swingBack returns exactly 0, and `ended` keeps EventEnd from being
    // posted a second time before it is handled.
    angle = LockTurn::swingBack(angle, top.data->swingBackVelocity, event.seconds);
    top.lockAngle = angle;
    top.applyLockAngle();
    if (angle == 0.0f)
    {
        ended = true;
        outermost_context().postDeferredEvent(EventEnd());
    }
    return forward_event();
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::LockSwingingBack::react(const EventEnd&)
{
    outermost_context().showTextMessage(MinigameSpiritLock::hintText("wrong_turning"));
    return transit<Init>();
}
