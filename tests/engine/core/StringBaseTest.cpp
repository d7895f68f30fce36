/*
 * Checks how StringBase reads the strings file from whatever MountedTree is live when it is
 * constructed, so each test mounts its folder first. Keys join nested element tags with slashes
 * below the root, and the first definition of a key wins. An undefined key reads back as an empty
 * string, and so does every key when the file is missing or malformed.
 */
#include "engine/core/StringBase.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{
// Resolves a folder under the build's test data directory; each one is mounted as the tree
// StringBase reads from.
std::string dataDir(const std::string& name)
{
    return std::string(MW_TEST_DATA_DIR) + "/strings/" + name;
}
}

TEST(StringBase, NestedElementsFormSlashSeparatedKeys)
{
    MountedTree tree({dataDir("valid")});
    StringBase strings;
    const std::pair<const char*, const char*> cases[] = {
        {"system/video_mode_error_caption", "Mirewick Derezud"},
        {"system/video_mode_error", "No 1024 x 768 mode: %menu_quit%"}, // the later duplicate is ignored
        {"menu", "Menu"},                                                // so is the second "menu"
        {"menu/deep/deeper/deepest", "down here"},
        {"system/later", "a key added by a second system element"},
        {"accents", "Gr\xc3\xbc\xc3\x9f" "e & more"},
        {"menu/deep", ""},                         // a level without text defines nothing
        {"strings/system/video_mode_error", ""},  // the root's tag is not part of any key
        {"System/Video_Mode_Error", ""},           // keys are case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ(strings.get(Name<StringBase>(c.first)), c.second) << c.first;
}

TEST(StringBase, MissingOrMalformedFileGivesEmptyTexts)
{
    TempDir empty;
    for (const std::string& folder : {dataDir("malformed"), empty.path()})
    {
        MountedTree tree({folder});
        StringBase strings;
        EXPECT_EQ(strings.get(Name<StringBase>("system/video_mode_error")), "") << folder;
    }
}

TEST(StringBase, ReloadReadsTheFileAgain)
{
    TempDir dir;
    dir.write("strings.xml", "<s><a text=\"old\" /></s>");
    MountedTree tree({dir.path()});
    StringBase strings;
    EXPECT_EQ(strings.get(Name<StringBase>("a")), "old");
    dir.write("strings.xml", "<s><b text=\"new\" /></s>");
    // The argument plays no part here: afterwards a reads empty, so the old keys are dropped
    // rather than merged with the new file's.
    strings.reloadFile("anything");
    EXPECT_EQ(strings.get(Name<StringBase>("a")), "");
    EXPECT_EQ(strings.get(Name<StringBase>("b")), "new");
}
