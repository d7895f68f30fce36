#pragma once

#include "support/story/OuijiBoardMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "game/screens/location/LocationRig.h"

#include "engine/core/NameHash.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/ouiji_board/Idle.h"
#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"
#include "game/minigames/ouiji_board/OpenFx.h"
#include "game/minigames/ouiji_board/Opened.h"
#include "game/minigames/ouiji_board/PlanchetteMoving.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/screens/Hint.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <cmath>
#include <string>

// The sample game travelled from the square by the carriage into the hall and onto its ouija board, with a configuration
// in front of the sample's (the phrase "wick", 600 pixels per second) and without splashes.
class OuijiBoardTest : public MinigameTest<FsmStates::MinigameOuijiBoard>
{
protected:
    typedef Gamecore::Minigames::Puzzles::OuijiBoard::Minigame Record;

    OuijiBoardTest() { folders.push_back(MW_TEST_DATA_DIR "/game/ouiji_board/play"); }

    static std::uint32_t key(const char* name) { return nameHashString(name); }

    // A new game in the square, then by the carriage into the hall (the manor opened to travel).
    Fsm& playIntoHall()
    {
        return playInto("hall");
    }

    bool runUntilHall()
    {
        return game->waitForLocation("hall");
    }

    // The hall's board, clicked: the minigame, Init done.
    const FsmStates::MinigameOuijiBoard* enterBoard()
    {
        return enterAt(255, 355);
    }

    Record& record() const { return *gameData->ouijiBoard; }

    // The tile of a letter ("smb001" for "a") and its lit tile.
    static std::string symbolOf(char letter) { return "smb" + threeDigits(letter - 'a' + 1); }
    static std::string highlightOf(char letter) { return symbolOf(letter) + "_hl"; }
    static std::string threeDigits(int n)
    {
        std::string text = std::to_string(n);
        return std::string(3 - text.size(), '0') + text;
    }

    void clickObject(const std::string& name)
    {
        const SceneObject2d* found = object(name);
        ASSERT_NE(found, nullptr) << name;
        game->clickOn(*found);
    }

    // Clicks the tile (or word) and steps until the planchette has arrived and the board rests again;
    // the frames it took, or -1 when it never came back.
    int glideTo(const std::string& name)
    {
        EXPECT_TRUE(object(name)) << name;
        return StoryMoves::glideOuijiPlanchette(*game, name);
    }

    // The reason of the last level exit of a puzzle ("win", "skip", "user_request"), "" when none.
    std::string lastPuzzleExit() const { return game->lastPuzzleExit(); }

    // Clicks the shown text message away, as a player does; false when none is shown.
    bool dismissTextMessage()
    {
        const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
        if (!scenario || !scenario->getTextMessage().isShown())
            return false;
        for (int y = 4; y < 768; y += 8)
            for (int x = 4; x < 1024; x += 8)
                if (scenario->getTextMessage().hitTest(x, y))
                {
                    game->click(x, y);
                    game->step(2);
                    return !scenario->getTextMessage().isShown();
                }
        return false;
    }

    bool inHall() const
    {
        const FsmStates::Location* location = game->state<FsmStates::Location>();
        return location && location->getCurrentLocation() && location->getCurrentLocation()->name == "hall";
    }
};
