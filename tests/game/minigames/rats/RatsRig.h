#pragma once

#include "support/story/RatsMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "game/screens/location/LocationRig.h"

#include "engine/core/NameHash.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundInst.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/minigames/rats/Idle.h"
#include "game/minigames/rats/MinigameRats.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <string>
#include <vector>

// The sample game without its splashes, travelled by the carriage and walked into the cellar and its rats: the
// sample's two mirrors (mirror 0 below the window, mirror 1 to its right), three rats and six beams.
class RatsTest : public MinigameTest<FsmStates::MinigameRats>
{
protected:
    typedef Gamecore::Minigames::Puzzles::Rats::Minigame Record;

    RatsTest() { folders.push_back(MW_TEST_DATA_DIR "/game/rats/play"); }

    // Points of the sample's scenes: the cellar's entry; in the minigame the middle of each mirror, rat,
    // the sack, the exit, two beams and the bare wall.
    static const int entryX = 512;
    static const int entryY = 360;
    static const int mirror0X = 320;
    static const int mirror1X = 700;
    static const int mirrorY = 330;
    static int ratX(int rat) { return rat == 0 ? 320 : rat == 1 ? 875 : 700; }
    static int ratY(int rat) { return rat == 1 ? 330 : 525; }
    static const int seedsX = 510;
    static const int seedsY = 495;
    static const int exitX = 90;
    static const int exitY = 600;
    // On beam 1 (mirror 0 to mirror 1) and on beam 2 (mirror 0 down to rat 0).
    static const int beam1X = 500;
    static const int beam1Y = 330;
    static const int beam2X = 320;
    static const int beam2Y = 430;
    static const int wallX = 940;
    static const int wallY = 120;

    static std::uint32_t key(const char* name) { return nameHashString(name); }

    bool runUntilLocation(const char* name)
    {
        return game->waitForLocation(name);
    }

    // Clicks the cellar's entry and lets Init trace the light and go on to Idle. The entry's word on what
    // the mirrors are for, which lies over the HUD's skip button, is put away.
    const FsmStates::MinigameRats* enterFromCellar()
    {
        game->stepClosingBooks();
        const FsmStates::MinigameRats* entered = enterAt(entryX, entryY);
        if (entered && !gameData->rats->solved)
        {
            EXPECT_EQ(FsmStates::MinigameRats::hintText("on_enter"), game->machine().lastTextMessage());
        }
        game->machine().removeTextMessage(false);
        game->step();
        return entered ? top() : nullptr;
    }

    // A new game walked from the square into the rats. Most frames run without drawing; a test that reads
    // the window draws every frame for a while.
    const FsmStates::MinigameRats* enter()
    {
        const testing::AssertionResult walked = game->newGame("cellar");
        EXPECT_TRUE(walked);
        return walked ? enterFromCellar() : nullptr;
    }

    Record& record() const { return *gameData->rats; }

    bool visible(const char* name) const
    {
        const SceneObject2d* found = top() ? top()->findObject(Name<SceneNode>(name)) : nullptr;
        return found && found->isVisible();
    }
    float alpha(const char* name) const
    {
        const SceneObject2d* found = top() ? top()->findObject(Name<SceneNode>(name)) : nullptr;
        return found ? found->getAlpha() : -1.0f;
    }
    // The names of the visible objects among those given.
    std::vector<std::string> shown(const std::vector<std::string>& names) const
    {
        std::vector<std::string> result;
        for (const std::string& name : names)
            if (visible(name.c_str()))
                result.push_back(name);
        return result;
    }
    std::vector<std::string> shownBeams() const
    {
        return shown({"beam_00", "beam_01", "beam_02", "beam_03", "beam_04", "beam_05"});
    }
    std::vector<std::string> shownMirrors() const
    {
        return shown({"mirror_00_00", "mirror_00_01", "mirror_01_00", "mirror_01_01", "mirror_01_02"});
    }
    std::vector<std::string> shownRats() const { return shown({"rat_00", "rat_01", "rat_02"}); }
    // The rats that show and have not faded out.
    std::vector<std::string> drawnRats() const
    {
        std::vector<std::string> result;
        for (const std::string& rat : shownRats())
            if (alpha(rat.c_str()) > 0.0f)
                result.push_back(rat);
        return result;
    }

    // The reason of the last level exit of a puzzle ("win", "skip", "user_request"), "" when none.
    std::string lastPuzzleExit() const { return game->lastPuzzleExit(); }

    // The sounds played since the mark whose names start with the prefix.
    std::vector<std::string> soundsSince(std::size_t mark, const std::string& prefix) const
    {
        std::vector<std::string> result;
        const std::vector<std::string>& all = game->sounds();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].compare(0, prefix.size(), prefix) == 0)
                result.push_back(all[i]);
        return result;
    }

    // The text message on screen; "" when none shows.
    std::string messageShown() const
    {
        const FsmStates::GameplayScenario* scenario = game->state<FsmStates::GameplayScenario>();
        if (!scenario || !scenario->getTextMessage().isShown())
            return std::string();
        return game->machine().lastTextMessage();
    }

    // A solved board, as the last rat's flight leaves it: no rat, no loop, no meter, and a click on each
    // mirror turns nothing, chases nothing and says nothing; the sack says the rats have fled.
    void expectSolvedBoardStaysSolved()
    {
        ASSERT_TRUE(inner<FsmStates::RatsPuzzleStates::ControlStates::Idle>());
        EXPECT_TRUE(record().solved);
        EXPECT_EQ(std::vector<bool>(3, true), record().ratGone);
        EXPECT_TRUE(drawnRats().empty());
        EXPECT_FALSE(top()->getAmbient());
        EXPECT_FALSE(hud() && hud()->isSkipActive());
        const std::vector<std::string> mirrors = shownMirrors();
        const std::vector<std::string> beams = shownBeams();
        const std::size_t mark = game->sounds().size();
        const std::string message = game->machine().lastTextMessage();
        for (int x : {mirror0X, mirror1X})
        {
            EXPECT_EQ(FsmStates::MinigameFrame::idleCursor(), game->cursorAt(x, mirrorY));
            game->click(x, mirrorY);
            game->step(3);
        }
        game->stepSeconds(3.0);
        EXPECT_TRUE(inner<FsmStates::RatsPuzzleStates::ControlStates::Idle>());
        EXPECT_EQ(mirrors, shownMirrors());
        EXPECT_EQ(beams, shownBeams());
        EXPECT_TRUE(drawnRats().empty());
        EXPECT_TRUE(soundsSince(mark, "sound/sfx/mg/").empty());
        EXPECT_EQ(message, game->machine().lastTextMessage());
        // The sack no longer says the rats are after it.
        game->click(seedsX, seedsY);
        game->step(3);
        const std::string safe = FsmStates::MinigameRats::hintText("sack_of_grain_clicked_rats_gone");
        EXPECT_FALSE(safe.empty());
        EXPECT_EQ(safe, game->machine().lastTextMessage());
    }

    // Leaves by the exit arrow into the cellar.
    bool leave()
    {
        game->click(exitX, exitY);
        return runUntilLocation("cellar");
    }
};
