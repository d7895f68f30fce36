#pragma once

// The control region of banish spirits and its own states; included by MinigameBanishSpirits.h. The
// loa, mortar and mixing steps are the mortar family's states, living in this region and returning
// to its Init; the side table, the plain apple and the red string are this minigame's own.

#include "engine/core/Name.h"
#include "game/minigames/banish_spirits/BanishSpiritsEvents.h"
#include "game/minigames/mixing/SimpleSpellmixing.h"
#include "game/minigames/mixing/SpellmixingEvents.h"
#include "game/minigames/mixing/SpellmixingStates.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/state.hpp>

class SceneObject2d;
class StringBase;

namespace FsmStates
{
namespace BanishSpiritsStates
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

// The rules region: the simple potions' input handling (clicks into scene-object clicks, press and
// hold, tooltips, cursors) with the two table ingredients tested first, the minigame's fixed hints,
// and the finish, which notes no win.
struct Control : sc::state<Control, MinigameBanishSpirits::orthogonal<1>, mpl::list<ControlStates::Init>>,
                 SimpleSpellmixingStates::Control
{
    typedef sc::state<Control, MinigameBanishSpirits::orthogonal<1>, mpl::list<ControlStates::Init>> base_type;

    typedef mpl::list<
        sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
        sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<BanishSpiritsEvents::TableIngredientClicked>,
        sc::custom_reaction<SpellmixingEvents::SceneObjectClicked>, sc::custom_reaction<SpellmixingEvents::WrongAction>,
        sc::custom_reaction<SpellmixingEvents::TooEarlyToPutIngredientInMortar>,
        sc::custom_reaction<SpellmixingEvents::WrongLoaSlotForIngredient>,
        sc::custom_reaction<SpellmixingEvents::WrongLoaSlotForBottle>, sc::custom_reaction<SpellmixingEvents::LoaFull>,
        sc::custom_reaction<SpellmixingEvents::WrongIngredientsOrder>,
        sc::custom_reaction<SpellmixingEvents::ReadyForMixing>, sc::custom_reaction<SpellmixingEvents::MixtureReady>,
        sc::custom_reaction<SpellmixingEvents::Finish>>
        reactions;

    // The side table: index 0 the graveyard ash, 1 the holy water; table index i stands for configured
    // ingredient i.
    static const unsigned int tableCount = 2;
    static const Name<SceneNode>& tableObject(unsigned int index);
    static const Name<StringBase>& tableTooltip(unsigned int index);
    static boost::optional<unsigned int> tableIndexOf(const SceneObject2d& picked);

    explicit Control(my_context context);

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const BanishSpiritsEvents::TableIngredientClicked& event);
    sc::result react(const SpellmixingEvents::SceneObjectClicked& event);
    sc::result react(const SpellmixingEvents::WrongAction& event);
    sc::result react(const SpellmixingEvents::TooEarlyToPutIngredientInMortar&);
    sc::result react(const SpellmixingEvents::WrongLoaSlotForIngredient&);
    sc::result react(const SpellmixingEvents::WrongLoaSlotForBottle&);
    sc::result react(const SpellmixingEvents::LoaFull&);
    sc::result react(const SpellmixingEvents::WrongIngredientsOrder&);
    sc::result react(const SpellmixingEvents::ReadyForMixing&);
    sc::result react(const SpellmixingEvents::MixtureReady&);
    sc::result react(const SpellmixingEvents::Finish&);

    // The table ingredient pressed, waiting for the hold countdown.
    boost::optional<unsigned int> pendingTableIngredient;

protected:
    bool onPressObject(const SceneObject2d& picked) override;
    bool onReleaseObject(const SceneObject2d& picked) override;
    bool onMoveOverObject(const SceneObject2d& picked, int x, int y) override;
    bool onCursorOverObject(const SceneObject2d& picked, bool& answer) override;
    void onHoldRunOut() override;
    void onHoldCleared() override;
};

namespace ControlStates
{
typedef SpellmixingStates::MixingState<Init, MinigameBanishSpirits> InitBase;

// Shows the table and the scene as the model has them, once the configuration and the layout were
// read, and chooses the next state from the model; otherwise it stays, holding back inventory clicks.
struct Init : InitBase
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<EventContinue>, sc::deferral<FsmEvents::InventoryObjectClicked>> reactions;

    explicit Init(my_context context);
    sc::result react(const EventContinue&);
};

// Waits for an ingredient or the bottle from the inventory, or for a table ingredient: a click takes it
// into the inventory, a hold carries it to the loa. An object that fits nothing, put back over the loa,
// is said to be no ingredient (the plain apple: that it must be envenomed).
struct ChooseIngredientForLoa : SpellmixingStates::MixingState<ChooseIngredientForLoa, MinigameBanishSpirits>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<BanishSpiritsEvents::TableIngredientClicked>,
                      sc::custom_reaction<BanishSpiritsEvents::TableIngredientDragged>>
        reactions;

    // Set when a useless object was taken here (and when it was the plain apple); read and cleared when
    // the state is entered again.
    static bool& wrongIngredientPending();
    static bool& appleOffered();

    explicit ChooseIngredientForLoa(my_context context);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const BanishSpiritsEvents::TableIngredientClicked& event);
    sc::result react(const BanishSpiritsEvents::TableIngredientDragged& event);

private:
    // The configured ingredient of the table index, while it stands on the table.
    boost::optional<unsigned int> onTable(unsigned int index);
};

// The mixture is in the bottle: the red string from the inventory ties it.
struct TakeRedString : SpellmixingStates::MixingState<TakeRedString, MinigameBanishSpirits>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<SpellmixingEvents::WrongAction>>
        reactions;

    explicit TakeRedString(my_context context) : MixingState(context) {}
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const SpellmixingEvents::WrongAction& event);
};

// Carries the red string to the full bottle; a click on the bottle ties it and finishes the potion,
// anything else drops the string.
struct ApplyRedStringToBottle : SpellmixingStates::CarryingState<ApplyRedStringToBottle, MinigameBanishSpirits>
{
    typedef SpellmixingStates::CarryingState<ApplyRedStringToBottle, MinigameBanishSpirits> CarryingBase;
    using CarryingBase::react;

    explicit ApplyRedStringToBottle(my_context context);
    void exit();
    sc::result react(const SpellmixingEvents::SceneObjectClicked& event);
};
}
}
}
