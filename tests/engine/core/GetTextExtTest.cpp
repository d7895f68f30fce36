/*
 * Tests GetTextExt, which loads a binary message catalogue through the mounted file tree,
 * translates ids into wide strings, expands %id% spans inside text and collects the characters its
 * translations use. Most cases start from the valid catalogue in the test data. Others patch
 * 32-bit little-endian fields in a copy of it, or build a catalogue with sharedTextCatalogue, then
 * write it to a temporary directory and mount only that. A failed load must leave every id
 * untranslated, so translate returns the id itself, and listeners hear only of successful loads.
 */
#include "engine/core/GetTextExt.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
const std::string catalogueDir = std::string(MW_TEST_DATA_DIR) + "/catalogue";

std::string validCatalogue()
{
    // Reads the whole valid catalogue as bytes for the tests that damage copies of it.
    std::ifstream in(catalogueDir + "/mirewick.mo", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes value little-endian into the four bytes at offset, which must already exist. get32 reads
// them back the same way.
void put32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

std::uint32_t get32(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// A catalogue of `entries` ids ("id0", "id1", ...) whose translations all point at one shared text.
std::string sharedTextCatalogue(unsigned int entries, const std::string& text)
{
    std::string ids;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> idSpans;
    // Layout: a 20-byte header, then the id table and the translation table at 8 bytes per entry
    // each, then the id strings, then the one text. For 3 entries the strings start at 20 + 16 × 3
    // = 68, the ids "id0\0id1\0id2\0" take 12 bytes, and the text starts at 80.
    const std::uint32_t strings = 20 + 16 * entries;
    for (unsigned int i = 0; i < entries; ++i)
    {
        const std::string id = "id" + std::to_string(i);
        // Each id entry holds the id's length without its terminating zero, then its offset.
        idSpans.emplace_back(static_cast<std::uint32_t>(id.size()), strings + static_cast<std::uint32_t>(ids.size()));
        ids += id + '\0';
    }
    const std::uint32_t textOffset = strings + static_cast<std::uint32_t>(ids.size());
    std::string bytes(textOffset, '\0');
    // Fields at 0, 8, 12 and 16 hold the magic, the entry count and the two table offsets. The
    // revision word at 4 stays 0.
    put32(bytes, 0, 0x950412de);
    put32(bytes, 8, entries);
    put32(bytes, 12, 20);
    put32(bytes, 16, 20 + 8 * entries);
    for (unsigned int i = 0; i < entries; ++i)
    {
        put32(bytes, 20 + 8 * i, idSpans[i].first);
        put32(bytes, 24 + 8 * i, idSpans[i].second);
        put32(bytes, 20 + 8 * entries + 8 * i, static_cast<std::uint32_t>(text.size()));
        // Every translation points at the same text, so the file holds it once while the entries
        // reference it many times.
        put32(bytes, 24 + 8 * entries + 8 * i, textOffset);
    }
    bytes.replace(strings, ids.size(), ids);
    // The text is appended without a terminating zero, so its length comes only from the table.
    return bytes + text;
}

struct CountingListener : GetTextExtUpdateCallback
{
    void catalogueLoaded() override { ++told; }
    int told = 0;
};

struct GetTextExtTest : ::testing::Test
{
    // Mounts the catalogue directory for each test. It is declared before catalogue, so it is
    // built first and torn down last.
    MountedTree tree{{catalogueDir}};
    GetTextExt catalogue;
};
}

TEST_F(GetTextExtTest, TranslatesIdsFromALittleEndianCatalogue)
{
    ASSERT_TRUE(catalogue.load("mirewick.mo"));
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"menu_play", L"Play"},
        {"greeting", L"Gr\u00fc\u00dfe, Wanderer"},
        {"two\\nlines", L"First line\nSecond line"}, // backslash-n written in the id finds the real newline
        {"two\nlines", L"First line\nSecond line"},
        {"missing", L"missing"},
        {"caf\xc3\xa9", L"caf\u00e9"},
        {"", L""}, // the catalogue's header is stored under the empty id: never shown
    };
    for (const auto& c : cases)
        EXPECT_EQ(catalogue.translate(c.first), c.second) << c.first;
}

TEST_F(GetTextExtTest, ExpandTextReplacesSpansBetweenPercentSigns)
{
    ASSERT_TRUE(catalogue.load("mirewick.mo"));
    // A span runs from one % to the next. Its content is translated, a missing id stands for
    // itself, and a % with no partner stays as written. In "50% off %menu_play%" the span is " off
    // ", which is no id, so menu_play is left with a lone % after it.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"%menu_play% or %menu_quit%", L"Play or Quit"},
        {"Press %missing% now", L"Press missing now"},
        {"100% sure", L"100% sure"},
        {"Start: %menu_play%", L"Start: Play"},
        {"%%", L""},
        {"a%%b", L"ab"},
        {"50% off %menu_play%", L"50 off menu_play%"},
        {"", L""},
        {"no spans", L"no spans"},
        {"%greeting%!", L"Gr\u00fc\u00dfe, Wanderer!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(catalogue.expandText(c.first), c.second) << c.first;
}

TEST_F(GetTextExtTest, ListenersAreToldAfterASuccessfulLoadOnly)
{
    CountingListener listener;
    catalogue.updateListeners().connect(&listener);
    EXPECT_TRUE(catalogue.load("mirewick.mo"));
    EXPECT_EQ(listener.told, 1);
    // big-endian.mo and nothing.mo are both refused, and neither failure notifies.
    EXPECT_FALSE(catalogue.load("big-endian.mo"));
    EXPECT_FALSE(catalogue.load("nothing.mo"));
    EXPECT_EQ(listener.told, 1);
}

TEST_F(GetTextExtTest, RejectedCatalogueLeavesEveryIdUntranslated)
{
    for (const char* file : {"big-endian.mo", "truncated.mo", "missing.mo"})
    {
        // Loading the valid catalogue first shows that a later failed load also clears the earlier
        // translations.
        ASSERT_TRUE(catalogue.load("mirewick.mo"));
        EXPECT_FALSE(catalogue.load(file)) << file;
        EXPECT_EQ(catalogue.translate("menu_play"), L"menu_play") << file;
    }
}

TEST(GetTextExtCatalogue, DamagedTablesAreRejectedWhole)
{
    const std::string valid = validCatalogue();
    ASSERT_GE(valid.size(), 28u);
    // Offsets of the id and translation tables, read from the valid file so that patches land on
    // real entries.
    const std::uint32_t ids = get32(valid, 12);
    const std::uint32_t translations = get32(valid, 16);
    const std::uint32_t size = static_cast<std::uint32_t>(valid.size());

    struct Case
    {
        const char* what;
        std::size_t offset; // where to patch; past the end means "cut the file to `value` bytes"
        std::uint32_t value;
    };
    // ids + 8 and ids + 12 patch entry 1's id length and offset. translations + 32 and + 36 patch
    // entry 4's translation. (size - ids) / 8 + 1 is one entry more than the bytes from the id
    // table to the end of the file could hold.
    const Case cases[] = {
        {"wrong magic", 0, 0x12345678},
        {"revision 1", 4, 1},
        {"count larger than the tables", 8, 0xffffffff},
        {"count one past the tables", 8, (size - ids) / 8 + 1},
        {"id table past the end", 12, size - 4},
        {"id table offset near 4 GiB", 12, 0xfffffff8},
        {"translation table past the end", 16, size},
        {"id length past the end", ids + 8, size},
        {"id offset past the end", ids + 12, size + 1},
        {"id offset wrapping in 32 bits", ids + 12, 0xffffffff},
        {"translation length past the end", translations + 8 * 4, 0x7fffffff},
        {"translation offset past the end", translations + 8 * 4 + 4, size},
        {"shorter than a header", std::string::npos, 19},
        {"empty file", std::string::npos, 0},
    };
    for (const Case& c : cases)
    {
        std::string damaged = valid;
        if (c.offset == std::string::npos)
            damaged.resize(c.value);
        else
            put32(damaged, c.offset, c.value);
        // A fresh directory, tree and catalogue for each case, so no case sees another's file or
        // state.
        TempDir dir;
        dir.write("damaged.mo", damaged);
        MountedTree tree({dir.path()});
        GetTextExt catalogue;
        EXPECT_FALSE(catalogue.load("damaged.mo")) << c.what;
        EXPECT_EQ(catalogue.translate("greeting"), L"greeting") << c.what;
    }
}

TEST(GetTextExtCatalogue, LaterDuplicateIdWins)
{
    // Point the id of entry 3 ("menu_quit") at the id of entry 2 ("menu_play").
    std::string bytes = validCatalogue();
    const std::uint32_t ids = get32(bytes, 12);
    put32(bytes, ids + 8 * 3, get32(bytes, ids + 8 * 2));
    put32(bytes, ids + 8 * 3 + 4, get32(bytes, ids + 8 * 2 + 4));
    TempDir dir;
    dir.write("dup.mo", bytes);
    MountedTree tree({dir.path()});
    GetTextExt catalogue;
    ASSERT_TRUE(catalogue.load("dup.mo"));
    // Both entries now carry the id menu_play. The later one, translated as Quit, is kept, and
    // menu_quit no longer has an entry.
    EXPECT_EQ(catalogue.translate("menu_play"), L"Quit");
    EXPECT_EQ(catalogue.translate("menu_quit"), L"menu_quit");
}

TEST_F(GetTextExtTest, CollectCharactersAddsEachMissingCharacterOnce)
{
    ASSERT_TRUE(catalogue.load("mirewick.mo"));
    std::wstring characters = L"Pa";
    // Characters already present, P and a, stay at the front and are not added again.
    catalogue.collectCharacters(characters);
    EXPECT_EQ(characters.compare(0, 2, L"Pa"), 0);
    // Each character of the translations appears exactly once, whatever order the entries are
    // walked in.
    for (wchar_t c : std::wstring(L"Gr\u00fc\u00dfe, WandFistlnSecodPyQu\n"))
        EXPECT_EQ(std::count(characters.begin(), characters.end(), c), 1) << int(c);
    EXPECT_EQ(characters.find(L'C'), std::wstring::npos) << "the header is no translation";
}

TEST(GetTextExtCatalogue, EntriesSharingOneTextMayNotDecodeToFarMoreThanTheFile)
{
    // Each entry decodes the same 4000 characters. With 3 entries the file is 80 + 4000 = 4080
    // bytes, decodes to 12000 characters and still loads. With 200 entries it is 4310 + 4000 =
    // 8310 bytes, decodes to 800000 characters and is refused.
    const std::string text(4000, 'x');
    const struct
    {
        unsigned int entries;
        bool loads;
    } cases[] = {{2, true}, {3, true}, {200, false}};
    for (const auto& c : cases)
    {
        TempDir dir;
        dir.write("shared.mo", sharedTextCatalogue(c.entries, text));
        MountedTree tree({dir.path()});
        GetTextExt catalogue;
        EXPECT_EQ(c.loads, catalogue.load("shared.mo")) << c.entries;
        // A refused catalogue leaves id1 untranslated. An accepted one maps it to the text,
        // widened character by character.
        EXPECT_EQ(c.loads ? std::wstring(text.begin(), text.end()) : L"id1", catalogue.translate("id1")) << c.entries;
    }
}
