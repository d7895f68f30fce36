/*
 * Plays the configured effects over the doll as inner states of Control. The shared Effect
 * template reads S's actions on entry and starts them when the deferred EventStart arrives. It
 * then steps them once per frame and ends with FxCutsceneComplete, which FxAddIngredient and
 * FxFinish each answer in their own way. The minigame's `busy` flag stays set from entry until
 * exit, so Control takes clicks without acting on them meanwhile. An ingredient's effect gets its
 * index from the static nextIngredient, which is set just before the transition, and it returns to
 * Init so the doll is rebuilt. The finishing effect posts Finish once and stays.
 */
#include "game/minigames/voodoo_doll/VoodooDollEffects.h"

#include "game/minigames/voodoo_doll/VoodooDollPlay.h"

#include "engine/scene/SceneGame.h"
#include "game/minigames/puzzles/frame/SlotResets.h"

#include <algorithm>

namespace
{
const char* const allOnTheDollHint = "spellmixing/voodoo_doll/hints/ready_to_combine";

// The result of a reaction whose state may be gone after an event processed at once: it touches
// nothing of the state.
FsmStates::sc::result effectLeftOrDone()
{
    // The result is made without calling a member of the state, unlike discard_event(), so it can
    // still be returned after processing the event has destroyed the state.
    return FsmStates::sc::detail::result_utility::make_result(FsmStates::sc::detail::do_discard_event);
}

void clearAddSlot()
{
    // This empties the entry argument of FxAddIngredient. It is handed to the slot registration
    // made in that state's constructor.
    FsmStates::VoodooDollStates::ControlStates::FxAddIngredient::nextIngredient = boost::none;
}
}

namespace FsmStates
{
namespace VoodooDollStates
{
namespace ControlStates
{
template <class S>
Effect<S>::Effect(my_context context) : base_type(context), minigame(this->template context<MinigameVoodooDoll>())
{
    // The flag is set here, before the derived constructor calls begin(). It is cleared in exit(),
    // and for FxFinish also when its end is reached.
    minigame.busy = true;
}

template <class S>
Effect<S>::~Effect()
{
    // Actions still running when the state goes, for instance after an early end, are halted here.
    for (const std::unique_ptr<CutsceneAction>& action : actions)
        action->stop();
}

template <class S>
void Effect<S>::exit()
{
    minigame.busy = false;
}

template <class S>
void Effect<S>::begin()
{
    Fsm& machine = this->outermost_context();
    try
    {
        // loadActions may throw, for instance on an fx action element that cannot be built; the
        // catch below then ends the effect.
        static_cast<S&>(*this).loadActions(actions);
        holdInputForActions();
        // The start is deferred, so the actions begin only after the derived constructor has
        // returned and the state is fully entered.
        machine.postDeferredEvent(EventStart());
    }
    catch (...)
    {
        // An effect that cannot be read is over at once.
        actions.clear();
        // With `ending` set, Update no longer steps or checks the actions, and no second end is
        // posted from there.
        ending = true;
        machine.postDeferredEvent(FsmEvents::FxCutsceneComplete());
    }
}

template <class S>
void Effect<S>::holdInputForActions()
{
    // For example, actions known to last 1.5 and 2.0 seconds give a hold of 2.0 seconds.
    double longest = 0.0;
    for (const std::unique_ptr<CutsceneAction>& action : actions)
    {
        const boost::optional<double> seconds = action->knownSeconds();
        if (!seconds)
        {
            // A single action of unknown length is enough for the frame to hold no input at all.
            minigame.holdNoInput();
            return;
        }
        longest = std::max(longest, *seconds);
    }
    if (S::startedByClick)
        minigame.holdInputAfterClick(longest);
    else
        minigame.holdInputFromNow(longest);
}

template <class S>
void Effect<S>::onActionFinished(CutsceneAction& action)
{
    // Each follow-up gets this state as its callback, so follow-ups of follow-ups chain the same
    // way.
    for (const std::unique_ptr<CutsceneAction>& followUp : action.followUps)
        followUp->start(this);
}

template <class S>
sc::result Effect<S>::react(const EventStart&)
{
    if (actions.empty())
    {
        // `ending` is set before the end is processed, so an Update reached during that processing
        // posts no second end.
        ending = true;
        // The effect state may be left by the end it reacts to.
        this->outermost_context().processEvent(FsmEvents::FxCutsceneComplete());
        return effectLeftOrDone();
    }
    started = true;
    // The token expires if starting an action leaves this state; the loop then stops before
    // touching any member.
    const std::weak_ptr<const void> alive = liveness.watch();
    for (const std::unique_ptr<CutsceneAction>& action : actions)
    {
        action->start(this);
        if (alive.expired())
            return effectLeftOrDone();
    }
    return this->discard_event();
}

template <class S>
sc::result Effect<S>::react(const FsmEvents::Update& event)
{
    // A second Update with the same frame number is passed on without stepping the actions again.
    if (lastFrame && *lastFrame == event.frameNumber)
        return this->forward_event();
    lastFrame = event.frameNumber;
    if (!started || ending)
        return this->forward_event();
    for (const std::unique_ptr<CutsceneAction>& action : actions)
        action->updateTree(event.seconds);
    // Everything has run out without an "end_fx": the effect is over all the same.
    if (std::none_of(actions.begin(), actions.end(),
                     [](const std::unique_ptr<CutsceneAction>& action) { return action->isTreeRunning(); }))
    {
        ending = true;
        this->outermost_context().postDeferredEvent(FsmEvents::FxCutsceneComplete());
    }
    return this->forward_event();
}

// These explicit instantiations are needed because the template's members are defined in this file
// and not in the header.
template struct Effect<FxAddIngredient>;
template struct Effect<FxFinish>;

boost::optional<unsigned> FxAddIngredient::nextIngredient;

// The index is taken from the static that the transiting state set; it falls back to 0 when the
// static is empty.
FxAddIngredient::FxAddIngredient(my_context context) : Effect(context), ingredient(nextIngredient.value_or(0))
{
    // The registration is constructed once, on the first entry into this state.
    static const MinigameSlots::Registration registration(&clearAddSlot);
    begin();
}

FxAddIngredient::~FxAddIngredient()
{
    nextIngredient = boost::none;
}

void FxAddIngredient::loadActions(CutsceneAction::ActionList& list)
{
    MinigameVoodooDoll::Record::loadIngredientFxActions(&minigame.getScene(), ingredient, list);
}

sc::result FxAddIngredient::react(const FsmEvents::FxCutsceneComplete&)
{
    // This is true after every effect of the combining phase. After the central ingredient's
    // effect it is true only when that one was the last to be laid.
    if (minigame.data->areAllIngredientsPlaced())
        minigame.showHint(allOnTheDollHint);
    // Input waits while the doll is built anew.
    minigame.rebuilding = true;
    // Init rebuilds the doll from the record; when every ingredient has been added, it goes on to
    // the finishing effect.
    return transit<Init>();
}

FxFinish::FxFinish(my_context context) : Effect(context)
{
    begin();
}

void FxFinish::loadActions(CutsceneAction::ActionList& list)
{
    MinigameVoodooDoll::Record::loadFinishFxActions(&minigame.getScene(), list);
}

sc::result FxFinish::react(const FsmEvents::FxCutsceneComplete&)
{
    // A second FxCutsceneComplete is dropped, so Finish is processed only once.
    if (done)
        return discard_event();
    done = true;
    // `busy` is cleared here because the state stays, and exit() runs only once the state is left.
    minigame.busy = false;
    // The finish's script may leave the minigame: nothing of the state is touched afterwards.
    outermost_context().processEvent(VoodooDollEvents::Finish());
    return effectLeftOrDone();
}
}
}
}
