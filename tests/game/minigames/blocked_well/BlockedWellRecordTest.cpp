/*
 * Checks how the blocked well's record reads its XML configuration and how it saves and reloads
 * the player's progress. The helpers assemble a configuration from pieces (alphabet, names,
 * positions, fade times, colour), each defaulting to the well's sample data. ReadRecord registers
 * that text as the minigame's "_config.xml" and then builds the record from it. The first test
 * runs a table of configurations that must load or be refused, then inspects the parsed fields.
 * The second saves a record, reloads it, and feeds saves whose lists do not fit the names.
 */
#include "game/minigames/MinigameRecords.h"

#include "game/data/ProgressTestRig.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace BlockedWell = Gamecore::Minigames::Puzzles::BlockedWell;

// Eight letters covering every letter of "LEO", "LEON" and "MARA", plus one, B, that begins none
// of them.
const std::string alphabet = "<alphabet>ABELMNOR</alphabet>";
const std::string names = "<name>Leo</name><name>Leon</name><name>Mara</name>";
const std::string times =
    "<fade_times new_letter=\"0.3\" invalid_name=\"0.3\" correct_name_cross_fade=\"0.4\" progress_change_fade_in=\"0.3\"/>";

// One position per name, all at x 10 and z 5, with y stepping by 20: a count of 3 gives y 0, 20
// and 40, which is why the third name's y is later expected to be 40.
std::string positions(int count)
{
    std::string text = "<name_positions>";
    for (int i = 0; i < count; ++i)
        text += "<position x=\"10\" y=\"" + std::to_string(20 * i) + "\" z=\"5\"/>";
    return text + "</name_positions>";
}

// The correct-name colour stays FFFFD060 in every case; only the plain colour varies, so a
// malformed value can be tried without touching the other.
std::string configuration(const std::string& letters, const std::string& nameList, const std::string& places,
                          const std::string& fades = times, const std::string& colour = "FFE8E0D0")
{
    return "<config><blocked_well><onFinish script=\"finish\"/>" + letters +
           "<names font=\"well\" color=\"" + colour + "\" color_correct=\"FFFFD060\">" + nameList + "</names>" +
           places + "<name_plaque width=\"400\"/>" + fades + "</blocked_well></config>";
}

// Names "NA", "NAA", "NAAA" and so on, each one letter longer than the last, so none repeats even
// ignoring case and every letter is in the alphabet; this lets the limit be tested, with 20
// accepted and 21 refused.
std::string manyNames(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<name>N" + std::string(static_cast<std::size_t>(i + 1), 'A') + "</name>";
    return text;
}

// Members are initialised in declaration order, so the data files are registered before the record
// is constructed and can read them.
struct ReadRecord
{
    explicit ReadRecord(const std::string& file) : files({{"minigames/blocked_well/_config.xml", file}}) {}
    DataFiles files;
    BlockedWell::Minigame record;
};
}

TEST(BlockedWellRecordTest, TheConfigurationGivesTheLettersAndNamesOrIsRefused)
{
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
    };
    const Case cases[] = {
        {"the sample's", configuration(alphabet, names, positions(3)), true},
        {"twenty names", configuration(alphabet, manyNames(20), positions(20)), true},
        {"two names that differ only in case", configuration(alphabet, "<name>Leo</name><name>LEO</name>", positions(2)),
         false},
        {"one position fewer than names", configuration(alphabet, names, positions(2)), false},
        {"a fade time of 0", configuration(alphabet, names, positions(3),
                                           "<fade_times new_letter=\"0.3\" invalid_name=\"0\" "
                                           "correct_name_cross_fade=\"0.4\" progress_change_fade_in=\"0.3\"/>"),
         false},
        {"21 names", configuration(alphabet, manyNames(21), positions(21)), false},
        {"an empty name", configuration(alphabet, "<name>Leo</name><name/>", positions(2)), false},
        {"no names", configuration(alphabet, "", positions(0)), false},
        {"an empty alphabet", configuration("<alphabet/>", names, positions(3)), false},
        {"no plaque width", "<config><blocked_well>" + alphabet + "<names font=\"well\" color=\"1\" color_correct=\"2\">" +
                                names + "</names>" + positions(3) + times + "</blocked_well></config>",
         false},
    };
    // The trace names the failing case, since all cases share one assertion.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ReadRecord read(c.file);
        EXPECT_EQ(c.loaded, read.record.loaded);
    }

    // A lower-case alphabet and a colour without hex digits must still load.
    const ReadRecord read(configuration("<alphabet>ablemnor</alphabet>", names, positions(3), times, "zz"));
    const BlockedWell::Minigame& record = read.record;
    EXPECT_TRUE(record.loaded);
    EXPECT_EQ("ABLEMNOR", record.alphabet) << "stored upper-case";
    EXPECT_EQ((std::vector<std::string>{"LEO", "LEON", "MARA"}), record.names);
    EXPECT_EQ(0xFFFFFFFFu, record.colour) << "a colour without hex digits is white";
    EXPECT_EQ(0xFFFFD060u, record.correctColour);
    ASSERT_TRUE(record.font);
    // The font's name is resolved within the minigame's own folder.
    EXPECT_EQ("/minigames/blocked_well/well", *record.font);
    ASSERT_EQ(3u, record.namePositions.size());
    EXPECT_FLOAT_EQ(40.0f, record.namePositions[2].y);
    EXPECT_EQ(400u, record.plaqueWidth);
    EXPECT_DOUBLE_EQ(0.4, record.correctNameTime);
    EXPECT_EQ((std::vector<bool>{false, false, false}), record.known);
    // Name lookup ignores case and matches whole names only, so "leonard" finds nothing; the known
    // lookup also needs the name's known flag.
    EXPECT_EQ(boost::optional<std::uint32_t>(1), record.findName("leon"));
    EXPECT_EQ(boost::none, record.findName("leonard"));
    EXPECT_EQ(boost::none, record.findKnownName("leon")) << "not known yet";
    EXPECT_FALSE(record.areAllNamesKnown());
}

TEST(BlockedWellRecordTest, SavesSpelledAndKnownAndStartsTheNamesAfreshWhenTheyDoNotFit)
{
    std::string saved;
    {
        ReadRecord read(configuration(alphabet, names, positions(3)));
        BlockedWell::Minigame& record = read.record;
        record.entered = true;
        record.skipProgress = 0.25f;
        record.setNameKnown(0);
        record.setNameKnown(2);
        record.spelled = {2, 0};
        saved = savedXml(record);
    }
    // Order in the save: entered, solved, skip progress, then spelled as a count followed by its
    // indices, then known as a count followed by one flag per name.
    EXPECT_EQ(nested(boolValue(true) + boolValue(false) + "<float value=\"0.25\" />" +
                     nested(intValue(2) + uintValue(2) + uintValue(0)) +
                     nested(intValue(3) + boolValue(true) + boolValue(false) + boolValue(true))),
              saved)
        << "entered, solved, skip progress, spelled, known";
    {
        ReadRecord other(configuration(alphabet, names, positions(3)));
        loadXml(other.record, saved);
        EXPECT_TRUE(other.record.entered);
        EXPECT_FLOAT_EQ(0.25f, other.record.skipProgress);
        EXPECT_EQ((std::vector<std::uint32_t>{2, 0}), other.record.spelled);
        EXPECT_EQ((std::vector<bool>{true, false, true}), other.record.known);
        EXPECT_TRUE(other.record.isNameFound(0));
        EXPECT_FALSE(other.record.isNameFound(1));
    }

    // Flags shared by every misfit; they must survive even when the lists are rejected.
    const std::string flags = boolValue(true) + boolValue(true) + "<float value=\"0.5\" />";
    const std::string allKnown = nested(intValue(3) + boolValue(true) + boolValue(true) + boolValue(true));
    // Three lists that cannot fit three names: index 3 is past the last name, an index repeats,
    // and the known list is one short.
    const struct
    {
        const char* what;
        std::string lists;
    } misfits[] = {
        {"an index out of range", nested(intValue(1) + uintValue(3)) + allKnown},
        {"an index twice", nested(intValue(2) + uintValue(1) + uintValue(1)) + allKnown},
        {"a short known list", nested(intValue(1) + uintValue(1)) + nested(intValue(2) + boolValue(true) + boolValue(true))},
    };
    // Each misfit keeps the flags and skip progress, but spelled is emptied and known starts again
    // as all false.
    for (const auto& misfit : misfits)
    {
        SCOPED_TRACE(misfit.what);
        ReadRecord loaded(configuration(alphabet, names, positions(3)));
        loadXml(loaded.record, nested(flags + misfit.lists));
        EXPECT_TRUE(loaded.record.entered);
        EXPECT_TRUE(loaded.record.solved);
        EXPECT_FLOAT_EQ(0.5f, loaded.record.skipProgress);
        EXPECT_TRUE(loaded.record.spelled.empty());
        EXPECT_EQ((std::vector<bool>{false, false, false}), loaded.record.known);
    }
}
