/*
 * Checks how the window-cleaning record is saved and how its sections are numbered. A record is
 * written with savedXml and read back with loadXml, and the expected XML is built from flag
 * strings so each pane's grease bit can be read in order. The numbering test checks that ids,
 * columns, rows and object names convert both ways, and that lookups outside the two-by-five grid
 * read as clean.
 */
#include "game/minigames/MinigameRecords.h"

#include "game/data/ProgressTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;

// Turns each character of values into one bool element, in order, so "101" stands for three flags;
// an empty string gives no elements.
std::string flags(const std::string& values)
{
    std::string xml;
    for (char value : values)
        xml += std::string("<bool value=\"") + value + "\" />";
    return xml;
}

TEST(WindowCleaningRecordTest, ANewGameSavesItsFlagsThenTheGreaseColumnByColumn)
{
    WindowCleaning::Minigame record;
    EXPECT_EQ("<serializable>" + flags("000") + "<float value=\"0\" />" + flags("1111111111") + "</serializable>",
        savedXml(record));

    // The three leading flags are bowlPlaced, entered and solved, in that order: setting the first
    // and third turns "000" into "101".
    record.bowlPlaced = true;
    record.solved = true;
    record.skipProgress = 0.5f;
    // dirty[0][4] is the fifth saved bit and dirty[1][0] the sixth, so the two cleared panes sit
    // side by side in the saved string.
    record.dirty[0][4] = false;
    record.dirty[1][0] = false;
    const std::string played = savedXml(record);
    EXPECT_EQ("<serializable>" + flags("101") + "<float value=\"0.5\" />" + flags("1111001111") + "</serializable>",
        played)
        << "column 0 rows 0 to 4, then column 1";

    WindowCleaning::Minigame loaded;
    loadXml(loaded, played);
    EXPECT_TRUE(loaded.bowlPlaced);
    EXPECT_FALSE(loaded.entered);
    EXPECT_TRUE(loaded.solved);
    EXPECT_FLOAT_EQ(0.5f, loaded.skipProgress);
    for (int column = 0; column < WindowCleaning::columns; ++column)
        for (int row = 0; row < WindowCleaning::rows; ++row)
            EXPECT_EQ(record.dirty[column][row], loaded.dirty[column][row]) << column << "," << row;
}

TEST(WindowCleaningRecordTest, SectionsAreNumberedRowByRowAndNamedByColumnAndRow)
{
    struct Case
    {
        int column;
        int row;
        unsigned id;
        const char* name;
    };
    // Ids run row by row from 3, two to a row: id = 3 + 2 × row + column, so (1, 3) gives 3 + 6 +
    // 1 = 10 and (1, 4) gives the last id, 12.
    const Case cases[] = {{0, 0, 3, "grease_0_0"}, {1, 0, 4, "grease_1_0"}, {0, 1, 5, "grease_0_1"},
        {1, 3, 10, "grease_1_3"}, {0, 4, 11, "grease_0_4"}, {1, 4, 12, "grease_1_4"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.id, WindowCleaning::sectionId(c.column, c.row)) << c.name;
        EXPECT_EQ(c.column, WindowCleaning::sectionColumn(c.id)) << c.name;
        EXPECT_EQ(c.row, WindowCleaning::sectionRow(c.id)) << c.name;
        EXPECT_EQ(c.name, WindowCleaning::sectionObjectName(c.column, c.row));
    }
    EXPECT_FALSE(WindowCleaning::isSectionId(2));
    EXPECT_TRUE(WindowCleaning::isSectionId(3));
    EXPECT_TRUE(WindowCleaning::isSectionId(12));
    EXPECT_FALSE(WindowCleaning::isSectionId(13));

    WindowCleaning::Minigame record;
    EXPECT_FALSE(record.isDirty(0, 5)) << "nothing lies below row 4";
    EXPECT_FALSE(record.isDirty(2, 0));
    // Clears every pane so that anyDirty can be seen to turn on for a single greasy pane.
    for (auto& column : record.dirty)
        for (bool& flag : column)
            flag = false;
    EXPECT_FALSE(record.anyDirty());
    record.dirty[1][4] = true;
    EXPECT_TRUE(record.anyDirty());
}
}
