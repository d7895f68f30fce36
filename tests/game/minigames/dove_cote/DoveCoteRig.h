#pragma once

#include "support/story/DoveCoteMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "game/screens/location/LocationRig.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/fsm/FsmEvents.h"
#include "game/minigames/dove_cote/ApplyItem.h"
#include "game/minigames/dove_cote/DoveFlying.h"
#include "game/minigames/dove_cote/Idle.h"
#include "game/minigames/dove_cote/MinigameDoveCote.h"
#include "game/minigames/dove_cote/PullRope.h"
#include "game/minigames/dove_cote/WatchResults.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <cstdio>
#include <string>

// The sample game without its splashes, walked into the attic and onto its dove cote: six rolls
// ("roll_01" to "roll_06"), the rings at rolls 1 and 6, door 1 locked by rolls 1 and 3, door 2 by rolls
// 5 and 6, the dove 1.5 s after the seeds.
class DoveCoteTest : public MinigameTest<FsmStates::MinigameDoveCote>
{
protected:
    DoveCoteTest() { folders.push_back(MW_TEST_DATA_DIR "/game/dove_cote/play"); }

    typedef Gamecore::Minigames::Puzzles::DoveCote::Minigame Record;
    typedef FsmStates::DoveCoteStates::ControlStates::Idle Idle;
    typedef FsmStates::DoveCoteStates::ControlStates::ApplyRope ApplyRope;
    typedef FsmStates::DoveCoteStates::ControlStates::ApplySeeds ApplySeeds;
    typedef FsmStates::DoveCoteStates::ControlStates::DoveFlying DoveFlying;
    typedef FsmStates::DoveCoteStates::ControlStates::PullRope PullRope;
    typedef FsmStates::DoveCoteStates::ControlStates::WatchResults WatchResults;

    // A new game in the square, travelled by the carriage and walked into the attic, with the named objects given beforehand.
    Fsm& playIntoAttic(std::initializer_list<const char*> given = {})
    {
        Fsm& machine = playInto("attic");
        for (const char* name : given)
            EXPECT_TRUE(machine.addInventoryObject(item(name), false)) << name;
        game->step();
        return machine;
    }

    bool runUntilAttic()
    {
        return game->waitForLocation("attic");
    }

    // The attic's cote clicked: the minigame, Init done.
    const FsmStates::MinigameDoveCote* enterCote()
    {
        return enterBy("mg_dove_cote");
    }

    // A solved cote is no longer opened from the attic: the minigame entered by its start event.
    const FsmStates::MinigameDoveCote* enterSolvedCote()
    {
        game->machine().postDeferredEvent(FsmEvents::GotoMinigameDoveCote());
        if (!game->runUntil<FsmStates::MinigameDoveCote>(60))
            return nullptr;
        game->step(3);
        return top();
    }

    Record& record() const { return *gameData->doveCote; }

    static std::string numbered(const char* prefix, int number)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%s%02d", prefix, number);
        return text;
    }
    // Objects by their number from 1, as the layout names them.
    const SceneObject2d* roll(int number) const { return object(numbered("roll_", number)); }
    const SceneObject2d* pipe(int number) const { return object(numbered("lock_pipe_", number)); }
    const SceneObject2d* openDoor(int number) const { return object(numbered("door_open_", number)); }
    const SceneObject2d* closedDoor(int number) const { return object(numbered("door_closed_", number)); }

    void clickObject(const SceneObject2d* clicked, unsigned frames = 3)
    {
        ASSERT_NE(clicked, nullptr);
        game->clickOn(*clicked);
        game->step(frames);
    }
    void clickRoll(int number, unsigned frames = 3) { clickObject(roll(number), frames); }
    std::pair<int, int> centreOfRoll(int number) const { return GameDriver::centreOf(*roll(number)); }

    // Frames that only need to run (the dove's waits and flights) are drawn rarely, then one drawn frame.
    void wait(double seconds)
    {
        game->stepSeconds(seconds);
    }
    // Steps until the state is left or the frames run out; false when it lasted.
    template <class State>
    bool runUntilLeft(unsigned frames)
    {
        for (unsigned i = 0; i < frames && inner<State>(); ++i)
            game->step();
        return !inner<State>();
    }

    // Seeds on the feeder and the dove's arrival waited out.
    void lureDove()
    {
        takeFromInventory("seeds");
        ASSERT_TRUE(inner<ApplySeeds>());
        clickObject(object("bird_feeder"));
        ASSERT_TRUE(runUntilLeft<DoveFlying>(300));
        game->step(3);
        ASSERT_TRUE(record().doveInside);
        ASSERT_TRUE(inner<Idle>());
    }

    static std::string hint(const char* name)
    {
        return stringBase->get(Name<StringBase>(std::string("puzzles/dove_cote/hints/") + name));
    }
    std::string lastText() const { return game->machine().lastTextMessage(); }
    bool carried(const char* name) const { return gameData && gameData->inventory->isCarried(item(name)); }
    std::string lastPuzzleExit() const { return game->lastPuzzleExit(); }

    void clickExit()
    {
        clickObject(object("exit"));
        ASSERT_FALSE(top());
        ASSERT_TRUE(runUntilAttic());
    }
};
