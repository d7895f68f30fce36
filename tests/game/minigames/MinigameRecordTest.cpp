#include "game/minigames/MinigameRecord.h"
#include "game/minigames/RevealSpirits.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

namespace
{
using namespace Gamecore::Minigames;

TEST(MinigameRecordTest, ANeverEnteredRecordSavesItsThreeCommonValues)
{
    MinigameRecord fresh;
    EXPECT_FALSE(fresh.loaded);
    EXPECT_EQ("<serializable><bool value=\"0\" /><bool value=\"0\" /><float value=\"0\" /></serializable>", savedXml(fresh));

    MinigameRecord record;
    record.entered = true;
    record.skipProgress = 0.75f;
    const std::string played = savedXml(record);
    EXPECT_EQ("<serializable><bool value=\"1\" /><bool value=\"0\" /><float value=\"0.75\" /></serializable>", played);

    MinigameRecord loaded;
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
