#include "support/story/SamplePuzzles.h"

#include "engine/core/StringBase.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"

#include <boost/statechart/event_base.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// A puzzle's word that it is solved stays on screen long enough to read at 4 frames a second too, where
// the way back to the location takes several frames, also for a puzzle that leaves by itself once done,
// and the ring, which does, at the slowest frame rate as well.
namespace
{
struct FinishWord
{
    const char* puzzle;
    const char* key;
    // A slower frame time the word is read at as well; 0 for none.
    double slowerFrameTime = 0.0;
};

// The longest frame the game takes (a loop that falls behind is held to it): at 2 frames a second the
// ring's word, shown in its last frame, is half a second old as the graveyard comes, old enough for the
// location to clear it unless it is carried over (at 4 frames a second it is young enough to stay).
constexpr double slowestFrameTime = 0.5;

const FinishWord finishWords[] = {
    {"CemeteryGate", "puzzles/cemetery_gate/hints/finished"},
    {"BlockedWell", "puzzles/blocked_well/hints/well_free"},
    {"OuijiBoard", "puzzles/ouiji_board/hints/solved"},
    {"VoodooCircle", "puzzles/voodoo_circle/hints/finished", slowestFrameTime},
};

const FinishWord* wordOf(const std::string& puzzle)
{
    for (const FinishWord& word : finishWords)
        if (puzzle == word.puzzle)
            return &word;
    return nullptr;
}

std::vector<Puzzle> finishingPuzzles()
{
    std::vector<Puzzle> rows;
    for (const Puzzle& puzzle : samplePuzzles())
        if (wordOf(puzzle.name))
            rows.push_back(puzzle);
    return rows;
}

// The seconds a player needs at least to read a finish word.
constexpr double readingSeconds = 2.0;

class FinishWordTest : public SamplePuzzleTest
{
protected:
    // From a new game: the puzzle entered, then solved at the frame time; the longest stretch of seconds
    // its word was on screen, frame by frame.
    void readWord(double frameTime, double& longest)
    {
        ASSERT_TRUE(reachPuzzle());
        ASSERT_TRUE(clickEntry());
        const std::string word = stringBase->get(Name<StringBase>(wordOf(GetParam().name)->key));
        ASSERT_FALSE(word.empty());
        double run = 0.0;
        longest = 0.0;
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
        game->frameTime = frameTime;
        const testing::AssertionResult solved = GetParam().solve(*game);
        game->stepSeconds(readingSeconds + 2.0);
        machine.processedEventListener = nullptr;
        ASSERT_TRUE(solved);
    }
};

TEST_P(FinishWordTest, StaysToBeReadAtFourFramesASecondAndSlower)
{
    std::vector<double> frameTimes = {0.25};
    if (wordOf(GetParam().name)->slowerFrameTime > 0.0)
        frameTimes.push_back(wordOf(GetParam().name)->slowerFrameTime);
    for (std::size_t i = 0; i < frameTimes.size(); ++i)
    {
        const double frameTime = frameTimes[i];
        if (i > 0)
        {
            game.reset();
            game.reset(new GameDriver(folders));
        }
        double longest = 0.0;
        ASSERT_NO_FATAL_FAILURE(readWord(frameTime, longest)) << "at " << frameTime << " s a frame";
        EXPECT_GE(longest, readingSeconds)
            << "at " << frameTime << " s a frame the finish word was on screen " << longest << " s at most";
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, FinishWordTest, testing::ValuesIn(finishingPuzzles()),
                         testing::PrintToStringParamName());
}
