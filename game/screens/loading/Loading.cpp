#include "game/screens/loading/Loading.h"

#include "game/data/GameData.h"
#include "game/data/GameInitJob.h"
#include "game/data/Location.h"
#include "game/data/Zone.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/book/Book.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/pausemenu/PauseMenu.h"

#include <limits>

std::unique_ptr<FsmStates::Loading::TaskList> FsmStates::Loading::firstTasks;
Gamecore::Location* FsmStates::Loading::nextLocation = nullptr;

void FsmStates::Loading::addTask(boost::intrusive_ptr<LoadingJob> job)
{
    if (!firstTasks)
        firstTasks.reset(new TaskList);
    firstTasks->push_back(std::move(job));
}

void FsmStates::Loading::clearSlots()
{
    firstTasks.reset();
    nextLocation = nullptr;
    travellingBetweenZones = false;
}

FsmStates::Loading::Loading(my_context context)
    : my_base(context), tasks(std::move(firstTasks))
{
}

FsmStates::Loading::~Loading() = default;

FsmStates::sc::result FsmStates::Loading::react(const FsmEvents::Update&)
{
    bool failed = false;
    if (tasks)
        for (const boost::intrusive_ptr<LoadingJob>& job : *tasks)
        {
            while (!job->run(std::numeric_limits<unsigned>::max()))
            {
            }
            if (auto* init = dynamic_cast<GameInitJob*>(job.get()))
                failed = failed || init->buildFailed();
        }
    tasks.reset();
    const Gamecore::Location* target = nextLocation;
    nextLocation = nullptr;
    if (failed || !gameData)
        return transit<MainMenu>();
    Gameplay::nextZone = target ? target->zone->key : gameData->startZoneKey;
    return transit<Location>();
}
