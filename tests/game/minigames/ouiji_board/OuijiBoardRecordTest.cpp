/*
 * Checks how OuijiBoard::Minigame reads minigames/ouiji_board/_config.xml, compares typed text
 * with its phrase, and saves and loads its progress. ReadRecord registers a given file under that
 * path before the record is built, so the record reads it as it is built. The cases show that the
 * phrase keeps only alphabet letters, without regard to case. A bad alphabet, phrase or speed
 * leaves loaded false. Saving covers the three flags, the skip meter and the typed text, while the
 * phrase always comes from the configuration.
 */
#include "game/minigames/MinigameRecords.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
namespace OuijiBoard = Gamecore::Minigames::Puzzles::OuijiBoard;

// Builds a config around the given parts; an empty string leaves that element out.
std::string configuration(const std::string& alphabet, const std::string& phrase, const std::string& speed)
{
    return "<config><ouiji_board><onEnter script=\"enter\"/>" + alphabet + phrase + speed + "</ouiji_board></config>";
}

const std::string letters = "<alphabet>abcdefghijklmnopqrstuvwxyz</alphabet>";
const std::string wick = "<phrase>Wick</phrase>";
const std::string speed600 = "<planchette_move_speed pixels_per_second=\"600\"/>";

// A record read from the given "_config.xml".
struct ReadRecord
{
    explicit ReadRecord(const std::string& file) : files({{"minigames/ouiji_board/_config.xml", file}}) {}
    // Declared before record so the file is registered before the record's constructor reads it.
    DataFiles files;
    OuijiBoard::Minigame record;
};

TEST(OuijiBoardRecordTest, TheConfigurationGivesTheFilteredPhraseAndTheSpeedOrIsRefused)
{
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
        std::string phrase;
        double speed;
    };
    // A hundred letters are accepted and 101 are refused, so 100 is the longest alphabet allowed.
    const std::string hundred(100, 'a');
    // When the alphabet or phrase fails, the phrase stays empty; when only the speed fails, "wick"
    // is already set. A parsed bad speed (0, −1) is kept, and a missing or non-numeric one leaves
    // 100.
    const Case cases[] = {
        {"the sample's", configuration(letters, wick, speed600), true, "wick", 600.0},
        {"capitals, spaces and punctuation", configuration(letters, "<phrase>Wick Wood, come!</phrase>", speed600),
         true, "wickwoodcome", 600.0},
        {"a capital alphabet", configuration("<alphabet>ABCDW</alphabet>", wick, speed600), true, "wc", 600.0},
        {"an alphabet of a hundred", configuration("<alphabet>" + hundred + "</alphabet>", "<phrase>A</phrase>", speed600),
         true, "a", 600.0},
        {"no alphabet", configuration("", wick, speed600), false, "", 100.0},
        {"an empty alphabet", configuration("<alphabet></alphabet>", wick, speed600), false, "", 100.0},
        {"an alphabet of 101", configuration("<alphabet>" + hundred + "b</alphabet>", wick, speed600), false, "",
         100.0},
        {"no phrase", configuration(letters, "", speed600), false, "", 100.0},
        {"no letter of the alphabet", configuration(letters, "<phrase>42 !</phrase>", speed600), false, "", 100.0},
        {"no speed", configuration(letters, wick, ""), false, "wick", 100.0},
        {"speed 0", configuration(letters, wick, "<planchette_move_speed pixels_per_second=\"0\"/>"), false, "wick", 0.0},
        {"speed -1", configuration(letters, wick, "<planchette_move_speed pixels_per_second=\"-1\"/>"), false, "wick",
         -1.0},
        {"speed not a number", configuration(letters, wick, "<planchette_move_speed pixels_per_second=\"nan\"/>"),
         false, "wick", -2.0},
        {"speed of words", configuration(letters, wick, "<planchette_move_speed pixels_per_second=\"fast\"/>"), false,
         "wick", 100.0},
        {"another root", "<config><hex_bones/></config>", false, "", 100.0},
        {"not XML", "<config><ouiji_board>", false, "", 100.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ReadRecord read(c.file);
        EXPECT_EQ(c.loaded, read.record.loaded);
        EXPECT_EQ(c.phrase, read.record.phrase);
        // −2.0 marks the NaN case, since NaN never compares equal and needs isnan.
        if (c.speed == -2.0)
            EXPECT_TRUE(std::isnan(read.record.planchetteSpeed));
        else
            EXPECT_DOUBLE_EQ(c.speed, read.record.planchetteSpeed);
    }

    // Without the file nothing is read.
    const DataFiles none({});
    // Built while no config file is registered, the record is not loaded and has no phrase.
    const OuijiBoard::Minigame missing;
    EXPECT_FALSE(missing.loaded);
    EXPECT_TRUE(missing.phrase.empty());
}

TEST(OuijiBoardRecordTest, TheCommonPrefixIsWhereTheTextStopsFollowingThePhrase)
{
    const ReadRecord read(configuration(letters, wick, speed600));
    const struct
    {
        const char* text;
        const char* prefix;
        bool isPrefix;
    } cases[] = {
        {"", "", true},          {"wick", "wick", true}, {"wickwick", "wick", false}, {"wi", "wi", true},
        {"wix", "wi", false},    {"x", "", false},       {"wxck", "w", false},        {"wic", "wic", true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.prefix, read.record.commonPrefix(c.text)) << c.text;
        EXPECT_EQ(c.isPrefix, read.record.isPrefixOfPhrase(c.text)) << c.text;
    }
}

TEST(OuijiBoardRecordTest, SavesItsFlagsTheMeterAndTheTextAndLoadsThemBackUnlessTheTextLeavesThePhrase)
{
    ReadRecord read(configuration(letters, wick, speed600));
    OuijiBoard::Minigame& record = read.record;
    // The save order is entered, opened, solved, skip progress, typed text; a fresh record saves
    // three false flags, 0 and an empty string.
    EXPECT_EQ(nested(boolValue(false) + boolValue(false) + boolValue(false) + "<float value=\"0\" />" + stringValue("")),
              savedXml(record))
        << "a game that never entered";

    record.entered = true;
    record.opened = true;
    record.skipProgress = 0.25f;
    record.typedText = "wi";
    const std::string saved = savedXml(record);
    EXPECT_EQ(nested(boolValue(true) + boolValue(true) + boolValue(false) + "<float value=\"0.25\" />" +
                     stringValue("wi")),
              saved)
        << "entered, opened, solved, skip progress, typed text";

    OuijiBoard::Minigame loaded;
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.entered);
    EXPECT_TRUE(loaded.opened);
    EXPECT_FALSE(loaded.solved);
    EXPECT_FLOAT_EQ(0.25f, loaded.skipProgress);
    EXPECT_EQ("wi", loaded.typedText);
    // The loaded record gets its phrase from its own configuration read, not from the saved XML.
    EXPECT_EQ("wick", loaded.phrase) << "the configuration is not saved";

    // A text of another phrase (a save from another configuration) starts the spelling afresh; the
    // flags and the meter stay.
    for (const char* text : {"wx", "wickk", "hello"})
    {
        // Each text here is not a prefix of "wick", so loading clears the typed text but keeps
        // entered and the 0.5 meter.
        OuijiBoard::Minigame other;
        loadXml(other, nested(boolValue(true) + boolValue(false) + boolValue(false) + "<float value=\"0.5\" />" +
                              stringValue(text)));
        EXPECT_EQ("", other.typedText) << text;
        EXPECT_TRUE(other.entered);
        EXPECT_FLOAT_EQ(0.5f, other.skipProgress);
    }
}
}
