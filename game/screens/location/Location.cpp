/*
 * Runs the location screen. The constructor reads static slots (zone, location, back location,
 * pending script, fade-in) that whoever transits here filled. It builds a scene for the location
 * and, for an inset, one for the location behind it. It then clears the slots, queues entry
 * scripts, starts music and ambient sound, and adds a black overlay in a third scene. Navigation,
 * minigame, hob and cutscene events fill the next state's slots and transit. A zone listener
 * reloads the screen by re-entering it with the same slots when either shown location's data
 * changes, and liveLocation lets live() return the current instance.
 */
#include "game/screens/location/Location.h"

#include "engine/core/NameHash.h"
#include "engine/core/Timer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundInst.h"
#include "game/data/GameData.h"
#include "game/data/HintBottle.h"
#include "game/data/HintRegistry.h"
#include "game/data/HobRegistry.h"
#include "game/data/Location.h"
#include "game/data/Zone.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/fsm/Tallyhook.h"
#include "game/fsm/states/TransiterToLocation.h"
#include "game/minigames/banish_spirits/BanishSpiritsEntry.h"
#include "game/minigames/blocked_well/BlockedWellEntry.h"
#include "game/minigames/cellar_doors/CellarDoorsEntry.h"
#include "game/minigames/cemetery_gate/CemeteryGateEntry.h"
#include "game/minigames/dove_cote/DoveCoteEntry.h"
#include "game/minigames/hex_bones/HexBonesEntry.h"
#include "game/minigames/leeches/LeechesEntry.h"
#include "game/minigames/mixing/SimplePotionEntries.h"
#include "game/minigames/ouiji_board/OuijiBoardEntry.h"
#include "game/minigames/piano/PianoEntry.h"
#include "game/minigames/rats/RatsEntry.h"
#include "game/minigames/sail/SailEntry.h"
#include "game/minigames/skulls_obey/SkullsObeyEntry.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsEntry.h"
#include "game/minigames/spirit_lock/SpiritLockEntry.h"
#include "game/minigames/voodoo_circle/VoodooCircleEntry.h"
#include "game/minigames/voodoo_doll/VoodooDollEntry.h"
#include "game/minigames/window_cleaning/WindowCleaningEntry.h"
#include "game/minigames/MinigameReturnTarget.h"
#include "game/screens/HudEvents.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/hob/Hob.h"
#include "game/scripting/ScriptCalls.h"

#include <boost/statechart/result.hpp>

#include <algorithm>
#include <cassert>

namespace
{
// Set at the end of the constructor, and cleared in the destructor only while it still points to
// that instance.
FsmStates::Location* liveLocation = nullptr;

const char* const blackTexture = "/common/black";
const char* const hintOnSound = "sound/sfx/sfx_hint_on";
// The location whose first entry teaches the hint bottle.
const char* const hintTutorialLocation = "front_gate";
const int hintTutorialBubble = 7;
const int cursorHandlerPriority = 6;

// Called between scenes in RenderGame, so each scene is drawn over the one before it.
void clearDepth()
{
    if (renderSystem)
        renderSystem->clear(2u, 0u, 1.0f);
}

void render(SceneGame& scene)
{
    if (SceneCamera* camera = scene.getCamera())
        camera->render(1.0f);
}
}

boost::optional<std::uint32_t> FsmStates::Location::nextZone;
boost::optional<std::uint32_t> FsmStates::Location::nextLocation;
boost::optional<std::uint32_t> FsmStates::Location::nextBackLocation;
boost::optional<std::string> FsmStates::Location::pendingScript;
bool FsmStates::Location::fadeInOnEntry = false;

// Resets every slot the next location screen would read, including the pending script.
void FsmStates::Location::clearSlots()
{
    nextZone = boost::none;
    nextLocation = boost::none;
    nextBackLocation = boost::none;
    pendingScript = boost::none;
    fadeInOnEntry = false;
}

FsmStates::Location::Location(my_context entry) : my_base(entry), screen(outermost_context())
{
    Fsm& machine = outermost_context();
    locationScene.reset(new SceneGame(*machine.window, "location_scene", true));
    fadeInScene.reset(new SceneGame(*machine.window, "location_fade_in", true));
    // Copied because the slot itself is cleared later in this constructor.
    fadeInRequested = fadeInOnEntry;
    if (frameTimer)
        frameTimer->reset();

    // The zone is found only when there is game data and a zone slot. Otherwise the screen stays
    // empty.
    Gamecore::Zone* zone = gameData && nextZone ? gameData->findZone(*nextZone) : nullptr;
    if (zone)
    {
        zone->addLocationListener(this);
        currentLocation = nextLocation ? zone->findLocation(*nextLocation) : nullptr;
        // A back location key of 0 means none; EventReload writes 0 when there is no inset.
        if (nextBackLocation && *nextBackLocation != 0)
            backLocation = zone->findLocation(*nextBackLocation);
    }
    if (currentLocation)
    {
        // A data error leaves the screen with what it could build.
        try
        {
            buildObjects(*locationScene, *currentLocation, true);
            // Only a location without a back location is saved as last visited, which is where
            // Loading's prepare continues a game.
            if (backLocation)
            {
                backScene.reset(new SceneGame(*machine.window, "back_location_scene", true));
                buildObjects(*backScene, *backLocation, false);
                const Gamecore::Object* frame = currentLocation->findObject(nameHashString("inset"));
                if (SceneObject2d* node = frame ? findObjectNode(frame) : nullptr)
                {
                    // The inset HUD goes at the frame's right edge. The width is that of the
                    // picture's first plain frame, or 0. Example: x 300 and width 200 give 500.
                    float width = 0.0f;
                    if (const TextureInst* picture = node->getPicture())
                        if (!picture->getTexture()->frames.empty())
                            if (const TextureFramePlain* plain = picture->getTexture()->frames.front().frame->asPlain())
                                width = static_cast<float>(plain->getWidth());
                    machine.postDeferredEvent(HudEvents::ShowInsetHud(static_cast<int>(node->getPosition().x + width),
                                                                      static_cast<int>(node->getPosition().y)));
                }
            }
            else
                gameData->lastVisitedLocation = Gamecore::Mirewick::LastVisitedLocation(zone->key, currentLocation->key);
        }
        catch (const std::exception&)
        {
        }
    }
    // Cleared even when nothing was built, so a later entry cannot reuse them.
    nextZone = boost::none;
    nextLocation = boost::none;
    nextBackLocation = boost::none;
    fadeInOnEntry = false;

    // Asked for this arrival only, whether it brings a location or not.
    const bool keepTextMessage = machine.keepTextMessageOnArrival;
    // Reset here, so the flag affects only the arrival that set it.
    machine.keepTextMessageOnArrival = false;
    if (currentLocation)
    {
        // Queued in order: the pending script first, then the first-visit script, then onEnter. A
        // pending script stays in its slot when no location was built.
        if (pendingScript)
            post_event(ExecuteScript(*pendingScript));
        pendingScript = boost::none;
        if (!keepTextMessage)
            machine.removeTextMessage(true);
        machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
        // The visited flag is set before the first-visit script is queued, so that script is
        // queued only once.
        if (!currentLocation->visited)
        {
            currentLocation->visited = true;
            if (currentLocation->onFirstVisit)
                post_event(ExecuteScript(*currentLocation->onFirstVisit));
        }
        if (currentLocation->onEnter)
            post_event(ExecuteScript(*currentLocation->onEnter));
    }
    // The overlay is created even for an empty screen, so the fade scene always has its node.
    createBlackOverlay();
    if (currentLocation)
    {
        startLocationSound();
        // Locations with a tallycode report entry together with the game's play time.
        if (!currentLocation->tallycode.empty())
            machine.postDeferredEvent(FsmEvents::TallyhookEnterLevel(
                makeTallyhookLevelName(currentLocation->tallycode), L"Adventure", context<Game>().getPlayTime()));
    }
    liveLocation = this;
}

FsmStates::Location::~Location()
{
    // Another instance may already have taken the pointer.
    if (liveLocation == this)
        liveLocation = nullptr;
    for (ObjectEntry& entry : objectEntries)
        entry.sound.reset();
    disconnectAll();
    blackOverlay = nullptr;
    fadeInScene.reset();
    backScene.reset();
    entryIndex.clear();
    objectEntries.clear();
    locationScene.reset();
}

void FsmStates::Location::exit()
{
    // An empty screen has no exit script or report.
    if (!currentLocation)
        return;
    // Copies: the exit script may change the location's record.
    const boost::optional<std::string> onExit = currentLocation->onExit;
    const std::string tallycode = currentLocation->tallycode;
    if (onExit)
        runScriptFile(*onExit);
    Fsm& machine = outermost_context();
    if (!tallycode.empty())
        machine.postDeferredEvent(FsmEvents::TallyhookExitLevel(makeTallyhookLevelName(tallycode), L"Adventure",
                                                                context<Game>().getPlayTime(),
                                                                FsmEvents::TallyhookExitLevel::reasonLeft));
    machine.postDeferredEvent(HudEvents::HideInsetHud());
}

FsmStates::Location* FsmStates::Location::live()
{
    return liveLocation;
}

void FsmStates::Location::startLocationSound()
{
    // A location without a music list leaves the playlist running.
    GameplayScenario& scenario = context<GameplayScenario>();
    // Music changes only when the location names its own.
    if (currentLocation->music)
        scenario.playLocationMusic(*currentLocation);
    // An inset without an ambient loop of its own keeps the one of the location behind it.
    const bool backAmbient = !currentLocation->ambient && backLocation;
    // Example: an inset with no ambient loop, in front of a courtyard, keeps the courtyard's loop.
    scenario.playLocationAmbient(backAmbient ? *backLocation : *currentLocation);
}

void FsmStates::Location::createBlackOverlay()
{
    // The overlay is created disabled, 1024 by 768, at the origin, with the black texture or the
    // default one.
    blackOverlay = SceneObject2d::create(fadeInScene.get(), Name<SceneNode>(""));
    fadeInScene->getRoot()->addChild(blackOverlay);
    if (textureMan)
    {
        boost::intrusive_ptr<Texture> texture = textureMan->get(blackTexture);
        if (!texture)
            texture = textureMan->getDefaultResource();
        if (texture)
            blackOverlay->setPicture(createTextureInst(texture));
    }
    blackOverlay->setPosition(Math::Vector3(0.0f, 0.0f, 0.0f));
    blackOverlay->setWidth(1024.0f);
    blackOverlay->setHeight(768.0f);
    blackOverlay->setEnabled(false);
}

// Falls back to the gameplay state's zone when no location was built.
Gamecore::Zone* FsmStates::Location::currentZone() const
{
    if (currentLocation)
        return currentLocation->zone;
    return context<Gameplay>().getZone();
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::RenderGame&)
{
    // The back location is drawn first, so the inset and the fade overlay appear in front of it.
    if (backScene)
    {
        render(*backScene);
        clearDepth();
    }
    render(*locationScene);
    clearDepth();
    render(*fadeInScene);
    return forward_event();
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoInZoneLocation& event)
{
    Gamecore::Zone* zone = currentZone();
    // Only targets inside the current zone are accepted; anything else is dropped.
    const Gamecore::Location* target = zone && zone->key == event.zone ? zone->findLocation(event.location) : nullptr;
    if (!target)
        return discard_event();
    // The tutorial bubble is shown once per bubble id: from outside an inset, before any hint is
    // used, while a scenario is live and tutorials are on. A full bottle charge lets the player
    // try the hint right away.
    if (!backLocation && gameData && gameData->hintRegistry && !gameData->hintRegistry->isAnyHintUsed() &&
        target->name == hintTutorialLocation && GameplayScenario::live() && gameData->tutorialsEnabled &&
        !gameData->shownTutorialBubbles.count(hintTutorialBubble))
    {
        post_event(ScenarioEvents::ShowHintBubble(hintTutorialBubble));
        if (gameData->hintBottle)
            gameData->hintBottle->charge = 1.0f;
    }
    return TransiterToLocation<Location>::transit(*this, event.zone, event.location);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoInSet& event)
{
    // Inside an inset the event goes to the outer states, so insets do not nest.
    if (backLocation)
        return forward_event();
    Gamecore::Zone* zone = currentZone();
    if (!currentLocation || !zone || zone->key != event.zone || !zone->findLocation(event.location))
        return discard_event();
    nextZone = event.zone;
    nextLocation = event.location;
    // The current location becomes the one drawn behind the inset.
    nextBackLocation = currentLocation->key;
    Fsm& machine = outermost_context();
    // Processed immediately, so the selection is cleared before the transit.
    machine.processEvent(HudEvents::ClearInventoryObjectSelection());
    return transit<Location>();
}

// Clears the text message, records the location and any back location for the return, and clears
// the inventory selection.
void FsmStates::Location::prepareMinigame(MinigameReturnTarget& target)
{
    Fsm& machine = outermost_context();
    machine.removeTextMessage(true);
    if (currentLocation)
        target.fill(*currentLocation, backLocation);
    machine.processEvent(HudEvents::ClearInventoryObjectSelection());
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameBanishSpirits&)
{
    return enterBanishSpirits(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameGraveyardGrease&)
{
    return enterGraveyardGrease(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameSpiritRevealingMixture&)
{
    return enterSpiritRevealingMixture(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameAconiteAntidote&)
{
    return enterAconiteAntidote(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameVoodooDoll&)
{
    return enterVoodooDoll(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameWindowCleaning&)
{
    return enterWindowCleaning(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameHexBones&)
{
    return enterHexBones(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameOuijiBoard&)
{
    return enterOuijiBoard(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigamePiano&)
{
    return enterPiano(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameDoveCote&)
{
    return enterDoveCote(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameRats&)
{
    return enterRats(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameCellarDoors&)
{
    return enterCellarDoors(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameSortApothecaryItems&)
{
    return enterSortApothecaryItems(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameSpiritLock&)
{
    return enterSpiritLock(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameBlockedWell&)
{
    return enterBlockedWell(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameSail&)
{
    return enterSail(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameLeeches&)
{
    return enterLeeches(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameCemeteryGate&)
{
    return enterCemeteryGate(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameVoodooCircle&)
{
    return enterVoodooCircle(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoMinigameSkullsObey&)
{
    return enterSkullsObey(*this);
}

// The event carries its own entry function, called with this state.
FsmStates::sc::result FsmStates::Location::react(const EventEnterMinigame& event)
{
    return event.entry(*this);
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoHob& event)
{
#ifndef NDEBUG
    // The event carries a round the registry owns: it must still be there when the event arrives.
    if (event.hob && gameData && gameData->hobRegistry)
    {
        const auto& rounds = gameData->hobRegistry->activeHobs;
        assert(std::any_of(rounds.begin(), rounds.end(), [&event](const auto& entry) {
            return entry.second.get() == event.hob;
        }));
    }
#endif
    // With no location, the return zone and location are 0.
    Hob::nextHob = event.hob;
    Hob::nextReturnZone = currentLocation ? currentLocation->zone->key : 0;
    Hob::nextReturnLocation = currentLocation ? currentLocation->key : 0;
    return transit<Hob>();
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::GotoCutscene& event)
{
    Cutscene::nextName = event.name;
    Cutscene::nextScript = event.scriptPath;
    Cutscene::nextSkippable = event.skippable;
    return transit<Cutscene>();
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::SetCursor& event)
{
    const int x = event.x;
    const int y = event.y;
    // The handler captures this and is registered with this state's liveness. Coordinates are
    // copied by value.
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(cursorHandlerPriority, liveness, [this, x, y]() { return onSetCursor(x, y); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::HintRequested&)
{
    if (!gameData)
        return discard_event();
    // The game-wide hint script runs before the location's own one.
    if (!gameData->hintScriptPath.empty())
        runScriptFile(gameData->hintScriptPath);
    // The hint script may have changed the record: read it again.
    if (currentLocation && currentLocation->onHintRequest)
    {
        const std::string script = *currentLocation->onHintRequest;
        runScriptFile(script);
    }
    Fsm& machine = outermost_context();
    machine.processEvent(HudEvents::ToggleHintSelectionDialog(gameData ? gameData->hintRegistry.get() : nullptr));
    // The selection dialog toggles and the hint sound plays even when neither script exists.
    playSoundFx(machine.effectsSounds, soundFxList(), hintOnSound);
    return discard_event();
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::CloseInset&)
{
    if (!backLocation)
        return discard_event();
    // Built before processing, because that call destroys this state.
    const FsmEvents::GotoInZoneLocation back(backLocation->zone->key, backLocation->key);
    Fsm& machine = outermost_context();
    // The processing re-enters the location and destroys this state: nothing of it is touched afterwards.
    machine.processEvent(back);
    return discard_event();
}

FsmStates::sc::result FsmStates::Location::react(const ExecuteScript& event)
{
    runScriptFile(event.scriptPath);
    return discard_event();
}

FsmStates::sc::result FsmStates::Location::react(const FsmEvents::Update& event)
{
    // One record for every instance: the screen re-enters itself within a frame.
    static boost::optional<std::uint32_t> lastFrame;
    // A second Update in the same frame is only forwarded.
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    if (currentLocation)
        currentLocation->update(event.seconds);
    fadeInScene->update(event.seconds);
    locationScene->update(event.seconds);
    // Every frame, each node's state is copied back into its object.
    for (const ObjectEntry& entry : objectEntries)
        storeObjectState(*entry.node, *entry.object);
    return forward_event();
}

FsmStates::sc::result FsmStates::Location::react(const EventReload&)
{
    if (!currentLocation)
        return discard_event();
    // A reload refills the slots with the current place and re-enters, rebuilding both scenes.
    nextZone = currentLocation->zone->key;
    nextLocation = currentLocation->key;
    nextBackLocation = backLocation ? backLocation->key : 0u;
    return transit<Location>();
}

void FsmStates::Location::onLocationUpdated(std::uint32_t locationKey)
{
    // Deferred rather than acted on here, because this runs inside the zone's update of its
    // locations.
    if ((currentLocation && currentLocation->key == locationKey) || (backLocation && backLocation->key == locationKey))
        outermost_context().postDeferredEvent(EventReload());
}
