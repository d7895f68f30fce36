#include "game/minigames/dove_cote/WatchResults.h"

#include "game/minigames/dove_cote/DoveCoteSceneNames.h"

#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/screens/HudEvents.h"
#include "platform/Random.h"

#include <cstdio>
#include <vector>

namespace
{
namespace DoveCote = Gamecore::Minigames::Puzzles::DoveCote;
using namespace DoveCoteSceneNames;

// Draws before the lowest door that qualifies is taken instead.
const unsigned maxEscapeDraws = 1000;
const double fadeSeconds = 1.0;

const MinigameSlots::Registration doorSlotRegistration(&FsmStates::DoveCoteStates::ControlStates::WatchResults::clearSlots);
}

const double FsmStates::DoveCoteStates::ControlStates::WatchResults::judgeWait = 1.5;
const double FsmStates::DoveCoteStates::ControlStates::WatchResults::flightWait = 1.0;
const char* const FsmStates::DoveCoteStates::ControlStates::WatchResults::flyAwayPattern =
    "/minigames/dove_cote/dove_fly_away/%02u";
const char* const FsmStates::DoveCoteStates::ControlStates::WatchResults::goneSound =
    "sound/sfx/mg/dove_cote/mg_dove_gone";
boost::optional<std::uint32_t> FsmStates::DoveCoteStates::ControlStates::WatchResults::clickedDoor;

FsmStates::DoveCoteStates::ControlStates::WatchResults::WatchResults(my_context context)
    : my_base(context),
      top(this->context<MinigameDoveCote>()),
      data(*top.data),
      fadeOut(new AnimationSet<SceneNode>("fade_out")),
      fadeIn(new AnimationSet<SceneNode>("fade_in")),
      clicked(clickedDoor)
{
    addFadeOutTrack(*fadeOut, fadeSeconds, true, 1.0f, 0.0);
    addFadeInTrack(*fadeIn, fadeSeconds, true, 0.0f, 0.0);
    top.busy = true;
}

FsmStates::DoveCoteStates::ControlStates::WatchResults::~WatchResults()
{
    disconnectAll();
    // Left during the flight out (a skip solves the cote): the dove, still inside by the record, is
    // not left in the air.
    if (flight)
        top.hideDove(flight.get());
    // Left while a door still fades open (a skip solves the cote): the door keeps what the rebuilt board
    // gives it rather than the end of the fade.
    for (std::uint32_t k = 0; k < data.locks.size() && k < DoveCote::maxLocks; ++k)
    {
        if (SceneObject2d* shut = top.findSceneNodeById(firstClosedDoorId + k))
            removeAnimationSetSlot(shut->getAnimationSetSlots(), fadeOut.get());
        if (SceneObject2d* open = top.findSceneNodeById(firstOpenDoorId + k))
            removeAnimationSetSlot(open->getAnimationSetSlots(), fadeIn.get());
    }
    clickedDoor = boost::none;
    top.busy = false;
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::WatchResults::react(const FsmEvents::Update& event)
{
    // The update reaches this state once through each region.
    static boost::optional<std::uint32_t> lastFrame;
    if (lastFrame != event.frameNumber)
    {
        lastFrame = event.frameNumber;
        if (judgeLeft > 0.0)
        {
            if (judgeLeft <= event.seconds)
            {
                judgeLeft = 0.0;
                judge();
            }
            else
                judgeLeft -= event.seconds;
        }
        else if (flightLeft > 0.0)
        {
            flightLeft -= event.seconds;
            if (flightLeft <= 0.0)
                flyAway();
        }
    }
    return forward_event();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::WatchResults::react(const EventContinue&)
{
    Fsm& machine = outermost_context();
    if (data.isRopeCorrect())
        machine.processEvent(DoveCoteEvents::Finish());
    else
    {
        // Only a secured rope was taken from the inventory; one never picked up stays where it lies.
        const bool ropeTaken = data.isRopeSecuredOnBothRings();
        data.rope.clear();
        machine.processEvent(HudEvents::ClearInventoryObjectSelection());
        if (ropeTaken)
            machine.addInventoryObject(DoveCoteSceneNames::rope, false);
        top.showHint("dove_escaped");
    }
    return transit<Init>();
}

void FsmStates::DoveCoteStates::ControlStates::WatchResults::judge()
{
    if (data.isRopeCorrect())
    {
        outermost_context().postDeferredEvent(EventContinue());
        return;
    }
    const std::uint32_t k = chooseEscapeDoor();
    escapeDoor = k;
    if (k < data.doorClosed.size() && data.doorClosed[k])
    {
        data.setDoorClosed(k, false);
        if (SceneObject2d* shut = top.findSceneNodeById(firstClosedDoorId + k))
            new AnimationFx(fadeOut, shut);
        if (SceneObject2d* open = top.findSceneNodeById(firstOpenDoorId + k))
            new AnimationFx(fadeIn, open);
    }
    flightLeft = flightWait;
}

std::uint32_t FsmStates::DoveCoteStates::ControlStates::WatchResults::chooseEscapeDoor() const
{
    const std::uint32_t pairs = static_cast<std::uint32_t>(data.locks.size());
    std::vector<bool> free(pairs, false);
    bool otherThanClicked = false;
    for (std::uint32_t k = 0; k < pairs; ++k)
    {
        free[k] = !data.isPipeLocked(data.locks[k].first, data.locks[k].second);
        if (free[k] && (!clicked || k != *clicked))
            otherThanClicked = true;
    }
    // The clicked door is left out only while another can take the dove.
    auto qualifies = [&](std::uint32_t k) { return free[k] && (!otherThanClicked || !clicked || k != *clicked); };
    std::uint32_t lowest = pairs;
    for (std::uint32_t k = 0; k < pairs && lowest == pairs; ++k)
        if (qualifies(k))
            lowest = k;
    // Every pipe locked: only a door click on a won cote gets here, and the dove leaves by that door.
    if (lowest == pairs)
        return clicked ? *clicked : 0;
    for (unsigned draw = 0; draw < maxEscapeDraws; ++draw)
    {
        const std::uint32_t k = static_cast<std::uint32_t>(Random::rand()) % pairs;
        if (qualifies(k))
            return k;
    }
    return lowest;
}

void FsmStates::DoveCoteStates::ControlStates::WatchResults::flyAway()
{
    SceneObject2d* dove = top.findSceneNodeById(doveId);
    if (dove)
        dove->setVisible(true);
    char path[64];
    std::snprintf(path, sizeof(path), flyAwayPattern, static_cast<unsigned>(escapeDoor.value_or(0) + 1));
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
    if (animationSetMan)
    {
        set = animationSetMan->get(path);
        if (!set)
            set = animationSetMan->getDefaultResource();
    }
    if (dove && set)
    {
        flight = set;
        new AnimationFx(set, dove, this);
    }
    top.playSound(goneSound);
    if (!dove || !set)
        finished(nullptr);
}

void FsmStates::DoveCoteStates::ControlStates::WatchResults::finished(AnimationFx*)
{
    flight.reset();
    top.hideDove(nullptr);
    // The dove took the seeds' lure with it: they are the player's to lay again.
    data.doveInside = false;
    top.returnSeeds();
    outermost_context().postDeferredEvent(EventContinue());
}
