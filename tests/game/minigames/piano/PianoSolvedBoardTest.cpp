#include "PianoRig.h"

#include "support/NamedCase.h"
#include "support/SavedText.h"

#include "engine/core/Serializable.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using FsmStates::MinigamePiano;

// When the piano was skipped. (A played piano's mute keys are PianoPlayTest's.)
enum class Way
{
    SkippedOnEntry,
    SkippedWhileItPlays,
    SkippedWhileThePlayerRepeats,
};

struct WayCase : NamedCase
{
    Way way;
};

class PianoSolvedBoardTest : public PianoTest, public testing::WithParamInterface<WayCase>
{
protected:
    // Every key sound and the error sound heard so far.
    long keySounds() const
    {
        long heard = count(MinigamePiano::errorSound);
        for (std::uint32_t k = 0; k < 8; ++k)
            heard += count(sound(k));
        return heard;
    }
};

// However the skip came, the piano entered again shows what a played piano shows: the lid open, both
// sheets of notes, no key lit, no reward, no skip meter; and clicks on its keys, its lid and where the
// reward lay sound nothing and change neither the picture, the saved progress nor the strip.
TEST_P(PianoSolvedBoardTest, EnteredAgainItShowsThePlayedPianoAndTakesNoMoreKeys)
{
    playIntoHall();
    ASSERT_TRUE(enterPiano());
    switch (GetParam().way)
    {
    case Way::SkippedOnEntry:
        ASSERT_TRUE(game->skipThroughHud());
        break;
    case Way::SkippedWhileItPlays:
        clickKey(0);
        game->step();
        ASSERT_TRUE(inner<DemoKey>());
        ASSERT_TRUE(game->skipThroughHud());
        break;
    case Way::SkippedWhileThePlayerRepeats:
        clickKey(0);
        game->step();
        hearDemo({3, 7});
        ASSERT_TRUE(inner<ReproduceIdle>());
        clickKey(3);
        game->step();
        ASSERT_TRUE(inner<ReproducedKey>());
        ASSERT_TRUE(game->skipThroughHud());
        break;
    }
    // After the skip the reward taken, and left.
    ASSERT_TRUE(StoryMoves::solvePiano(*game));
    ASSERT_TRUE(record().rewardTaken);
    for (const std::string& held : game->heldSounds())
        game->endSound(held);
    game->step(30);

    ASSERT_TRUE(enterPiano());
    game->stepSeconds(1.5);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_TRUE(visible("piano_open"));
    EXPECT_FLOAT_EQ(1.0f, alphaOf("piano_open"));
    EXPECT_FALSE(visible("reward"));
    EXPECT_FLOAT_EQ(1.0f, alphaOf("notes_01"));
    EXPECT_FLOAT_EQ(1.0f, alphaOf("notes_02"));
    EXPECT_TRUE(litKeys().empty());
    EXPECT_FALSE(meterShown());

    const std::string progress = savedText(record());
    const std::string strip = savedText(*gameData->inventory);
    const long heard = keySounds();
    const ReadbackFrame before = game->frameWithPointerAside();
    for (std::uint32_t k = 0; k < 8; ++k)
    {
        SCOPED_TRACE(k);
        clickKey(k);
        game->step(2);
        EXPECT_TRUE(litKeys().empty());
        EXPECT_TRUE(inner<Idle>());
    }
    for (const char* where : {"piano_open", "reward"})
    {
        const std::pair<int, int> at = centreOf(where);
        game->click(at.first, at.second);
        game->step(2);
    }
    // Longer than the piano waits before it plays by itself.
    game->stepSeconds(3.0);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(heard, keySounds()) << "a key sounded";
    EXPECT_EQ(progress, savedText(record()));
    EXPECT_EQ(strip, savedText(*gameData->inventory));
    const ReadbackFrame after = game->frameWithPointerAside();
    for (const char* name : {"piano_open", "notes_01", "notes_02", "key001", "key004", "key008"})
        EXPECT_EQ(0u, GameDriver::differencesOver(*object(name), before, after)) << name;
    // The whole screen above the strip, but for the pointer's sparkles put aside at the right edge.
    EXPECT_EQ(0u, after.countDifferences(before, 0, 0, 1024, 380));
    EXPECT_EQ(0u, after.countDifferences(before, 0, 380, 930, 240));
}

INSTANTIATE_TEST_SUITE_P(Ways, PianoSolvedBoardTest,
                         testing::Values(WayCase{{"SkippedOnEntry"}, Way::SkippedOnEntry},
                                         WayCase{{"SkippedWhileItPlays"}, Way::SkippedWhileItPlays},
                                         WayCase{{"SkippedWhileThePlayerRepeats"}, Way::SkippedWhileThePlayerRepeats}),
                         testing::PrintToStringParamName());
}
