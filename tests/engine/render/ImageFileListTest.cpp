/*
 * Checks that parseImageFileList turns text into one entry per frame line, each with a path and a
 * duration of its tick count times 0.04 seconds. Blank lines and lines whose first non-blank
 * character is ';' give no entry, and both CRLF and tab separators are accepted. Each case passes
 * the text with its size and compares the entries in order.
 */
#include "engine/render/ImageFileList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ListCase
{
    const char* text;
    std::vector<ImageFileListEntry> expected;
};

class ImageFileListTest : public testing::TestWithParam<ListCase>
{
};

TEST_P(ImageFileListTest, ReadsOneFramePerLineWithTicksOfOneTwentyFifthSecond)
{
    const std::string text = GetParam().text;
    const std::vector<ImageFileListEntry> entries = parseImageFileList(text.data(), text.size());
    const std::vector<ImageFileListEntry>& expected = GetParam().expected;
    ASSERT_EQ(expected.size(), entries.size()) << text;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i].path, entries[i].path) << text;
        EXPECT_DOUBLE_EQ(expected[i].duration, entries[i].duration) << text;
    }
}

// A missing count means one tick, so 0.04. A count of 1.5 gives 0.06, and a count of 0 gives a
// zero duration. Text after ';' on a frame line is dropped, and ';a.png 3' gives no entry even
// without a final newline.
INSTANTIATE_TEST_SUITE_P(Lines, ImageFileListTest,
    testing::Values(
        ListCase{"a.png\nb.png 3\n; a comment line\n", {{"a.png", 0.04}, {"b.png", 0.12}}},
        ListCase{"a.png\r\n\r\n\tb.png\t2\r\n", {{"a.png", 0.04}, {"b.png", 0.08}}},
        ListCase{"c.png 2 ; slower\n   ;only a comment\n   \n", {{"c.png", 0.08}}},
        ListCase{"d.png 1.5 ignored tokens\n", {{"d.png", 0.06}}},
        ListCase{"sub/e.png 0\n", {{"sub/e.png", 0.0}}},
        // A count that is not a number counts as one tick instead of failing the list.
        ListCase{"f.png fast\ng.png 2x\n", {{"f.png", 0.04}, {"g.png", 0.04}}},
        ListCase{"", {}},
        ListCase{";a.png 3", {}}));
}
