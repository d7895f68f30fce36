/*
 * Tests the resource file readers over a MountedTree of test data. readFileText returns a
 * zero-terminated copy, and readFileData returns the raw bytes and sets their length. Both give
 * null for a path that is missing or names a directory. Lookups ignore letter case and a leading
 * slash, and a tree of several directories searches the one mounted last first.
 */
#include "engine/core/FileRead.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string TreeDir = MW_TEST_DATA_DIR "/engine/core/tree";
}

TEST(FileRead, OpensEveryPathLowerCasedWithOrWithoutLeadingSlash)
{
    MountedTree tree({TreeDir});
    for (const char* path : {"/Menu/Layout.XML", "menu/layout.xml", "MENU/layout.Xml"})
    {
        SCOPED_TRACE(path);
        std::unique_ptr<char[]> text = readFileText(path);
        ASSERT_TRUE(text);
        EXPECT_STREQ(text.get(), "<layout name=\"main\"/>\n");
    }
}

TEST(FileRead, AnEmptyFileIsAValidEmptyBuffer)
{
    MountedTree tree({TreeDir});
    // Preset to 99 to show that the length is written even for an empty file.
    std::size_t length = 99;
    EXPECT_TRUE(readFileData("/empty.bin", length));
    EXPECT_EQ(length, 0u);
    std::unique_ptr<char[]> text = readFileText("/empty.bin");
    ASSERT_TRUE(text);
    EXPECT_EQ(text[0], '\0');
}

TEST(FileRead, DataKeepsEveryByteAndAMissingFileGivesNull)
{
    MountedTree tree({TreeDir});
    std::size_t length = 0;
    // The bytes include zeros and a high byte, so only the returned length, not strlen, recovers
    // them all.
    std::unique_ptr<char[]> data = readFileData("/bytes.bin", length);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data.get(), length), std::string("a\0b\0\377", 5));

    // Preset to 7 to show that a failed read leaves the length untouched.
    length = 7;
    EXPECT_FALSE(readFileData("/missing.bin", length));
    EXPECT_EQ(length, 7u);
    // /menu is the directory that holds layout.xml, not a file.
    EXPECT_FALSE(readFileText("/menu"));
    EXPECT_FALSE(readFileText("/missing.txt"));
}

TEST(MountedTree, SearchesTheLaterMountFirst)
{
    TempDir resources, localization;
    resources.write("strings.xml", "resources");
    resources.write("only.txt", "only in resources");
    localization.write("strings.xml", "localization");
    {
        MountedTree tree({resources.path(), localization.path()});
        EXPECT_STREQ(readFileText("/strings.xml").get(), "localization");
        EXPECT_STREQ(readFileText("/only.txt").get(), "only in resources");
    }
    // Shut down again, so the next fixture may start the tree afresh.
    MountedTree again({resources.path()});
    EXPECT_STREQ(readFileText("/strings.xml").get(), "resources");
}
