/*
 * Implements the Seek and Found states of the hidden-object screen's statechart. Seek turns
 * presses into prioritized handlers. A press on a plain piece plays the click, stores the piece in
 * the static Found::nextPart and posts a deferred EventGotoFound. Found's constructor takes the
 * piece and plays its animation and sound. finished then removes it from the round, redraws the
 * item list and posts the return to Seek. Presses during the fade are kept and re-posted to Seek.
 * Seek also runs the idle tutorial timer and the hint, which points at a random remaining piece
 * and spends bottle charge. It hands off to Apply, Penalty and FadeOut, filling each one's static
 * "next" value before posting or transiting, because the entered state's constructor reads it.
 */
#include "game/screens/hob/HobStates.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/Timer.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundInst.h"
#include "game/data/GameData.h"
#include "game/data/HintBottle.h"
#include "game/data/Hob.h"
#include "game/data/HobRegistry.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/screens/HudEvents.h"
#include "platform/Random.h"

#include <boost/statechart/result.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace
{
// The priority shared by every handler that Seek and Found register for the mouse and the cursor.
const int seekInputPriority = 6;
const char* const foundClickSound = "sound/sfx/hob/ho_found";
const char* const foundSet = "hobs/found";
const char* const foundSound = "hobs/found";
// The tutorial bubble posted once the player has idled past idleSeconds.
const int idleBubble = 5;

// Values compared against MouseEvent::type.
enum SeekMouse
{
    seekLeftDown = 0,
    seekLeftUp = 1
};

// Whole milliseconds of the monotonic clock the frame timer measures on.
std::int64_t clockMilliseconds()
{
    // Seconds are rounded to whole milliseconds, so 1.2345 s gives 1235. Without a frame timer the
    // result is 0.
    return frameTimer ? static_cast<std::int64_t>(std::llround(frameTimer->clockSeconds() * 1000.0)) : 0;
}
}

// Written by Seek::onClick just before EventGotoFound is posted, and read and cleared by Found's
// constructor.
Gamecore::HobGroup::Part* FsmStates::HobStates::Found::nextPart = nullptr;

FsmStates::HobStates::Seek::Seek(my_context entry) : my_base(entry), idleTimer(0.0)
{
    // Entering the search hides any sprite hanging on the cursor and forbids attaching one.
    Fsm& machine = outermost_context();
    if (machine.attachedCursorSprite)
        machine.attachedCursorSprite->setVisible(false);
    machine.attachedCursorAllowed = false;
}

FsmStates::HobStates::Seek::~Seek() = default;

FsmStates::sc::result FsmStates::HobStates::Seek::react(const FsmEvents::MouseEvent& event)
{
    const int type = event.type;
    const int x = event.x;
    const int y = event.y;
    // The press is judged later by a queued handler, so the lambda copies the event's fields
    // rather than keeping the event. forward_event lets outer states see the press as well.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(
        seekInputPriority, liveness, [this, type, x, y]() { return onClick(type, x, y); }));
    return forward_event();
}

// Returns true on every path, so a press that reaches this handler counts as handled.
bool FsmStates::HobStates::Seek::onClick(int type, int x, int y)
{
    Hob& screen = context<Hob>();
    Gamecore::Hob* hob = screen.getHob();
    Fsm& machine = outermost_context();
    if (type == seekLeftDown)
    {
        // A find waits for its delivery (two presses in one frame, or a press before the presses kept
        // during the last fade): the found state keeps this one too, for the search after its fade.
        if (findPosted)
        {
            machine.postDeferredMouseEvent(type, x, y);
            return true;
        }
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        if (Gamecore::HobGroup::Part* part = hob ? hob->findObjectAt(fx, fy) : nullptr)
        {
            // A piece without an inventory use is found on the spot. One that needs an object only
            // shows its message here.
            if (!part->inventoryUse)
            {
                playSoundFx(machine.effectsSounds, soundFxList(), foundClickSound);
                // nextPart must be set before the event is posted, because Found's constructor
                // reads it on entry. findPosted then sends later presses back to the queue.
                Found::nextPart = part;
                machine.postDeferredEvent(EventGotoFound());
                findPosted = true;
                screen.clearMissClicks();
            }
            else
            {
                Gamecore::HobGroup::InventoryUse& use = *part->inventoryUse;
                // Only the first look at a piece's message clears the miss count. Later presses on
                // it still show the message.
                if (!use.messageShown)
                {
                    use.messageShown = true;
                    screen.clearMissClicks();
                }
                machine.showTextMessage(Hob::messageText(use.message));
            }
            return true;
        }
        // Negative coordinates skip the environment lookup, because they cannot be cast to
        // unsigned.
        if (x >= 0 && y >= 0 && hob)
            if (const boost::optional<std::string> message =
                    hob->findEnvironmentMessage(static_cast<unsigned int>(x), static_cast<unsigned int>(y)))
                machine.showTextMessage(Hob::messageText(*message));
        // A miss with an environment message still counts toward the penalty. The press point goes
        // to Penalty through nextPoint.
        if (screen.isMissClickPenalty())
        {
            Penalty::nextPoint = std::make_pair(fx, fy);
            machine.postDeferredEvent(EventGotoPenalty());
        }
    }
    else if (type == seekLeftUp && x >= 0 && y >= 0 &&
             screen.isOverPanel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)))
        screen.leave(false);
    return true;
}

FsmStates::sc::result FsmStates::HobStates::Seek::react(const FsmEvents::Update& event)
{
    // One record for every instance: Seek is entered again within a frame.
    static boost::optional<std::uint32_t> lastFrame;
    // The very first update has no stored frame and always runs onUpdate.
    if (!lastFrame || *lastFrame != event.frameNumber)
    {
        lastFrame = event.frameNumber;
        onUpdate(event.seconds);
    }
    return forward_event();
}

void FsmStates::HobStates::Seek::onUpdate(double seconds)
{
    Hob& screen = context<Hob>();
    // Hint emission ends once the millisecond clock reaches the deadline set in onHint.
    if (screen.isHintEmitting() && clockMilliseconds() >= hintDeadline)
        screen.setHintEmission(false);
    // An empty timer means it has already fired. The constructor starts it at 0.0, so it fires at
    // most once per entry into Seek.
    if (!idleTimer)
        return;
    *idleTimer += seconds;
    if (*idleTimer <= idleSeconds)
        return;
    // The bubble is posted only in a live scenario with tutorials on and this bubble not yet
    // shown. It also fills the hint bottle.
    if (GameplayScenario::live() && gameData && gameData->tutorialsEnabled &&
        !gameData->shownTutorialBubbles.count(idleBubble))
    {
        post_event(ScenarioEvents::ShowHintBubble(idleBubble));
        if (gameData->hintBottle)
            gameData->hintBottle->charge = 1.0f;
    }
    // The timer is cleared whether or not the bubble was posted.
    idleTimer = boost::none;
}

FsmStates::sc::result FsmStates::HobStates::Seek::react(const FsmEvents::InventoryObjectClicked& event)
{
    Fsm& machine = outermost_context();
    // The HUD selects the object first. nextObject is null when there is no inventory or the
    // object is not found in it.
    machine.processEvent(HudEvents::SelectInventoryObject(event.object));
    Apply::nextObject = gameData && gameData->inventory ? gameData->inventory->find(event.object) : nullptr;
    context<Hob>().setHintEmission(false);
    return transit<Apply>();
}

FsmStates::sc::result FsmStates::HobStates::Seek::react(const FsmEvents::HintRequested&)
{
    onHint();
    return discard_event();
}

void FsmStates::HobStates::Seek::onHint()
{
    Hob& screen = context<Hob>();
    Gamecore::Hob* hob = screen.getHob();
    if (!gameData || !gameData->hintBottle || !hob)
        return;
    Gamecore::HintBottle& bottle = *gameData->hintBottle;
    // A hint needs at least costPerHint of charge and a round with pieces still to find.
    if (bottle.charge < bottle.costPerHint || hob->isComplete())
        return;
    // Some slot has parts left, so the draw ends.
    unsigned int slot = 0;
    do
        slot = static_cast<unsigned int>(Random::rand()) % Gamecore::Hob::slotCount;
    while (hob->groups[slot].isEmpty());
    Gamecore::HobGroup::PartList& parts = hob->groups[slot].parts;
    // The piece is drawn as rand modulo the group's size and reached with std::next, because the
    // part list is walked rather than indexed.
    const unsigned int index = static_cast<unsigned int>(Random::rand()) % static_cast<unsigned int>(parts.size());
    const Gamecore::HobGroup::Part& part = *std::next(parts.begin(), index);
    if (SceneObject2d* pointer = screen.getHintPointer())
    {
        if (const SceneObject2d* object = part.sceneObject)
        {
            // The pointer is centred on the piece. A piece at (200, 100) sized 40 by 60 puts the
            // pointer at (220, 130), depth -50.
            const Math::Vector3& position = object->getPosition();
            pointer->setPosition(Math::Vector3(position.x + object->getWidth() * 0.5f,
                                               position.y + object->getHeight() * 0.5f, -50.0f));
        }
        screen.setHintEmission(true);
    }
    // The deadline is set even without a pointer. A hint time of 2.5 s adds 2500 ms.
    hintDeadline = clockMilliseconds() + static_cast<std::int64_t>(screen.getHintTime() * 1000.0);
    // Charge is reduced and clamped to [0, 1]. With charge 0.6 and cost 0.25 it becomes 0.35.
    bottle.charge = std::min(1.0f, std::max(0.0f, bottle.charge - bottle.costPerHint));
    post_event(HudEvents::HintBottleUsed());
    if (gameData->hobRegistry)
        gameData->hobRegistry->hintUsed = true;
}

FsmStates::sc::result FsmStates::HobStates::Seek::react(const FsmEvents::SetCursor& event)
{
    const int x = event.x;
    const int y = event.y;
    // Over the panel the cursor asks for "go_down", and anywhere else "idle".
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(seekInputPriority, liveness, [this, x, y]() {
        const bool overPanel = x >= 0 && y >= 0 &&
                               context<Hob>().isOverPanel(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
        currentCursorRequest().cursor = Name<Gamecore::Cursor>(overPanel ? "go_down" : "idle");
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::HobStates::Seek::react(const EventGotoFound&)
{
    // Emission stops before every transit out of Seek, so the pointer does not keep emitting in
    // the next state.
    context<Hob>().setHintEmission(false);
    return transit<Found>();
}

FsmStates::sc::result FsmStates::HobStates::Seek::react(const EventGotoPenalty&)
{
    context<Hob>().setHintEmission(false);
    return transit<Penalty>();
}

FsmStates::sc::result FsmStates::HobStates::Seek::react(const HobEvents::FadeOut&)
{
    return transit<FadeOut>();
}

// nextPart is cleared straight away so a later entry cannot pick up a stale piece.
FsmStates::HobStates::Found::Found(my_context entry) : my_base(entry), part(nextPart)
{
    nextPart = nullptr;
    Fsm& machine = outermost_context();
    // With no piece or no scene object, Found goes straight back to Seek, never registers with the
    // screen, and its destructor restores nothing.
    if (!part || !part->sceneObject)
    {
        part = nullptr;
        machine.postDeferredEvent(EventGotoSeek());
        return;
    }
    // Registers this state with the screen, which gives the screen access to getPart and dropPart.
    // The destructor unregisters it.
    context<Hob>().setFoundState(this);
    // The alpha is saved so the destructor can restore it if the state is left before the
    // animation ends.
    alphaBefore = part->sceneObject->getAlpha();
    if (animationSetMan)
    {
        set = animationSetMan->get(foundSet);
        if (!set)
            set = animationSetMan->getDefaultResource();
    }
    // The instance is created with this state as its callback, so finished runs when it ends.
    // Without any set, no callback will come, so Seek is posted immediately.
    if (set)
    {
        AnimationSetSlotList& slots = part->sceneObject->getAnimationSetSlots();
        addAnimationSetInst(slots, set->createInstance(this, false), 1.0f);
        startAnimationSetSlot(slots, set.get(), true);
    }
    else
        machine.postDeferredEvent(EventGotoSeek());
    // The sound instance is held as a member and reset in the destructor.
    sound = findSoundOrDefault(foundSound)->createInstance(machine.effectsSounds);
    sound->play();
}

FsmStates::HobStates::Found::~Found()
{
    // Callbacks are disconnected first, so an animation ending during teardown cannot call
    // finished on this state.
    disconnectAll();
    context<Hob>().setFoundState(nullptr);
    // A piece still held was not taken: its fade stops and it shows again in its slot. A restart has
    // dropped it already, since its node goes with the round.
    if (part && part->sceneObject)
    {
        if (set)
            removeAnimationSetSlot(part->sceneObject->getAnimationSetSlots(), set.get());
        part->sceneObject->setAlpha(alphaBefore);
    }
    sound.reset();
    set.reset();
}

void FsmStates::HobStates::Found::finished(AnimationSetInst<SceneNode>*)
{
    Fsm& machine = outermost_context();
    machine.postDeferredEvent(EventGotoSeek());
    if (!part)
        return;
    // The animation slot is removed before the piece is taken out of the round, while part still
    // points into its group.
    removeAnimationSetSlot(part->sceneObject->getAnimationSetSlots(), set.get());
    Hob& screen = context<Hob>();
    Gamecore::Hob* hob = screen.getHob();
    if (!hob)
        return;
    // takeObject hands back the piece's node, which is marked for deletion rather than deleted
    // here.
    SceneObject2d* object = hob->takeObject(part);
    // The record left its slot with the piece.
    part = nullptr;
    if (object)
        object->markForDeletion();
    screen.redrawItemList();
    // finish runs after the list is redrawn, only when this was the last piece.
    if (hob->isComplete())
        screen.finish();
}

FsmStates::sc::result FsmStates::HobStates::Found::react(const FsmEvents::MouseEvent& event)
{
    // Only left presses are kept. Every other event passes straight through.
    if (event.type != seekLeftDown)
        return forward_event();
    const int x = event.x;
    const int y = event.y;
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(seekInputPriority, liveness, [this, x, y]() {
        // A second press on the fading piece is the same find.
        Gamecore::Hob* hob = context<Hob>().getHob();
        // Returning false leaves a press on the fading piece, or any press with no round,
        // unhandled by this handler and not kept.
        if (!hob || (part && hob->findObjectAt(static_cast<float>(x), static_cast<float>(y)) == part))
            return false;
        keptPresses.emplace_back(x, y);
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::HobStates::Found::react(const FsmEvents::SetCursor&)
{
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(seekInputPriority, liveness, []() {
        // While the piece fades the cursor stays idle, with no panel arrow.
        currentCursorRequest().cursor = Name<Gamecore::Cursor>("idle");
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::HobStates::Found::react(const EventGotoSeek&)
{
    // The search hears the kept presses at the next delivery; a complete round has its congratulations
    // on top, which a press made for the picture must not reach.
    Gamecore::Hob* hob = context<Hob>().getHob();
    // Kept presses are re-posted in the order they arrived, ahead of the transit that builds the
    // new Seek.
    if (hob && !hob->isComplete())
        for (const std::pair<int, int>& press : keptPresses)
            outermost_context().postDeferredMouseEvent(seekLeftDown, press.first, press.second);
    return transit<Seek>();
}

FsmStates::sc::result FsmStates::HobStates::Found::react(const HobEvents::FadeOut&)
{
    return transit<FadeOut>();
}
