/*
 * Runs the one-zone part of a game. Entry picks the zone the loading screen named. A location
 * request either goes through within that zone or sends the game back to loading for another zone,
 * and the end of the game leads to the credits. Leaving unloads the zone's package, and
 * destruction then drops whatever the caches no longer use.
 */
#include "game/fsm/states/Gameplay.h"

#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/render/TextureMan.h"
#include "engine/resources/ResourcePackage.h"
#include "engine/sound/SoundMan.h"
#include "engine/sound/SoundSystemAL.h"
#include "game/data/GameData.h"
#include "game/data/Zone.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/menu/Credits.h"

#include <tinyxml.h>

boost::optional<std::uint32_t> FsmStates::Gameplay::nextZone;

FsmStates::Gameplay::Gameplay(my_context context) : my_base(context)
{
    if (gameData && nextZone)
        zone = gameData->findZone(*nextZone);
    // Consumed on every entry, so an entry without a fresh value leaves zone null.
    nextZone = boost::none;
}

FsmStates::Gameplay::~Gameplay()
{
    if (animationSetMan)
        animationSetMan->releaseUnused();
    if (animationMan)
        animationMan->releaseUnused();
    if (textureMan)
        textureMan->releaseUnused();
    // Sounds are released only when the sound system is a SoundSystemAL.
    if (auto* sounds = dynamic_cast<SoundSystemAL*>(SoundSystem::instance()))
        sounds->soundMan().releaseUnused();
}

void FsmStates::Gameplay::exit()
{
    if (zone)
        if (boost::intrusive_ptr<ResourcePackage> package = zone->getResourcePackage())
            package->unload();
}

FsmStates::sc::result FsmStates::Gameplay::react(const FsmEvents::GotoLocation& event)
{
    if (zone && event.zone == zone->key)
    {
        Fsm& machine = outermost_context();
        // The processing may leave this state: nothing of it is touched afterwards.
        machine.process_event(FsmEvents::GotoInZoneLocation(event.zone, event.location));
        return discard_event();
    }
    Gamecore::Zone* target = gameData ? gameData->findZone(event.zone) : nullptr;
    if (!target)
        return discard_event();
    // The travel flag is set and progress saved before the transit, so the loading screen finds
    // both ready.
    Loading::nextLocation = target->findLocation(event.location);
    travellingBetweenZones = true;
    gameData->saveProgress(outermost_context().profiles);
    return transit<Loading>();
}

FsmStates::sc::result FsmStates::Gameplay::react(const FsmEvents::EndGame&)
{
    Fsm& machine = outermost_context();
    if (machine.profiles.profileCount() > 0)
        if (TiXmlElement* archive = machine.profiles.findArchive("mirewick"))
            archive->Parent()->RemoveChild(archive);
    if (gameData)
        gameData->gameFinished = true;
    return transit<Credits>();
}
