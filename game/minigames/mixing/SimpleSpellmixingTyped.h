/*
 * Runs a mortar-potion minigame as two parallel regions of the gameplay scenario. The top state,
 * built from potion M's static settings, wraps SimpleSpellmixing and handles leaving, reinit,
 * skips, zone travel and scene updates. The control region starts in Init and turns clicks and the
 * mixing events posted by its inner states into hints, sounds and the finish. Update, mouse and
 * cursor events are forwarded outward after local handling, so each enclosing state that reacts to
 * them also sees them.
 */
#pragma once

#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/fsm/states/TransiterToLocation.h"
#include "game/minigames/RenderFromScene.h"
#include "game/minigames/mixing/HintProvider.h"
#include "game/minigames/mixing/MixingTraits.h"
#include "game/minigames/mixing/SimpleSpellmixing.h"
#include "game/minigames/mixing/SpellmixingEvents.h"
#include "game/screens/location/Location.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

namespace SimpleSpellmixingStates
{
// Declared ahead so the region and initial-state lists can name these before their definitions;
// Init follows in SpellmixingStates.h, included at the end.
template <class M>
struct ControlTyped;
namespace ControlStates
{
template <class M>
struct Init;
}
}

// The top state of simple potion M inside the gameplay scenario: region 0 draws the scene, region 1
// holds the mixing rules (the control region of M's mixing traits). M supplies `settings` (scene
// "scene_ssm", folder, level code "0600"), `spellName`, `findModel()` (the game data's model),
// `configuration()` (its singleton), `hints()` (its provider) and `returnTarget`.
template <class M>
struct SimpleSpellmixingTyped
    : sc::state<M, GameplayScenario,
                mpl::list<RenderFromScene<M, FsmEvents::RenderGame, 0>,
                          typename SpellmixingStates::MixingTraits<M>::Control>>,
      SimpleSpellmixing
{
    typedef sc::state<M, GameplayScenario,
                      mpl::list<RenderFromScene<M, FsmEvents::RenderGame, 0>,
                                typename SpellmixingStates::MixingTraits<M>::Control>>
        base_type;
    typedef typename base_type::my_context my_context;

    // Events without a reaction listed here pass on to GameplayScenario.
    typedef mpl::list<sc::custom_reaction<FsmEvents::ExitMinigame>, sc::custom_reaction<EventReinit>,
                      sc::custom_reaction<FsmEvents::SkipPuzzleRequested>,
                      sc::custom_reaction<FsmEvents::CheatSkipCurrentActivity>,
                      sc::custom_reaction<FsmEvents::GotoInZoneLocation>, sc::custom_reaction<FsmEvents::Update>>
        reactions;

    // base_type comes first in the base list, so outermost_context() is ready when
    // SimpleSpellmixing is built; the control region and its Init are entered only after this body
    // runs.
    explicit SimpleSpellmixingTyped(my_context context)
        : base_type(context)
        , SimpleSpellmixing(this->outermost_context(), M::settings, M::spellName, M::findModel(), M::configuration(),
                            &M::hints(), M::returnTarget, &SpellmixingStates::MixingTraits<M>::isExemptFromSpell)
    {
        // Cleared on entry and again in the destructor, so an exit reason never outlives the
        // instance that set it.
        exitReason = boost::none;
        postEnterLevel();
    }

    ~SimpleSpellmixingTyped() override { exitReason = boost::none; }

    // Called by the state machine before destruction when the state is left, while its contexts
    // are still reachable.
    void exit() { exitAction(); }

    sc::result react(const FsmEvents::ExitMinigame&)
    {
        prepareExit();
        return this->template transit<Location>();
    }

    sc::result react(const EventReinit&)
    {
        // Set before the self-transition, so the flag is in place while this instance exits and a
        // fresh M is built.
        reinitializing = true;
        return this->template transit<M>();
    }

    sc::result react(const FsmEvents::SkipPuzzleRequested&)
    {
        // With an unknown spell the skip is swallowed and nothing happens.
        if (isSpellKnown())
        {
            noteSkip();
            finishBySolving();
        }
        return this->discard_event();
    }

    sc::result react(const FsmEvents::CheatSkipCurrentActivity&)
    {
        // If the puzzle could not be finished here, an outer state gets the cheat.
        if (finishBySolving())
            return this->discard_event();
        return this->forward_event();
    }

    sc::result react(const FsmEvents::GotoInZoneLocation& event)
    {
        // Runs while this state still exists, before the transition tears it down.
        runExitScript();
        // M derives from this class, so the downcast reaches the full state.
        return TransiterToLocation<M>::transit(static_cast<M&>(*this), event.zone, event.location);
    }

    sc::result react(const FsmEvents::Update& event)
    {
        // Forwarding lets GameplayScenario also see each frame.
        updateScene(event.frameNumber, event.seconds);
        return this->forward_event();
    }
};

namespace SimpleSpellmixingStates
{
// The rules region of simple potion M; its reactions are the untyped Control's.
//
// The initial state is given as a list of one: a template named alone would be instantiated before
// this state is complete.
template <class M>
struct ControlTyped
    : sc::state<ControlTyped<M>, typename M::template orthogonal<1>, mpl::list<ControlStates::Init<M>>>, Control
{
    typedef sc::state<ControlTyped<M>, typename M::template orthogonal<1>, mpl::list<ControlStates::Init<M>>> base_type;
    typedef typename base_type::my_context my_context;

    typedef mpl::list<
        sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
        sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<SpellmixingEvents::SceneObjectClicked>,
        sc::custom_reaction<SpellmixingEvents::WrongAction>,
        sc::custom_reaction<SpellmixingEvents::TooEarlyToPutIngredientInMortar>,
        sc::custom_reaction<SpellmixingEvents::WrongLoaSlotForIngredient>,
        sc::custom_reaction<SpellmixingEvents::WrongLoaSlotForBottle>, sc::custom_reaction<SpellmixingEvents::LoaFull>,
        sc::custom_reaction<SpellmixingEvents::WrongIngredientsOrder>,
        sc::custom_reaction<SpellmixingEvents::ReadyForMixing>, sc::custom_reaction<SpellmixingEvents::MixtureReady>,
        sc::custom_reaction<SpellmixingEvents::Finish>>
        reactions;

    // The owner passed to Control is M's SimpleSpellmixing part; hints and sounds below go through
    // it.
    explicit ControlTyped(my_context context)
        : base_type(context), Control(this->outermost_context(), this->template context<M>())
    {
    }

    sc::result react(const FsmEvents::MouseEvent& event)
    {
        // Forwarded so that M and the scenario can also react to the same input.
        registerMouseHandler(event);
        return this->forward_event();
    }
    sc::result react(const FsmEvents::SetCursor& event)
    {
        registerCursorHandler(event);
        return this->forward_event();
    }
    sc::result react(const FsmEvents::Update& event)
    {
        // Forwarded to M, whose own Update reaction then updates the scene.
        update(event.frameNumber, event.seconds);
        return this->forward_event();
    }
    sc::result react(const SpellmixingEvents::SceneObjectClicked& event)
    {
        // Inner states forward clicks they have no use for, so a click that arrives here was
        // unused; discarding stops it at this region.
        onUnusedClick(event);
        return this->discard_event();
    }
    sc::result react(const SpellmixingEvents::WrongAction& event)
    {
        onWrongAction(event);
        return this->discard_event();
    }
    sc::result react(const SpellmixingEvents::TooEarlyToPutIngredientInMortar&)
    {
        // This and the following hint events are posted deferred by inner states, such as
        // ApplyIngredientToLoa on a click on the mortar.
        showHint(owner.hintProvider->hintTooEarlyForMortar());
        return this->discard_event();
    }
    sc::result react(const SpellmixingEvents::WrongLoaSlotForIngredient&)
    {
        showHint(owner.hintProvider->hintWrongLoaSlotForIngredient());
        return this->discard_event();
    }
    sc::result react(const SpellmixingEvents::WrongLoaSlotForBottle&)
    {
        showHint(owner.hintProvider->hintWrongLoaSlotForBottle());
        return this->discard_event();
    }
    sc::result react(const SpellmixingEvents::LoaFull&)
    {
        // Posted once the last loa slot or the bottle completes the loa.
        owner.playSound("sound/sfx/mg/mg_glow");
        showHint(owner.hintProvider->hintLoaFull());
        return this->discard_event();
    }
    sc::result react(const SpellmixingEvents::WrongIngredientsOrder&)
    {
        showHint(owner.hintProvider->hintWrongIngredientsOrder());
        return this->discard_event();
    }
    sc::result react(const SpellmixingEvents::ReadyForMixing&)
    {
        showHint(owner.hintProvider->hintReadyForMixing());
        return this->discard_event();
    }
    sc::result react(const SpellmixingEvents::MixtureReady&)
    {
        showHint(owner.hintProvider->hintMixtureReady());
        return this->discard_event();
    }
    sc::result react(const SpellmixingEvents::Finish&)
    {
        // TakeFullBottle processes Finish at once, before it transits to Init, so Init already
        // sees the model finished and chooses Finished.
        onFinish();
        return this->discard_event();
    }
};
}
}

#include "game/minigames/mixing/SpellmixingStates.h"
