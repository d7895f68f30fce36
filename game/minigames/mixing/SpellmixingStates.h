#pragma once

// The states that carry a mortar potion from an empty loa to a full bottle; included by
// SimpleSpellmixingTyped.h. They live in the control region of their potion's mixing traits and
// return to its Init. Every action that changes the model returns to Init, which chooses the
// next state from the model alone, so a re-entry resumes where the player stopped.

#include "engine/core/InputMoment.h"
#include "engine/scene/ParticlesStartStopFx.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/StateLiveness.h"
#include "game/fsm/states/TransiterTyped.h"
#include "game/minigames/mixing/CarriedObject.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/MixBase.h"
#include "game/minigames/mixing/MixingTraits.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/minigames/mixing/Pestle.h"
#include "game/minigames/mixing/SceneObjectIds.h"
#include "game/minigames/mixing/SceneOperations.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/screens/cutscene/CutsceneAction.h"
#include "game/scripting/ScriptCalls.h"

#include <boost/statechart/deferral.hpp>
#include <boost/statechart/simple_state.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace SpellmixingStates
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

template <class M>
struct ChooseIngredientForLoa;
template <class M>
struct ApplyIngredientToLoa;
template <class M>
struct ApplyBottleToLoa;
template <class M>
struct ChooseIngredientForMortar;
template <class M>
struct ApplyIngredientToMortar;
template <class M>
struct Mix;
template <class M>
struct MixGesture;
template <class M>
struct TakeMortar;
template <class M>
struct ApplyMortarToBottle;
template <class M>
struct TakeFullBottle;
template <class M>
struct Reset;
template <class M>
struct Finished;

namespace Detail
{
namespace Ids = Gamecore::Minigames::Spellmixing::SceneObjectIds;

const char* const itemOnTableSound = "sound/sfx/mg/spellmixing/mg_item_on_table";
const char* const itemMixSound = "sound/sfx/mg/spellmixing/mg_item_mix";
const char* const pourSound = "sound/sfx/mg/spellmixing/mg_pour";

inline bool isMortar(unsigned int id)
{
    return id >= Ids::mortar && id <= Ids::mortarMixtureReady;
}

// The result of a reaction whose state is gone after an event processed at once: nothing of the
// state is touched.
inline sc::result discardedAfterLeaving()
{
    return sc::detail::result_utility::make_result(sc::detail::do_discard_event);
}

// One slot of carried-object hand-over per state type: filled before the transition, read by the
// state while it lives, emptied by the driver between tests.
template <class State>
struct CarriedSlot
{
    static boost::optional<Name<Gamecore::InventoryObject>>& item()
    {
        static boost::optional<Name<Gamecore::InventoryObject>> slot;
        static const MinigameSlots::Registration registration([]() { slot = boost::none; });
        return slot;
    }
};

// Holds an inventory object the minigame has no use for now; the way back leads to Back.
template <class M, class Back, class From>
sc::result uselessApply(From& from, const Name<Gamecore::InventoryObject>& object)
{
    typedef FsmStates::UselessApply<typename MixingTraits<M>::Control> Useless;
    static const FsmStates::TransiterTyped<Useless, Back> back;
    Useless::goBack = &back;
    Useless::object = object;
    return from.template transit<Useless>();
}
}

// Base of the family's states under the control region of M.
template <class State, class M, class Inner = mpl::list<>>
struct MixingState : sc::state<State, typename MixingTraits<M>::Control, Inner>
{
    typedef sc::state<State, typename MixingTraits<M>::Control, Inner> base_type;
    typedef typename base_type::my_context my_context;
    typedef Gamecore::Minigames::Spellmixing::ModelBase Model;
    typedef Gamecore::Minigames::Spellmixing::Config Config;

    explicit MixingState(my_context context) : base_type(context), top(this->template context<M>()) {}

    Fsm& machine() { return this->outermost_context(); }
    Model& model() { return *top.model; }
    const Config& config() { return *top.config; }
    SceneGame& scene() { return top.getScene(); }
    SceneObject2d* object(unsigned int id)
    {
        return dynamic_cast<SceneObject2d*>(SpellmixingUtils::findSceneNodeById(id, config(), scene()));
    }

    FsmStates::SimpleSpellmixing& top;
    StateLiveness liveness;
};
}

namespace FsmStates
{
namespace SimpleSpellmixingStates
{
namespace ControlStates
{
// Shows the scene as the model has it, once the configuration and the layout were read, and chooses
// the next state from the model; otherwise it stays, holding back inventory clicks.
template <class M>
struct Init : SpellmixingStates::MixingState<Init<M>, M>
{
    typedef SpellmixingStates::MixingState<Init<M>, M> base_type;
    typedef typename base_type::my_context my_context;

    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<EventContinue>, sc::deferral<FsmEvents::InventoryObjectClicked>> reactions;

    explicit Init(my_context context) : base_type(context)
    {
        if (!this->config().loaded || !this->top.layoutLoaded)
            return;
        SpellmixingUtils::syncScene(this->top.mixingSounds, this->scene(), this->model());
        this->machine().postDeferredEvent(EventContinue());
    }

    sc::result react(const EventContinue&)
    {
        const Gamecore::Minigames::Spellmixing::ModelBase& model = this->model();
        if (model.isLoaComplete())
        {
            if (model.isCurrentRoundInMortar())
                return this->template transit<SpellmixingStates::Mix<M>>();
            if (model.areAllRoundsMixed())
            {
                if (model.finished)
                    return this->template transit<SpellmixingStates::Finished<M>>();
                if (model.bottleState == 2)
                    return this->template transit<SpellmixingStates::TakeFullBottle<M>>();
                return this->template transit<SpellmixingStates::TakeMortar<M>>();
            }
            return this->template transit<SpellmixingStates::ChooseIngredientForMortar<M>>();
        }
        return this->template transit<SpellmixingStates::ChooseIngredientForLoa<M>>();
    }
};
}
}
}

namespace SpellmixingStates
{
template <class M>
using InitOf = typename MixingTraits<M>::Init;
template <class M>
using UselessOf = FsmStates::UselessApply<typename MixingTraits<M>::Control>;

// Waits for an ingredient or the bottle from the inventory. After an object that fits nothing was
// put back over the loa, it says that this is no ingredient.
template <class M>
struct ChooseIngredientForLoa : MixingState<ChooseIngredientForLoa<M>, M>
{
    typedef MixingState<ChooseIngredientForLoa<M>, M> base_type;
    typedef typename base_type::my_context my_context;
    typedef sc::custom_reaction<FsmEvents::InventoryObjectClicked> reactions;

    // Set when a useless object was taken here; read when the state is entered again.
    static bool& wrongIngredientHintPending()
    {
        static bool pending = false;
        static const MinigameSlots::Registration registration([]() { pending = false; });
        return pending;
    }

    explicit ChooseIngredientForLoa(my_context context) : base_type(context)
    {
        bool& pending = wrongIngredientHintPending();
        if (!pending)
            return;
        pending = false;
        const boost::optional<std::pair<int, int>>& point = UselessOf<M>::releasePosition;
        if (!point)
            return;
        const SceneObject2d* picked = this->top.pick(point->first, point->second);
        const boost::optional<unsigned int> id =
            picked ? this->config().findSceneObjectId(picked->getName()) : boost::none;
        if (id && (*id <= Detail::Ids::loaBottleSlot || *id == Detail::Ids::loaMask))
            this->machine().postDeferredEvent(FsmEvents::ShowTextMessage(
                SpellmixingUtils::stringText(Name<StringBase>("spellmixing/common/hints/wrong_ingredient"))));
    }

    sc::result react(const FsmEvents::InventoryObjectClicked& event)
    {
        if (this->config().findIngredient(event.object))
        {
            Detail::CarriedSlot<ApplyIngredientToLoa<M>>::item() = event.object;
            return this->template transit<ApplyIngredientToLoa<M>>();
        }
        if (this->config().bottleItem && this->config().bottleItem->matches(event.object))
        {
            Detail::CarriedSlot<ApplyBottleToLoa<M>>::item() = event.object;
            return this->template transit<ApplyBottleToLoa<M>>();
        }
        wrongIngredientHintPending() = true;
        return Detail::uselessApply<M, InitOf<M>>(*this, event.object);
    }
};

// A state that carries an inventory object over the loa: it drops it on a wrong action, a click on
// the HUD without function, or another inventory click (which the next state then receives).
template <class State, class M>
struct CarryingState : MixingState<State, M>
{
    typedef MixingState<State, M> base_type;
    typedef typename base_type::my_context my_context;

    typedef mpl::list<sc::custom_reaction<SpellmixingEvents::WrongAction>,
                      sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<SpellmixingEvents::SceneObjectClicked>>
        reactions;

    explicit CarryingState(my_context context)
        : base_type(context), item(Detail::CarriedSlot<State>::item())
    {
    }

    sc::result react(const SpellmixingEvents::WrongAction&) { return this->template transit<InitOf<M>>(); }
    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked&) { return this->template transit<InitOf<M>>(); }
    sc::result react(const FsmEvents::InventoryObjectClicked& event)
    {
        this->machine().postDeferredEvent(event);
        return this->template transit<InitOf<M>>();
    }

    // The object carried; none when the state was entered without one.
    boost::optional<Name<Gamecore::InventoryObject>> item;
    bool placed = false;
};

// A state that waits for a click on a scene object (State reacts to it); an inventory object is of no
// use here and is held, the way back leading to Back.
template <class State, class M, class Back>
struct WaitingForClickState : MixingState<State, M>
{
    typedef MixingState<State, M> base_type;
    typedef typename base_type::my_context my_context;
    typedef mpl::list<sc::custom_reaction<SpellmixingEvents::SceneObjectClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    explicit WaitingForClickState(my_context context) : base_type(context) {}

    sc::result react(const FsmEvents::InventoryObjectClicked& event)
    {
        return Detail::uselessApply<M, Back>(*this, event.object);
    }
};

// Carries an ingredient from the inventory to a slot of the loa.
template <class M>
struct ApplyIngredientToLoa : CarryingState<ApplyIngredientToLoa<M>, M>
{
    typedef CarryingState<ApplyIngredientToLoa<M>, M> base_type;
    typedef typename base_type::my_context my_context;
    using base_type::react;

    explicit ApplyIngredientToLoa(my_context context) : base_type(context)
    {
        if (this->item)
            SpellmixingUtils::takeOntoCursor(this->machine(), *this->item, true);
        if (SceneObject2d* pestle = this->object(Detail::Ids::pestleOutsideMortar))
            pestle->setInteractive(false);
    }

    void exit()
    {
        SpellmixingUtils::putDownFromCursor(this->machine(),
                                            this->placed ? Detail::itemOnTableSound : FsmStates::MinigameFrame::putSound,
                                            true);
        if (SceneObject2d* pestle = this->object(Detail::Ids::pestleOutsideMortar))
            pestle->setInteractive(true);
    }

    // The free slot whose centre lies nearest to the point; the lower slot on a tie.
    boost::optional<unsigned int> findNearestFreeLoaSlot(int x, int y)
    {
        boost::optional<unsigned int> nearest;
        float best = std::numeric_limits<float>::max();
        const unsigned int count = static_cast<unsigned int>(this->config().ingredients.size());
        for (unsigned int slot = 0; slot < count; ++slot)
        {
            if (this->model().ingredientInLoaSlot(slot))
                continue;
            const SceneObject2d* node = this->object(Detail::Ids::firstLoaSlot + slot);
            if (!node)
                continue;
            const Math::Vector3& at = node->getPosition();
            const float dx = at.x + node->getWidth() / 2.0f - static_cast<float>(x);
            const float dy = at.y + node->getHeight() / 2.0f - static_cast<float>(y);
            const float dz = at.z;
            const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (!nearest || distance < best)
            {
                nearest = slot;
                best = distance;
            }
        }
        return nearest;
    }

    sc::result react(const SpellmixingEvents::SceneObjectClicked& event)
    {
        Fsm& fsm = this->machine();
        if (event.id == Detail::Ids::loaMask || event.id < Detail::Ids::loaBottleSlot)
        {
            const boost::optional<unsigned int> slot = findNearestFreeLoaSlot(event.x, event.y);
            const boost::optional<unsigned int> ingredient =
                this->item ? this->config().findIngredient(*this->item) : boost::none;
            if (!slot || !ingredient)
                return this->forward_event();
            this->placed = true;
            this->model().setLoaSlot(*slot, *ingredient);
            if (!(gameData && gameData->inventory && gameData->inventory->isCarried(*this->item)))
                fsm.addInventoryObject(*this->item, false);
            fsm.removeInventoryObject(*this->item);
            const boost::optional<std::string>& script = this->config().ingredients[*ingredient].addScript;
            if (script)
                runScriptFile(*script);
            if (this->model().isLoaComplete())
                fsm.postDeferredEvent(SpellmixingEvents::LoaFull());
            return this->template transit<InitOf<M>>();
        }
        if (event.id == Detail::Ids::loaBottleSlot && this->model().bottleState != 1)
            fsm.postDeferredEvent(SpellmixingEvents::WrongLoaSlotForIngredient());
        else if (Detail::isMortar(event.id))
            fsm.postDeferredEvent(SpellmixingEvents::TooEarlyToPutIngredientInMortar());
        return this->forward_event();
    }
};

// Carries the bottle from the inventory to its place in the middle of the loa.
template <class M>
struct ApplyBottleToLoa : CarryingState<ApplyBottleToLoa<M>, M>
{
    typedef CarryingState<ApplyBottleToLoa<M>, M> base_type;
    typedef typename base_type::my_context my_context;
    using base_type::react;

    explicit ApplyBottleToLoa(my_context context) : base_type(context)
    {
        if (this->item)
            SpellmixingUtils::takeOntoCursor(this->machine(), *this->item, true);
    }

    void exit()
    {
        SpellmixingUtils::putDownFromCursor(this->machine(),
                                            this->placed ? Detail::itemOnTableSound : FsmStates::MinigameFrame::putSound,
                                            true);
    }

    sc::result react(const SpellmixingEvents::SceneObjectClicked& event)
    {
        Fsm& fsm = this->machine();
        if (event.id == Detail::Ids::loaBottleSlot)
        {
            this->placed = true;
            this->model().bottleState = 1;
            if (this->item && gameData && gameData->inventory && gameData->inventory->isCarried(*this->item))
                fsm.removeInventoryObject(*this->item);
            if (this->model().isLoaComplete())
                fsm.postDeferredEvent(SpellmixingEvents::LoaFull());
            return this->template transit<InitOf<M>>();
        }
        if (event.id < Detail::Ids::loaBottleSlot && !this->model().ingredientInLoaSlot(event.id))
            fsm.postDeferredEvent(SpellmixingEvents::WrongLoaSlotForBottle());
        return this->forward_event();
    }
};

// Waits for an ingredient of the loa to be taken to the mortar (any round's).
template <class M>
struct ChooseIngredientForMortar : WaitingForClickState<ChooseIngredientForMortar<M>, M, InitOf<M>>
{
    typedef WaitingForClickState<ChooseIngredientForMortar<M>, M, InitOf<M>> base_type;
    typedef typename base_type::my_context my_context;
    using base_type::react;

    explicit ChooseIngredientForMortar(my_context context) : base_type(context) {}

    sc::result react(const SpellmixingEvents::SceneObjectClicked& event)
    {
        const unsigned int count = static_cast<unsigned int>(this->config().ingredients.size());
        if (event.id < Detail::Ids::firstIngredient || event.id >= Detail::Ids::firstIngredient + count)
            return this->forward_event();
        if (SceneObject2d* ingredient = this->object(event.id))
            ingredient->setVisible(false);
        Detail::CarriedSlot<ApplyIngredientToMortar<M>>::item() =
            this->config().ingredients[event.id - Detail::Ids::firstIngredient].item;
        return this->template transit<ApplyIngredientToMortar<M>>();
    }
};

// Carries an ingredient from the loa to the mortar: the right one of the round goes in, a wrong one
// goes back (or the round starts over, as the configuration asks).
template <class M>
struct ApplyIngredientToMortar : CarryingState<ApplyIngredientToMortar<M>, M>
{
    typedef CarryingState<ApplyIngredientToMortar<M>, M> base_type;
    typedef typename base_type::my_context my_context;
    using base_type::react;

    explicit ApplyIngredientToMortar(my_context context)
        : base_type(context), round(this->model().firstUnmixedRound())
    {
        if (this->item)
            ingredient = this->config().findIngredient(*this->item);
        if (!ingredient)
            return;
        const boost::optional<Name<Gamecore::InventoryObject>>& shown =
            this->config().ingredients[*ingredient].cursorObjectAfterLoa;
        SpellmixingUtils::takeOntoCursor(this->machine(), shown ? *shown : *this->item, false);
    }

    void exit()
    {
        SpellmixingUtils::putDownFromCursor(this->machine(),
                                            this->placed ? Detail::itemMixSound : FsmStates::MinigameFrame::putSound,
                                            false);
    }

    sc::result react(const SpellmixingEvents::SceneObjectClicked& event)
    {
        if (!Detail::isMortar(event.id) || !ingredient)
            return this->forward_event();
        Fsm& fsm = this->machine();
        const Gamecore::Minigames::Spellmixing::Config& config = this->config();
        Gamecore::Minigames::Spellmixing::ModelBase& model = this->model();
        boost::optional<unsigned int> expected;
        if (round < config.rounds.size())
        {
            const std::vector<unsigned int>& order = config.rounds[round]->ingredients;
            const unsigned int position = model.countIngredientsInMortar() - config.countIngredientsOfRounds(round);
            if (position < order.size())
                expected = order[position];
        }
        if (expected && *expected == *ingredient)
        {
            this->placed = true;
            if (const boost::optional<std::string>& script = config.ingredients[*ingredient].mixScript)
                runScriptFile(*script);
            if (SceneNode* fx = SpellmixingUtils::findSceneNodeById(Detail::Ids::fxPutIntoMortar, config, this->scene()))
            {
                fx->setEnabled(true);
                new ParticlesStartStopFx(fx, false);
            }
            model.putIntoMortar(*ingredient);
            if (model.isCurrentRoundInMortar())
                fsm.postDeferredEvent(SpellmixingEvents::ReadyForMixing(round));
            return this->template transit<InitOf<M>>();
        }
        fsm.postDeferredEvent(SpellmixingEvents::WrongIngredientsOrder());
        if (config.resetOnWrongIngredientOrder)
            return this->template transit<Reset<M>>();
        return this->template transit<InitOf<M>>();
    }

    unsigned int round;
    boost::optional<unsigned int> ingredient;
};

// One round's mixing: the pestle's input handlers (asked before the control region's), the hold and
// grace times, and the judgement of the circles.
template <class M>
struct Mix : MixingState<Mix<M>, M, mpl::list<MixGesture<M>>>
{
    typedef MixingState<Mix<M>, M, mpl::list<MixGesture<M>>> base_type;
    typedef typename base_type::my_context my_context;
    typedef mpl::list<sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<FsmEvents::MouseEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<SpellmixingEvents::MixEvents::MixFailure>,
                      sc::custom_reaction<SpellmixingEvents::MixEvents::MixGestureSuccess>,
                      sc::custom_reaction<SpellmixingEvents::MixEvents::MixSuccess>>
        reactions;

    static const int handlerPriority = 5;

    explicit Mix(my_context context)
        : base_type(context)
        , round(this->model().firstUnmixedRound())
        , mixing(new MixBase(this->machine(), this->top.services, this->machine().effectsSounds))
    {
        mixing->start(round, this->config(), this->scene());
    }

    void exit() { mixing->hideHintArrows(); }

    sc::result react(const FsmEvents::Update& event)
    {
        if (!lastFrame || *lastFrame != event.frameNumber)
        {
            lastFrame = event.frameNumber;
            mixing->countHoldTo(InputMoment::now());
            mixing->switchGrace = std::max(0.0, mixing->switchGrace - event.seconds);
        }
        return this->forward_event();
    }

    sc::result react(const FsmEvents::MouseEvent& event)
    {
        MixBase* base = mixing.get();
        this->machine().addPrioritizedHandler(
            makePrioritizedHandler(handlerPriority, this->liveness, [base, event]() { return base->onMouse(event); }));
        return this->forward_event();
    }

    sc::result react(const FsmEvents::SetCursor& event)
    {
        MixBase* base = mixing.get();
        this->machine().addPrioritizedHandler(makePrioritizedHandler(
            handlerPriority, this->liveness, [base, event]() { return base->onSetCursor(event); }));
        return this->forward_event();
    }

    sc::result react(const FsmEvents::InventoryObjectClicked& event)
    {
        return Detail::uselessApply<M, InitOf<M>>(*this, event.object);
    }

    sc::result react(const SpellmixingEvents::MixEvents::MixFailure& event)
    {
        // The pestle let go in the frame whose moves ended the round's last circle.
        if (mixing->roundMixed)
            return this->discard_event();
        const Gamecore::Minigames::Spellmixing::Config& config = this->config();
        if (!Gamecore::Minigames::Spellmixing::Pestle::failureCounts(mixing->switchGrace, mixing->holdTime,
                                                                     config.minTimeBeforeFirstFailure))
        {
            this->machine().postDeferredEvent(SpellmixingEvents::MixEvents::NextMixGesture());
            return this->discard_event();
        }
        // The detector's failures name a direction; a pestle let go names none.
        mixing->onFailure(config.resetOnWrongMixing, !event.direction);
        if (config.resetOnWrongMixing)
            return this->template transit<Reset<M>>();
        return this->discard_event();
    }

    sc::result react(const SpellmixingEvents::MixEvents::MixGestureSuccess& event)
    {
        mixing->onGestureSuccess(event.angle);
        return this->discard_event();
    }

    sc::result react(const SpellmixingEvents::MixEvents::MixSuccess&)
    {
        Gamecore::Minigames::Spellmixing::ModelBase& model = this->model();
        if (round < model.mixedRounds.size())
            model.mixedRounds[round] = true;
        if (model.areAllRoundsMixed())
            this->machine().postDeferredEvent(SpellmixingEvents::MixtureReady());
        return this->template transit<InitOf<M>>();
    }

    const MixBase& getMixBase() const { return *mixing; }

    unsigned int round;
    std::unique_ptr<MixBase> mixing;
    boost::optional<std::uint32_t> lastFrame;
};

// One circle of the pestle, judged sector by sector.
template <class M>
struct MixGesture : sc::state<MixGesture<M>, Mix<M>>
{
    typedef sc::state<MixGesture<M>, Mix<M>> base_type;
    typedef typename base_type::my_context my_context;
    typedef mpl::list<sc::custom_reaction<SpellmixingEvents::MixEvents::PestleTaken>,
                      sc::custom_reaction<SpellmixingEvents::MixEvents::PestleMoved>,
                      sc::custom_reaction<SpellmixingEvents::MixEvents::NextMixGesture>>
        reactions;
    typedef Gamecore::Minigames::Spellmixing::Pestle::GestureDetector Detector;

    explicit MixGesture(my_context context)
        : base_type(context), detector(this->template context<Mix<M>>().mixing->currentDirection())
    {
    }

    sc::result react(const SpellmixingEvents::MixEvents::PestleTaken& event)
    {
        detector.pestleTaken(event.angle);
        // A circle that follows one that succeeded starts where that one ended; the way the pestle went
        // since is judged now, in order, as if it came after the start.
        std::vector<int> replayed;
        replayed.swap(this->template context<Mix<M>>().mixing->anglesBetweenCircles);
        for (const int angle : replayed)
            hear(angle);
        return this->discard_event();
    }

    sc::result react(const SpellmixingEvents::MixEvents::PestleMoved& event)
    {
        // A circle begun again after a failure starts afresh: what the pestle did in between is not judged.
        if (!detector.done)
            this->template context<Mix<M>>().mixing->anglesBetweenCircles.clear();
        hear(event.angle);
        return this->discard_event();
    }

    sc::result react(const SpellmixingEvents::MixEvents::NextMixGesture&)
    {
        return this->template transit<MixGesture<M>>();
    }

    Detector detector;

private:
    void hear(int angle)
    {
        if (detector.done)
        {
            this->template context<Mix<M>>().mixing->anglesBetweenCircles.push_back(angle);
            return;
        }
        switch (detector.pestleMoved(angle))
        {
        case Detector::Outcome::Success:
            this->outermost_context().postDeferredEvent(SpellmixingEvents::MixEvents::MixGestureSuccess(angle));
            break;
        case Detector::Outcome::Failure:
            this->outermost_context().postDeferredEvent(
                SpellmixingEvents::MixEvents::MixFailure(detector.failureDirection()));
            break;
        case Detector::Outcome::None:
            break;
        }
    }
};

// Every round is mixed: the mortar is taken to be poured.
template <class M>
struct TakeMortar : WaitingForClickState<TakeMortar<M>, M, InitOf<M>>
{
    typedef WaitingForClickState<TakeMortar<M>, M, InitOf<M>> base_type;
    typedef typename base_type::my_context my_context;
    using base_type::react;

    explicit TakeMortar(my_context context) : base_type(context) {}

    sc::result react(const SpellmixingEvents::SceneObjectClicked& event)
    {
        if (!Detail::isMortar(event.id))
            return this->forward_event();
        SpellmixingUtils::showMortarStage(this->scene(), this->config(), this->top.mixingSounds, 0);
        Detail::CarriedSlot<ApplyMortarToBottle<M>>::item() = Gamecore::Minigames::Spellmixing::plateItem;
        return this->template transit<ApplyMortarToBottle<M>>();
    }
};

// Carries the mortar (its plate on the cursor) to the bottle on the loa.
template <class M>
struct ApplyMortarToBottle : CarryingState<ApplyMortarToBottle<M>, M>
{
    typedef CarryingState<ApplyMortarToBottle<M>, M> base_type;
    typedef typename base_type::my_context my_context;
    using base_type::react;

    explicit ApplyMortarToBottle(my_context context) : base_type(context)
    {
        if (this->item)
            SpellmixingUtils::takeOntoCursor(this->machine(), *this->item, false);
    }

    void exit()
    {
        SpellmixingUtils::putDownFromCursor(this->machine(),
                                            this->placed ? Detail::pourSound : FsmStates::MinigameFrame::putSound, false);
    }

    sc::result react(const SpellmixingEvents::SceneObjectClicked& event)
    {
        if (event.id != Detail::Ids::bottleInLoa)
            return this->forward_event();
        this->placed = true;
        this->model().bottleState = 2;
        return this->template transit<InitOf<M>>();
    }
};

// The bottle is full: a click on it finishes the potion.
template <class M>
struct TakeFullBottle : WaitingForClickState<TakeFullBottle<M>, M, TakeFullBottle<M>>
{
    typedef WaitingForClickState<TakeFullBottle<M>, M, TakeFullBottle<M>> base_type;
    typedef typename base_type::my_context my_context;
    using base_type::react;

    explicit TakeFullBottle(my_context context) : base_type(context) {}

    sc::result react(const SpellmixingEvents::SceneObjectClicked& event)
    {
        if (event.id != Detail::Ids::fullBottle)
            return this->forward_event();
        const std::weak_ptr<const void> alive = this->liveness.watch();
        // The finish runs before Init chooses, so that Init sees the finished model.
        this->machine().processEvent(SpellmixingEvents::Finish());
        if (alive.expired())
            return Detail::discardedAfterLeaving();
        return this->template transit<InitOf<M>>();
    }
};

// Lays the current round out again through the configuration's reset actions. It never waits on
// what cannot happen: actions it cannot read, no actions, or actions that all ended without one
// ending the reset reset the round at once and return to Init.
template <class M>
struct Reset : MixingState<Reset<M>, M>, CutsceneActionCallback
{
    typedef MixingState<Reset<M>, M> base_type;
    typedef typename base_type::my_context my_context;

    struct EventStart : sc::event<EventStart> {};

    typedef mpl::list<sc::custom_reaction<EventStart>, sc::custom_reaction<SpellmixingEvents::ResetCurrentRound>,
                      sc::custom_reaction<SpellmixingEvents::ResetComplete>, sc::custom_reaction<FsmEvents::Update>>
        reactions;

    explicit Reset(my_context context) : base_type(context)
    {
        try
        {
            this->config().loadResetActions(&this->scene(), actions);
            this->machine().postDeferredEvent(EventStart());
        }
        catch (...)
        {
            actions.clear();
            completeWithoutActions();
        }
    }

    ~Reset() override
    {
        for (const std::unique_ptr<CutsceneAction>& action : actions)
            action->stop();
    }

    void onActionFinished(CutsceneAction& action) override
    {
        for (const std::unique_ptr<CutsceneAction>& followUp : action.followUps)
            followUp->start(this);
    }

    sc::result react(const EventStart&)
    {
        if (actions.empty())
        {
            completeWithoutActions();
            return this->discard_event();
        }
        started = true;
        const std::weak_ptr<const void> alive = this->liveness.watch();
        for (const std::unique_ptr<CutsceneAction>& action : actions)
        {
            action->start(this);
            if (alive.expired())
                return Detail::discardedAfterLeaving();
        }
        return this->discard_event();
    }

    sc::result react(const SpellmixingEvents::ResetCurrentRound&)
    {
        roundReset = true;
        this->model().resetCurrentRound();
        SpellmixingUtils::syncScene(this->top.mixingSounds, this->scene(), this->model());
        return this->discard_event();
    }

    sc::result react(const SpellmixingEvents::ResetComplete&) { return this->template transit<InitOf<M>>(); }

    sc::result react(const FsmEvents::Update& event)
    {
        if (lastFrame && *lastFrame == event.frameNumber)
            return this->forward_event();
        lastFrame = event.frameNumber;
        if (!started || completing)
            return this->forward_event();
        for (const std::unique_ptr<CutsceneAction>& action : actions)
            action->updateTree(event.seconds);
        if (!std::any_of(actions.begin(), actions.end(),
                         [](const std::unique_ptr<CutsceneAction>& action) { return action->isTreeRunning(); }))
            completeWithoutActions();
        return this->forward_event();
    }

    // The round is laid out again (unless an action did it) and the reset ends at the next delivery.
    void completeWithoutActions()
    {
        completing = true;
        if (!roundReset)
            this->machine().postDeferredEvent(SpellmixingEvents::ResetCurrentRound());
        this->machine().postDeferredEvent(SpellmixingEvents::ResetComplete());
    }

    Gamecore::Minigames::Spellmixing::Config::ActionList actions;
    bool started = false;
    bool roundReset = false;
    bool completing = false;
    boost::optional<std::uint32_t> lastFrame;
};

// The potion is done; the lower part of the screen leads back.
template <class M>
struct Finished : MixingState<Finished<M>, M>
{
    typedef MixingState<Finished<M>, M> base_type;
    typedef typename base_type::my_context my_context;
    typedef sc::custom_reaction<FsmEvents::InventoryObjectClicked> reactions;

    explicit Finished(my_context context) : base_type(context) {}

    sc::result react(const FsmEvents::InventoryObjectClicked& event)
    {
        return Detail::uselessApply<M, Finished<M>>(*this, event.object);
    }
};
}
