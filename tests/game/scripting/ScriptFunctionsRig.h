#pragma once

#include "support/GameDriver.h"

#include "engine/anim/AnimationSet.h"
#include "engine/core/NameHash.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Object.h"
#include "game/data/ObjectPath.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"
#include "game/scripting/ScriptCalls.h"

#include <boost/optional/optional_io.hpp>

#include <string>
#include <vector>

// The sample game with the square of the script-function tests in front ("lamp" with a reporting
// script, "plain" without a script, "hum" with a looping sound, "sparks" with two particle systems),
// played into the square. Scripts run as one-shot scripts of the square's folder.
class ScriptFunctionsTest : public GameTest
{
protected:
    ScriptFunctionsTest() { folders.push_back(MW_TEST_DATA_DIR "/game/scriptapi"); }

    Fsm& playIntoSquare()
    {
        game->writeUserFile("profiles.dat", GameDriver::oneProfile());
        Fsm& machine = game->start();
        game->step();
        EXPECT_TRUE(game->skipSplashes());
        EXPECT_TRUE(game->startGame(false));
        EXPECT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(120));
        game->step();
        newProbes();
        return machine;
    }

    static void run(const std::string& text) { runScriptString(text, "/locations/square/test"); }

    static Gamecore::Object* object(const std::string& path)
    {
        return gameData ? gameData->findObject(parseObjectPath(path)) : nullptr;
    }

    // The scene object the location screen shows for the object, null when it shows none.
    SceneObject2d* node(const std::string& path) const
    {
        const FsmStates::Location* screen = game->state<FsmStates::Location>();
        const Gamecore::Object* found = object(path);
        return screen && found ? screen->findObjectNode(found) : nullptr;
    }

    // The used slots of the node that play the set of that path.
    static std::vector<AnimationSetSlot*> slotsOf(SceneObject2d& node, const std::string& set)
    {
        std::vector<AnimationSetSlot*> found;
        for (AnimationSetSlot& slot : node.getAnimationSetSlots())
            if (slot.used && slot.instance && slot.instance->getSet().getName().str() == set)
                found.push_back(&slot);
        return found;
    }

    // Every probe since the last call, its arguments joined by spaces.
    std::vector<std::string> newProbes()
    {
        std::vector<std::string> calls;
        const auto& all = game->probes();
        for (; seenProbes < all.size(); ++seenProbes)
        {
            std::string call;
            for (const std::string& argument : all[seenProbes])
                call += (call.empty() ? "" : " ") + argument;
            calls.push_back(call);
        }
        return calls;
    }

private:
    std::size_t seenProbes = 0;
};
