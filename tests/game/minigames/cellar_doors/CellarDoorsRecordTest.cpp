/*
 * Checks how the cellar doors record reads its "_config.xml", judges a choice and saves itself.
 * Small builders join XML strings: each syllable, the word, the wrong-word sounds and the fade
 * delay are separate pieces, so a case can change or drop one of them. ReadRecord pairs the
 * configuration file with a record. A table of cases covers accepted and refused files, one test
 * covers judging a choice by its joined texts, and one covers the saved layout and a saved choice
 * that does not fit the syllables.
 */
#include "game/minigames/MinigameRecords.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace CellarDoors = Gamecore::Minigames::Puzzles::CellarDoors;

std::string syllable(unsigned index, const std::string& name)
{
    return "<syllable index=\"" + std::to_string(index) + "\" name=\"" + name + "\" sound=\"sounds/" + name + "\"/>";
}

// Pieces of a word are matched against these names "a", "b" and "c" at indices 0 to 2.
const std::string abc = "<syllables>" + syllable(0, "a") + syllable(1, "b") + syllable(2, "c") + "</syllables>";
const std::string wrongSounds = "<incorrect_word_sounds><sound src=\"sounds/no\"/><sound src=\"/sound/no2\"/>"
                                "</incorrect_word_sounds>";
const std::string delay = "<incorrect_word_fade_delay ms=\"750\"/>";

// A case passes "" for sounds or fade to leave that element out.
std::string configuration(const std::string& syllables, const std::string& word, const std::string& sounds = wrongSounds,
                          const std::string& fade = delay)
{
    return "<config><cellar_doors><onEnter script=\"enter\"/>" + syllables + word + sounds + fade +
           "</cellar_doors></config>";
}

std::string word(const std::string& text) { return "<word>" + text + "</word>"; }

// Builds names s0 to s(count-1) at matching indices. Twenty of them still load; twenty-one are
// refused.
std::string manySyllables(unsigned count)
{
    std::string list = "<syllables>";
    for (unsigned i = 0; i < count; ++i)
        list += syllable(i, "s" + std::to_string(i));
    return list + "</syllables>";
}

// A record read from the given "_config.xml".
struct ReadRecord
{
    // Members are built in the order they are declared, so files exists before record is
    // constructed.
    explicit ReadRecord(const std::string& file) : files({{"minigames/cellar_doors/_config.xml", file}}) {}
    DataFiles files;
    CellarDoors::Minigame record;
};

TEST(CellarDoorsRecordTest, TheConfigurationGivesTheSyllablesAndTheWordOrIsRefused)
{
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
        std::vector<std::uint32_t> word;
    };
    // The word is split at dashes, and empty pieces are dropped. Pieces that name no syllable are
    // skipped, so "c-x-a" gives {2, 0}. Names must match in letter case. When only the sounds or
    // the fade delay are faulty, loaded is false but word still holds {0}.
    const Case cases[] = {
        {"three syllables", configuration(abc, word("a-b-c")), true, {0, 1, 2}},
        {"a doubled and an outer dash", configuration(abc, word("-a--b-c-")), true, {0, 1, 2}},
        {"a piece that names no syllable", configuration(abc, word("c-x-a")), true, {2, 0}},
        {"letter case counts", configuration(abc, word("A-b")), true, {1}},
        {"a syllable twice in the word", configuration(abc, word("b-b")), true, {1, 1}},
        {"twenty syllables", configuration(manySyllables(20), word("s19-s0")), true, {19, 0}},
        {"twenty-one syllables", configuration(manySyllables(21), word("s0")), false, {}},
        {"no piece names a syllable", configuration(abc, word("x-y")), false, {}},
        {"an empty word", configuration(abc, "<word/>"), false, {}},
        {"no word", configuration(abc, ""), false, {}},
        {"indices 0, 2", configuration("<syllables>" + syllable(0, "a") + syllable(2, "b") + "</syllables>", word("a")),
         false, {}},
        {"no syllable", configuration("<syllables/>", word("a")), false, {}},
        {"a syllable without sound",
         configuration("<syllables><syllable index=\"0\" name=\"a\"/></syllables>", word("a")), false, {}},
        {"no wrong-word sounds", configuration(abc, word("a"), ""), false, {0}},
        {"wrong-word sounds without a sound", configuration(abc, word("a"), "<incorrect_word_sounds/>"), false, {0}},
        {"a wrong-word sound without src",
         configuration(abc, word("a"), "<incorrect_word_sounds><sound/></incorrect_word_sounds>"), false, {0}},
        {"no fade delay", configuration(abc, word("a"), wrongSounds, ""), false, {0}},
        {"a negative fade delay", configuration(abc, word("a"), wrongSounds, "<incorrect_word_fade_delay ms=\"-5\"/>"),
         false, {0}},
        {"no root", "<config/>", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ReadRecord read(c.file);
        EXPECT_EQ(c.loaded, read.record.loaded);
        EXPECT_EQ(c.word, read.record.word);
        // Attempt and flags are only checked on a record that loaded.
        if (c.loaded)
        {
            EXPECT_TRUE(read.record.attempt.empty());
            EXPECT_EQ(read.record.syllableNames.size(), read.record.syllableUsed.size());
        }
    }

    const ReadRecord read(configuration(abc, word("a-b-c")));
    const CellarDoors::Minigame& record = read.record;
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), record.syllableNames);
    EXPECT_EQ("/minigames/cellar_doors/sounds/a", record.syllableSounds[0]);
    EXPECT_EQ((std::vector<std::string>{"/minigames/cellar_doors/sounds/no", "/sound/no2"}), record.incorrectWordSounds);
    EXPECT_DOUBLE_EQ(0.75, record.incorrectWordFadeDelay);
    EXPECT_FALSE(record.lettersRevealed);
    EXPECT_EQ(std::vector<bool>(3, false), record.syllableUsed);
}

TEST(CellarDoorsRecordTest, TheChoiceIsJudgedByItsJoinedTexts)
{
    // Syllables 0 and 2 share the text "A".
    ReadRecord read(configuration("<syllables>" + syllable(0, "A") + syllable(1, "B") + syllable(2, "A") + "</syllables>",
                                  word("A-B")));
    CellarDoors::Minigame& record = read.record;
    ASSERT_TRUE(record.loaded);
    // A piece of the word maps to the first index with its text, so "A-B" gives {0, 1} and never
    // {2, 1}.
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1}), record.word) << "the first syllable of a text";
    // Texts are joined with dashes in choice order, and no syllables join to "".
    EXPECT_EQ("", record.joinSyllables({}));
    EXPECT_EQ("B", record.joinSyllables({1}));
    EXPECT_EQ("B-A", record.joinSyllables({1, 0}));

    // The other "A" spells the same word.
    record.addToAttempt(2);
    record.addToAttempt(1);
    // Each addToAttempt also sets that index's flag. The choice {2, 1} joins to "A-B" like the
    // word {0, 1}, so it spells the word.
    EXPECT_EQ((std::vector<std::uint32_t>{2, 1}), record.attempt);
    EXPECT_EQ((std::vector<bool>{false, true, true}), record.syllableUsed);
    EXPECT_EQ(record.joinSyllables(record.word), record.joinSyllables(record.attempt));
    // Lookup is by exact text, so "a" finds nothing.
    EXPECT_EQ(0u, *record.findSyllable("A")) << "the first of its text";
    EXPECT_FALSE(record.findSyllable("a"));

    // A reset clears the choice and sets each flag back to false.
    record.resetAttempt();
    EXPECT_TRUE(record.attempt.empty());
    EXPECT_EQ(std::vector<bool>(3, false), record.syllableUsed);
}

TEST(CellarDoorsRecordTest, SavesTheRevealAndTheChoiceAndDropsAChoiceThatDoesNotFitTheSyllables)
{
    ReadRecord read(configuration(abc, word("a-b-c")));
    CellarDoors::Minigame& record = read.record;
    // Every saved field is given a value other than its default, so the order of the fields shows
    // in the XML.
    record.entered = true;
    record.skipProgress = 0.25f;
    record.lettersRevealed = true;
    record.addToAttempt(2);
    record.addToAttempt(0);
    const std::string saved = savedXml(record);
    // Each list is saved as its count, then its items. The attempt {2, 0} gives 2, 2, 0. The three
    // flags are true, false, true, because syllables 0 and 2 were used.
    EXPECT_EQ(nested(boolValue(true) + boolValue(false) + "<float value=\"0.25\" />" + boolValue(true) +
                     nested(intValue(2) + uintValue(2) + uintValue(0)) +
                     nested(intValue(3) + boolValue(true) + boolValue(false) + boolValue(true))),
              saved)
        << "entered, solved, skip progress, revealed, the attempt, the flags";

    CellarDoors::Minigame loaded;
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.entered);
    EXPECT_FALSE(loaded.solved);
    EXPECT_FLOAT_EQ(0.25f, loaded.skipProgress);
    EXPECT_TRUE(loaded.lettersRevealed);
    EXPECT_EQ((std::vector<std::uint32_t>{2, 0}), loaded.attempt);
    EXPECT_EQ((std::vector<bool>{true, false, true}), loaded.syllableUsed);

    // The fields that come first, shared by every misfit: entered, solved, skip progress 0.5 and
    // revealed.
    const std::string flags = boolValue(true) + boolValue(true) + "<float value=\"0.5\" />" + boolValue(true);
    // Each saved choice breaks one rule against abc's three syllables: an index that is out of
    // range, a flag count that differs, or an attempt that disagrees with the flags.
    const struct
    {
        const char* what;
        std::string choice;
    } misfits[] = {
        {"a syllable beyond the three", nested(intValue(1) + uintValue(3)) +
                                            nested(intValue(3) + boolValue(false) + boolValue(false) + boolValue(false))},
        {"flags of four syllables", nested(intValue(1) + uintValue(0)) + nested(intValue(4) + boolValue(true) +
                                                                                boolValue(false) + boolValue(false) +
                                                                                boolValue(false))},
        {"an attempted syllable not flagged",
         nested(intValue(1) + uintValue(1)) + nested(intValue(3) + boolValue(false) + boolValue(false) + boolValue(false))},
        {"a flagged syllable not attempted",
         nested(intValue(1) + uintValue(1)) + nested(intValue(3) + boolValue(true) + boolValue(true) + boolValue(false))},
    };
    // The test expects the leading fields to load and the whole choice to be dropped, leaving an
    // empty attempt and three false flags.
    for (const auto& misfit : misfits)
    {
        SCOPED_TRACE(misfit.what);
        CellarDoors::Minigame other;
        loadXml(other, nested(flags + misfit.choice));
        EXPECT_TRUE(other.entered);
        EXPECT_TRUE(other.solved);
        EXPECT_FLOAT_EQ(0.5f, other.skipProgress);
        EXPECT_TRUE(other.lettersRevealed) << "the ash it cost is gone";
        EXPECT_TRUE(other.attempt.empty());
        EXPECT_EQ(std::vector<bool>(3, false), other.syllableUsed);
    }
}
}
