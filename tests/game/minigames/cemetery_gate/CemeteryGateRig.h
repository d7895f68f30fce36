#pragma once

#include "support/story/CemeteryGateMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"

#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/cemetery_gate/Idle.h"
#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <cctype>
#include <string>

// The sample game walked from the square into the graveyard and onto its gate ("rest" on four blocks
// of three or four letters, at most one right at the start), without splashes.
class CemeteryGateTest : public MinigameTest<FsmStates::MinigameCemeteryGate>
{
protected:
    CemeteryGateTest() { folders.push_back(MW_TEST_DATA_DIR "/game/cemetery_gate/play"); }

    typedef Gamecore::Minigames::Puzzles::CemeteryGate::Minigame Record;

    // A new game in the square, then the square's sign into the graveyard.
    Fsm& playIntoGraveyard()
    {
        return playInto("graveyard");
    }

    bool runUntilGraveyard() { return runUntilShown("graveyard"); }
    bool inGraveyard() const { return shows("graveyard"); }

    // The graveyard's gate, clicked: the minigame, Init done.
    const FsmStates::MinigameCemeteryGate* enterGate()
    {
        return enterAt(548, 150);
    }

    Record& record() const { return *gameData->cemeteryGate; }
    const FsmStates::CemeteryGateStates::ControlStates::Idle* idle() const
    {
        return game->machine().state_downcast<const FsmStates::CemeteryGateStates::ControlStates::Idle*>();
    }

    static std::string blockName(std::size_t i) { return "block_0" + std::to_string(i + 1); }
    const SceneObject2d* block(std::size_t i) const
    {
        return top() ? top()->findObject(Name<SceneNode>(blockName(i))) : nullptr;
    }
    // The letter drawn on block i, "" when none.
    std::string letterOn(std::size_t i) const
    {
        if (!top() || i >= top()->letterTexts.size())
            return std::string();
        const std::wstring& text = top()->letterTexts[i]->getText();
        return std::string(text.begin(), text.end());
    }
    static std::string upper(char letter)
    {
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    }
    // Block i wears the picture of a block on its phrase letter.
    bool showsLocked(std::size_t i) const
    {
        const SceneObject2d* object = block(i);
        return object && object->getPicture() &&
               object->getPicture()->getTexture() == textureMan->get(FsmStates::MinigameCemeteryGate::lockedPicture);
    }

    void clickBlock(std::size_t i) { ASSERT_TRUE(StoryMoves::clickGateBlock(*game, i)); }
    // Steps until the turn under way is over; false when it never ends.
    bool runUntilTurned() { return StoryMoves::waitForGateTurn(*game); }
    // Every block but the last turned to its phrase letter, the last one click short of it, then that
    // click and a frame: the turn that completes the phrase is under way. `last` is that block.
    void clickTheLastTurn(std::size_t& last)
    {
        ASSERT_TRUE(StoryMoves::turnGateBlocksButLast(*game));
        last = 0;
        while (last < 4 && record().isBlockCorrect(last))
            ++last;
        ASSERT_LT(last, 4u);
        auto oneShort = [&]() {
            const auto& ring = record().blocks[last];
            return ring.letters[(ring.position + 1) % ring.letters.size()] == record().phrase[last];
        };
        for (int clicks = 0; clicks < 4 && !oneShort(); ++clicks)
        {
            clickBlock(last);
            ASSERT_TRUE(runUntilTurned());
        }
        ASSERT_TRUE(oneShort());
        clickBlock(last);
        game->step();
        ASSERT_TRUE(top()->busy) << "turning";
    }

    // The reason of the last level exit of a puzzle ("win", "skip", "user_request"), "" when none.
    std::string lastPuzzleExit() const { return game->lastPuzzleExit(); }

    void clickExit()
    {
        const SceneObject2d* exit = top() ? top()->findObject(Name<SceneNode>("exit")) : nullptr;
        ASSERT_NE(exit, nullptr);
        game->clickOn(*exit);
        game->step(3);
    }
};
