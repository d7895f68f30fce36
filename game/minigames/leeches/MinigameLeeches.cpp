/*
 * Runs the leeches puzzle: the top state and its Control region. The top state builds one
 * animation set per configured leech, handles the solve, the finish and the cheat, and allows the
 * skip only once the oranges were taken. Control keeps a countdown, a caught flag and an animation
 * listener for each leech. Each Update counts the timers down and brings up a leech whose time ran
 * out; when its animation ends the listener hides it and draws a new delay. Clicks are turned from
 * table ids into events for the inner state, and Reinit hides every leech and enters Control
 * afresh.
 */
#include "game/minigames/leeches/MinigameLeeches.h"

#include "game/minigames/leeches/Idle.h"
#include "game/minigames/leeches/LeechesEntry.h"

#include "engine/anim/AnimationSetMan.h"
#include "engine/core/StringBase.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/screens/location/Location.h"
#include "platform/Random.h"

#include <array>
#include <cstdio>
#include <string>

namespace
{
// File-local storage that MinigameLeeches::returnTarget refers to.
FsmStates::MinigameReturnTarget target;

namespace Leeches = Gamecore::Minigames::Puzzles::Leeches;
typedef FsmStates::MinigameLeeches Top;

// "exit", "bucket", "tablecloth", "roll", "swamp", then "leech_01" to "leech_10".
const std::array<Name<SceneNode>, Top::tableSize>& sceneNames()
{
    // Built once on first use. The five fixed names take ids 0 to 4 and leech i takes firstLeechId
    // + i, so the ten leeches fill ids 5 to 14 of the 15-entry table.
    static const std::array<Name<SceneNode>, Top::tableSize> names = [] {
        std::array<Name<SceneNode>, Top::tableSize> keys{{Name<SceneNode>("exit"), Name<SceneNode>("bucket"),
                                                          Name<SceneNode>("tablecloth"), Name<SceneNode>("roll"),
                                                          Name<SceneNode>("swamp")}};
        for (std::uint32_t i = 0; i < Leeches::maxLeeches; ++i)
        {
            char name[16];
            // "%02u" pads to two digits: i = 0 gives "leech_01" and i = 9 gives "leech_10"; 16
            // bytes leave room to spare.
            std::snprintf(name, sizeof(name), "leech_%02u", i + 1);
            keys[Top::firstLeechId + i] = Name<SceneNode>(name);
        }
        return keys;
    }();
    return names;
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameLeeches::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameLeeches::settings = {"scene_pz12", "leeches", Leeches::configRoot,
                                                                          "????"};
const char* const FsmStates::MinigameLeeches::allRemovedHint = "puzzles/leeches/hints/all_leeches_removed";
const char* const FsmStates::MinigameLeeches::leechAnimationPrefix = "/minigames/leeches/leech/leech_";

FsmStates::MinigameLeeches::Record* FsmStates::MinigameLeeches::findRecord()
{
    // Null when there is no game data.
    return gameData ? gameData->leeches.get() : nullptr;
}

const Name<SceneNode>& FsmStates::MinigameLeeches::sceneName(std::uint32_t id)
{
    return sceneNames()[id];
}

const std::vector<Name<Gamecore::InventoryObject>>& FsmStates::MinigameLeeches::oranges()
{
    static const std::vector<Name<Gamecore::InventoryObject>> names = {
        Name<Gamecore::InventoryObject>("orange_1"), Name<Gamecore::InventoryObject>("orange_2"),
        Name<Gamecore::InventoryObject>("orange_3")};
    return names;
}

const Name<Gamecore::InventoryObject>& FsmStates::MinigameLeeches::orangeWithLeech()
{
    static const Name<Gamecore::InventoryObject> name("orange_with_leech");
    return name;
}

bool FsmStates::MinigameLeeches::isOrange(const Name<Gamecore::InventoryObject>& object)
{
    for (const Name<Gamecore::InventoryObject>& orange : oranges())
        if (object.matches(orange))
            return true;
    return false;
}

FsmStates::MinigameLeeches::MinigameLeeches(my_context context) : MinigameTopState(context, settings)
{
    // The sets depend on the record's leeches only, so they are ready before the files are read.
    for (std::size_t i = 0; i < data->thrown.size(); ++i)
    {
        // Stays null when there is no animation manager; Update then makes that leech sink at once
        // instead of animating it.
        boost::intrusive_ptr<AnimationSet<SceneNode>> set;
        if (animationSetMan)
        {
            // Numbers are not padded here, unlike the scene names: i = 0 asks for
            // "/minigames/leeches/leech/leech_1".
            set = animationSetMan->get(leechAnimationPrefix + std::to_string(i + 1));
            if (!set)
                set = animationSetMan->getDefaultResource();
        }
        // Pushed even when null, so leechSets stays indexed by leech number in step with
        // data->thrown.
        leechSets.push_back(set);
    }
    enter();
}

FsmStates::sc::result FsmStates::MinigameLeeches::react(const LeechesPuzzleEvents::Solve&)
{
    // Only solved is set here; finished waits for Finish, which finishEffects handles.
    data->solved = true;
    machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    // With no string base an empty message is shown.
    machine().showTextMessage(stringBase ? stringBase->get(Name<StringBase>(allRemovedHint)) : std::string());
    return discard_event();
}

void FsmStates::MinigameLeeches::finishEffects()
{
    data->finished = true;
    playSound(finishSound);
}

bool FsmStates::MinigameLeeches::cheatSolve()
{
    // A finished puzzle is left alone; false tells the caller that nothing was done.
    if (data->finished)
        return false;
    Fsm& fsm = machine();
    if (!data->solved)
    {
        // Without a loaded configuration the oranges and the thrown flags are left untouched, and
        // only the events are sent.
        if (configLoaded)
        {
            for (const Name<Gamecore::InventoryObject>& orange : oranges())
                if (gameData && gameData->inventory && gameData->inventory->isCarried(orange))
                    fsm.removeInventoryObject(orange);
            // Every flag is set while keeping the list's length, which serialization checks
            // against the configured count.
            data->thrown.assign(data->thrown.size(), true);
        }
        // Processed at once, so solved is set before Finish below. A puzzle that is already solved
        // goes straight to Finish.
        fsm.processEvent(LeechesPuzzleEvents::Solve());
    }
    fsm.processEvent(LeechesPuzzleEvents::Finish());
    // Deferred, so it runs after Finish has been handled; Control then restarts with every leech
    // hidden.
    fsm.postDeferredEvent(LeechesPuzzleEvents::Reinit());
    return true;
}

bool FsmStates::MinigameLeeches::areAllOrangesTaken() const
{
    // Without game data or an inventory the skip stays disallowed.
    if (!gameData || !gameData->inventory)
        return false;
    for (const Name<Gamecore::InventoryObject>& orange : oranges())
        if (!gameData->inventory->isCarried(orange) && !gameData->inventory->wasTaken(orange))
            return false;
    return true;
}

SceneObject2d* FsmStates::MinigameLeeches::leechObject(std::size_t i) const
{
    // Only ten leech names exist. Null beyond them keeps a loop over more configured leeches away
    // from the table's end.
    if (i >= Leeches::maxLeeches)
        return nullptr;
    return findObject(sceneName(firstLeechId + static_cast<std::uint32_t>(i)));
}

FsmStates::sc::result FsmStates::enterLeeches(Location& location)
{
    return Location::enterMinigame<MinigameLeeches>(location);
}

const char* const FsmStates::LeechesPuzzleStates::Control::comeUpSound = "sound/sfx/mg/leeches/mg_leeches_come_up";
const char* const FsmStates::LeechesPuzzleStates::Control::idleClickSound = "sound/sfx/sfx_m_click_idle";

FsmStates::LeechesPuzzleStates::Control::Control(my_context context) : MinigameControl(context)
{
    // Sized from the record's flags, so timers, caught and listeners each have one entry per
    // configured leech, and every leech starts by waiting a fresh random delay.
    const std::size_t count = data.thrown.size();
    caught.assign(count, false);
    for (std::size_t i = 0; i < count; ++i)
    {
        timers.push_back(drawAppearDelay());
        // Each listener knows its index, so an ended animation tells Control which leech sank.
        listeners.emplace_back(new LeechListener(*this, i));
    }
}

FsmStates::LeechesPuzzleStates::Control::~Control() = default;

const NameIndexTable& FsmStates::LeechesPuzzleStates::Control::nameTable()
{
    // Click ids are positions in sceneNames(), so this table maps each scene name back to its id.
    static const NameIndexTable table(sceneNames().data(), sceneNames().size());
    return table;
}

void FsmStates::LeechesPuzzleStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    // Leech ids come last in the table, so every id from firstLeechId up is a leech: id 7 becomes
    // LeechClicked(2). Any id not matched below becomes IdleClick.
    if (id >= MinigameLeeches::firstLeechId)
        machine.postDeferredEvent(LeechesPuzzleEvents::LeechClicked(id - MinigameLeeches::firstLeechId));
    else if (id == MinigameLeeches::bucketId)
        machine.postDeferredEvent(LeechesPuzzleEvents::BucketClicked());
    else if (id == MinigameLeeches::tableClothId)
        machine.postDeferredEvent(LeechesPuzzleEvents::TableClothClicked());
    else if (id == MinigameLeeches::rollId)
        machine.postDeferredEvent(LeechesPuzzleEvents::RollClicked());
    else if (id == MinigameLeeches::swampId)
        machine.postDeferredEvent(LeechesPuzzleEvents::SwampClicked());
    else
        machine.postDeferredEvent(LeechesPuzzleEvents::IdleClick());
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::LeechesPuzzleStates::Control::cursorFor(std::uint32_t id) const
{
    // Every id from bucketId up, which is all but "exit" at 0, gets the interact cursor; "exit"
    // gets none from here.
    if (id >= MinigameLeeches::bucketId)
        return MinigameFrame::interactCursor();
    return boost::none;
}

double FsmStates::LeechesPuzzleStates::Control::drawAppearDelay() const
{
    // One draw for every delay, also when the span leaves nothing to draw.
    return data.appearDelayMs(static_cast<unsigned int>(Random::rand())) * 0.001;
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::Control::react(const FsmEvents::Update& event)
{
    // The first Update sets lastFrame one behind the event's frame, so that frame is counted.
    if (!lastFrame)
        lastFrame = event.frameNumber - 1;
    // A second Update for the same frame is forwarded without counting, so the timers are not
    // charged twice for one frame.
    if (*lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    for (std::size_t i = 0; i < timers.size(); ++i)
    {
        // A timer at zero belongs to a leech that is up or already handled; it is not counted
        // again until leechSank or a new Control sets it.
        if (timers[i] <= 0.0)
            continue;
        // Example: a timer of 0.5 with 0.2 seconds elapsed leaves 0.3; a timer of 0.1 with 0.2
        // elapsed runs out now and is set to zero.
        if (timers[i] > event.seconds)
        {
            timers[i] -= event.seconds;
            continue;
        }
        timers[i] = 0.0;
        // A caught, thrown or unconfigured leech stays hidden when its timer runs out. Its timer
        // stays at zero, so setLeechCaught can show it again later.
        const bool comesUp = !caught[i] && i < data.thrown.size() && !data.thrown[i];
        SceneObject2d* leech = top.leechObject(i);
        // Without a scene object the timer is already zero, so this leech is skipped from now on.
        if (!leech)
            continue;
        leech->setVisible(comesUp);
        leech->setInteractive(comesUp);
        if (!comesUp)
            continue;
        if (i < top.leechSets.size() && top.leechSets[i])
            new AnimationFx(top.leechSets[i], leech, listeners[i].get());
        else
            leechSank(i);
        top.playSound(comeUpSound);
    }
    return forward_event();
}

void FsmStates::LeechesPuzzleStates::Control::leechSank(std::size_t i)
{
    // An index past the timers, as from a listener of another size, is ignored.
    if (i >= timers.size())
        return;
    // A new draw starts the wait over, and the leech stays hidden until that wait runs out.
    timers[i] = drawAppearDelay();
    if (SceneObject2d* leech = top.leechObject(i))
    {
        leech->setInteractive(false);
        leech->setVisible(false);
    }
}

void FsmStates::LeechesPuzzleStates::Control::setLeechCaught(std::size_t i, bool taken)
{
    if (i >= caught.size())
        return;
    caught[i] = taken;
    SceneObject2d* leech = top.leechObject(i);
    if (!leech)
        return;
    // A freed leech shows again only if it was not thrown and its wait had ended, that is, it was
    // up when taken. Example: taken while up (timer 0) and then freed, it reappears.
    const bool shown = !taken && !data.thrown[i] && timers[i] <= 0.0;
    leech->setVisible(shown);
    leech->setInteractive(shown);
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::Control::react(const LeechesPuzzleEvents::Reinit&)
{
    // The animations' ends come too late to matter: the listeners go with this Control.
    for (auto& listener : listeners)
        listener->disconnectAll();
    // Only the configured leeches are hidden; the listeners were disconnected first so an ending
    // animation cannot call leechSank on the Control being left.
    for (std::size_t i = 0; i < data.thrown.size(); ++i)
        if (SceneObject2d* leech = top.leechObject(i))
        {
            leech->setVisible(false);
            leech->setInteractive(false);
            // The restarted Control then begins with no animation left on any leech.
            leech->getAnimationSetSlots().clear();
        }
    // A transition to Control itself leaves it and enters it again, rebuilding timers, caught
    // flags and listeners from the record.
    return transit<Control>();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::Control::idleClick()
{
    // Queued rather than processed inside this reaction: the inner state may leave on it.
    outermost_context().postEvent(LeechesPuzzleEvents::IdleClick());
    // The idle-click sound plays once for each forwarded click.
    top.playSound(idleClickSound);
    return discard_event();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::Control::react(const LeechesPuzzleEvents::LeechClicked&)
{
    // Control hears these clicks only when the inner state does not react to them, and each one
    // becomes an idle click.
    return idleClick();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::Control::react(const LeechesPuzzleEvents::BucketClicked&)
{
    return idleClick();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::Control::react(const LeechesPuzzleEvents::TableClothClicked&)
{
    return idleClick();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::Control::react(const LeechesPuzzleEvents::RollClicked&)
{
    return idleClick();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::Control::react(const LeechesPuzzleEvents::SwampClicked&)
{
    return idleClick();
}
