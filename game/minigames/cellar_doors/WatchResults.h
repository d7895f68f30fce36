#pragma once

#include "game/minigames/cellar_doors/MinigameCellarDoors.h"

#include "engine/anim/AnimationSet.h"
#include "engine/scene/AnimationFxCallback.h"
#include "engine/sound/SoundFxCallback.h"
#include "game/fsm/FsmEvents.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>
#include <vector>

namespace FsmStates
{
namespace CellarDoorsStates
{
namespace ControlStates
{
// Judges a choice as long as the word, the puzzle busy meanwhile and the dialogs held back. The right
// word finishes the puzzle with the salvation sound and stays lit; a wrong one is cleared at once with a
// wrong-word sound, told after the configured delay, and its highlights then fade out.
struct WatchResults : sc::state<WatchResults, Control>, SoundFxCallback, AnimationFxCallback
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<EventContinue>, sc::custom_reaction<FsmEvents::Update>> reactions;

    static const char* const salvationSound;
    static const double fadeSeconds;

    explicit WatchResults(my_context context);
    ~WatchResults() override;
    // The dialogs back; a wrong word's highlights dark, as their fade leaves them, also when a skip left
    // before the judgement ended.
    void exit();

    sc::result react(const EventContinue& event);
    sc::result react(const FsmEvents::Update& event);

    void onSoundFxFinished(SoundFx& sound) override;
    void finished(AnimationFx* effect) override;

    // The choice as it was judged.
    const std::vector<std::uint32_t>& getJudged() const { return judged; }
    // The time left until a wrong word is told; none for the right word or once it ran out.
    const boost::optional<double>& getCountdown() const { return countdown; }

private:
    // The hint for a wrong word, then the judged highlights fade out.
    void endJudgement();

    MinigameCellarDoors& top;
    std::vector<std::uint32_t> judged;
    bool right = false;
    // The fade of the judged highlights, once it began.
    boost::intrusive_ptr<AnimationSet<SceneNode>> fadeOut;
    boost::optional<double> countdown;
    boost::optional<std::uint32_t> lastFrame;
    bool ended = false;
};
}
}
}
