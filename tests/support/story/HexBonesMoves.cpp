/*
 * Plays the hex bones minigame by reading its control state every frame. In ThrowBones it clicks
 * the sack, in SelectSecond it clicks the held bone to let it go, and in SelectFirst it clicks two
 * bones whose swap brings a wanted letter into place. Swaps are chosen from the hexBones record's
 * phrase and arrangement, then mapped to bones through the state's board. throwHexBones makes the
 * same throw but stops once the board takes clicks.
 */
#include "support/story/HexBonesMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/hex_bones/HexBonesPlay.h"
#include "game/minigames/hex_bones/HexBonesRecord.h"
#include "game/minigames/hex_bones/MinigameHexBones.h"

#include <utility>

namespace StoryMoves
{
namespace
{
using namespace FsmStates::HexBonesStates::ControlStates;
}

bool clickHexBone(GameDriver& game, std::uint32_t bone)
{
    const FsmStates::MinigameHexBones* bones = game.state<FsmStates::MinigameHexBones>();
    const SceneObject2d* object = bones ? bones->boneObject(bone) : nullptr;
    if (!object)
        return false;
    const std::pair<int, int> centre = GameDriver::centreOf(*object);
    game.moveMouse(centre.first, centre.second);
    game.step();
    // Clicks at the same point the pointer rested on.
    game.click(centre.first, centre.second);
    // Two frames let the state machine act on the click before the caller checks the state.
    game.step(2);
    return true;
}

std::pair<std::uint32_t, std::uint32_t> hexBonesUsefulSwap(GameDriver& game)
{
    const FsmStates::MinigameHexBones* bones = game.state<FsmStates::MinigameHexBones>();
    if (!bones || !gameData)
        return {0, 0};
    const auto& record = *gameData->hexBones;
    // Both sizes bound the slot index, so a phrase and an arrangement of different lengths are not
    // read past their ends.
    for (std::uint32_t slot = 0; slot < record.phrase.size() && slot < record.arrangement.size(); ++slot)
    {
        if (record.isSlotCorrect(slot))
            continue;
        // Looks for another wrong slot that holds the letter this slot wants; correct slots are
        // left alone. For example, phrase "AB" and arrangement "BA": slot 0 wants A, found at slot
        // 1, so one swap fixes both.
        for (std::uint32_t other = 0; other < record.phrase.size() && other < record.arrangement.size(); ++other)
            if (other != slot && !record.isSlotCorrect(other) && record.arrangement[other] == record.phrase[slot])
                return {bones->board.boneAt(slot), bones->board.boneAt(other)};
    }
    // The caller reads equal halves as "no helpful swap".
    return {0, 0};
}

testing::AssertionResult solveHexBones(GameDriver& game)
{
    // Where the minigame leads back to ("" when its screen shows already: any location).
    const std::string location = locationShown(game);
    if (!game.runUntil<FsmStates::MinigameHexBones>(120))
        return testing::AssertionFailure() << "hex bones: the minigame did not open";
    if (!gameData || !gameData->hexBones->loaded)
        return testing::AssertionFailure() << "hex bones: no phrase loaded";
    const auto& record = *gameData->hexBones;
    // 3000 frames bound the whole solve.
    for (unsigned frame = 0; frame < 3000; ++frame)
    {
        const FsmStates::MinigameHexBones* bones = game.state<FsmStates::MinigameHexBones>();
        if (!bones)
            return testing::AssertionFailure() << "hex bones: left before the phrase was spelled";
        // Solved is only acted on once control is back in SelectFirst and nothing is animating, so
        // the last swap plays out before leaving.
        if (record.solved && game.state<SelectFirst>() && !bones->busy)
            return leavePuzzle(game, location, "hex bones");
        if (game.state<ThrowBones>())
        {
            if (!clickPuzzleObject(game, *bones, "sack"))
                return testing::AssertionFailure() << "hex bones: no sack to throw the bones from";
            game.step(2);
            continue;
        }
        if (const SelectSecond* selected = game.state<SelectSecond>())
        {
            // A bone selected before: let go of it first.
            if (!clickHexBone(game, selected->getFirstBone()))
                return testing::AssertionFailure() << "hex bones: the selected bone is not on the board";
            continue;
        }
        if (game.state<SelectFirst>() && !record.solved)
        {
            const std::pair<std::uint32_t, std::uint32_t> swap = hexBonesUsefulSwap(game);
            if (swap.first == swap.second)
                return testing::AssertionFailure() << "hex bones: no swap helps \"" << record.arrangement << "\"";
            // After both clicks the state must be FxSwapBones, which shows the swap began; any
            // other state means a click missed.
            if (!clickHexBone(game, swap.first) || !clickHexBone(game, swap.second) || !game.state<FxSwapBones>())
                return testing::AssertionFailure() << "hex bones: bones " << swap.first << " and " << swap.second
                                                   << " did not swap";
            // No frame is stepped here, because clickHexBone already ran the frames for its
            // clicks.
            continue;
        }
        game.step();
    }
    return testing::AssertionFailure() << "hex bones: not solved in time (\"" << record.arrangement << "\")";
}

testing::AssertionResult throwHexBones(GameDriver& game)
{
    if (!game.runUntil<FsmStates::MinigameHexBones>(120))
        return testing::AssertionFailure() << "hex bones: the minigame did not open";
    // 600 frames allow for the throw and its animation.
    for (unsigned frame = 0; frame < 600; ++frame)
    {
        const FsmStates::MinigameHexBones* bones = game.state<FsmStates::MinigameHexBones>();
        if (!bones)
            return testing::AssertionFailure() << "hex bones: left before the bones were thrown";
        // The board is ready once SelectFirst holds and nothing animates.
        if (game.state<SelectFirst>() && !bones->busy)
            return testing::AssertionSuccess();
        if (game.state<ThrowBones>())
        {
            if (!clickPuzzleObject(game, *bones, "sack"))
                return testing::AssertionFailure() << "hex bones: no sack to throw the bones from";
            game.step(2);
            continue;
        }
        game.step();
    }
    return testing::AssertionFailure() << "hex bones: the thrown bones took no clicks";
}
}
