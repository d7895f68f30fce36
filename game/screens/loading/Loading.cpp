/*
 * Runs the loading screen as a stage counter that advances once per frame on Update. Stage 0
 * clears the cursor and stage 1 waits, so the screen draws twice before any work starts. Stage 2
 * runs the jobs taken from firstTasks, one slice per frame. Stage 3 prepares and loads the
 * resource package in slices under the progress bar. Stage 4 runs the late jobs, then posts the
 * move to the target location or the intro cutscene, or runs the start script; the posted event's
 * reaction then leaves the state. Static slots are filled before entry and consumed here, and any
 * failure or exception leads back to the main menu.
 */
#include "game/screens/loading/Loading.h"

#include "engine/gui/GuiRoot.h"
#include "engine/gui/ProgressIndicator.h"
#include "engine/gui/Widget.h"
#include "engine/resources/ResourcePackage.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundInst.h"
#include "game/data/GameData.h"
#include "game/data/GameInitJob.h"
#include "game/data/Location.h"
#include "game/data/Zone.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/Gameplay.h"
#include "game/fsm/states/TransiterToLocation.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/menu/MainMenu.h"
// The move to a location builds every region of the interactive gameplay with its initial state.
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/book/Book.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/pausemenu/PauseMenu.h"
#include "game/scripting/ScriptCalls.h"

#include <cmath>
#include <exception>

namespace
{
const char* const layoutPath = "/loading/layout.gui";
const char* const carriageSoundName = "/sound/sfx/sfx_carriage_beetwen_locations";
// The priority given to the cursor handler that SetCursor registers.
const int cursorHandlerPriority = 1;

// The cursor of a screen that takes no input: none at all.
void requestNoCursor()
{
    currentCursorRequest().cursor = Name<Gamecore::Cursor>("");
}
}

std::unique_ptr<FsmStates::Loading::TaskList> FsmStates::Loading::firstTasks;
std::unique_ptr<FsmStates::Loading::TaskList> FsmStates::Loading::lateTasks;
Gamecore::Location* FsmStates::Loading::nextLocation = nullptr;

// Creates the pending list on first use, so jobs can be queued before any loading screen exists.
void FsmStates::Loading::addTask(boost::intrusive_ptr<LoadingJob> job)
{
    if (!firstTasks)
        firstTasks.reset(new TaskList);
    firstTasks->push_back(std::move(job));
}

// Empties every slot the next loading screen would read.
void FsmStates::Loading::clearSlots()
{
    firstTasks.reset();
    lateTasks.reset();
    nextLocation = nullptr;
    travellingBetweenZones = false;
}

// Moving the static lists in leaves them empty, so a later loading screen does not rerun these
// jobs.
FsmStates::Loading::Loading(my_context context)
    : my_base(context), tasks(std::move(firstTasks)), late(std::move(lateTasks)), screen(outermost_context())
{
    Fsm& machine = outermost_context();
    guiRoot = Gui::createGuiRoot(*machine.window, "scene_loading", layoutPath);
    // The bar is null when the layout has no "progress" widget of that type, and every later use
    // checks for that.
    progressBar = dynamic_cast<Gui::ProgressIndicator*>(
        guiRoot->getRootWidget().findWidget(Name<Gui::Widget>("progress"), false));
    guiRoot->show();
    // The looping carriage sound plays only when travelling between zones, and stops when the
    // state is destroyed.
    if (travellingBetweenZones)
    {
        carriageSound = findSoundOrDefault(carriageSoundName)->createInstance(machine.ambientSounds);
        carriageSound->setLooping(true);
        carriageSound->play();
    }
}

FsmStates::Loading::~Loading()
{
    carriageSound.reset();
    tasks.reset();
    late.reset();
    package.reset();
    guiRoot.reset();
}

FsmStates::sc::result FsmStates::Loading::react(const FsmEvents::RenderGame&)
{
    guiRoot->update(0.0);
    if (SceneCamera* camera = guiRoot->getScene().getCamera())
        camera->render(1.0f);
    return forward_event();
}

FsmStates::sc::result FsmStates::Loading::react(const FsmEvents::Update& event)
{
    // One record for every loading screen: the update reaches the state once per region above it.
    static boost::optional<std::uint32_t> lastFrame;
    // A second Update in the same frame is passed on without running another slice.
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    guiRoot->update(event.seconds);
    // Starts at toMainMenu, so an exception thrown by any stage leads to the menu.
    Step step = Step::toMainMenu;
    try
    {
        step = runStages();
    }
    catch (const std::exception&)
    {
        // A game whose data fails on the way has nothing to show: back to the menu.
    }
    if (step == Step::toMainMenu)
    {
        // Only a game-data job that found the progress unreadable leaves this flag set.
        if (progressUnreadable)
            giveUpUnreadableProgress();
        return transit<MainMenu>();
    }
    return forward_event();
}

FsmStates::Loading::Step FsmStates::Loading::runStages()
{
    switch (stage)
    {
    // Stages 0 and 1 each end the frame at once, so the screen is drawn before the slow jobs
    // begin.
    case 0:
        requestNoCursor();
        stage = 1;
        return Step::stay;
    case 1:
        stage = 2;
        return Step::stay;
    case 2:
        if (runTask(tasks.get()))
            return Step::stay;
        // Reached only once every first task has finished. A failed build or missing game data
        // ends the load.
        if (buildFailed || !gameData)
            return Step::toMainMenu;
        stage = 3;
        // The package starts loading in this frame.
        [[fallthrough]];
    case 3:
        // prepare runs once, because the package it creates persists across frames.
        if (!package && !prepare())
            return Step::toMainMenu;
        {
            const bool done = package->load(sliceMilliseconds);
            if (progressBar)
                progressBar->setProgress(static_cast<std::uint32_t>(std::trunc(package->progress() * 1000.0f)));
            if (!done)
                return Step::stay;
        }
        // A later game loads the same package again from its first job.
        package->rewind();
        // The same taskIndex walks both lists, so it restarts for the late tasks.
        stage = 4;
        taskIndex = 0;
        [[fallthrough]];
    case 4:
        if (runTask(late.get()))
            return Step::stay;
        stage = 5;
        // prepare chose the target. Without a saved or travel location, the game starts with the
        // intro cutscene or the start script.
        if (hasTargetLocation)
            post_event(FsmEvents::GotoLocation(targetZone->key, targetLocation->key));
        else if (!gameData->introCutscene.empty())
            post_event(FsmEvents::GotoCutscene(gameData->introCutscene, gameData->startScript, true));
        else
            runScriptFile(gameData->startScript);
        // Stage 5 then idles under the default case until the posted event moves the machine on.
        return Step::stay;
    default:
        return Step::stay;
    }
}

bool FsmStates::Loading::runTask(const TaskList* list)
{
    // A missing list counts as empty.
    if (!list || taskIndex >= list->size())
        return false;
    LoadingJob* job = (*list)[taskIndex].get();
    // An empty slot is skipped, but the frame still counts as work done.
    if (!job)
    {
        ++taskIndex;
        return true;
    }
    // A job that does not finish in its slice runs again next frame at the same index.
    if (job->run(sliceMilliseconds))
    {
        ++taskIndex;
        if (const auto* init = dynamic_cast<const GameInitJob*>(job))
        {
            // Both flags stick once any GameInitJob sets them.
            buildFailed = buildFailed || init->buildFailed();
            progressUnreadable = progressUnreadable || init->progressUnreadable();
        }
    }
    return true;
}

void FsmStates::Loading::giveUpUnreadableProgress()
{
    // Without a word the player would press "Continue" and be back in the menu, every time. The store
    // keeps the progress as it is, for whoever can recover it, until a new game of the profile is saved.
    Fsm& machine = outermost_context();
    // The profile is recorded only when profiles exist. The message is shown either way.
    if (machine.profiles.profileCount() > 0)
        context<Main>().unreadableProgressProfile = machine.profiles.profileName(machine.profiles.currentProfileIndex());
    machine.tellPlayer("The saved game of this profile cannot be read, so it cannot be continued. "
                       "\"Start\" begins a new game for this profile.");
}

bool FsmStates::Loading::prepare()
{
    // A travel target is taken and cleared at once, so a later load does not reuse it.
    Gamecore::Location* travelTarget = nextLocation;
    nextLocation = nullptr;
    if (travelTarget)
    {
        targetLocation = travelTarget;
        hasTargetLocation = true;
        targetZone = travelTarget->zone;
        package = targetZone->getResourcePackage();
    }
    else
    {
        // A saved place that no longer exists starts the game as a new one does.
        if (gameData->lastVisitedLocation)
            if (Gamecore::Zone* zone = gameData->findZone(gameData->lastVisitedLocation->zone))
                if (Gamecore::Location* location = zone->findLocation(gameData->lastVisitedLocation->location))
                {
                    targetZone = zone;
                    targetLocation = location;
                    hasTargetLocation = true;
                }
        if (!hasTargetLocation)
            targetZone = gameData->findZone(gameData->startZoneKey);
        if (!targetZone)
            return false;
        package = gameData->getResourcePackage();
        // The target zone's package is merged into the game-wide one, so a single load covers
        // both.
        if (package && targetZone->getResourcePackage())
            package->addPackage(*targetZone->getResourcePackage());
    }
    // With no package at all, an empty one keeps the load stage working.
    if (!package)
        package = new ResourcePackage();
    return true;
}

FsmStates::sc::result FsmStates::Loading::react(const FsmEvents::GotoCutscene& event)
{
    // The next gameplay zone is the target zone, or none when there is no target.
    Gameplay::nextZone = targetZone ? targetZone->key : boost::optional<std::uint32_t>();
    Cutscene::nextName = event.name;
    Cutscene::nextScript = event.scriptPath;
    Cutscene::nextSkippable = event.skippable;
    return transit<Cutscene>();
}

FsmStates::sc::result FsmStates::Loading::react(const FsmEvents::GotoLocation& event)
{
    // The chosen zone wins over the event's zone when both exist.
    Gameplay::nextZone = targetZone ? targetZone->key : event.zone;
    return TransiterToLocation<Loading>::transit(*this, event.zone, event.location);
}

FsmStates::sc::result FsmStates::Loading::react(const FsmEvents::SetCursor&)
{
    // A handler is added for each SetCursor event. It is bound to this state's liveness and always
    // keeps the cursor empty.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(cursorHandlerPriority, liveness, []() {
        requestNoCursor();
        return true;
    }));
    return forward_event();
}
