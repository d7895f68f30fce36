#pragma once

#include "support/story/WindowCleaningMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "game/screens/location/LocationRig.h"

#include "engine/core/NameHash.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/minigames/window_cleaning/Apply.h"
#include "game/minigames/window_cleaning/Cleaning.h"
#include "game/minigames/window_cleaning/Idle.h"
#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"
#include "game/minigames/window_cleaning/SectionAnimations.h"
#include "game/screens/hud/Hud.h"
#include "engine/scene/SceneObject2d.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <string>

// The sample game played into the attic, then into its window: the sample's data without its
// splashes and with a configuration in front of it (by default the sponge follows the hand exactly).
class WindowCleaningTest : public MinigameTest<FsmStates::MinigameWindowCleaning>
{
protected:
    typedef Gamecore::Minigames::Puzzles::WindowCleaning::Minigame Record;

    explicit WindowCleaningTest(const char* configuration = "exact")
    {
        folders.push_back(std::string(MW_TEST_DATA_DIR "/game/window_cleaning/") + configuration);
    }

    // Scene points of the sample layout: the middle of a section, the table's top, the bowl on it,
    // the exit, and the attic wall beside the window, where nothing takes a click.
    static int sectionX(int column) { return 400 + 200 * column; }
    static int sectionY(int row) { return 130 + 100 * row; }
    static const int tableX = 880;
    static const int tableY = 480;
    static const int bowlX = 880;
    static const int bowlY = 450;
    static const int exitX = 90;
    static const int exitY = 600;
    static const int wallX = 150;
    static const int wallY = 300;

    // A new game travelled by the carriage and walked into the attic, with the named objects taken beforehand.
    Fsm& playIntoAttic(std::initializer_list<const char*> taken = {})
    {
        Fsm& machine = playInto("attic");
        for (const char* name : taken)
            EXPECT_TRUE(machine.addInventoryObject(item(name), false)) << name;
        game->step();
        return machine;
    }

    bool runUntilAttic()
    {
        return game->waitForLocation("attic");
    }

    // Into the window from the attic's window object, Init done and the HUD's first frame drawn.
    const FsmStates::MinigameWindowCleaning* enter(std::initializer_list<const char*> taken = {})
    {
        playIntoAttic(taken);
        // The attic's window: its script starts the minigame.
        return enterAt(510, 250);
    }

    Record& record() const { return *gameData->windowCleaning; }

    // The reason of the last level exit of a puzzle ("win", "skip", "user_request"), "" when none.
    std::string lastPuzzleExit() const { return game->lastPuzzleExit(); }

    bool carried(const char* name) const { return gameData && gameData->inventory->isCarried(item(name)); }

    // The player clicks an object of the inventory strip.
    void takeFromInventory(const char* name)
    {
        EXPECT_TRUE(game->takeFromInventory(item(name))) << name;
        game->step();
    }

    // Presses on the point; the press reaches the minigame at the next frame.
    void press(int x, int y)
    {
        game->moveMouse(x, y);
        game->leftDown(x, y);
        game->step();
    }

    // Moves the pointer by 3 pixels back and forth around (x, y) every frame, button held, until the
    // rubbing ends or the frames run out; the frames it took.
    int rub(int x, int y, int frames)
    {
        int frame = 0;
        for (; frame < frames && inner<FsmStates::WindowCleaningStates::ControlStates::Cleaning>(); ++frame)
        {
            const int dx = frame % 2 == 0 ? 3 : -3;
            game->moveMouse(x + dx, y);
            game->step();
        }
        return frame;
    }

    // Wets the carried dry sponge at the bowl and rubs the section clean; true when its fades are over
    // and the dry sponge is back on the cursor (or the minigame finished).
    bool cleanSection(int column, int row) { return StoryMoves::cleanWindowSection(*game, column, row); }
};
