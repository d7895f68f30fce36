/*
 * Runs the banish-spirits spell-mixing minigame on top of the shared simple-potion states,
 * supplying its model, configuration and fixed hints. A Control region adds two side-table
 * ingredients, index 0 for ash and 1 for holy water. A press on one records a pending index, and a
 * release posts TableIngredientClicked only while holdPressed is set. A hold that runs out posts
 * TableIngredientDragged instead. ChooseIngredientForLoa either moves a clicked table ingredient
 * into the inventory or carries a dragged one straight to ApplyIngredientToLoa. Init picks the
 * inner state from the model, and after mixing the red string is tied on the full bottle, which
 * finishes the game.
 */
#include "game/minigames/banish_spirits/MinigameBanishSpirits.h"

#include "engine/core/InputMoment.h"
#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Spell.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/minigames/banish_spirits/BanishSpiritsEntry.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/HintProvider.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/minigames/mixing/SceneObjectIds.h"
#include "game/minigames/mixing/SceneOperations.h"
#include "game/screens/HudEvents.h"

#include <algorithm>
#include <string>

namespace
{
namespace Mixing = Gamecore::Minigames::Spellmixing;
namespace Ids = Mixing::SceneObjectIds;
typedef FsmStates::MinigameBanishSpirits Banish;
typedef Mixing::EIngredientState IngredientState;

// File-local storage behind the static returnTarget reference, which is bound to it further down.
FsmStates::MinigameReturnTarget target;

// The spell-mixing tutorial bubble, offered at every entry.
const int spellMixBubble = 11;
const char* const itemFoundSound = "sound/sfx/sfx_item_found";
const char* const clickSound = "sound/sfx/sfx_m_click_idle";

// Builds a hint key under the minigame's prefix, for example hintKey("need_bottle") gives
// "spellmixing/banish_spirits/hints/need_bottle".
Name<StringBase> hintKey(const char* name)
{
    return Name<StringBase>(std::string("spellmixing/banish_spirits/hints/") + name);
}

// The minigame's fixed hints, in the shape the shared wrong-action rule asks them.
class BanishSpiritsHints final : public SpellmixingUtils::HintProvider
{
public:
    Key hintMissingIngredients() const override { return hintKey("need_more_ingredients"); }
    Key hintMissingBottle() const override { return hintKey("need_bottle"); }
    // Both wrong-slot cases, ingredient and bottle, share one hint key.
    Key hintWrongLoaSlotForIngredient() const override { return hintKey("bottle_in_the_middle"); }
    Key hintWrongLoaSlotForBottle() const override { return hintKey("bottle_in_the_middle"); }
    Key hintMixtureReady() const override { return hintKey("successful_mixing"); }
};
}

// Binding the static reference to the file-local object keeps the return target's storage in this
// translation unit.
FsmStates::MinigameReturnTarget& FsmStates::MinigameBanishSpirits::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameBanishSpirits::settings = {
    "scene_sm01", "_spellmixing_banish_spirits", "spellmixing", "0600"};

const char* const FsmStates::MinigameBanishSpirits::spellName = "banish_spirits";

// Prefers the running game's model; otherwise it falls back to one function-local model built from
// the configuration on first call, whose state then persists for the rest of the program.
Gamecore::Minigames::Spellmixing::ModelBase& FsmStates::MinigameBanishSpirits::findModel()
{
    if (gameData && gameData->banishSpirits)
        return *gameData->banishSpirits;
    static Mixing::BanishSpirits::Minigame spare(configuration());
    return spare;
}

const Gamecore::Minigames::Spellmixing::Config& FsmStates::MinigameBanishSpirits::configuration()
{
    return Mixing::BanishSpirits::Config::instance();
}

// A single provider, built on first call and returned by reference on every later call.
const SpellmixingUtils::HintProvider& FsmStates::MinigameBanishSpirits::hints()
{
    static const BanishSpiritsHints provider;
    return provider;
}

FsmStates::MinigameBanishSpirits::MinigameBanishSpirits(my_context context) : SimpleSpellmixingTyped(context)
{
    // Straight into the machine's queue, without the tutorial setting or the shown-once test.
    post_event(ScenarioEvents::ShowHintBubble(spellMixBubble));
}

// Removes the red string only when the player still carries it, so the removal never runs for an
// item not held.
void FsmStates::MinigameBanishSpirits::afterSolved()
{
    if (services.isCarried(Mixing::redStringItem))
        machine().removeInventoryObject(Mixing::redStringItem);
}

// Returns false for an ingredient with no item, a container or a special one. Otherwise it is
// exempt when any configured ingredient marked fromTable matches its item. For example, an item
// configured with fromTable set is exempt, while the same item configured without that flag is
// not.
bool SpellmixingStates::MixingTraits<FsmStates::MinigameBanishSpirits>::isExemptFromSpell(
    const Gamecore::SpellIngredient& ingredient, const Gamecore::Minigames::Spellmixing::Config& config)
{
    if (!ingredient.item || ingredient.container || ingredient.special)
        return false;
    return std::any_of(config.ingredients.begin(), config.ingredients.end(),
                       [&ingredient](const Mixing::Config::Ingredient& configured) {
                           return configured.fromTable && configured.item.matches(*ingredient.item);
                       });
}

FsmStates::sc::result FsmStates::enterBanishSpirits(Location& location)
{
    return Location::enterMinigame<MinigameBanishSpirits>(location);
}

namespace FsmStates
{
namespace BanishSpiritsStates
{
// Any index other than 0 maps to holy water, so callers keep the index below tableCount.
const Name<SceneNode>& Control::tableObject(unsigned int index)
{
    return index == 0 ? Mixing::graveyardAshBigName : Mixing::holyWaterBigName;
}

const Name<StringBase>& Control::tableTooltip(unsigned int index)
{
    return index == 0 ? Mixing::graveyardAshTooltipKey : Mixing::holyWaterTooltipKey;
}

// Linear search over the table objects; none for any other object lets the handlers below return
// false and leave the object to the shared handling.
boost::optional<unsigned int> Control::tableIndexOf(const SceneObject2d& picked)
{
    for (unsigned int index = 0; index < tableCount; ++index)
        if (picked.getName().matches(tableObject(index)))
            return index;
    return boost::none;
}

// Hands the outermost machine and the MinigameBanishSpirits top state to the shared simple control
// base.
Control::Control(my_context context)
    : base_type(context)
    , SimpleSpellmixingStates::Control(outermost_context(), this->context<MinigameBanishSpirits>())
{
}

// Registers the input with the shared handler and then forwards it, so the inner states still
// receive the same mouse, cursor and update events.
sc::result Control::react(const FsmEvents::MouseEvent& event)
{
    registerMouseHandler(event);
    return forward_event();
}

sc::result Control::react(const FsmEvents::SetCursor& event)
{
    registerCursorHandler(event);
    return forward_event();
}

sc::result Control::react(const FsmEvents::Update& event)
{
    update(event.frameNumber, event.seconds);
    return forward_event();
}

sc::result Control::react(const BanishSpiritsEvents::TableIngredientClicked& event)
{
    // A table click no inner state used: a carrying state drops what it carries.
    fsm.processEvent(SpellmixingEvents::WrongAction(tableObject(event.index)));
    // Discarded because Control is the last stop for a click no inner state consumed.
    return discard_event();
}

// Clicks that reach Control were used by no inner state, so they go to the shared unused-click
// handling.
sc::result Control::react(const SpellmixingEvents::SceneObjectClicked& event)
{
    onUnusedClick(event);
    return discard_event();
}

sc::result Control::react(const SpellmixingEvents::WrongAction& event)
{
    onWrongAction(event);
    return discard_event();
}

sc::result Control::react(const SpellmixingEvents::TooEarlyToPutIngredientInMortar&)
{
    showHint(owner.hintProvider->hintTooEarlyForMortar());
    return discard_event();
}

sc::result Control::react(const SpellmixingEvents::WrongLoaSlotForIngredient&)
{
    showHint(owner.hintProvider->hintWrongLoaSlotForIngredient());
    return discard_event();
}

sc::result Control::react(const SpellmixingEvents::WrongLoaSlotForBottle&)
{
    showHint(owner.hintProvider->hintWrongLoaSlotForBottle());
    return discard_event();
}

// A full loa gets a sound only, not a hint.
sc::result Control::react(const SpellmixingEvents::LoaFull&)
{
    owner.playSound("sound/sfx/mg/mg_glow");
    return discard_event();
}

sc::result Control::react(const SpellmixingEvents::WrongIngredientsOrder&)
{
    showHint(owner.hintProvider->hintWrongIngredientsOrder());
    return discard_event();
}

sc::result Control::react(const SpellmixingEvents::ReadyForMixing&)
{
    showHint(owner.hintProvider->hintReadyForMixing());
    return discard_event();
}

sc::result Control::react(const SpellmixingEvents::MixtureReady&)
{
    showHint(owner.hintProvider->hintMixtureReady());
    return discard_event();
}

sc::result Control::react(const SpellmixingEvents::Finish&)
{
    // The tied bottle is no win: only a skip gives the exit a reason.
    onFinish(false);
    return discard_event();
}

// Claims the press for a table object by returning true. The index is kept whether or not a drag
// delay exists, but the hold timestamp is taken only for a positive delay.
bool Control::onPressObject(const SceneObject2d& picked)
{
    const boost::optional<unsigned int> index = tableIndexOf(picked);
    if (!index)
        return false;
    pendingTableIngredient = *index;
    // Without a delay nothing is carried away by holding.
    if (gameData && gameData->dragStartDelay > 0.0)
        holdPressed = InputMoment::now();
    return true;
}

// Posts a click only while holdPressed is set; the event is deferred so that it reaches the inner
// state after the current mouse event has finished.
bool Control::onReleaseObject(const SceneObject2d& picked)
{
    const boost::optional<unsigned int> index = tableIndexOf(picked);
    if (!index)
        return false;
    // Once the hold ran out it has carried the ingredient away already.
    if (holdPressed)
        fsm.postDeferredEvent(BanishSpiritsEvents::TableIngredientClicked(*index));
    return true;
}

// Shows the ingredient's tooltip text at the pointer position.
bool Control::onMoveOverObject(const SceneObject2d& picked, int x, int y)
{
    const boost::optional<unsigned int> index = tableIndexOf(picked);
    if (!index)
        return false;
    fsm.setTooltip(x, y, SpellmixingUtils::stringText(tableTooltip(*index)));
    return true;
}

// Sets the interact cursor and answers true for table objects; any other object returns false for
// the shared handling.
bool Control::onCursorOverObject(const SceneObject2d& picked, bool& answer)
{
    if (!tableIndexOf(picked))
        return false;
    currentCursorRequest().cursor = MinigameFrame::interactCursor();
    answer = true;
    return true;
}

// Turns a pending table press into a drag event and clears the index, so a second run-out or later
// clear finds nothing pending.
void Control::onHoldRunOut()
{
    if (!pendingTableIngredient)
        return;
    fsm.postDeferredEvent(BanishSpiritsEvents::TableIngredientDragged(*pendingTableIngredient));
    pendingTableIngredient = boost::none;
}

void Control::onHoldCleared()
{
    pendingTableIngredient = boost::none;
}

namespace ControlStates
{
// When the configuration or layout is not loaded, it returns before syncing and posts no
// EventContinue, so Init does not move on. A table object is visible only if its index is below
// both the configured ingredient count and the model's state count, and its state is OnTable. For
// example, a configuration with one ingredient hides holy water at index 1.
Init::Init(my_context context) : InitBase(context)
{
    if (!config().loaded || !top.layoutLoaded)
        return;
    const Mixing::ModelBase& model = this->model();
    const std::size_t configured = std::min(config().ingredients.size(), model.ingredientStates.size());
    for (unsigned int index = 0; index < Control::tableCount; ++index)
    {
        // A table object without its ingredient stays hidden.
        if (SceneObject2d* object = top.findObject(Control::tableObject(index)))
            object->setVisible(index < configured && model.ingredientStates[index] == IngredientState::OnTable);
    }
    SpellmixingUtils::syncScene(top.mixingSounds, scene(), this->model());
    // Deferred, so the choice of inner state runs after this constructor has finished and the
    // scene is synced.
    machine().postDeferredEvent(EventContinue());
}

// Chooses from the model in order: mortar mixing, finished, the red string, taking the mortar,
// choosing a mortar ingredient, or filling the loa. For example, a complete loa with all rounds
// mixed, an unfinished model and bottleState 2 leads to TakeRedString.
sc::result Init::react(const EventContinue&)
{
    const Mixing::ModelBase& model = this->model();
    if (model.isLoaComplete())
    {
        if (model.isCurrentRoundInMortar())
            return transit<SpellmixingStates::Mix<Banish>>();
        if (model.areAllRoundsMixed())
        {
            if (model.finished)
                return transit<SpellmixingStates::Finished<Banish>>();
            if (model.bottleState == 2)
                return transit<TakeRedString>();
            return transit<SpellmixingStates::TakeMortar<Banish>>();
        }
        return transit<SpellmixingStates::ChooseIngredientForMortar<Banish>>();
    }
    return transit<ChooseIngredientForLoa>();
}

// Function-local flag shared by every instance of this state and kept across its exits; the
// registered callback sets it back to false.
bool& ChooseIngredientForLoa::wrongIngredientPending()
{
    static bool pending = false;
    static const MinigameSlots::Registration registration([]() { pending = false; });
    return pending;
}

bool& ChooseIngredientForLoa::appleOffered()
{
    static bool offered = false;
    static const MinigameSlots::Registration registration([]() { offered = false; });
    return offered;
}

// Acts only after a useless apply was marked. If the saved release point picks a scene object
// whose id is at most loaBottleSlot, or is the loa mask, it posts the apple hint when an apple was
// offered and the common wrong-ingredient text otherwise. Both flags are cleared even when there
// was no release point, so each wrong apply shows at most one message.
ChooseIngredientForLoa::ChooseIngredientForLoa(my_context context) : MixingState(context)
{
    bool& pending = wrongIngredientPending();
    if (!pending)
        return;
    const boost::optional<std::pair<int, int>>& point = SpellmixingStates::UselessOf<Banish>::releasePosition;
    if (point)
    {
        const SceneObject2d* picked = top.pick(point->first, point->second);
        const boost::optional<unsigned int> id = picked ? config().findSceneObjectId(picked->getName()) : boost::none;
        if (id && (*id <= Ids::loaBottleSlot || *id == Ids::loaMask))
        {
            const Name<StringBase> key = appleOffered() ? hintKey("apple_must_be_envenomed")
                                                        : Name<StringBase>("spellmixing/common/hints/wrong_ingredient");
            machine().postDeferredEvent(FsmEvents::ShowTextMessage(SpellmixingUtils::stringText(key)));
        }
    }
    pending = false;
    appleOffered() = false;
}

// Configured ingredients take priority over the bottle item. Anything else sets the pending flag,
// plus the apple flag, before entering the shared useless-apply flow, so a later construction of
// this state can read them.
sc::result ChooseIngredientForLoa::react(const FsmEvents::InventoryObjectClicked& event)
{
    using SpellmixingStates::ApplyBottleToLoa;
    using SpellmixingStates::ApplyIngredientToLoa;
    if (config().findIngredient(event.object))
    {
        SpellmixingStates::Detail::CarriedSlot<ApplyIngredientToLoa<Banish>>::item() = event.object;
        return transit<ApplyIngredientToLoa<Banish>>();
    }
    if (config().bottleItem && config().bottleItem->matches(event.object))
    {
        SpellmixingStates::Detail::CarriedSlot<ApplyBottleToLoa<Banish>>::item() = event.object;
        return transit<ApplyBottleToLoa<Banish>>();
    }
    static const Name<Gamecore::InventoryObject> apple("apple");
    wrongIngredientPending() = true;
    // The apple is recognised by comparing name indices, not names.
    if (event.object.index == apple.index)
        appleOffered() = true;
    return SpellmixingStates::Detail::uselessApply<Banish, ChooseIngredientForLoa>(*this, event.object);
}

// None unless the index is within the table count, the configured ingredients and the model's
// states, and that ingredient is still OnTable.
boost::optional<unsigned int> ChooseIngredientForLoa::onTable(unsigned int index)
{
    const Mixing::ModelBase& model = this->model();
    if (index >= Control::tableCount || index >= config().ingredients.size() ||
        index >= model.ingredientStates.size() || model.ingredientStates[index] != IngredientState::OnTable)
        return boost::none;
    return index;
}

// A click takes the ingredient into the inventory by marking it NotOnLoa, hiding its table object,
// playing the found sound and adding its configured item.
sc::result ChooseIngredientForLoa::react(const BanishSpiritsEvents::TableIngredientClicked& event)
{
    const boost::optional<unsigned int> ingredient = onTable(event.index);
    if (!ingredient)
        return discard_event();
    model().ingredientStates[*ingredient] = IngredientState::NotOnLoa;
    if (SceneObject2d* object = top.findObject(Control::tableObject(event.index)))
        object->setVisible(false);
    top.playSound(itemFoundSound);
    machine().addInventoryObject(config().ingredients[*ingredient].item, true);
    return discard_event();
}

// Unlike a click, a drag leaves the model state OnTable and only hides the object, which is why
// Init shows the ingredient again if it is dropped.
sc::result ChooseIngredientForLoa::react(const BanishSpiritsEvents::TableIngredientDragged& event)
{
    using SpellmixingStates::ApplyIngredientToLoa;
    const boost::optional<unsigned int> ingredient = onTable(event.index);
    if (!ingredient)
        return discard_event();
    // Carried without entering the inventory; dropped, it stands on the table again at Init.
    if (SceneObject2d* object = top.findObject(Control::tableObject(event.index)))
        object->setVisible(false);
    SpellmixingStates::Detail::CarriedSlot<ApplyIngredientToLoa<Banish>>::item() =
        config().ingredients[*ingredient].item;
    return transit<ApplyIngredientToLoa<Banish>>();
}

// Only the red string leads on; any other item goes through the shared useless-apply flow and
// comes back to this state.
sc::result TakeRedString::react(const FsmEvents::InventoryObjectClicked& event)
{
    if (Mixing::redStringItem.matches(event.object))
        return transit<ApplyRedStringToBottle>();
    return SpellmixingStates::Detail::uselessApply<Banish, TakeRedString>(*this, event.object);
}

// A common hint, when one applies, is left to the outer handling. Otherwise the missing-string
// text is shown, and the click sound plays only when the cursor in effect is not the idle one.
sc::result TakeRedString::react(const SpellmixingEvents::WrongAction& event)
{
    if (SpellmixingUtils::chooseCommonHint(model(), event.object))
        return forward_event();
    // Shown again on a repeated click, not taken away.
    machine().showTextMessage(SpellmixingUtils::stringText(hintKey("red_string_missing")));
    if (currentCursorRequest().effectiveCursor() != MinigameFrame::idleCursor())
        top.playSound(clickSound);
    return discard_event();
}

// Selects the string in the HUD through a deferred event and puts it on the cursor at once.
ApplyRedStringToBottle::ApplyRedStringToBottle(my_context context) : CarryingBase(context)
{
    machine().postDeferredEvent(HudEvents::SelectInventoryObject(Mixing::redStringItem));
    SpellmixingUtils::takeOntoCursor(machine(), Mixing::redStringItem, false);
}

// Any way out of this state puts the string down from the cursor with the put sound.
void ApplyRedStringToBottle::exit()
{
    SpellmixingUtils::putDownFromCursor(machine(), MinigameFrame::putSound, true);
}

// Only a click on the full bottle ties the string; other ids are forwarded. Finish is processed
// synchronously and may leave this state, so the liveness watch is checked before transit, which
// must not run on a state that is gone.
sc::result ApplyRedStringToBottle::react(const SpellmixingEvents::SceneObjectClicked& event)
{
    if (event.id != Ids::fullBottle)
        return forward_event();
    placed = true;
    machine().removeInventoryObject(Mixing::redStringItem);
    const std::weak_ptr<const void> alive = liveness.watch();
    // The finish runs before Init chooses, so that Init sees the finished model.
    machine().processEvent(SpellmixingEvents::Finish());
    if (alive.expired())
        return SpellmixingStates::Detail::discardedAfterLeaving();
    return transit<Init>();
}
}
}
}
