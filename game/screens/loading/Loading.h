#pragma once

#include "game/fsm/LoadingJob.h"
#include "game/fsm/ScreenPresence.h"
#include "game/fsm/StateLiveness.h"
#include "game/fsm/states/Game.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class ResourcePackage;
class SoundInst;

namespace Gamecore
{
class Location;
class Zone;
}

namespace Gui
{
class GuiRoot;
class ProgressIndicator;
}

namespace FsmStates
{
// The loading screen, shown when a game starts or continues and when the player travels to another
// zone. It draws two frames, runs the jobs handed to it (the build of the game data), loads the target
// zone's resources in slices under a progress bar, then goes to the target location, to the intro
// cutscene, or runs the game's start script. A game that could not be built goes back to the main
// menu.
struct Loading : sc::state<Loading, Game>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::GotoCutscene>, sc::custom_reaction<FsmEvents::GotoLocation>,
                      sc::custom_reaction<FsmEvents::SetCursor>>
        reactions;

    typedef std::vector<boost::intrusive_ptr<LoadingJob>> TaskList;

    // Jobs for the next loading screen; it takes the lists over. Nothing adds late tasks yet.
    static std::unique_ptr<TaskList> firstTasks;
    static std::unique_ptr<TaskList> lateTasks;
    // The location a zone change goes to; not owned (the game data keeps it).
    static Gamecore::Location* nextLocation;

    static void addTask(boost::intrusive_ptr<LoadingJob> job);
    static void clearSlots();

    // Milliseconds of work per frame, so the bar and the travel sound keep going.
    static constexpr unsigned int sliceMilliseconds = 50;

    explicit Loading(my_context context);
    ~Loading();

    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::GotoCutscene& event);
    sc::result react(const FsmEvents::GotoLocation& event);
    sc::result react(const FsmEvents::SetCursor& event);

    int getStage() const { return stage; }
    Gui::GuiRoot* getGuiRoot() const { return guiRoot.get(); }
    Gui::ProgressIndicator* getProgressBar() const { return progressBar; }
    ResourcePackage* getPackage() const { return package.get(); }
    SoundInst* getCarriageSound() const { return carriageSound.get(); }
    Gamecore::Zone* getTargetZone() const { return targetZone; }
    Gamecore::Location* getTargetLocation() const { return hasTargetLocation ? targetLocation : nullptr; }

private:
    // What the stages answer: stay, or leave for the main menu (the game has no data to play).
    enum class Step
    {
        stay,
        toMainMenu
    };
    Step runStages();
    // Chooses the target and the package to load; false when there is nothing to play.
    bool prepare();
    // Marks the continued game's progress unreadable, so the menu offers a new game, and says so.
    void giveUpUnreadableProgress();
    // Runs the job at taskIndex of the list for one slice; false when the list has none left.
    bool runTask(const TaskList* tasks);

    std::unique_ptr<Gui::GuiRoot> guiRoot;
    Gui::ProgressIndicator* progressBar = nullptr;
    int stage = 0;
    std::size_t taskIndex = 0;
    Gamecore::Zone* targetZone = nullptr;
    bool hasTargetLocation = false;
    Gamecore::Location* targetLocation = nullptr;
    boost::intrusive_ptr<ResourcePackage> package;
    std::unique_ptr<TaskList> tasks;
    std::unique_ptr<TaskList> late;
    std::unique_ptr<SoundInst> carriageSound;
    bool buildFailed = false;
    bool progressUnreadable = false;
    StateLiveness liveness;
    ScreenPresence screen;
};
}
