/*
 * Checks how minigame records save and load through savedXml and loadXml. The Piano and Sail
 * records save two bools, the first being entered, and skipProgress as a float. The RevealSpirits
 * record saves only its finished flag.
 */
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/RevealSpirits.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

namespace
{
using namespace Gamecore::Minigames;

TEST(MinigameRecordTest, ANeverEnteredRecordSavesItsThreeCommonValues)
{
    Puzzles::Piano::Minigame piano;
    EXPECT_FALSE(piano.loaded);
    // A record that was never loaded or played saves all three values as zero.
    const std::string fresh = "<serializable><bool value=\"0\" /><bool value=\"0\" /><float value=\"0\" /></serializable>";
    EXPECT_EQ(fresh, savedXml(piano));

    Puzzles::Sail::Minigame sail;
    sail.entered = true;
    sail.skipProgress = 0.75f;
    const std::string played = savedXml(sail);
    EXPECT_EQ("<serializable><bool value=\"1\" /><bool value=\"0\" /><float value=\"0.75\" /></serializable>", played);

    Puzzles::Sail::Minigame loaded;
    // Loading the saved text restores entered as true, solved as false and 0.75 for skipProgress.
    loadXml(loaded, played);
    EXPECT_TRUE(loaded.entered);
    EXPECT_FALSE(loaded.solved);
    EXPECT_FLOAT_EQ(0.75f, loaded.skipProgress);
}

TEST(MinigameRecordTest, TheRevealSpiritsRecordSavesOneFlag)
{
    Puzzles::RevealSpirits::Minigame reveal;
    EXPECT_EQ("<serializable><bool value=\"0\" /></serializable>", savedXml(reveal));
    reveal.finished = true;
    Puzzles::RevealSpirits::Minigame loaded;
    loadXml(loaded, savedXml(reveal));
    EXPECT_TRUE(loaded.finished);
}
}
