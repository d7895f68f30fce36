#pragma once

#include "game/minigames/skulls_obey/MinigameSkullsObey.h"

#include "engine/scene/AnimationFxCallback.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <cstdint>
#include <memory>

class SoundInst;

namespace FsmStates
{
namespace SkullsObeyStates
{
namespace ControlStates
{
struct Init;

// The wheel turns the shorter way to the target skull with its spinning loop, the puzzle busy meanwhile;
// the skull joins the entered skulls from the start, and the record has the wheel resting there, and the
// lid open when the skull completes the sequence. On arrival the skull speaks; when it completed the
// sequence, the phrase sounds after its delay and the lid opens and fades out after the next. Init shows
// the result.
struct WheelTurning : sc::state<WheelTurning, Control>, AnimationFxCallback
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::Update>, sc::transition<EventEnd, Init>> reactions;

    static const char* const spinSound;
    static const char* const phraseSound;
    static const char* const fullPhraseHint;

    // The skull to turn to; emptied by the exit.
    static boost::optional<unsigned> targetSkull;

    explicit WheelTurning(my_context context);
    ~WheelTurning() override;

    sc::result react(const FsmEvents::Update& event);

    // The lid's fade is over.
    void finished(AnimationFx* effect) override;

    double getCurrentAngle() const { return current; }
    double getTargetAngle() const { return target; }
    double getSpeed() const { return speed; }
    bool isSpinning() const { return spin != nullptr; }
    bool isTurning() const { return turning; }

private:
    void turn(double seconds);
    void arrive();
    void runPhrase(double seconds);
    void playPhrase();
    void openLid();

    MinigameSkullsObey& top;
    unsigned skull = 0;
    double current = 0.0;
    double target = 0.0;
    double speed = 0.0;
    bool turning = false;
    // The skull completes the sequence: the phrase follows its arrival.
    bool completesSequence = false;
    bool phrase = false;
    bool lidOpening = false;
    double beforePhrase = 0.0;
    double beforeLid = 0.0;
    std::unique_ptr<SoundInst> spin;
    boost::optional<std::uint32_t> lastFrame;
};
}
}
}
