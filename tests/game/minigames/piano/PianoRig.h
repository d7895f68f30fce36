#pragma once

#include "support/story/PianoMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "game/screens/location/LocationRig.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/piano/MinigamePiano.h"
#include "game/minigames/piano/PianoStates.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/data/Location.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <cstdio>
#include <string>

// The sample game travelled from the square by the carriage into the hall and onto its piano, with a configuration in
// front of the sample's (the rounds (3, 7) and (1, 5, 1), two seconds before the piano plays by itself)
// and without splashes. Every key's sound and the error sound are held until the test ends them.
class PianoTest : public MinigameTest<FsmStates::MinigamePiano>
{
protected:
    typedef Gamecore::Minigames::Puzzles::Piano::Minigame Record;
    typedef FsmStates::PianoPuzzleStates::ControlStates::Idle Idle;
    typedef FsmStates::PianoPuzzleStates::ControlStates::Demo Demo;
    typedef FsmStates::PianoPuzzleStates::ControlStates::Reproduce Reproduce;
    typedef FsmStates::PianoPuzzleStates::ControlStates::ReproduceIdle ReproduceIdle;
    typedef FsmStates::PianoPuzzleStates::ControlStates::NotesAppearFx NotesAppearFx;
    typedef FsmStates::PianoPuzzleStates::ControlStates::KeyPressed<Demo> DemoKey;
    typedef FsmStates::PianoPuzzleStates::ControlStates::KeyPressed<Reproduce> ReproducedKey;

    PianoTest() { folders.push_back(MW_TEST_DATA_DIR "/game/piano/play"); }

    // A new game in the square, then by the carriage into the hall (the manor opened to travel).
    Fsm& playIntoHall()
    {
        Fsm& machine = playInto("hall");
        holdPianoSounds();
        return machine;
    }

    void holdPianoSounds()
    {
        for (std::uint32_t k = 0; k < 8; ++k)
            game->holdSound(sound(k));
        game->holdSound(FsmStates::MinigamePiano::errorSound);
    }

    // The hall's piano, clicked: the minigame, its entry's events delivered.
    const FsmStates::MinigamePiano* enterPiano()
    {
        return enterBy("mg_piano");
    }

    void leave()
    {
        clickObject("exit");
        game->step(3);
        EXPECT_FALSE(top());
        EXPECT_TRUE(game->waitForLocation("hall"));
    }

    Record& record() const { return *gameData->piano; }
    bool meterShown() const { return hud() && hud()->isSkipActive(); }

    float alphaOf(const std::string& name) const
    {
        const SceneObject2d* found = object(name);
        return found ? found->getAlpha() : -1.0f;
    }
    static std::string keyName(std::uint32_t key)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "key%03u", static_cast<unsigned>(key + 1));
        return name;
    }
    static std::string sound(std::uint32_t key) { return FsmStates::MinigamePiano::keySound(key); }
    // The keys lit now.
    std::vector<std::uint32_t> litKeys() const
    {
        std::vector<std::uint32_t> lit;
        for (std::uint32_t k = 0; k < 8; ++k)
            if (alphaOf(keyName(k)) == 1.0f)
                lit.push_back(k);
        return lit;
    }

    void clickObject(const std::string& name)
    {
        const SceneObject2d* found = object(name);
        ASSERT_NE(found, nullptr) << name;
        game->clickOn(*found);
    }
    void clickKey(std::uint32_t key) { clickObject(keyName(key)); }
    std::pair<int, int> centreOf(const std::string& name) const
    {
        const SceneObject2d* found = object(name);
        return found ? GameDriver::centreOf(*found) : std::make_pair(-1, -1);
    }

    // Ends the sound of that name and runs the frame whose sweep hears it.
    void endSound(const std::string& name)
    {
        EXPECT_TRUE(game->endSound(name)) << name << " was not playing";
        game->step();
    }
    // The piano plays the keys: each lit with its sound while it plays, then ended.
    void hearDemo(const std::vector<std::uint32_t>& keys)
    {
        for (std::uint32_t key : keys)
        {
            SCOPED_TRACE(key);
            const DemoKey* pressed = inner<DemoKey>();
            ASSERT_TRUE(pressed);
            EXPECT_EQ(key, pressed->getKey());
            EXPECT_EQ(std::vector<std::uint32_t>{key}, litKeys());
            EXPECT_EQ(std::vector<std::string>{sound(key)}, game->heldSounds());
            endSound(sound(key));
        }
    }
    // The player repeats the keys, each click heard once the key before has sounded.
    void repeat(const std::vector<std::uint32_t>& keys)
    {
        for (std::uint32_t key : keys)
        {
            SCOPED_TRACE(key);
            ASSERT_TRUE(inner<ReproduceIdle>());
            clickKey(key);
            game->step();
            ASSERT_TRUE(inner<ReproducedKey>());
            EXPECT_EQ(std::vector<std::uint32_t>{key}, litKeys());
            endSound(sound(key));
        }
    }
    // Steps until the sheet of notes has faded in and the next round plays; false when it never does.
    bool runUntilNotesShown() { return game->runUntil<Demo>(120); }

    long count(const std::string& name) const
    {
        return static_cast<long>(std::count(game->sounds().begin(), game->sounds().end(), name));
    }
    long probeCount(const std::string& what) const
    {
        long n = 0;
        for (const auto& call : game->probes())
            n += !call.empty() && call[0] == what ? 1 : 0;
        return n;
    }
};
