#pragma once

#include "support/story/HexBonesMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "support/story/PuzzleSteps.h"
#include "game/screens/location/LocationRig.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/minigames/hex_bones/HexBonesPlay.h"
#include "game/minigames/hex_bones/MinigameHexBones.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"
#include "game/screens/HudEvents.h"
#include "game/screens/dialog/DialogOpen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// The sample game travelled from the square by the carriage into the hall, then into the hex bones: the sample's data
// ("Hex Mire": bone 0 locked, one more bone right by chance, swaps of 0.8 s) without its splashes.
// Only every fourth frame is drawn: a test that reads the screen steps a few frames first.
class HexBonesTest : public MinigameTest<FsmStates::MinigameHexBones>
{
protected:
    HexBonesTest() { folders.push_back(MW_TEST_DATA_DIR "/game/hex_bones/front"); }

    typedef Gamecore::Minigames::Puzzles::HexBones::Minigame Record;
    typedef FsmStates::MinigameHexBones::Picture Picture;

    // The hall's bowl of bones, the minigame's exit and sack, and a point of the board where nothing lies.
    static const int entryX = 760;
    static const int entryY = 345;
    static const int exitX = 90;
    static const int exitY = 600;
    static const int emptyX = 800;
    static const int emptyY = 520;

    // A new game, travelled from the square by the carriage into the hall (the manor opened to travel).
    Fsm& playIntoHall()
    {
        Fsm& machine = playInto("hall");
        // The hall's first visit may hand over the books.
        game->stepClosingBooks(10);
        return machine;
    }

    std::string shown() const
    {
        return StoryMoves::locationShown(*game);
    }

    bool runUntilHall()
    {
        return game->waitForLocation("hall");
    }

    // From the hall into the minigame by its bowl of bones, the generator seeded first; Init done.
    const FsmStates::MinigameHexBones* enter(unsigned seed = 5)
    {
        GameDriver::seed(seed);
        game->moveMouse(entryX, entryY);
        game->step();
        game->click(entryX, entryY);
        if (!game->runUntil<FsmStates::MinigameHexBones>(60))
        {
            ADD_FAILURE() << "not entered from " << shown();
            return nullptr;
        }
        game->step(3);
        return top();
    }

    // Out through "exit", back in the hall.
    bool leave()
    {
        game->click(exitX, exitY);
        return game->runUntil<FsmStates::Location>(60) && runUntilHall();
    }

    Record& record() const { return *gameData->hexBones; }

    const SceneObject2d* bone(std::uint32_t index) const { return top() ? top()->boneObject(index) : nullptr; }

    void clickBone(std::uint32_t index) { ASSERT_TRUE(StoryMoves::clickHexBone(*game, index)) << index; }

    // Whether the bone shows that picture of its letter.
    bool showsPicture(std::uint32_t index, Picture kind) const
    {
        static const char* const folders[] = {"bones/", "bones/highlighted/", "bones/locked/"};
        const SceneObject2d* found = bone(index);
        if (!found || !found->getPicture() || !textureMan)
            return false;
        const std::size_t letter = top()->alphabet.find(record().phrase[index]);
        char path[80];
        std::snprintf(path, sizeof(path), "/minigames/hex_bones/%s%02d", folders[static_cast<int>(kind)],
                      static_cast<int>(letter));
        return found->getPicture()->getTexture() == textureMan->get(path);
    }

    // Selects the two bones and lets the swap run out; true when the play waits for a bone again.
    bool swap(std::uint32_t first, std::uint32_t second)
    {
        clickBone(first);
        clickBone(second);
        if (!inner<FsmStates::HexBonesStates::ControlStates::FxSwapBones>())
            return false;
        for (int frame = 0; frame < 120; ++frame)
        {
            game->step();
            if (inner<FsmStates::HexBonesStates::ControlStates::SelectFirst>())
                return true;
        }
        return false;
    }

    // A swap that puts a right letter on the first wrong slot: its bone and a wrong bone elsewhere
    // carrying the letter that slot wants.
    std::pair<std::uint32_t, std::uint32_t> usefulSwap() const { return StoryMoves::hexBonesUsefulSwap(*game); }

    // The player skips: the meter filled, its button clicked and the confirmation answered "yes".
    // False when the button or the dialog did not come.
    bool skip()
    {
        game->machine().processEvent(HudEvents::ResetSkipPuzzleProgress(1.0f));
        game->step(2);
        if (!hud())
            return false;
        game->clickOn(hud()->getGui(), "button_skip_puzzle");
        game->step(2);
        const FsmStates::DialogStates::Open* dialog = game->state<FsmStates::DialogStates::Open>();
        if (!dialog)
            return false;
        game->clickOn(dialog->getGui(), "button_yes");
        game->step(3);
        return true;
    }

    // The reason of the last level exit of a puzzle ("win", "skip", "user_request"), "" when none.
    std::string lastPuzzleExit() const { return game->lastPuzzleExit(); }

    std::size_t count(const std::string& sound) const
    {
        return static_cast<std::size_t>(std::count(game->sounds().begin(), game->sounds().end(), sound));
    }
};
