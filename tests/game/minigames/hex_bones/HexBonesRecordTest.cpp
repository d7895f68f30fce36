/*
 * These tests check the hex bones record. They build it from a generated "_config.xml" and check
 * how it reads its settings, which configurations it refuses, how it compares slots, and how its
 * progress saves and loads. Config holds the file's five parts with working defaults. A case
 * replaces one part, and Read builds the record from a data tree holding the joined file. Each
 * test works on a fresh Read, so no state carries between cases.
 */
#include "game/minigames/hex_bones/HexBonesRecord.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace HexBones = Gamecore::Minigames::Puzzles::HexBones;

// The parts of a "_config.xml", each replaceable by a case.
struct Config
{
    // These defaults are what the first test expects back: swapTime 0.8, arcDeviation 40 and
    // arcSegments 8.
    std::string swap = "<swap_bones time_seconds=\"0.8\" deviation=\"40\" discretization=\"8\"/>";
    std::string alphabet = "<alphabet>abcdefghijklmnopqrstuvwxyz</alphabet>";
    std::string phrase = "<phrase>Hex Me!</phrase>";
    // With the one random locked bone below, this gives targetCorrectSlots() == 1 + 1 = 2.
    std::string locked = "<locked_bones><bone index=\"1\"/></locked_bones>";
    std::string random = "<num_random_locked_bones value=\"1\"/>";

    std::string file() const
    {
        // A part set to "" drops its element from the file entirely, which is how the "no ..."
        // cases are made.
        return "<config><hex_bones>" + swap + alphabet + phrase + locked + random + "</hex_bones></config>";
    }
};

// The record built on a tree holding the configuration, as the game data builds it.
struct Read
{
    // Members are built in declaration order, so the tree in files exists before record is
    // constructed after it.
    explicit Read(const Config& config) : files({{"minigames/hex_bones/_config.xml", config.file()}}) {}
    DataFiles files;
    HexBones::Minigame record;
};

// Cycles through the alphabet, so letters(28) is "abcdefghijklmnopqrstuvwxyzab", all of it inside
// the default alphabet.
std::string letters(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

TEST(HexBonesRecordTest, ThePhraseKeepsOnlyTheAlphabetsLettersLowerCased)
{
    {
        Read read{Config()};
        const HexBones::Minigame& record = read.record;
        ASSERT_TRUE(record.loaded);
        // "Hex Me!" keeps H, e, x, M and e, lower-cased to "hexme". The arrangement starts out
        // equal to the phrase.
        EXPECT_EQ("hexme", record.phrase) << "the space and the exclamation mark go";
        EXPECT_EQ("hexme", record.arrangement);
        EXPECT_FALSE(record.started);
        EXPECT_DOUBLE_EQ(0.8, record.swapTime);
        EXPECT_DOUBLE_EQ(40.0, record.arcDeviation);
        EXPECT_EQ(8u, record.arcSegments);
        EXPECT_EQ(1u, record.lockedBones.size());
        EXPECT_TRUE(record.isLocked(1));
        EXPECT_EQ(1u, record.numRandomLockedBones);
        EXPECT_EQ(2u, record.targetCorrectSlots());
    }

    Config upper;
    upper.alphabet = "<alphabet>ABCdefXYZ</alphabet>";
    upper.phrase = "<phrase>Bad Zebra-Cafe</phrase>";
    upper.locked = "<locked_bones><bone index=\"2\"/><bone index=\"2\"/></locked_bones>";
    {
        Read mixed{upper};
        ASSERT_TRUE(mixed.record.loaded);
        // The alphabet "ABCdefXYZ" is matched without regard to case. From "Bad Zebra-Cafe" it
        // keeps b,a,d,z,e,b,a,c,a,f,e, giving "badzebacafe".
        EXPECT_EQ("badzebacafe", mixed.record.phrase) << "r, the space and the dash go, the rest is lower-cased";
        EXPECT_EQ(1u, mixed.record.lockedBones.size()) << "one index given twice counts once";
    }

    Config none;
    none.locked = "<locked_bones/>";
    Read empty{none};
    ASSERT_TRUE(empty.record.loaded);
    EXPECT_TRUE(empty.record.lockedBones.empty());
}

TEST(HexBonesRecordTest, AConfigurationTheBoardCannotHoldOrTheScrambleCannotReachIsRefused)
{
    struct Case
    {
        const char* what;
        Config config;
    };
    std::vector<Case> cases;
    // Each case starts from a default Config and replaces only the one part chosen through the
    // member pointer.
    auto add = [&cases](const char* what, std::string Config::*part, std::string text) {
        Case c{what, Config()};
        c.config.*part = std::move(text);
        cases.push_back(c);
    };
    add("no letter of the alphabet", &Config::phrase, "<phrase>12 34!</phrase>");
    add("empty alphabet", &Config::alphabet, "<alphabet></alphabet>");
    add("no alphabet", &Config::alphabet, "");
    add("no phrase", &Config::phrase, "");
    add("no locked_bones", &Config::locked, "");
    add("no num_random_locked_bones", &Config::random, "");
    add("no swap_bones", &Config::swap, "");
    // The swap time is refused when it is not a number, zero, negative, NaN or infinite.
    for (const char* time : {"soon", "0", "-1", "nan", "inf"})
        add(time, &Config::swap, std::string("<swap_bones time_seconds=\"") + time +
                                     "\" deviation=\"40\" discretization=\"8\"/>");
    // 1001 segments is one past the accepted 1000 that the last check of this test uses.
    add("1001 arc segments", &Config::swap, "<swap_bones time_seconds=\"0.8\" deviation=\"40\" discretization=\"1001\"/>");
    add("101 letters", &Config::phrase, "<phrase>" + letters(101) + "</phrase>");
    // "hexme" has bones 0 to 4, so index 5 is out of range.
    add("locked index outside the phrase", &Config::locked, "<locked_bones><bone index=\"5\"/></locked_bones>");
    // One locked bone plus 5 random ones makes 6 correct slots, but there are only 5 bones.
    add("more correct slots than bones", &Config::random, "<num_random_locked_bones value=\"5\"/>");
    add("one bone", &Config::phrase, "<phrase>A</phrase>");
    // Four of the five bones are locked and none is added at random, leaving a single movable
    // bone.
    Case fixed{"only one bone may move", Config()};
    fixed.config.locked = "<locked_bones><bone index=\"0\"/><bone index=\"1\"/><bone index=\"2\"/><bone index=\"3\"/></locked_bones>";
    fixed.config.random = "<num_random_locked_bones value=\"0\"/>";
    cases.push_back(fixed);
    for (const Case& c : cases)
    {
        Read read{c.config};
        EXPECT_FALSE(read.record.loaded) << c.what;
    }

    // Here 100 letters, bone 99 locked and 99 random give 1 + 99 = 100, so every slot is correct
    // at the start; this is accepted.
    Config full;
    full.phrase = "<phrase>" + letters(100) + "</phrase>";
    full.locked = "<locked_bones><bone index=\"99\"/></locked_bones>";
    full.random = "<num_random_locked_bones value=\"99\"/>";
    full.swap = "<swap_bones time_seconds=\"0.8\" deviation=\"40\" discretization=\"1000\"/>";
    Read largest{full};
    EXPECT_TRUE(largest.record.loaded) << "100 bones, every slot correct at the start, 1000 arc segments";
}

TEST(HexBonesRecordTest, CorrectSlotsCompareLetters)
{
    Read read{Config()};
    HexBones::Minigame& record = read.record;
    EXPECT_EQ(5u, record.countCorrectSlots());
    EXPECT_TRUE(record.isArrangementSolved());
    // Compared with "hexme", the slots read h=h, m≠e, x=x, e≠m, e=e, which makes 3 correct.
    record.arrangement = "hmxee";
    EXPECT_EQ(3u, record.countCorrectSlots()) << "h, x and the last e";
    EXPECT_TRUE(record.isSlotCorrect(0));
    EXPECT_FALSE(record.isSlotCorrect(1));
    EXPECT_FALSE(record.isSlotCorrect(5)) << "no such slot";
    EXPECT_FALSE(record.isArrangementSolved());
}

TEST(HexBonesRecordTest, TheProgressSavesFlagsMeterAndArrangementAndALoadChecksTheArrangement)
{
    Read read{Config()};
    HexBones::Minigame& record = read.record;
    record.entered = true;
    record.started = true;
    record.skipProgress = 0.5f;
    record.arrangement = "mehxe";
    // The fields are written in this order: entered, started, solved, skipProgress, arrangement.
    const std::string saved = savedXml(record);
    EXPECT_EQ("<serializable><bool value=\"1\" /><bool value=\"1\" /><bool value=\"0\" /><float value=\"0.5\" />"
              "<string value=\"mehxe\" /></serializable>",
              saved)
        << "entered, started, solved, skip progress, arrangement";

    HexBones::Minigame loaded;
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.entered);
    EXPECT_TRUE(loaded.started);
    EXPECT_FALSE(loaded.solved);
    EXPECT_FLOAT_EQ(0.5f, loaded.skipProgress);
    EXPECT_EQ("mehxe", loaded.arrangement);

    struct Case
    {
        const char* what;
        const char* arrangement;
        bool started;
        const char* kept;
        bool keptStarted;
    };
    // A saved arrangement is kept only when it rearranges the phrase's letters. Otherwise it falls
    // back to "hexme" and started is cleared, while entered, solved and skipProgress still load.
    const Case cases[] = {
        {"another length", "mehxee", true, "hexme", false},
        {"not the phrase's letters", "mehxa", true, "hexme", false},
        {"an e for the x", "mehee", true, "hexme", false},
        {"scrambled, not thrown yet", "emhxe", false, "emhxe", false},
        {"solved", "hexme", true, "hexme", true},
    };
    for (const Case& c : cases)
    {
        HexBones::Minigame source;
        source.entered = true;
        source.solved = true;
        source.skipProgress = 0.25f;
        source.started = c.started;
        source.arrangement = c.arrangement;
        HexBones::Minigame target;
        loadXml(target, savedXml(source));
        EXPECT_EQ(c.kept, target.arrangement) << c.what;
        EXPECT_EQ(c.keptStarted, target.started) << c.what;
        EXPECT_TRUE(target.entered) << c.what;
        EXPECT_TRUE(target.solved) << c.what;
        EXPECT_FLOAT_EQ(0.25f, target.skipProgress) << c.what;
    }
}
}
