#include "support/story/SamplePuzzles.h"

#include "engine/core/StringBase.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"

#include <boost/optional.hpp>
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
    // Slower frame times the word is read at as well.
    std::vector<double> slowerFrameTimes = {};
};

// The longest frame the game takes (a loop that falls behind is held to it): at 2 frames a second the
// ring's word, shown in its last frame, would be half a second old as the graveyard comes if that frame
// counted towards its age, old enough for the location to clear it unless it is carried over.
constexpr double slowestFrameTime = 0.5;
// A machine slower still: its frames take longer than the longest frame the game counts.
constexpr double frameOverTheCap = 1.0 / 1.3;

const FinishWord finishWords[] = {
    {"CemeteryGate", "puzzles/cemetery_gate/hints/finished"},
    {"BlockedWell", "puzzles/blocked_well/hints/well_free"},
    {"OuijiBoard", "puzzles/ouiji_board/hints/solved"},
    {"VoodooCircle", "puzzles/voodoo_circle/hints/finished",
     {slowestFrameTime, 1.0 / 2.5, 1.0 / 3.0, frameOverTheCap}},
    {"CellarDoors", "puzzles/cellar_doors/hints/solved"},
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
// The seconds the sample's text messages show for.
constexpr double shownSeconds = 4.0;

// How a finish word was on screen.
struct Reading
{
    // The longest stretch of seconds it was on screen, frame by frame.
    double longest = 0.0;
    // The seconds it had left to show when a frame first drew it; none when no frame did.
    boost::optional<double> leftWhenFirstDrawn;
};

class FinishWordTest : public SamplePuzzleTest
{
protected:
    // From a new game: the puzzle entered, then solved at the frame time, and how its word was on screen.
    void readWord(double frameTime, Reading& reading)
    {
        ASSERT_TRUE(reachPuzzle());
        ASSERT_TRUE(clickEntry());
        const std::string word = stringBase->get(Name<StringBase>(wordOf(GetParam().name)->key));
        ASSERT_FALSE(word.empty());
        double run = 0.0;
        reading = Reading();
        Fsm& machine = game->machine();
        machine.processedEventListener = [&](const boost::statechart::event_base& event) {
            const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
            const bool onShow =
                scenario && scenario->getTextMessage().isShown() && machine.lastTextMessage() == word;
            // The layer that draws the text messages.
            if (dynamic_cast<const FsmEvents::RenderHint*>(&event))
            {
                if (onShow && !reading.leftWhenFirstDrawn)
                    reading.leftWhenFirstDrawn = scenario->getTextMessage().remainingTime();
                return;
            }
            const auto* frame = dynamic_cast<const FsmEvents::Update*>(&event);
            if (!frame)
                return;
            run = onShow ? run + frame->seconds : 0.0;
            reading.longest = std::max(reading.longest, run);
        };
        game->frameTime = frameTime;
        const testing::AssertionResult solved = GetParam().solve(*game);
        game->stepSeconds(readingSeconds + 2.0);
        machine.processedEventListener = nullptr;
        ASSERT_TRUE(solved);
    }
};

// The word is first drawn with all its time to show still ahead: a word shown within a frame does not
// count that frame's time, which lay before it, towards its age (at 2 frames a second the ring's word
// was half a second old before any frame had drawn it, the whole of the time a location or a minigame
// that comes lets a message stay).
TEST_P(FinishWordTest, StaysToBeReadAtFourFramesASecondAndSlower)
{
    std::vector<double> frameTimes = {0.25};
    const std::vector<double>& slower = wordOf(GetParam().name)->slowerFrameTimes;
    frameTimes.insert(frameTimes.end(), slower.begin(), slower.end());
    for (std::size_t i = 0; i < frameTimes.size(); ++i)
    {
        const double frameTime = frameTimes[i];
        if (i > 0)
        {
            game.reset();
            game.reset(new GameDriver(folders));
        }
        Reading reading;
        ASSERT_NO_FATAL_FAILURE(readWord(frameTime, reading)) << "at " << frameTime << " s a frame";
        EXPECT_GE(reading.longest, readingSeconds)
            << "at " << frameTime << " s a frame the finish word was on screen " << reading.longest << " s at most";
        ASSERT_TRUE(reading.leftWhenFirstDrawn) << "at " << frameTime << " s a frame no frame drew the word";
        EXPECT_NEAR(shownSeconds, *reading.leftWhenFirstDrawn, 1e-6)
            << "at " << frameTime << " s a frame the word had aged before a frame drew it";
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, FinishWordTest, testing::ValuesIn(finishingPuzzles()),
                         testing::PrintToStringParamName());
}
