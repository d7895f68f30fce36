#pragma once

#include "support/story/WindowCleaningMoves.h"
#include "support/GameDriver.h"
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
class WindowCleaningTest : public GameTest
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

    static Name<Gamecore::InventoryObject> item(const char* name) { return Name<Gamecore::InventoryObject>(name); }

    // A new game travelled by the carriage and walked into the attic, with the named objects taken beforehand.
    Fsm& playIntoAttic(std::initializer_list<const char*> taken = {})
    {
        game->writeUserFile("profiles.dat", GameDriver::oneProfile());
        Fsm& machine = game->start();
        game->step();
        EXPECT_TRUE(game->startGame(false));
        game->step();
        EXPECT_TRUE(allowZoneAccess("manor"));
        EXPECT_TRUE(travelByCarriage(*game, "manor"));
        EXPECT_TRUE(game->walkTo("attic"));
        EXPECT_TRUE(runUntilAttic());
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
        game->click(510, 250);
        if (!game->runUntil<FsmStates::MinigameWindowCleaning>(60))
            return nullptr;
        game->step(3);
        return top();
    }

    const FsmStates::MinigameWindowCleaning* top() const { return game->state<FsmStates::MinigameWindowCleaning>(); }
    Record& record() const { return *gameData->windowCleaning; }
    template <class State>
    const State* inner() const
    {
        return game->machine().state_downcast<const State*>();
    }
    const FsmStates::HudStates::Visible* hud() const { return game->state<FsmStates::HudStates::Visible>(); }

    // The scene object of that name in the minigame's scene.
    const SceneObject2d* object(const char* name) const
    {
        return top() ? top()->findObject(Name<SceneNode>(name)) : nullptr;
    }
    bool visible(const char* name) const
    {
        const SceneObject2d* found = object(name);
        return found && found->isVisible();
    }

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
