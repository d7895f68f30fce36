/*
 * Tests breakIntoLines in two ways: a table of short texts with the exact breaking expected at a
 * given column count, and long file-path messages checked for properties rather than exact output.
 * For the long messages, the helpers split the result at line feeds, count UTF-8 characters per
 * line, check that no line cuts a multi-byte character, and compare the text with spaces and line
 * feeds removed. Together these show that every line fits, that no character is lost or split, and
 * that a long path breaks after a folder's slash.
 */
#include "platform/window/MessageLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace
{
// Starts with one empty line, so "" yields one empty line and "a\n" yields two lines, "a" and "".
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (char c : text)
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    return lines;
}

// Counts every byte that is not a continuation byte (top bits 10), so a two-byte character counts
// once and a line's width is measured in characters, not bytes.
std::size_t charactersOf(const std::string& utf8)
{
    std::size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Whole characters only: no line starts inside one or stops before its last byte.
bool wholeCharacters(const std::string& utf8)
{
    // The number of continuation bytes still owed to the last lead byte; a lead byte of 0xE0 or
    // above sets it to 2.
    std::size_t expected = 0;
    for (char c : utf8)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (expected > 0)
        {
            // While bytes are owed, anything but a continuation byte means the previous character
            // was cut short.
            if ((byte & 0xC0) != 0x80)
                return false;
            --expected;
        }
        else if ((byte & 0xC0) == 0x80)
            return false;
        else
            expected = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    }
    // Bytes still owed at the end mean the line stops inside a character, as when a three-byte
    // lead is followed by only one continuation byte.
    return expected == 0;
}

// Dropping spaces and line feeds lets the broken text be compared with the original whichever
// space became a line feed, and whether or not a break was inserted inside a word.
std::string withoutBlanks(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\n')
            kept += c;
    return kept;
}
}

// "one two three four" at 9 columns: "one two" is 7 characters and adding " three" would make 13,
// so it breaks there; at 7 columns "one two" still fits exactly. A word with no space,
// "abcdefghij" at 4, is cut every 4 characters. A path breaks after a slash when one lies within
// the line ("see /ab/"), and is cut at the column limit otherwise ("see /abc").
TEST(MessageLines, BreaksAtSpacesAndKeepsLineFeeds)
{
    const struct
    {
        const char* text;
        std::size_t columns;
        const char* lines;
    } cases[] = {
        {"A short text.", 60, "A short text."},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"one two three four", 7, "one two\nthree\nfour"},
        {"first\nsecond line here", 8, "first\nsecond\nline\nhere"},
        {"a\n\nb", 60, "a\n\nb"},
        {"", 60, ""},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"see /ab/cdefgh/ijk", 8, "see /ab/\ncdefgh/\nijk"},
        {"see /abcdefghijk", 8, "see /abc\ndefghijk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(breakIntoLines(c.text, c.columns), c.lines) << c.text << " in " << c.columns;
}

// The store's messages name files whose paths may be longer than any line; every line still fits, no
// character is lost or split, and a path is broken after one of its folders.
TEST(MessageLines, EveryLineFitsWhateverTheFileNameIsLong)
{
    // With 90 characters in one folder name, no line of 60 columns can hold the path whole.
    const std::string folder = "/home/" + std::string(90, 'p') + "/.local/share/Mirewick Derezud";
    // Seventy two-byte characters with no space or slash between them force a cut inside the run,
    // where counting bytes instead of characters would give a different answer.
    std::string wide = "/home/";
    for (int i = 0; i < 70; ++i)
        wide += "\xc3\xbc"; // one character of two bytes
    wide += "/\xe2\x98\x85\xe2\x98\x85/.local/share/Mirewick Derezud";
    const std::vector<std::string> texts = {
        "The file \"" + folder + "/profiles.dat\" cannot be read (Permission denied). It is left as it is, "
        "and nothing is written to it while the game runs.",
        "The file \"" + folder + "/profiles.dat\" is damaged. It was kept as \"" + folder +
            "/profiles.dat.bad\", and what could be read of it is used.",
        "The file \"" + wide + "/settings.dat\" cannot be written (Read-only file system). It keeps what it "
        "held before.",
    };
    for (const std::string& text : texts)
    {
        const std::string broken = breakIntoLines(text, 60);
        for (const std::string& line : linesOf(broken))
        {
            EXPECT_LE(charactersOf(line), 60u) << line;
            EXPECT_TRUE(wholeCharacters(line)) << line;
        }
        EXPECT_EQ(withoutBlanks(broken), withoutBlanks(text));
    }
    const std::string first = breakIntoLines(texts[0], 60);
    // Only the first message is checked for a break right after a slash, showing a path is broken
    // after one of its folders.
    EXPECT_NE(first.find("/\n"), std::string::npos) << "broken after a folder:\n" << first;
}
