#include "engine/core/TextConvert.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextConvert, DecodesUtf8AndReplacesEachIllFormedPart)
{
    struct Case
    {
        const char* utf8;
        std::wstring wide;
    };
    const Case cases[] = {
        {"", L""},
        {"plain", L"plain"},
        {"\xC3\xA9t\xC3\xA9", L"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", L"\u20AC"},
        {"\xF0\x9F\x8E\x83!", std::wstring{wchar_t(0x1F383), L'!'}},
        {"\x80x", L"\uFFFDx"},                          // a stray continuation byte
        {"\xE2\x82x", L"\uFFFDx"},                      // a sequence cut short: one replacement
        {"\xE2\x82", L"\uFFFD"},                        // cut short by the end of the text
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                  // overlong form
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},        // an encoded surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xFF", L"\uFFFD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(toWide(c.utf8), c.wide);
    }
    EXPECT_EQ(toWide(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
}

TEST(TextConvert, EncodesCodePointsAndRoundTrips)
{
    const std::string text = "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x8E\x83";
    EXPECT_EQ(toNarrow(toWide(text)), text);
    EXPECT_EQ(wideToUtf8(std::wstring{wchar_t(0xD83C), wchar_t(0xDF83)}), "\xF0\x9F\x8E\x83");
    EXPECT_EQ(toNarrow(std::wstring{wchar_t(0xD800), L'a'}), "\xEF\xBF\xBD" "a");
    EXPECT_EQ(toNarrow(std::wstring{wchar_t(0x110000)}), "\xEF\xBF\xBD");
}

TEST(TextConvert, ResultsAreIndependentValues)
{
    // Two conversions in one expression must not share a buffer.
    EXPECT_EQ(toWide("left") + L"|" + toWide("right"), L"left|right");
    EXPECT_EQ(toNarrow(L"one") + toNarrow(L"two"), "onetwo");
}
