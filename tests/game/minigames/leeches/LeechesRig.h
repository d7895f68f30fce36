#pragma once

#include "support/story/LeechesMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/leeches/ApplyStates.h"
#include "game/minigames/leeches/Idle.h"
#include "game/minigames/leeches/MinigameLeeches.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"
#include "game/scripting/ScriptCalls.h"

#include <algorithm>
#include <string>
#include <vector>

// The sample game walked from the square to the well, without splashes, its three leeches coming up
// after 0.2 s to 0.6 s.
class LeechesTest : public MinigameTest<FsmStates::MinigameLeeches>
{
protected:
    LeechesTest() { folders.push_back(MW_TEST_DATA_DIR "/game/leeches/play"); }

    typedef Gamecore::Minigames::Puzzles::Leeches::Minigame Record;
    typedef FsmStates::LeechesPuzzleStates::ControlStates::Idle Idle;
    typedef FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange ApplyBloodOrange;
    typedef FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech ApplyLeech;

    // A new game in the square, then the square's sign to the well.
    Fsm& playToWell()
    {
        return playInto("well");
    }

    bool runUntilWell() { return runUntilShown("well"); }
    bool atWell() const { return shows("well"); }

    // The well's table, clicked: the minigame.
    const FsmStates::MinigameLeeches* enterLeeches()
    {
        return enterBy("mg_leeches", 2);
    }

    Record& record() const { return *gameData->leeches; }
    const FsmStates::LeechesPuzzleStates::Control* control() const
    {
        return game->machine().state_downcast<const FsmStates::LeechesPuzzleStates::Control*>();
    }
    template <class State>
    const State* in() const
    {
        return game->machine().state_downcast<const State*>();
    }

    const SceneObject2d* leech(std::size_t i) const { return top() ? top()->leechObject(i) : nullptr; }
    bool isUp(std::size_t i) const
    {
        const SceneObject2d* shown = leech(i);
        return shown && shown->isVisible() && shown->isInteractive();
    }
    // Steps until a leech comes up (one already up may sink any moment, so it does not count), then a
    // little longer so that it is fully seen; its index, or -1 when none came.
    int waitForLeech() { return StoryMoves::waitForLeechUp(*game); }

    void clickObject(const std::string& name)
    {
        const SceneObject2d* shown = object(name);
        ASSERT_NE(shown, nullptr) << name;
        game->clickOn(*shown);
        game->step(3);
    }
    bool carries(const std::string& name) const { return gameData->inventory->isCarried(item(name)); }

    static std::string hint(const std::string& name)
    {
        return stringBase->get(Name<StringBase>("puzzles/leeches/hints/" + name));
    }

    std::string probe(const std::string& arguments)
    {
        const std::size_t before = game->probes().size();
        runScriptString("probe(" + arguments + ")", "/locations/well/test");
        if (game->probes().size() != before + 1)
            return "<no probe>";
        std::string joined;
        for (const std::string& argument : game->probes().back())
            joined += (joined.empty() ? "" : " ") + argument;
        return joined;
    }
};
