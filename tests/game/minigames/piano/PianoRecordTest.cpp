/*
 * Checks how the piano minigame's record reads its XML configuration and its saved progress. Small
 * helpers build the configuration text, and ReadRecord puts it in place as the piano's _config.xml
 * before a record is built. Each test then reads loaded, the key range and the rounds. The first
 * test lists files that must load or be refused. The second rewrites the file under a record that
 * holds progress and calls loadConfig again. The third saves progress and loads it into fresh
 * records, whose solved round count is clamped to the configured rounds.
 */
#include "game/minigames/MinigameRecords.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace Piano = Gamecore::Minigames::Puzzles::Piano;

// The default tail after keys and rounds; passing an empty rest drops both elements, and such a
// file still loads.
const std::string topValues = "<auto_play_timeout ms=\"2000\"/><reward inventory_item=\"music_box_key\"/>";

// One round whose keys are written as given; the record stores them counted from 0, so melody({4,
// 8}) reads back as {3, 7}.
std::string melody(const std::vector<int>& keys)
{
    std::string text = "<round>";
    for (int key : keys)
        text += "<key index=\"" + std::to_string(key) + "\"/>";
    return text + "</round>";
}

// An empty keys or rounds string leaves that element out entirely, which is how the "no keys" and
// "no rounds" cases are built.
std::string configuration(const std::string& keys, const std::string& rounds, const std::string& rest = topValues)
{
    return "<config><piano_puzzle>" + keys + rounds + rest + "</piano_puzzle></config>";
}

// Round i holds only key i + 1, so roundsOf(11) uses indices 1 to 11, all inside the accepted
// range, and any refusal comes from the round count alone.
std::string roundsOf(int count)
{
    std::string text = "<rounds>";
    for (int i = 0; i < count; ++i)
        text += melody({i + 1});
    return text + "</rounds>";
}

const std::string eightKeys = "<keys min=\"0\" max=\"8\"/>";
const std::string twoRounds = "<rounds>" + melody({4, 8}) + melody({2, 6, 2}) + "</rounds>";

// A record read from the given "_config.xml".
struct ReadRecord
{
    explicit ReadRecord(const std::string& file) : files({{"minigames/piano/_config.xml", file}}) {}
    // Declared before record so the configuration file exists when record is constructed; that
    // construction is the read the tests check through loaded.
    DataFiles files;
    Piano::Minigame record;
};

TEST(PianoRecordTest, TheConfigurationGivesTheRoundsOrIsRefused)
{
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
    };
    // Limits the cases pin down: min at least 0 and below max, key index 1 to 100, one to ten
    // rounds, each round with a key and each key with a numeric index.
    const Case cases[] = {
        {"two rounds", configuration(eightKeys, twoRounds), true},
        {"min 0 and max 1", configuration("<keys min=\"0\" max=\"1\"/>", twoRounds), true},
        {"min equal to max", configuration("<keys min=\"4\" max=\"4\"/>", twoRounds), false},
        {"max below min", configuration("<keys min=\"5\" max=\"4\"/>", twoRounds), false},
        {"a negative min", configuration("<keys min=\"-1\" max=\"4\"/>", twoRounds), false},
        {"no keys", configuration("", twoRounds), false},
        {"no rounds", configuration(eightKeys, ""), false},
        {"rounds without a round", configuration(eightKeys, "<rounds/>"), false},
        {"an empty round after good ones",
         configuration(eightKeys, "<rounds>" + melody({1, 2}) + melody({3}) + "<round/></rounds>"), false},
        {"a key without its index", configuration(eightKeys, "<rounds><round><key/></round></rounds>"), false},
        {"a key index that is no number", configuration(eightKeys, "<rounds><round><key index=\"c\"/></round></rounds>"),
         false},
        {"no auto-play timeout nor reward: the top state's values", configuration(eightKeys, twoRounds, ""), true},
        {"key index 100", configuration(eightKeys, "<rounds>" + melody({100}) + "</rounds>"), true},
        {"key index 0", configuration(eightKeys, "<rounds>" + melody({1, 0}) + "</rounds>"), false},
        {"key index 101", configuration(eightKeys, "<rounds>" + melody({101}) + "</rounds>"), false},
        {"ten rounds", configuration(eightKeys, roundsOf(10)), true},
        {"eleven rounds", configuration(eightKeys, roundsOf(11)), false},
        {"no file", "", false},
        {"another root", "<config><piano/></config>", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ReadRecord read(c.file);
        EXPECT_EQ(c.loaded, read.record.loaded);
    }

    // Key 12 lies above keysMax 8 yet loads, since only the 1 to 100 index range is checked, and
    // the repeated 5 stays twice: {5, 5, 12} becomes {4, 4, 11}.
    const ReadRecord read(configuration(eightKeys, "<rounds>" + melody({5, 5, 12}) + melody({1}) + "</rounds>"));
    ASSERT_TRUE(read.record.loaded);
    EXPECT_EQ(0u, read.record.keysMin);
    EXPECT_EQ(8u, read.record.keysMax);
    EXPECT_EQ((std::vector<Piano::Round>{{4, 4, 11}, {0}}), read.record.rounds) << "counted from 0, repeats kept";
}

TEST(PianoRecordTest, ReadingAgainKeepsTheProgressAndAFailureKeepsWhatWasRead)
{
    ReadRecord read(configuration(eightKeys, twoRounds));
    Piano::Minigame& record = read.record;
    record.entered = true;
    record.solvedRounds = 1;
    record.skipProgress = 0.5f;

    // The empty round fails the read; the rounds read up to it stay in the record, and the round
    // after it is never read.
    read.files.write("minigames/piano/_config.xml",
                     configuration(eightKeys, "<rounds>" + melody({3}) + "<round/>" + melody({4}) + "</rounds>"));
    record.loadConfig();
    EXPECT_FALSE(record.loaded);
    EXPECT_EQ((std::vector<Piano::Round>{{2}, {}}), record.rounds) << "stopped at the empty round";
    EXPECT_TRUE(record.entered);
    EXPECT_EQ(1u, record.solvedRounds);
    EXPECT_FLOAT_EQ(0.5f, record.skipProgress);

    // A good file read again restores loaded and the rounds, while the progress fields stay as
    // they were.
    read.files.write("minigames/piano/_config.xml", configuration(eightKeys, twoRounds));
    record.loadConfig();
    EXPECT_TRUE(record.loaded);
    EXPECT_EQ((std::vector<Piano::Round>{{3, 7}, {1, 5, 1}}), record.rounds);
    EXPECT_EQ(1u, record.solvedRounds);
}

TEST(PianoRecordTest, SavesTheMeterBeforeTheFlagsAndClampsTheSolvedRounds)
{
    // Kept alive so its configuration file stays in place; the fresh records below take their two
    // rounds from it.
    const ReadRecord read(configuration(eightKeys, twoRounds));
    Piano::Minigame record;
    record.entered = true;
    record.skipProgress = 0.25f;
    record.solved = false;
    record.rewardTaken = true;
    record.solvedRounds = 1;
    const std::string saved = savedXml(record);
    EXPECT_EQ(nested(boolValue(true) + "<float value=\"0.25\" />" + boolValue(false) + boolValue(true) + uintValue(1)),
              saved)
        << "entered, skip progress, solved, reward taken, solved rounds";

    Piano::Minigame loaded;
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.entered);
    EXPECT_FLOAT_EQ(0.25f, loaded.skipProgress);
    EXPECT_FALSE(loaded.solved);
    EXPECT_TRUE(loaded.rewardTaken);
    EXPECT_EQ(1u, loaded.solvedRounds);
    EXPECT_EQ(2u, loaded.rounds.size()) << "the rounds come from the configuration";

    // All rounds repeated, the lid not yet open: kept, the final playback comes next.
    Piano::Minigame all;
    loadXml(all, nested(boolValue(true) + "<float value=\"0\" />" + boolValue(false) + boolValue(false) + uintValue(2)));
    EXPECT_EQ(2u, all.solvedRounds);
    EXPECT_FALSE(all.solved);

    Piano::Minigame beyond;
    // 4000000000 solved rounds load as 2, the number of configured rounds, while the other values
    // load as saved.
    loadXml(beyond, nested(boolValue(true) + "<float value=\"0.5\" />" + boolValue(true) + boolValue(false) +
                           uintValue(4000000000u)));
    EXPECT_EQ(2u, beyond.solvedRounds) << "clamped to the rounds";
    EXPECT_TRUE(beyond.entered);
    EXPECT_TRUE(beyond.solved);
    EXPECT_FALSE(beyond.rewardTaken);
    EXPECT_FLOAT_EQ(0.5f, beyond.skipProgress);
}
}
