/*
 * Runs the voodoo doll minigame's top state and its Control and Init states. The top state finds
 * the record in gameData, reacts to Finish, decides on skip and cheat solving, and looks up scene
 * objects by id, ingredient or spot. Control hands mouse and cursor events to the machine's
 * prioritized handlers with its own priority. It tracks press and hold, and posts
 * SceneObjectClicked either once an ingredient has been held longer than the drag delay or when
 * the button is released over an object. Init rebuilds visibility, positions and interactivity
 * from the record, then moves to FxFinish or Idle.
 */
#include "game/minigames/voodoo_doll/MinigameVoodooDoll.h"

#include "engine/core/InputMoment.h"
#include "game/minigames/voodoo_doll/VoodooDollEffects.h"
#include "game/minigames/voodoo_doll/VoodooDollEntry.h"
#include "game/minigames/voodoo_doll/VoodooDollNames.h"
#include "game/minigames/voodoo_doll/VoodooDollPlay.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/minigames/puzzles/frame/NameIndexTable.h"
#include "game/screens/location/Location.h"

#include <cmath>

namespace
{
// The storage that MinigameVoodooDoll::returnTarget refers to.
FsmStates::MinigameReturnTarget target;

namespace VoodooDoll = Gamecore::Minigames::Spellmixing::VoodooDoll;
using namespace VoodooDollNames;

// The priority at which Control's handlers are queued. The mouse values below are the event types
// that onMouse compares against.
const int controlPriority = 6;
const int mouseLeftDown = 0;
const int mouseLeftUp = 1;
const int mouseMove = 6;

const Gamecore::InventoryObject* findInventoryObject(const Name<Gamecore::InventoryObject>& object)
{
    // Null when there is no game data or no inventory.
    return gameData && gameData->inventory ? gameData->inventory->find(object) : nullptr;
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameVoodooDoll::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameVoodooDoll::settings = {"scene_sm05", "_spellmixing_voodoo_doll",
                                                                             VoodooDoll::configRoot, "0600"};

FsmStates::MinigameVoodooDoll::Record* FsmStates::MinigameVoodooDoll::findRecord()
{
    return gameData ? gameData->voodooDoll.get() : nullptr;
}

FsmStates::sc::result FsmStates::enterVoodooDoll(Location& location)
{
    return Location::enterMinigame<MinigameVoodooDoll>(location);
}

FsmStates::MinigameVoodooDoll::MinigameVoodooDoll(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

FsmStates::sc::result FsmStates::MinigameVoodooDoll::react(const VoodooDollEvents::Finish&)
{
    // Marks the record solved, plays the sound and runs the script. The event is then discarded so
    // no outer state handles it.
    machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    data->solved = true;
    playSound(finishSound);
    runFinishScript();
    return discard_event();
}

bool FsmStates::MinigameVoodooDoll::isSkipAllowed() const
{
    // False without game data or inventory. True when every ingredient's item was taken at some
    // point, and also when there are no ingredients.
    if (!gameData || !gameData->inventory)
        return false;
    for (const Record::Ingredient& ingredient : data->ingredients)
        if (!gameData->inventory->wasTaken(ingredient.inventoryItem))
            return false;
    return true;
}

bool FsmStates::MinigameVoodooDoll::cheatSolve()
{
    // Returns false when already solved. Otherwise it removes the carried ingredients and posts
    // Finish before ExitMinigame.
    if (data->solved)
        return false;
    Fsm& fsm = machine();
    if (gameData && gameData->inventory)
        for (const Record::Ingredient& ingredient : data->ingredients)
            if (gameData->inventory->isCarried(ingredient.inventoryItem))
                fsm.removeInventoryObject(ingredient.inventoryItem);
    fsm.postDeferredEvent(VoodooDollEvents::Finish());
    fsm.postDeferredEvent(FsmEvents::ExitMinigame());
    return true;
}

SceneObject2d* FsmStates::MinigameVoodooDoll::objectById(std::uint32_t id) const
{
    // Ids at or beyond count give null instead of reading past names().
    return id < VoodooDollNames::count ? findObject(names()[id]) : nullptr;
}

SceneObject2d* FsmStates::MinigameVoodooDoll::ingredientObject(unsigned ingredient) const
{
    if (ingredient >= data->ingredientCount())
        return nullptr;
    return findObject(VoodooDollNames::ingredientObject(ingredient));
}

SceneObject2d* FsmStates::MinigameVoodooDoll::spotObject(unsigned spot) const
{
    const unsigned count = static_cast<unsigned>(data->ingredientCount());
    if (spot >= count)
        return nullptr;
    // The spot's object name depends on the ingredient count as well as the spot.
    return findObject(VoodooDollNames::spotObject(spot, count));
}

// Finds the free side spot whose object centre is nearest to (x, y). The last spot, count - 1, is
// never tried: with 4 ingredients, spots 0 to 2 are. Ties keep the lower spot, and a centre 100000
// or more away is never chosen.
boost::optional<unsigned> FsmStates::MinigameVoodooDoll::chooseSideSpot(std::uint32_t x, std::uint32_t y) const
{
    const unsigned count = static_cast<unsigned>(data->ingredientCount());
    float best = 100000.0f;
    boost::optional<unsigned> result;
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    for (unsigned spot = 0; spot + 1 < count; ++spot)
    {
        // A spot that already holds an ingredient is skipped.
        if (data->findIngredientAtSpot(spot))
            continue;
        const SceneObject2d* object = spotObject(spot);
        // A slot the layout lacks is no place to lay anything.
        if (!object)
            continue;
        // An object at (100, 50) of size 40 by 20 has its centre at (120, 60).
        const float cx = object->getPosition().x + object->getWidth() * 0.5f;
        const float cy = object->getPosition().y + object->getHeight() * 0.5f;
        const float distance = std::sqrt((cx - px) * (cx - px) + (cy - py) * (cy - py));
        if (distance < best)
        {
            best = distance;
            result = spot;
        }
    }
    return result;
}

void FsmStates::MinigameVoodooDoll::showHint(const std::string& key) const
{
    // Without stringBase, no message is shown.
    if (stringBase)
        machine().showTextMessage(stringBase->get(Name<StringBase>(key)));
}

FsmStates::VoodooDollStates::Control::Control(my_context context)
    : my_base(context), minigame(this->context<MinigameVoodooDoll>()), data(*minigame.data),
      keptInputTaker(minigame, [this](int type, int x, int y) { onMouse(FsmEvents::MouseEvent(type, x, y)); })
{
}

FsmStates::sc::result FsmStates::VoodooDollStates::Control::react(const FsmEvents::MouseEvent& event)
{
    // Kept so that a hold firing later posts its click at the latest pointer position.
    mouseX = event.x;
    mouseY = event.y;
    // The event is queued with the machine at controlPriority. onMouse is its handling, and
    // onMousePassedOver runs when the event goes elsewhere. The event still goes on to outer
    // states.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(
        controlPriority, liveness, [this, event]() { return onMouse(event); },
        [this, event]() { onMousePassedOver(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::VoodooDollStates::Control::react(const FsmEvents::SetCursor& event)
{
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(controlPriority, liveness, [this, event]() { return onSetCursor(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::VoodooDollStates::Control::react(const FsmEvents::Update& event)
{
    // Several updates may carry the same frame number; the hold is checked only once per frame.
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    holdUntil(InputMoment::now());
    return forward_event();
}

void FsmStates::VoodooDollStates::Control::holdUntil(double moment)
{
    // Fires only for a held ingredient whose press is older than the drag delay, or 0.1 seconds
    // without game data. It posts one click and forgets the hold, so each press fires at most
    // once.
    if (!holdObject || !InputMoment::heldLongerThan(holdPressed, gameData ? gameData->dragStartDelay : 0.1, moment))
        return;
    outermost_context().postDeferredEvent(VoodooDollEvents::SceneObjectClicked(*holdObject, mouseX, mouseY));
    holdObject = boost::none;
}

bool FsmStates::VoodooDollStates::Control::onMouse(const FsmEvents::MouseEvent& event)
{
    if (minigame.holdsInput(event.type, event.x, event.y) || minigame.asksExitWhileBusy(event.type, event.x, event.y))
        return true;
    // While busy, all input is swallowed.
    if (minigame.busy)
        return true;
    // A hold that ran out before this input, however seldom the frames come, did so before it is handled.
    if (event.type != mouseLeftDown)
        holdUntil(InputMoment::now());
    if (event.type == mouseMove)
    {
        showTooltip(event.x, event.y);
        return true;
    }
    if (event.type == mouseLeftDown)
    {
        // Marks that the press began here, so a release that follows an outside press is ignored.
        pressed = true;
        const boost::optional<std::uint32_t> id = minigame.pickId(table(), event.x, event.y);
        // Only configured ingredients start a hold; other objects act on release.
        if (id && isKnownIngredient(*id))
        {
            holdPressed = InputMoment::now();
            holdObject = *id;
        }
        return true;
    }
    if (event.type != mouseLeftUp || !pressed)
        return true;
    // Example: a release on an ingredient before the delay posts the click below. After the delay,
    // the hold has already fired and the release does nothing.
    pressed = false;
    Fsm& machine = outermost_context();
    machine.removeHint(true);
    const boost::optional<std::uint32_t> id = minigame.pickId(table(), event.x, event.y);
    // An ingredient object beyond the configured ingredients means nothing.
    if (!id || (isIngredientId(*id) && !isKnownIngredient(*id)))
        machine.postDeferredEvent(VoodooDollEvents::IdleClick());
    else if (*id == exitId)
        machine.postDeferredEvent(FsmEvents::ExitMinigame());
    else if (isIngredientId(*id) && !holdObject)
    {
        // The hold already clicked it, or the press was made elsewhere.
    }
    else
    {
        // The minigame is told before the click is posted.
        minigame.noteClickPosted();
        machine.postDeferredEvent(VoodooDollEvents::SceneObjectClicked(*id, event.x, event.y));
    }
    // Cleared on every release, so a later update cannot fire a hold after the button is up.
    holdObject = boost::none;
    return true;
}

bool FsmStates::VoodooDollStates::Control::isKnownIngredient(std::uint32_t id) const
{
    // isIngredientId is tested first, so the unsigned subtraction never wraps. With 3 ingredients,
    // only the first three ingredient ids pass.
    return isIngredientId(id) && id - firstIngredientId < data.ingredientCount();
}

void FsmStates::VoodooDollStates::Control::onMousePassedOver(const FsmEvents::MouseEvent& event)
{
    minigame.inputTakenElsewhere(event.type);
    // A release taken elsewhere ends the press, so a later release here is not taken as a click.
    if (event.type == mouseLeftUp)
        pressed = false;
}

void FsmStates::VoodooDollStates::Control::showTooltip(int x, int y)
{
    const boost::optional<std::uint32_t> id = minigame.pickId(table(), x, y);
    if (!id)
        return;
    boost::optional<unsigned> ingredient;
    // When exactly one ingredient has been added, the central slot shows the tooltip of ingredient
    // 0.
    if (isIngredientId(*id))
        ingredient = *id - firstIngredientId;
    else if (*id == centralSlotId && data.addedCount == 1)
        ingredient = 0;
    // An object beyond the configured ingredients means nothing.
    if (!ingredient || *ingredient >= data.ingredientCount())
        return;
    // There is no tooltip when the inventory object or stringBase is missing.
    const Gamecore::InventoryObject* object = findInventoryObject(data.ingredient(*ingredient).inventoryItem);
    if (object && stringBase)
        outermost_context().setTooltip(x, y, stringBase->get(Name<StringBase>(object->tooltip)));
}

bool FsmStates::VoodooDollStates::Control::onSetCursor(const FsmEvents::SetCursor& event)
{
    CursorRequest& request = currentCursorRequest();
    // While busy, the wait cursor is shown regardless of what lies under the pointer.
    if (minigame.busy)
    {
        request.cursor = MinigameFrame::waitCursor();
        return true;
    }
    request.cursor = MinigameFrame::idleCursor();
    const boost::optional<std::uint32_t> id = minigame.pickId(table(), event.x, event.y);
    if (!id)
        return true;
    // The exit gets its own cursor, the riddle keeps the idle cursor, and every other object gets
    // the interact cursor.
    if (*id == exitId)
        request.cursor = MinigameFrame::exitCursor();
    else if (*id != riddleId)
        request.cursor = MinigameFrame::interactCursor();
    return true;
}

FsmStates::VoodooDollStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    MinigameVoodooDoll& top = this->context<MinigameVoodooDoll>();
    // When not ready, no EventContinue is posted, so Init does not move on.
    if (!top.isReady())
    {
        top.rebuilding = false;
        return;
    }
    rebuild(top);
    // EventContinue leads to the react below, which chooses the next state.
    outermost_context().postDeferredEvent(EventContinue());
}

void FsmStates::VoodooDollStates::ControlStates::Init::rebuild(MinigameVoodooDoll& top)
{
    const VoodooDoll::Minigame& record = *top.data;
    const unsigned count = static_cast<unsigned>(record.ingredientCount());
    const auto setVisible = [&top](const Name<SceneNode>& name, bool on) {
        if (SceneObject2d* object = top.findObject(name))
            object->setVisible(on);
    };
    // Once solved, the objects in both the show and hide lists of every ingredient are hidden.
    if (record.solved)
    {
        for (const VoodooDoll::Minigame::Ingredient& ingredient : record.ingredients)
        {
            for (const Name<SceneNode>& name : ingredient.showSceneObjects)
                setVisible(name, false);
            for (const Name<SceneNode>& name : ingredient.hideSceneObjects)
                setVisible(name, false);
        }
        return;
    }
    // The riddle is visible only after all ingredients have been placed.
    const bool placed = record.areAllIngredientsPlaced();
    setVisible(names()[riddleId], placed);
    for (unsigned k = 0; k < count; ++k)
    {
        SceneObject2d* object = top.ingredientObject(k);
        if (!object)
            continue;
        const boost::optional<unsigned> spot = record.spotOf(k);
        // Added ingredients are hidden, and the rest are shown at their spots. With addedCount 2,
        // ingredients 0 and 1 are hidden and ingredient 2 onward appear if they have a spot.
        const SceneObject2d* slot = spot && k >= record.addedCount ? top.spotObject(*spot) : nullptr;
        if (!slot)
        {
            object->setVisible(false);
            continue;
        }
        object->setVisible(true);
        const Math::Vector3& at = slot->getPosition();
        // The object is centred on the spot and keeps its z: a spot at (200, 100) of size 60 by 40
        // puts the ingredient at (230, 120).
        object->setPosition(Math::Vector3(at.x + slot->getWidth() * 0.5f, at.y + slot->getHeight() * 0.5f, at.z));
        object->setTransformDirty();
    }
    // Added ingredients apply their lists in order, so a later ingredient's list wins on a name
    // that several lists share.
    for (unsigned k = 0; k < record.addedCount && k < count; ++k)
    {
        for (const Name<SceneNode>& name : record.ingredient(k).showSceneObjects)
            setVisible(name, true);
        for (const Name<SceneNode>& name : record.ingredient(k).hideSceneObjects)
            setVisible(name, false);
    }
    const auto setInteractive = [](SceneObject2d* object, bool on) {
        if (object)
            object->setInteractive(on);
    };
    // Before all are placed, the pentagram and side spots are interactive and the ingredients are
    // not; once all are placed, this is reversed. The central slot stays interactive while it is
    // empty.
    setInteractive(top.objectById(pentagramId), !placed);
    setInteractive(top.objectById(centralSlotId), placed || !record.findIngredientAtSpot(count - 1));
    for (unsigned spot = 0; spot + 1 < count; ++spot)
        setInteractive(top.spotObject(spot), !placed);
    for (unsigned k = 0; k < count; ++k)
        setInteractive(top.ingredientObject(k), placed);
}

FsmStates::sc::result FsmStates::VoodooDollStates::ControlStates::Init::react(const EventContinue&)
{
    context<MinigameVoodooDoll>().rebuilding = false;
    const VoodooDoll::Minigame& record = *context<MinigameVoodooDoll>().data;
    // All ingredients added but not yet solved leads to the finish effect; anything else leads to
    // Idle.
    if (record.addedCount == record.ingredientCount() && !record.solved)
        return transit<FxFinish>();
    return transit<Idle>();
}
