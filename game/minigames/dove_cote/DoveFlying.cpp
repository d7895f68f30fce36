/*
 * Counts the configured delay down on frame updates, then shows the dove and plays its flight in
 * through an open door picked at random. When the animation ends, finished posts EventContinue.
 * That reaction hides the dove, marks it as inside the cote and returns to Init to redraw. The top
 * state stays busy from construction to destruction.
 */
#include "game/minigames/dove_cote/DoveFlying.h"

#include "game/minigames/dove_cote/DoveCoteSceneNames.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "platform/Random.h"

#include <boost/optional.hpp>

#include <algorithm>
#include <cstdio>

namespace
{
// Draws before the lowest open door is taken instead.
const unsigned maxArrivalDraws = 1000;
}

const char* const FsmStates::DoveCoteStates::ControlStates::DoveFlying::flyInsidePattern =
    "/minigames/dove_cote/dove_fly_inside/%02u";
const char* const FsmStates::DoveCoteStates::ControlStates::DoveFlying::arrivedSound =
    "sound/sfx/mg/dove_cote/mg_dove_arrived";

FsmStates::DoveCoteStates::ControlStates::DoveFlying::DoveFlying(my_context context)
    : my_base(context), top(this->context<MinigameDoveCote>()), data(*top.data), delay(data.doveFlyInsideDelay)
{
    top.busy = true;
    // A zero delay starts the flight at once, without waiting for an update.
    if (delay <= 0.0)
        startFlight();
}

FsmStates::DoveCoteStates::ControlStates::DoveFlying::~DoveFlying()
{
    disconnectAll();
    // Left during the flight in (a skip solves the cote): no dove is left in the air.
    if (flight)
        top.hideDove(flight.get());
    top.busy = false;
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::DoveFlying::react(const FsmEvents::Update& event)
{
    // The update reaches this state once through each region.
    static boost::optional<std::uint32_t> lastFrame;
    if (lastFrame != event.frameNumber)
    {
        lastFrame = event.frameNumber;
        if (delay > 0.0)
        {
            delay -= event.seconds;
            if (delay <= 0.0)
                startFlight();
        }
    }
    // Forwarded so the other states still receive the update.
    return forward_event();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::DoveFlying::react(const EventContinue&)
{
    if (SceneObject2d* dove = top.findSceneNodeById(DoveCoteSceneNames::doveId))
        dove->setVisible(false);
    data.doveInside = true;
    return transit<Init>();
}

void FsmStates::DoveCoteStates::ControlStates::DoveFlying::finished(AnimationFx*)
{
    flight.reset();
    top.postHint("dove_appear");
    // The state change waits for the posted event, so it runs from the machine's queue and not
    // from inside the animation callback.
    outermost_context().postDeferredEvent(EventContinue());
}

void FsmStates::DoveCoteStates::ControlStates::DoveFlying::startFlight()
{
    if (started)
        return;
    started = true;
    SceneObject2d* dove = top.findSceneNodeById(DoveCoteSceneNames::doveId);
    if (dove)
        dove->setVisible(true);
    const std::vector<bool>& closed = data.doorClosed;
    const auto firstOpen = std::find(closed.begin(), closed.end(), false);
    // Every door shut (a save that says so): the dove is simply there.
    if (firstOpen == closed.end())
    {
        finished(nullptr);
        return;
    }
    // The first open door is kept in case every random draw lands on a closed one. With doors
    // [closed, open, closed, open] and a draw of 7, door 3 is chosen and the path ends in "/04".
    std::size_t k = static_cast<std::size_t>(firstOpen - closed.begin());
    bool drawn = false;
    for (unsigned draw = 0; draw < maxArrivalDraws && !drawn; ++draw)
    {
        const std::size_t candidate = static_cast<std::size_t>(Random::rand()) % closed.size();
        if (!closed[candidate])
        {
            k = candidate;
            drawn = true;
        }
    }
    char path[64];
    std::snprintf(path, sizeof(path), flyInsidePattern, static_cast<unsigned>(k + 1));
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
    if (animationSetMan)
    {
        set = animationSetMan->get(path);
        // A missing set falls back to the manager's default one.
        if (!set)
            set = animationSetMan->getDefaultResource();
    }
    top.playSound(arrivedSound);
    // With no dove or no animation, the dove counts as arrived at once; flight stays empty, so the
    // destructor has nothing to hide.
    if (dove && set)
    {
        flight = set;
        new AnimationFx(set, dove, this);
    }
    else
        finished(nullptr);
}
