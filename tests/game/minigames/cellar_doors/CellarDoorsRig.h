#pragma once

#include "support/story/CellarDoorsMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "game/screens/location/LocationRig.h"

#include "engine/core/StringBase.h"
#include "engine/render/MeshComponent.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/minigames/cellar_doors/ApplyAsh.h"
#include "game/minigames/cellar_doors/FxRevealLetters.h"
#include "game/minigames/cellar_doors/Idle.h"
#include "game/minigames/cellar_doors/MinigameCellarDoors.h"
#include "game/minigames/cellar_doors/WatchResults.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <string>
#include <vector>

// The sample game without its splashes, travelled by the carriage and walked into the cellar: the door with the
// syllables "mi", "re", "wick" and "fen" (0 to 3), the word "mi-re-wick", two wrong-word sounds and a
// delay of 0.75 s before a wrong word is told.
class CellarDoorsTest : public MinigameTest<FsmStates::MinigameCellarDoors>
{
protected:
    typedef Gamecore::Minigames::Puzzles::CellarDoors::Minigame Record;
    typedef FsmStates::CellarDoorsStates::ControlStates::Idle Idle;
    typedef FsmStates::CellarDoorsStates::ControlStates::ApplyAsh ApplyAsh;
    typedef FsmStates::CellarDoorsStates::ControlStates::FxRevealLetters FxRevealLetters;
    typedef FsmStates::CellarDoorsStates::ControlStates::WatchResults WatchResults;
    typedef FsmStates::UselessApply<FsmStates::CellarDoorsStates::Control> Useless;

    explicit CellarDoorsTest(const char* data = "play")
    {
        folders.push_back(std::string(MW_TEST_DATA_DIR "/game/cellar_doors/") + data);
    }

    // Points of the sample's door scene: the door below the syllables, the bare wall and the exit.
    static const int doorX = 512;
    static const int doorY = 560;
    static const int wallX = 150;
    static const int wallY = 300;
    static const int exitX = 90;
    static const int exitY = 600;

    // A new game travelled by the carriage into the hall and walked into the cellar, the ash picked up from its floor unless not
    // wanted.
    Fsm& playIntoCellar(bool pickAsh = true)
    {
        Fsm& machine = playInto("cellar");
        if (pickAsh)
            pickUpAsh();
        return machine;
    }

    void pickUpAsh()
    {
        EXPECT_TRUE(game->clickLocationObject("ash"));
        game->stepClosingBooks(30);
        EXPECT_TRUE(gameData->inventory->isCarried(item("ash")));
    }

    bool runUntilCellar()
    {
        return game->waitForLocation("cellar");
    }

    // The cellar's door clicked: the minigame, Init done.
    const FsmStates::MinigameCellarDoors* enterDoors()
    {
        game->stepClosingBooks();
        return enterBy("mg_cellar_doors");
    }

    // Leaves by the exit arrow into the cellar.
    bool leave()
    {
        game->click(exitX, exitY);
        return runUntilCellar();
    }

    Record& record() const { return *gameData->cellarDoors; }
    bool dialogsDisabled() const { return game->state<FsmStates::DialogStates::Disabled>() != nullptr; }

    static std::string syllableName(unsigned k) { return "syllable_0" + std::to_string(k); }
    bool interactive(const std::string& name) const
    {
        const SceneObject2d* found = object(name);
        return found && found->isInteractive();
    }
    // The drawn alpha of an object (its subtree's, as the fades set it).
    float drawnAlpha(const std::string& name) const
    {
        const SceneObject2d* found = object(name);
        return found && found->getMeshComponent() ? found->getMeshComponent()->getAlpha() : -1.0f;
    }
    float highlightAlpha(unsigned k) const { return drawnAlpha(syllableName(k) + "_hl"); }
    std::pair<int, int> syllableAt(unsigned k) const
    {
        const SceneObject2d* found = object(syllableName(k));
        return found ? GameDriver::centreOf(*found) : std::make_pair(-1, -1);
    }

    void clickSyllable(unsigned k)
    {
        const std::pair<int, int> at = syllableAt(k);
        game->click(at.first, at.second);
        game->step(2);
    }

    // A solved door, as the right word leaves it: uncovered, the word "mi-re-wick" lit and "fen" dark, and
    // no syllable takes a choice any more: the cursor stays idle over each, and a click on each plays
    // nothing, lights nothing and judges nothing.
    void expectSolvedDoorShowsItsWord()
    {
        ASSERT_TRUE(inner<Idle>());
        EXPECT_TRUE(record().solved);
        EXPECT_FALSE(visible("letters_covered"));
        EXPECT_TRUE(visible("fx_ash"));
        EXPECT_FALSE(interactive("cellar_doors_mask"));
        const std::vector<std::uint32_t> word{0, 1, 2};
        EXPECT_EQ(word, record().attempt);
        const float lit[] = {1.0f, 1.0f, 1.0f, 0.0f};
        for (unsigned k = 0; k < 4; ++k)
        {
            EXPECT_FLOAT_EQ(lit[k], highlightAlpha(k)) << k;
            EXPECT_EQ(FsmStates::MinigameFrame::idleCursor(), game->cursorAt(syllableAt(k).first, syllableAt(k).second))
                << k;
        }
        const std::size_t mark = game->sounds().size();
        for (unsigned k : {3u, 0u})
            clickSyllable(k);
        game->stepSeconds(1.5);
        EXPECT_TRUE(inner<Idle>());
        EXPECT_FALSE(top()->busy);
        EXPECT_EQ(word, record().attempt);
        EXPECT_TRUE(soundsSince(mark, "/minigames/cellar_doors/sounds/").empty());
        for (unsigned k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(lit[k], highlightAlpha(k)) << k << " after the clicks";
    }

    // Steps until the state is left for Idle again, at most the frames given.
    bool runUntilIdle(unsigned frames = 300)
    {
        game->step();
        for (unsigned frame = 0; frame < frames; ++frame)
        {
            if (inner<Idle>())
                return true;
            game->step();
        }
        return false;
    }

    static std::string hint(const char* key) { return FsmStates::MinigameCellarDoors::hintText(key); }
    std::string lastMessage() const { return game->machine().lastTextMessage(); }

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
};
