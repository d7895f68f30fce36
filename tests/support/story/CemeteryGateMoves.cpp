/*
 * Plays the cemetery gate minigame through the GameDriver the way a player would, reading the
 * gate's record in gameData to learn which blocks do not show their phrase letter. Each wrong
 * block is clicked and frames are stepped until the gate's busy flag clears, and this repeats
 * until the record calls the block correct. waitForGateInput has to succeed before any click,
 * because clicks only count while the control machine is in Idle and the gate is not busy. The
 * full, half and all-but-last solves share turnGateBlocks and differ in how many wrong blocks they
 * turn and in whether they leave through leavePuzzle.
 */
#include "support/story/CemeteryGateMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/cemetery_gate/CemeteryGateRecord.h"
#include "game/minigames/cemetery_gate/Idle.h"
#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"

#include <string>

namespace
{
// Puzzle label handed to leavePuzzle.
const char* const gatePuzzle = "cemetery gate";

const FsmStates::MinigameCemeteryGate* gateOnShow(const GameDriver& game)
{
    return game.state<FsmStates::MinigameCemeteryGate>();
}

// Null when no game data is set.
Gamecore::Minigames::Puzzles::CemeteryGate::Minigame* gateRecord()
{
    return gameData ? gameData->cemeteryGate.get() : nullptr;
}

// The blocks not yet on their phrase letters.
std::size_t gateWrongBlocks()
{
    const auto* record = gateRecord();
    std::size_t wrong = 0;
    // With no record the loop condition fails at once, so the count is 0.
    for (std::size_t i = 0; record && i < record->blocks.size(); ++i)
        wrong += record->isBlockCorrect(i) ? 0 : 1;
    return wrong;
}

// Turns the wrong blocks to their letters in block order, at most `turnAtMost` of them.
testing::AssertionResult turnGateBlocks(GameDriver& game, std::size_t turnAtMost)
{
    auto* record = gateRecord();
    if (!record)
        return testing::AssertionFailure() << "cemetery gate: no record";
    std::size_t turned = 0;
    for (std::size_t i = 0; i < record->blocks.size() && turned < turnAtMost; ++i)
    {
        // Correct blocks are skipped and do not count toward turnAtMost. For example, with
        // turnAtMost 2, blocks 0 and 2 wrong and block 1 correct, blocks 0 and 2 get turned.
        if (record->isBlockCorrect(i))
            continue;
        const testing::AssertionResult block = StoryMoves::turnGateBlockToPhrase(game, i);
        // Stops at the first block that fails; blocks turned before it stay turned.
        if (!block)
            return block;
        ++turned;
    }
    return testing::AssertionSuccess();
}
}

testing::AssertionResult StoryMoves::waitForGateInput(GameDriver& game)
{
    // The check comes before the step, so a gate that is already idle succeeds without running a
    // frame.
    for (unsigned frame = 0; frame < 120; ++frame)
    {
        const FsmStates::MinigameCemeteryGate* gate = gateOnShow(game);
        // Both tests are needed: busy covers the gate's own animation, and Idle is the control
        // state that accepts clicks.
        if (gate && !gate->busy &&
            game.machine().state_downcast<const FsmStates::CemeteryGateStates::ControlStates::Idle*>())
            return testing::AssertionSuccess();
        game.step();
    }
    // The suffix tells a screen that never opened apart from one that opened but stayed busy.
    return testing::AssertionFailure() << "cemetery gate: its blocks took no clicks within 120 frames"
                                       << (gateOnShow(game) ? "" : " (the gate did not open)");
}

testing::AssertionResult StoryMoves::clickGateBlock(GameDriver& game, std::size_t i)
{
    const FsmStates::MinigameCemeteryGate* gate = gateOnShow(game);
    const SceneObject2d* block = gate ? gate->blockObject(i) : nullptr;
    // A block index the gate has no object for is reported instead of clicked.
    if (!block)
        return testing::AssertionFailure() << "cemetery gate: no block " << i << " to click";
    game.clickOn(*block);
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::waitForGateTurn(GameDriver& game)
{
    for (unsigned frame = 0; frame < 120; ++frame)
    {
        const FsmStates::MinigameCemeteryGate* gate = gateOnShow(game);
        // The gate state vanishing in mid-turn is reported at once instead of after the frame
        // limit.
        if (!gate)
            return testing::AssertionFailure() << "cemetery gate: gone during a turn";
        if (!gate->busy)
            return testing::AssertionSuccess();
        game.step();
    }
    return testing::AssertionFailure() << "cemetery gate: a turn did not end within 120 frames";
}

testing::AssertionResult StoryMoves::turnGateBlockToPhrase(GameDriver& game, std::size_t i)
{
    auto* record = gateRecord();
    if (!record || i >= record->blocks.size())
        return testing::AssertionFailure() << "cemetery gate: no block " << i;
    // Each click turns on by one letter: a whole ring's worth of clicks reaches every letter.
    for (std::size_t click = 0; !record->isBlockCorrect(i); ++click)
    {
        // Caps the clicks at the block's letter count, so a block with 6 letters fails on a
        // seventh pass instead of looping without end.
        if (click >= record->blocks[i].letters.size())
            return testing::AssertionFailure() << "cemetery gate: block " << i << " never showed its letter";
        // The position is read before the click so that a click the gate ignored can be told apart
        // from one that turned the block.
        const std::uint32_t before = record->blocks[i].position;
        testing::AssertionResult step = clickGateBlock(game, i);
        if (step)
        {
            // One frame delivers the click before waitForGateTurn looks at busy.
            game.step();
            step = waitForGateTurn(game);
        }
        if (!step)
            return step;
        // A turn that ends with the position unchanged means the click was lost.
        if (record->blocks[i].position == before)
            return testing::AssertionFailure() << "cemetery gate: a click on block " << i << " did not turn it";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::solveCemeteryGate(GameDriver& game)
{
    // Read before anything else, so leavePuzzle knows which location to return to.
    const std::string location = locationShown(game);
    testing::AssertionResult step = waitForGateInput(game);
    if (step)
        step = turnGateBlocks(game, gateRecord() ? gateRecord()->blocks.size() : 0);
    if (!step)
        return step;
    // The turn that completes the phrase finishes the gate once its animation is over.
    for (unsigned frame = 0; frame < 60 && !gateRecord()->solved; ++frame)
        game.step();
    // Still unsolved after 60 frames with all letters in place is a failure of its own.
    if (!gateRecord()->solved)
        return testing::AssertionFailure() << "cemetery gate: every block shows its letter, yet it is not solved";
    // Two more frames run before the exit is clicked.
    game.step(2);
    return leavePuzzle(game, location, gatePuzzle);
}

testing::AssertionResult StoryMoves::turnGateBlocksButLast(GameDriver& game)
{
    testing::AssertionResult step = waitForGateInput(game);
    if (!step)
        return step;
    const std::size_t wrong = gateWrongBlocks();
    // For example, 3 wrong blocks turn 2 and leave one; with 0 or 1 wrong, nothing is turned.
    return wrong > 1 ? turnGateBlocks(game, wrong - 1) : testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::halfSolveCemeteryGate(GameDriver& game)
{
    const std::string location = locationShown(game);
    testing::AssertionResult step = waitForGateInput(game);
    if (!step)
        return step;
    const std::size_t wrong = gateWrongBlocks();
    // At least two wrong blocks are needed so that one gets turned and one stays wrong.
    if (wrong < 2)
        return testing::AssertionFailure() << "cemetery gate: " << wrong << " wrong blocks, too few to leave half done";
    // With three or more wrong blocks, two are turned; with exactly two, one is.
    step = turnGateBlocks(game, wrong > 2 ? 2 : 1);
    if (!step)
        return step;
    return leavePuzzle(game, location, gatePuzzle);
}
