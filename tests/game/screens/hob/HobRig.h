#pragma once

#include "support/GameDriver.h"
#include "support/story/HobMoves.h"

#include "engine/core/NameHash.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Hob.h"
#include "game/data/HobRegistry.h"
#include "game/data/Inventory.h"
#include "game/screens/hob/Hob.h"
#include "game/screens/hob/HobStates.h"
#include "game/screens/location/Location.h"
#include "game/scripting/ScriptCalls.h"

#include <string>
#include <utility>
#include <vector>

// The sample game without its splashes, the round's three scripts reporting through "probe", and the
// helpers to open a round as the square's stall does and to click its pieces.
class HobScreenTest : public GameTest
{
protected:
    HobScreenTest() { folders.push_back(MW_TEST_DATA_DIR "/game/hob/front"); }

    static constexpr const char* squareScene = "/hobs/square/scene.xml";
    static constexpr const char* keysScene = "/hobs/keys/scene.xml";

    // A new game in the square, its first frame drawn.
    Fsm& playIntoSquare()
    {
        EXPECT_TRUE(game->newGame());
        return game->machine();
    }

    // The round opened by the script function, as the stall's script calls it, then one frame.
    const FsmStates::Hob* open(const std::string& scene = squareScene, const std::string& round = "round1")
    {
        runScriptString("gotoHob(\"" + scene + "\", \"" + round + "\")", "/locations/square/stall");
        game->step();
        return screen();
    }

    const FsmStates::Hob* screen() const { return game->state<FsmStates::Hob>(); }
    Gamecore::Hob& round() const { return *screen()->getHob(); }
    template <class State>
    bool in() const
    {
        return game->state<State>() != nullptr;
    }

    // The middle of a piece's picture, in window pixels.
    static std::pair<int, int> centre(const Gamecore::HobGroup::Part& part)
    {
        const SceneObject2d& object = *part.sceneObject;
        return {static_cast<int>(object.getPosition().x + object.getWidth() * 0.5f),
                static_cast<int>(object.getPosition().y + object.getHeight() * 0.5f)};
    }

    // Presses and releases the left button there (moving there first), without a frame.
    void click(std::pair<int, int> point) { game->click(point.first, point.second); }

    // Finds the next piece left as a player does, through the story's helper, and waits until the search
    // takes input again; the object a piece needs is handed into the inventory first.
    void findNext()
    {
        for (const Gamecore::HobGroup& group : round().groups)
        {
            if (group.isEmpty())
                continue;
            const auto& use = group.parts.front().inventoryUse;
            if (use && !gameData->inventory->isCarried(use->object))
            {
                EXPECT_TRUE(game->machine().addInventoryObject(use->object, false));
                game->step();
            }
            break;
        }
        EXPECT_TRUE(StoryMoves::findHobObjects(*game, 1));
        // The next press counts only in the search again.
        if (screen() && !round().isComplete())
            game->runUntil<FsmStates::HobStates::Seek>(10);
    }

    static Gamecore::HobRegistry& registry() { return *gameData->hobRegistry; }
    static Gamecore::HobRegistry::HobKey key(const std::string& scene, const std::string& round)
    {
        return Gamecore::HobRegistry::HobKey(Name<Gamecore::Hob>(scene), round);
    }

    // The first argument of every probe since the last call.
    std::vector<std::string> newProbes()
    {
        std::vector<std::string> names;
        const auto& calls = game->probes();
        for (; seenProbes < calls.size(); ++seenProbes)
            names.push_back(calls[seenProbes].empty() ? std::string() : calls[seenProbes][0]);
        return names;
    }

    // The one-shot sounds played since the last call.
    std::vector<std::string> newSounds()
    {
        const std::vector<std::string>& all = game->sounds();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seenSounds, all.size())),
                                       all.end());
        seenSounds = all.size();
        return fresh;
    }

private:
    std::size_t seenProbes = 0;
    std::size_t seenSounds = 0;
};
