#pragma once

#include "support/story/SkullsObeyMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "support/story/VillageGates.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/skulls_obey/Idle.h"
#include "game/minigames/skulls_obey/MinigameSkullsObey.h"
#include "game/minigames/skulls_obey/WheelTurning.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <cmath>
#include <string>

// The sample game walked from the square into the graveyard and onto its wheel of skulls (four skulls
// at 0, 90, 180 and 270 degrees, the sequence 2, 0, 3, 1), without splashes. A test may put folders of
// its own in front of the sample's.
class SkullsObeyTest : public MinigameTest<FsmStates::MinigameSkullsObey>
{
protected:
    SkullsObeyTest() { folders.push_back(MW_TEST_DATA_DIR "/game/skulls_obey/play"); }

    typedef Gamecore::Minigames::Puzzles::SkullsObey::Minigame Record;
    typedef FsmStates::SkullsObeyStates::ControlStates::Idle Idle;
    typedef FsmStates::SkullsObeyStates::ControlStates::Init Init;
    typedef FsmStates::SkullsObeyStates::ControlStates::WheelTurning WheelTurning;

    static constexpr double degree = 0.017453292519943295;
    static constexpr const char* phraseSound = "sound/sfx/mg/skulls_obey/mg_i_listen_and_obey";
    static constexpr const char* openLidSound = "sound/sfx/mg/skulls_obey/mg_open_lid";
    static constexpr const char* finishSound = "sound/sfx/mg/mg_finish";
    static constexpr const char* idleClickSound = "sound/sfx/sfx_m_click_idle";

    // A new game in the square, then the square's signs into the graveyard, whose gate stands open as
    // the story leaves it before the wheel.
    Fsm& playIntoGraveyard()
    {
        return playInto("graveyard", StoryFixtures::openCemeteryGate);
    }

    bool runUntilGraveyard()
    {
        return game->waitForLocation("graveyard");
    }

    // The graveyard's wheel, clicked: the minigame, Init done.
    const FsmStates::MinigameSkullsObey* enterWheel()
    {
        return enterBy("mg_skulls_obey");
    }

    FsmStates::MinigameSkullsObey* top() const
    {
        return const_cast<FsmStates::MinigameSkullsObey*>(game->state<FsmStates::MinigameSkullsObey>());
    }
    Record& record() const { return *gameData->skullsObey; }

    SceneObject2d* object(const std::string& name) const
    {
        return top() ? top()->findObject(Name<SceneNode>(name)) : nullptr;
    }
    static std::string skullName(unsigned skull) { return "skull_0" + std::to_string(skull + 1); }
    SceneObject2d* skull(unsigned i) const { return object(skullName(i)); }

    void clickObject(const std::string& name)
    {
        const SceneObject2d* found = object(name);
        ASSERT_NE(found, nullptr) << name;
        game->clickOn(*found);
    }
    void clickSkull(unsigned i) { clickObject(skullName(i)); }

    // Clicks the skull and steps until the wheel rests again (or the lid starts to open); the frames
    // the turn took, or -1 when it never ended.
    int turnTo(unsigned i) { return StoryMoves::turnSkullsWheelTo(*game, i); }

    // Steps until Control rests in Idle; false when it does not within the frames.
    bool runUntilIdle(int frames = 600)
    {
        for (int frame = 0; frame < frames && !inner<Idle>(); ++frame)
            game->step();
        return inner<Idle>() != nullptr;
    }

    static std::string text(const char* key) { return stringBase->get(Name<StringBase>(key)); }
    static std::string hint(const char* name) { return text((std::string("puzzles/skulls_obey/hints/") + name).c_str()); }

    void clickExit()
    {
        clickObject("exit");
        game->step(3);
    }

    // The skull's position as the wheel's turn by the angle carries it from its layout place round the
    // wheel's centre, at whole pixels.
    static Math::Vector3 orbit(const Math::Vector3& home, const Math::Vector3& centre, double angle, float z)
    {
        const double dx = home.x - centre.x;
        const double dy = home.y - centre.y;
        return Math::Vector3(static_cast<float>(std::floor(centre.x + dx * std::cos(angle) - dy * std::sin(angle) + 0.5)),
                             static_cast<float>(std::floor(centre.y + dx * std::sin(angle) + dy * std::cos(angle) + 0.5)),
                             z);
    }
};
