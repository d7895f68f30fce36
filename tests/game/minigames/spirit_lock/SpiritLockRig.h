#pragma once

#include "support/story/SpiritLockMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "game/screens/location/LocationRig.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/fsm/FsmEvents.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/minigames/spirit_lock/ApplyPiece.h"
#include "game/minigames/spirit_lock/Idle.h"
#include "game/minigames/spirit_lock/MinigameSpiritLock.h"
#include "game/minigames/spirit_lock/TurningLock.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The sample game without its splashes, travelled by the carriage and walked into the cellar: the lock of two pieces
// ("lock_piece_a" in slot "piece_01" on the left, "lock_piece_b" in "piece_02" on the right) turning round
// (512, 330) with radius 120, to be turned to 90 degrees and then back to -45 degrees.
class SpiritLockTest : public MinigameTest<FsmStates::MinigameSpiritLock>
{
protected:
    typedef Gamecore::Minigames::Puzzles::SpiritLock::Minigame Record;
    typedef FsmStates::SpiritLockStates::ControlStates::Idle Idle;
    typedef FsmStates::SpiritLockStates::ControlStates::ApplyPiece ApplyPiece;
    typedef FsmStates::SpiritLockStates::ControlStates::TurningLock TurningLock;
    typedef FsmStates::SpiritLockStates::ControlStates::LockSwingingBack LockSwingingBack;

    explicit SpiritLockTest(const char* data = "play")
    {
        folders.push_back(std::string(MW_TEST_DATA_DIR "/game/spirit_lock/") + data);
    }

    static const int centreX = 512;
    static const int centreY = 330;
    // The drag's circle round the centre, well inside the ring the sample's lock takes.
    static constexpr float dragRadius = 100.0f;
    // Points of the sample's scene: the middle of the left and the right slot.
    static const int leftSlotX = 425;
    static const int rightSlotX = 599;
    static const int slotY = 330;
    static const int exitX = 90;
    static const int exitY = 600;

    // A new game travelled by the carriage into the hall and walked into the cellar, the named pieces picked up from its floor.
    Fsm& playIntoCellar(std::initializer_list<const char*> pieces)
    {
        Fsm& machine = playInto("cellar");
        for (const char* piece : pieces)
            pickUp(piece);
        return machine;
    }

    // A piece clicked where a player aims at it: inside the curve of its half ring, which the picture
    // fills, not on the thin golden rim alone.
    void pickUp(const char* piece)
    {
        game->stepClosingBooks();
        const bool left = std::string(piece) == "lock_piece_a";
        game->click(left ? 614 : 736, left ? 480 : 440);
        game->stepClosingBooks(30);
        EXPECT_TRUE(gameData->inventory->isCarried(item(piece))) << piece;
    }

    bool runUntilCellar()
    {
        return game->waitForLocation("cellar");
    }

    // The cellar's chest clicked: the minigame, Init done.
    const FsmStates::MinigameSpiritLock* enterLock()
    {
        game->stepClosingBooks();
        return enterBy("mg_spirit_lock");
    }

    // The open chest no longer leads to its lock: a solved lock is opened by its start function, as a
    // script would.
    const FsmStates::MinigameSpiritLock* enterSolvedLock()
    {
        game->stepClosingBooks();
        game->machine().postDeferredEvent(FsmEvents::GotoMinigameSpiritLock());
        if (!game->runUntil<FsmStates::MinigameSpiritLock>(60))
            return nullptr;
        game->step(3);
        return top();
    }

    // Back in the cellar after the lock is solved: the chest stands open and its coin is in the strip, once;
    // a click on the chest then only says that it is empty, however often it comes.
    void expectOpenChestGaveItsCoin()
    {
        const Name<Gamecore::InventoryObject> coin = item("coin");
        EXPECT_TRUE(gameData->inventory->isCarried(coin));
        const std::string empty = stringBase->get(Name<StringBase>("locations/cellar/chest_empty"));
        EXPECT_FALSE(empty.empty());
        for (int click = 0; click < 2; ++click)
        {
            game->stepClosingBooks();
            ASSERT_TRUE(game->clickLocationObject("mg_spirit_lock"));
            game->step(10);
            EXPECT_FALSE(top()) << "the finished lock is not opened anew";
            EXPECT_TRUE(game->state<FsmStates::Location>());
            EXPECT_EQ(empty, game->machine().lastTextMessage());
        }
        EXPECT_TRUE(gameData->inventory->isCarried(coin));
        EXPECT_TRUE(gameData->inventory->wasTaken(coin));
    }

    bool leave()
    {
        game->click(exitX, exitY);
        return runUntilCellar();
    }

    Record& record() const { return *gameData->spiritLock; }
    float alpha(const std::string& name) const
    {
        const SceneObject2d* found = object(name);
        return found ? found->getAlpha() : -1.0f;
    }
    float lockAngle() const { return top() ? top()->lockAngle : 0.0f; }

    static std::pair<int, int> onCircle(float degrees, float radius = dragRadius)
    {
        const float a = degrees * 0.017453292f;
        return {static_cast<int>(std::lround(centreX + radius * std::cos(a))),
                static_cast<int>(std::lround(centreY + radius * std::sin(a)))};
    }
    // Points on the drag circle from one angle to another, `step` degrees apart (the last one exact).
    static std::vector<std::pair<int, int>> arc(float from, float to, float step)
    {
        std::vector<std::pair<int, int>> points;
        const float direction = to >= from ? 1.0f : -1.0f;
        for (float a = from; direction * (to - a) > 0.0f; a += direction * step)
            points.push_back(onCircle(a));
        points.push_back(onCircle(to));
        return points;
    }
    // Presses on the circle at the angle; the press reaches the lock at the next frame.
    void pressAt(float degrees)
    {
        const std::pair<int, int> at = onCircle(degrees);
        game->moveMouse(at.first, at.second);
        game->leftDown(at.first, at.second);
        game->step();
    }
    void releaseHere()
    {
        game->leftUp(game->mouseX(), game->mouseY());
        game->step();
    }

    // A solved lock entered again, as a turned lock leaves it: whole, at rest, no skip meter; a press and a
    // drag on it turn nothing and a click on a slot asks for no piece.
    void expectSolvedLockIsWhole()
    {
        ASSERT_TRUE(inner<Idle>());
        EXPECT_TRUE(record().solved);
        EXPECT_EQ(std::vector<bool>(record().pieces.size(), true), record().piecePlaced);
        EXPECT_TRUE(visible("all_pieces"));
        EXPECT_FALSE(visible("piece_01"));
        EXPECT_FALSE(visible("piece_02"));
        ASSERT_TRUE(hud());
        EXPECT_FALSE(hud()->isSkipActive());
        pressAt(0);
        for (const std::pair<int, int>& point : arc(0, 90, 10))
        {
            game->moveMouse(point.first, point.second);
            game->step();
        }
        releaseHere();
        game->step(30);
        EXPECT_TRUE(inner<Idle>());
        EXPECT_EQ(0.0f, lockAngle());
        clickAndStep(leftSlotX, slotY);
        EXPECT_TRUE(inner<Idle>());
        EXPECT_EQ(std::vector<bool>(record().pieces.size(), true), record().piecePlaced);
    }

    static std::string hint(const char* key) { return FsmStates::MinigameSpiritLock::hintText(key); }
    std::string lastMessage() const { return game->machine().lastTextMessage(); }
};
