/*
 * Checks the cemetery gate's record: reading its configuration, drawing the blocks' starting
 * letters, and saving and loading the positions. The string helpers build a "_config.xml" from
 * separate pieces, so each case can vary one piece. ReadRecord seeds the random generator and then
 * builds the record over that file, which makes each read and draw repeatable. The tests then look
 * at the loaded and arranged flags, the number of blocks that start on their phrase letter, and
 * the saved layout, including saved positions that do not fit the blocks.
 */
#include "game/minigames/MinigameRecords.h"

#include "game/data/ProgressTestRig.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace CemeteryGate = Gamecore::Minigames::Puzzles::CemeteryGate;

// Lower-case letters only; the case with a ring in capitals expects the configuration to be
// refused.
const std::string letters = "<alphabet>abcdefghijklmnopqrstuvwxyz</alphabet>";
// Each ring holds its phrase letter: "r" at 1 in "mrgt", "e" at 1, "s" at 1 and "t" at 2 in
// "lkth".
const std::string restBlocks =
    "<letter_blocks><block letters=\"mrgt\"/><block letters=\"aeio\"/><block letters=\"tsn\"/>"
    "<block letters=\"lkth\"/></letter_blocks>";
// The capital is expected to be stored lowered, as "rest".
const std::string rest = "<phrase>Rest</phrase>";
// The default tail, which the tests expect to read as colour 0xFFF0E8D0 and letter offset (2, 4).
const std::string font = "<font src=\"/fonts/main\" color=\"FFF0E8D0\"/><letter_displace_from_block_center x=\"2\" y=\"4\"/>";

// The least and most blocks that may start on their phrase letter.
std::string correct(int min, int max)
{
    return "<initial_correct_letters min=\"" + std::to_string(min) + "\" max=\"" + std::to_string(max) + "\"/>";
}

// Passing "" as rest drops the font, and that configuration is expected to be refused.
std::string configuration(const std::string& alphabet, const std::string& blocks, const std::string& phrase,
                          const std::string& counts, const std::string& rest = font)
{
    return "<config><cemetery_gate><onFinish script=\"finish\"/>" + alphabet + blocks + phrase + counts + rest +
           "</cemetery_gate></config>";
}

// Gives count identical rings, so the tests can reach the limit on the number of blocks (30 is
// read, 31 is refused).
std::string blocksOf(int count, const std::string& ring)
{
    std::string blocks = "<letter_blocks>";
    for (int i = 0; i < count; ++i)
        blocks += "<block letters=\"" + ring + "\"/>";
    return blocks + "</letter_blocks>";
}

// A record read from the given "_config.xml", the generator seeded first.
struct ReadRecord
{
    // Members are built in declaration order, so the data file is in place and the generator
    // seeded before record's constructor reads and arranges.
    explicit ReadRecord(const std::string& file, unsigned seed = 1)
        : files({{"minigames/cemetery_gate/_config.xml", file}}), seeded(seed)
    {
    }
    DataFiles files;
    // Exists only to run Random::srand between building files and building record.
    struct Seeded
    {
        explicit Seeded(unsigned seed) { Random::srand(seed); }
    } seeded;
    CemeteryGate::Minigame record;
};

// Counts the blocks whose current position shows their phrase letter.
std::size_t correctBlocks(const CemeteryGate::Minigame& record)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < record.blocks.size(); ++i)
        count += record.isBlockCorrect(i) ? 1 : 0;
    return count;
}

TEST(CemeteryGateRecordTest, TheConfigurationGivesTheBlocksAndThePhraseOrIsRefused)
{
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
    };
    // In "two one-letter rings with max 1", the rings "r" and "e" can only show their phrase
    // letters, so two blocks are always right, which is more than max 1.
    const Case cases[] = {
        {"the sample's", configuration(letters, restBlocks, rest, correct(0, 1)), true},
        {"capitals and spaces in the phrase", configuration(letters, restBlocks, "<phrase> R e S t </phrase>", correct(0, 1)),
         true},
        {"thirty blocks", configuration(letters, blocksOf(30, "ab"), "<phrase>" + std::string(30, 'a') + "</phrase>",
                                        correct(0, 30)),
         true},
        {"a block in capitals", configuration(letters, "<letter_blocks><block letters=\"MRGT\"/><block letters=\"aeio\"/>"
                                                       "<block letters=\"tsn\"/><block letters=\"lkth\"/></letter_blocks>",
                                              rest, correct(0, 1)),
         false},
        {"a letter outside the alphabet", configuration("<alphabet>aeiorst</alphabet>", restBlocks, rest, correct(0, 1)),
         false},
        {"max above the blocks", configuration(letters, restBlocks, rest, correct(0, 5)), false},
        {"max below min", configuration(letters, restBlocks, rest, correct(2, 1)), false},
        {"a phrase one letter too long", configuration(letters, restBlocks, "<phrase>rests</phrase>", correct(0, 1)),
         false},
        {"a phrase letter missing from its ring", configuration(letters, restBlocks, "<phrase>pest</phrase>", correct(0, 1)),
         false},
        {"31 blocks", configuration(letters, blocksOf(31, "ab"), "<phrase>" + std::string(31, 'a') + "</phrase>",
                                    correct(0, 31)),
         false},
        {"two one-letter rings with max 1",
         configuration(letters, "<letter_blocks><block letters=\"r\"/><block letters=\"e\"/><block letters=\"sx\"/>"
                                "</letter_blocks>",
                       "<phrase>res</phrase>", correct(0, 1)),
         false},
        {"no blocks", configuration(letters, "<letter_blocks/>", "<phrase></phrase>", correct(0, 0)), false},
        {"an empty ring", configuration(letters, "<letter_blocks><block letters=\"\"/></letter_blocks>",
                                        "<phrase>a</phrase>", correct(0, 1)),
         false},
        {"an empty alphabet", configuration("<alphabet/>", restBlocks, rest, correct(0, 1)), false},
        {"a negative min", configuration(letters, restBlocks, rest, correct(-1, 1)), false},
        {"no font", configuration(letters, restBlocks, rest, correct(0, 1), ""), false},
    };
    // A read is expected to arrange the start exactly when it loads.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ReadRecord read(c.file);
        EXPECT_EQ(c.loaded, read.record.loaded);
        EXPECT_EQ(c.loaded, read.record.arranged) << "a successful read draws the start";
    }

    {
        // Spaces are dropped and capitals lowered: " R e S t " becomes "rest".
        const ReadRecord read(configuration(letters, restBlocks, "<phrase> R e S t </phrase>", correct(0, 1)));
        const CemeteryGate::Minigame& record = read.record;
        EXPECT_EQ("rest", record.phrase);
        ASSERT_EQ(4u, record.blocks.size());
        EXPECT_EQ("mrgt", record.blocks[0].letters);
        EXPECT_EQ(0xFFF0E8D0u, record.colour);
        ASSERT_TRUE(record.font);
        EXPECT_EQ("/fonts/main", *record.font);
        EXPECT_FLOAT_EQ(2.0f, record.letterOffset.x);
        EXPECT_FLOAT_EQ(4.0f, record.letterOffset.y);
    }

    // A colour without hex digits keeps the colour; a relative font is the configuration's neighbour.
    const ReadRecord plain(configuration(letters, restBlocks, rest, correct(0, 1),
                                         "<font src=\"big\" color=\"zz\"/><letter_displace_from_block_center x=\"0\" y=\"0\"/>"));
    // "zz" has no hex digits, so the colour stays 0xFFFFFFFF, and "big" is placed under the
    // configuration's folder.
    EXPECT_TRUE(plain.record.loaded);
    EXPECT_EQ(0xFFFFFFFFu, plain.record.colour);
    EXPECT_EQ("/minigames/cemetery_gate/big", *plain.record.font);
}

TEST(CemeteryGateRecordTest, TheStartHasBetweenMinAndMaxCorrectBlocksEvenWhenTheDrawsNeverGetThere)
{
    // The bounds must hold whatever the draws give, so three seeds are tried.
    for (unsigned seed : {1u, 2u, 7u})
    {
        SCOPED_TRACE(seed);
        {
            // With min and max both 0, no block may start on its letter.
            const ReadRecord none(configuration(letters, restBlocks, rest, correct(0, 0)), seed);
            EXPECT_EQ(0u, correctBlocks(none.record));
        }
        {
            const ReadRecord all(configuration(letters, restBlocks, rest, correct(4, 4)), seed);
            EXPECT_EQ("rest", all.record.getShownLetters());
        }
        const ReadRecord sample(configuration(letters, restBlocks, rest, correct(0, 1)), seed);
        EXPECT_LE(correctBlocks(sample.record), 1u);
    }

    // Twenty rings of the whole alphabet all on their letter at once: the draws give up and the start
    // is built with exactly the target.
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    {
        // Twenty 26-letter rings all landing on "q" by chance is too unlikely for the draws, so
        // the fallback is expected to set every block directly.
        const ReadRecord twenty(configuration(letters, blocksOf(20, alphabet),
                                              "<phrase>" + std::string(20, 'q') + "</phrase>", correct(20, 20)));
        EXPECT_TRUE(twenty.record.loaded);
        EXPECT_EQ(std::string(20, 'q'), twenty.record.getShownLetters());
    }
    {
        const ReadRecord some(configuration(letters, blocksOf(20, alphabet), "<phrase>" + std::string(20, 'q') + "</phrase>",
                                        correct(19, 19)));
        EXPECT_EQ(19u, correctBlocks(some.record));
        // The fallback sets the first 19 blocks to their letter and turns the last to "a", its
        // ring's first letter other than "q".
        EXPECT_EQ(std::string(19, 'q') + "a", some.record.getShownLetters())
            << "the first blocks, the rest on their first other letter";
    }

    // A one-letter ring always counts: with min 0 it is the one right block.
    const ReadRecord single(configuration(letters,
                                          "<letter_blocks><block letters=\"r\"/><block letters=\"ex\"/>"
                                          "<block letters=\"sx\"/></letter_blocks>",
                                          "<phrase>res</phrase>", correct(0, 1)));
    // The "r" ring is always right and uses up max 1, so "ex" and "sx" are expected to show "x".
    EXPECT_EQ("rxx", single.record.getShownLetters());
}

TEST(CemeteryGateRecordTest, SavesThePositionsAndLoadsThemBackUnlessTheyDoNotFitTheBlocks)
{
    // Starts with no block correct; the positions below are then set by hand.
    ReadRecord read(configuration(letters, restBlocks, rest, correct(0, 0)));
    CemeteryGate::Minigame& record = read.record;
    record.entered = true;
    record.skipProgress = 0.25f;
    record.blocks[0].position = 3;
    record.blocks[1].position = 2;
    record.blocks[2].position = 0;
    record.blocks[3].position = 1;
    // The expected order is arranged, entered and solved flags, then skip progress, the block
    // count and each position.
    const std::string saved = savedXml(record);
    EXPECT_EQ(nested(boolValue(true) + boolValue(true) + boolValue(false) + "<float value=\"0.25\" />" + uintValue(4) +
                     uintValue(3) + uintValue(2) + uintValue(0) + uintValue(1)),
              saved)
        << "arranged, entered, solved, skip progress, the count, the positions";

    CemeteryGate::Minigame loaded;
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.arranged);
    EXPECT_TRUE(loaded.entered);
    EXPECT_FLOAT_EQ(0.25f, loaded.skipProgress);
    // Positions 3, 2, 0, 1 pick "t" from "mrgt", "i" from "aeio", "t" from "tsn" and "k" from
    // "lkth".
    EXPECT_EQ("titk", loaded.getShownLetters());

    // Arranged, entered, not solved, with half the skip meter.
    const std::string flags = boolValue(true) + boolValue(true) + boolValue(false) + "<float value=\"0.5\" />";
    const struct
    {
        const char* what;
        std::string positions;
    } misfits[] = {
        {"a surplus count", uintValue(5) + uintValue(1) + uintValue(1) + uintValue(1) + uintValue(1) + uintValue(1)},
        {"too few", uintValue(2) + uintValue(1) + uintValue(1)},
        {"a position beyond its ring", uintValue(4) + uintValue(1) + uintValue(1) + uintValue(3) + uintValue(1)},
    };
    // Each misfit breaks the layout a different way: a count of 5 against 4 blocks, a count of 2,
    // or position 3 in the three-letter ring "tsn".
    for (const auto& misfit : misfits)
    {
        SCOPED_TRACE(misfit.what);
        CemeteryGate::Minigame other;
        loadXml(other, nested(flags + misfit.positions));
        // The flags and progress are kept, but a misfit clears arranged, and each position must
        // still lie within its ring.
        EXPECT_FALSE(other.arranged) << "drawn again at the next entry";
        EXPECT_TRUE(other.entered);
        EXPECT_FLOAT_EQ(0.5f, other.skipProgress);
        ASSERT_EQ(4u, other.blocks.size());
        for (const CemeteryGate::Block& block : other.blocks)
            EXPECT_LT(block.position, block.letters.size());

        // Solved, the blocks show the phrase instead.
        CemeteryGate::Minigame solved;
        // Same misfit positions with the solved flag set: the expected result is the phrase.
        loadXml(solved, nested(boolValue(true) + boolValue(true) + boolValue(true) + "<float value=\"0\" />" +
                               misfit.positions));
        EXPECT_TRUE(solved.solved);
        EXPECT_EQ("rest", solved.getShownLetters());
    }
}
}
