/*
 * Tests how SkullsObey::Minigame reads its "_config.xml": the skulls with their sounds and angles,
 * the sequence, the wheel speed, the lid fade and the phrase delays, with bad values leaving
 * `loaded` false. It also checks how sequence items are parsed, how `matchesSequenceFrom` compares
 * entered skulls with the sequence, and how the saved state round-trips. Config builds the file
 * from parts that each case can swap. ReadRecord puts the file where the record reads it before
 * the record is built. The last case builds its record with no ReadRecord.
 */
#include "game/minigames/MinigameRecords.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
namespace SkullsObey = Gamecore::Minigames::Puzzles::SkullsObey;

// The parts of a "_config.xml", each replaceable by a case.
struct Config
{
    // The four sound paths come in four forms: relative, rooted, with backslashes and with a
    // parent step. The sample check expects "/minigames/skulls_obey/sounds/a", "/sound/b",
    // "/sound/c" and "/minigames/d".
    std::string skulls = "<skulls quantity=\"4\"><skull index=\"0\" sound=\"sounds/a\" angle=\"0\"/>"
                         "<skull index=\"1\" sound=\"/sound/b\" angle=\"90\"/>"
                         "<skull index=\"2\" sound=\"\\sound\\c\" angle=\"180\"/>"
                         "<skull index=\"3\" sound=\"../d\" angle=\"-90\"/></skulls>";
    // Every index lies below the four default skulls, so this part alone never refuses the file.
    std::string sequence = "<sequence>2, 0, 3</sequence>";
    // The speed is read into radians a second: 90 * pi / 180 ≈ 1.5708, as the sample check
    // expects.
    std::string speed = "<wheel_rotation_speed deg_per_sec=\"90\"/>";
    std::string open = "<wheel_open fade_in_time_ms=\"1500\"/>";
    std::string phrase = "<correct_phrase delay_before_ms=\"500\" delay_after_start_ms=\"1200\"/>";

    // The parts are joined in a fixed order, so a part set to "" leaves its element out of the
    // file.
    std::string file() const
    {
        return "<config><skulls_obey><onFinish script=\"finish\"/>" + skulls + sequence + speed + open + phrase +
               "</skulls_obey></config>";
    }
};

// The quantity attribute and the number of skull elements are set apart, so a case can build a
// count that does not match. Skull i gets angle i * 30.
std::string skullsOf(unsigned quantity, unsigned count)
{
    std::string text = "<skulls quantity=\"" + std::to_string(quantity) + "\">";
    for (unsigned i = 0; i < count; ++i)
        text += "<skull index=\"" + std::to_string(i) + "\" sound=\"s\" angle=\"" + std::to_string(i * 30) + "\"/>";
    return text + "</skulls>";
}

struct ReadRecord
{
    // `files` is declared before `record`, so member order puts the config file in place before
    // the record is built.
    explicit ReadRecord(const std::string& file) : files({{"minigames/skulls_obey/_config.xml", file}}) {}
    DataFiles files;
    SkullsObey::Minigame record;
};

TEST(SkullsObeyRecordTest, TheConfigurationGivesTheSkullsTheSequenceAndTheTimingsOrIsRefused)
{
    struct Case
    {
        const char* what;
        // A pointer to member, so that each case names the one Config part it replaces.
        std::string Config::*part;
        std::string text;
        bool loaded;
    };
    // Ten skulls load and eleven are refused. ", 2," leaves a single item, which is refused. The
    // over-long index is clamped to INT_MAX and so is out of range.
    const Case cases[] = {
        {"the defaults", &Config::sequence, "<sequence>2, 0, 3</sequence>", true},
        {"skulls listed 0, 2, 1", &Config::skulls,
         "<skulls quantity=\"3\"><skull index=\"0\" sound=\"s\" angle=\"0\"/><skull index=\"2\" sound=\"s\" angle=\"0\"/>"
         "<skull index=\"1\" sound=\"s\" angle=\"0\"/></skulls>",
         false},
        {"three skulls of four", &Config::skulls, skullsOf(4, 3), false},
        {"quantity 0", &Config::skulls, skullsOf(0, 0), false},
        {"ten skulls", &Config::skulls, skullsOf(10, 10), true},
        {"eleven skulls", &Config::skulls, skullsOf(11, 11), false},
        {"a skull without its angle", &Config::skulls,
         "<skulls quantity=\"1\"><skull index=\"0\" sound=\"s\"/></skulls>", false},
        {"no skulls element", &Config::skulls, "", false},
        {"empty items and spaces", &Config::sequence, "<sequence> 2,,0</sequence>", true},
        {"an item without digits reads as 0", &Config::sequence, "<sequence>3, x</sequence>", true},
        {"-1", &Config::sequence, "<sequence>2, -1</sequence>", false},
        {"an index equal to the skull count", &Config::sequence, "<sequence>2, 4</sequence>", false},
        {"an index beyond an int", &Config::sequence, "<sequence>2, 99999999999999999999</sequence>", false},
        {"a single index", &Config::sequence, "<sequence>, 2,</sequence>", false},
        {"no text", &Config::sequence, "<sequence/>", false},
        {"no sequence", &Config::sequence, "", false},
        {"speed 0", &Config::speed, "<wheel_rotation_speed deg_per_sec=\"0\"/>", false},
        {"speed -10", &Config::speed, "<wheel_rotation_speed deg_per_sec=\"-10\"/>", false},
        {"speed nan", &Config::speed, "<wheel_rotation_speed deg_per_sec=\"nan\"/>", false},
        {"a negative fade", &Config::open, "<wheel_open fade_in_time_ms=\"-1\"/>", false},
        {"no delay after", &Config::phrase, "<correct_phrase delay_before_ms=\"0\"/>", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Config config;
        // The defaults row writes the same sequence back, which leaves the config unchanged.
        config.*c.part = c.text;
        const ReadRecord read(config.file());
        EXPECT_EQ(c.loaded, read.record.loaded);
    }

    {
        const ReadRecord sample(Config().file());
        const SkullsObey::Minigame& record = sample.record;
        ASSERT_TRUE(record.loaded);
        EXPECT_EQ((std::vector<std::string>{"/minigames/skulls_obey/sounds/a", "/sound/b", "/sound/c", "/minigames/d"}),
                  record.skullSounds);
        ASSERT_EQ(4u, record.skullAngles.size());
        EXPECT_DOUBLE_EQ(0.0, record.skullAngles[0]);
        // 180 degrees is read as pi and -90 as -pi/2, so angles keep their sign after the change
        // to radians.
        EXPECT_DOUBLE_EQ(3.141592653589793, record.skullAngles[2]);
        EXPECT_DOUBLE_EQ(-1.5707963267948966, record.skullAngles[3]);
        EXPECT_EQ((std::vector<unsigned>{2, 0, 3}), record.sequence);
        EXPECT_NEAR(1.5708, record.wheelSpeed, 1e-4);
        EXPECT_DOUBLE_EQ(1.5, record.lidFadeTime);
        EXPECT_DOUBLE_EQ(0.5, record.phraseDelayBefore);
        EXPECT_DOUBLE_EQ(1.2, record.phraseDelayAfterStart);
    }

    // The values read by two of the loaded cases: " 2,,0" gives {2, 0} because the empty item is
    // dropped, and "3, x" gives {3, 0}.
    Config spaced;
    spaced.sequence = "<sequence> 2,,0</sequence>";
    EXPECT_EQ((std::vector<unsigned>{2, 0}), ReadRecord(spaced.file()).record.sequence);
    Config letters;
    letters.sequence = "<sequence>3, x</sequence>";
    EXPECT_EQ((std::vector<unsigned>{3, 0}), ReadRecord(letters.file()).record.sequence);

    // A failure keeps what was read before it; a new reading starts with empty lists.
    Config slow;
    // A speed of 0 is refused after the skulls and the sequence have been read. The fade comes
    // after the speed, so it keeps its default of 1.0 rather than the file's 1.5.
    slow.speed = "<wheel_rotation_speed deg_per_sec=\"0\"/>";
    {
        const ReadRecord refused(slow.file());
        EXPECT_EQ(4u, refused.record.skullCount());
        EXPECT_EQ(3u, refused.record.sequence.size());
        EXPECT_DOUBLE_EQ(1.0, refused.record.lidFadeTime) << "the default stays";
    }
    // The record is loaded once from the good file, then loaded again from the refused one. Its
    // skull count stays at 4, not 8, because each load starts from empty lists.
    ReadRecord again(Config().file());
    again.files.write("minigames/skulls_obey/_config.xml", slow.file());
    again.record.load();
    EXPECT_FALSE(again.record.loaded);
    EXPECT_EQ(4u, again.record.skullCount()) << "not doubled";
}

TEST(SkullsObeyRecordTest, SequenceItemsReadLikeAtoiWithoutOverflow)
{
    struct Case
    {
        const char* item;
        int value;
    };
    // Leading whitespace and a sign are accepted and parsing stops at the first non-digit. "- 5"
    // gives 0 because a space follows the sign. Values past the int range are clamped to INT_MAX
    // or INT_MIN.
    const Case cases[] = {
        {"3", 3},    {"  12", 12},          {"+4", 4},          {"-1", -1},
        {"7x9", 7},  {"x", 0},              {" ", 0},           {"\t\n5", 5},
        {"- 5", 0},  {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN}, {"2147483647", INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, SkullsObey::sequenceItemValue(c.item)) << '"' << c.item << '"';
}

TEST(SkullsObeyRecordTest, MatchesSequenceFromComparesTheRemainingEntriesWithTheSequenceStart)
{
    const ReadRecord read(Config().file());
    struct Case
    {
        std::size_t start;
        std::vector<unsigned> entered;
        bool matches;
    };
    // The entries from `start` onward must be a prefix of the sequence {2, 0, 3}. From 1 of {1, 2,
    // 0}, the rest {2, 0} matches. When start equals the list's size, the empty rest matches. A
    // start of 4 beyond three entries fails. Four entries from 0 are longer than the sequence and
    // fail.
    const Case cases[] = {
        {0, {}, true},
        {0, {2}, true},
        {0, {2, 0, 3}, true},
        {0, {2, 0, 3, 2}, false},
        {1, {1, 2, 0}, true},
        {0, {1, 2, 0}, false},
        {2, {2, 0}, true},
        {3, {2, 0, 3}, true},
        {1, {2, 0, 2, 0}, false},
        {2, {2, 0, 2, 0}, true},
        {0, {2, 3}, false},
        {4, {2, 0, 3}, false},
    };
    for (const Case& c : cases)
    {
        // The entered skulls are spelled out only for the failure message.
        std::string entered;
        for (unsigned skull : c.entered)
            entered += std::to_string(skull) + " ";
        EXPECT_EQ(c.matches, read.record.matchesSequenceFrom(c.start, c.entered)) << "from " << c.start << " of " << entered;
    }
}

TEST(SkullsObeyRecordTest, SavesTheFlagsAndTheCurrentSkullAndPutsAForeignSkullBackOnTheFirst)
{
    ReadRecord read(Config().file());
    SkullsObey::Minigame& record = read.record;
    record.entered = true;
    record.skipProgress = 0.25f;
    record.opened = true;
    record.currentSkull = 3;
    const std::string saved = savedXml(record);
    // The saved order is entered, solved, skip progress, opened, then the current skull. Solved
    // was never set, so it is saved as false.
    EXPECT_EQ(nested(boolValue(true) + boolValue(false) + "<float value=\"0.25\" />" + boolValue(true) + uintValue(3)),
              saved)
        << "entered, solved, skip progress, opened, the current skull";

    SkullsObey::Minigame loaded;
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.entered);
    EXPECT_FALSE(loaded.solved);
    EXPECT_FLOAT_EQ(0.25f, loaded.skipProgress);
    EXPECT_TRUE(loaded.opened);
    EXPECT_EQ(3u, loaded.currentSkull);
    // Saving what was loaded gives back the same XML, so loading loses no field.
    EXPECT_EQ(saved, savedXml(loaded));

    // Skull 7 of four skulls: the wheel starts again at skull 0, the flags stay.
    SkullsObey::Minigame foreign;
    // Solved is true here, unlike in the first save, so the check below shows that the reset of
    // the skull leaves the loaded flags alone.
    loadXml(foreign, nested(boolValue(true) + boolValue(true) + "<float value=\"0.5\" />" + boolValue(true) + uintValue(7)));
    EXPECT_EQ(0u, foreign.currentSkull);
    EXPECT_TRUE(foreign.entered);
    EXPECT_TRUE(foreign.solved);
    EXPECT_TRUE(foreign.opened);
    EXPECT_FLOAT_EQ(0.5f, foreign.skipProgress);
}
}
