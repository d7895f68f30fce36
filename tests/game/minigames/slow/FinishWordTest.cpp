#include "support/story/SamplePuzzles.h"

#include "engine/core/StringBase.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"

#include <boost/statechart/event_base.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// A puzzle's word that it is solved stays on screen long enough to read at 4 frames a second too, where
// the way back to the location takes several frames, also for a puzzle that leaves by itself once done.
namespace
{
struct FinishWord
{
    const char* puzzle;
    const char* key;
};

const FinishWord finishWords[] = {
    {"CemeteryGate", "puzzles/cemetery_gate/hints/finished"},
    {"BlockedWell", "puzzles/blocked_well/hints/well_free"},
    {"OuijiBoard", "puzzles/ouiji_board/hints/solved"},
    {"VoodooCircle", "puzzles/voodoo_circle/hints/finished"},
};

const char* keyOf(const std::string& puzzle)
{
    for (const FinishWord& word : finishWords)
        if (puzzle == word.puzzle)
            return word.key;
    return nullptr;
}

std::vector<Puzzle> finishingPuzzles()
{
    std::vector<Puzzle> rows;
    for (const Puzzle& puzzle : samplePuzzles())
        if (keyOf(puzzle.name))
            rows.push_back(puzzle);
    return rows;
}

// The seconds a player needs at least to read a finish word.
constexpr double readingSeconds = 2.0;

class FinishWordTest : public SamplePuzzleTest
{
};

TEST_P(FinishWordTest, StaysToBeReadAtFourFramesASecond)
{
    ASSERT_TRUE(reachPuzzle());
    ASSERT_TRUE(clickEntry());
    const std::string word = stringBase->get(Name<StringBase>(keyOf(GetParam().name)));
    ASSERT_FALSE(word.empty());
    // The longest stretch of seconds the word was on screen, frame by frame.
    double run = 0.0;
    double longest = 0.0;
    Fsm& machine = game->machine();
    machine.processedEventListener = [&](const boost::statechart::event_base& event) {
        const auto* frame = dynamic_cast<const FsmEvents::Update*>(&event);
        if (!frame)
            return;
        const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
        if (scenario && scenario->getTextMessage().isShown() && machine.lastTextMessage() == word)
            run += frame->seconds;
        else
            run = 0.0;
        longest = std::max(longest, run);
    };
    game->frameTime = 0.25;
    ASSERT_TRUE(GetParam().solve(*game));
    game->stepSeconds(readingSeconds + 2.0);
    machine.processedEventListener = nullptr;
    EXPECT_GE(longest, readingSeconds) << "the finish word was on screen " << longest << " s at most";
}

INSTANTIATE_TEST_SUITE_P(Sample, FinishWordTest, testing::ValuesIn(finishingPuzzles()),
                         testing::PrintToStringParamName());
}
