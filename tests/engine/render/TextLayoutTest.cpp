#include "engine/render/DynamicMesh.h"
#include "engine/render/Font.h"
#include "engine/render/PlatformMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Exact widths without FreeType: each letter is a 8 x 10 bitmap with advance 10 (extent 10, trailing
// gap 2) whose top lies 10 rows above the baseline; a space has no bitmap and advance 4; '#' has no
// glyph at all; 'z' steps the pen back by 5. Line height 20.
struct FakeFont : Font
{
    FakeFont() : Font(20.0f, 1.0f)
    {
        for (wchar_t c = L'a'; c < L'z'; ++c)
            setGlyph(c, letter(10));
        setGlyph(L'z', letter(-5));
        Glyph space;
        space.advance = 4;
        setGlyph(L' ', space);
    }
    static Glyph letter(int advance)
    {
        Glyph g;
        g.pageX = 16;
        g.pageY = 32;
        g.width = 8;
        g.height = 10;
        g.advance = advance;
        g.top = -10;
        return g;
    }
};

// Quads are shifted by the render system's texel offset once one exists (other tests may start it).
Math::Vector2 texel()
{
    return renderSystem ? renderSystem->getTexelOffset() : Math::Vector2(0.0f, 0.0f);
}

std::vector<TextLine> layoutLines(Font& font, const std::wstring& text, boost::optional<float> wrap)
{
    std::vector<TextLine> lines;
    unsigned start = 0;
    for (;;)
    {
        TextLine line;
        unsigned next = 0;
        const bool more = breakLine(text, start, font, wrap, line, next);
        trimLine(font, text, line);
        lines.push_back(line);
        if (!more)
            return lines;
        start = next;
    }
}

struct LinesCase
{
    const wchar_t* text;
    boost::optional<float> wrap;
    std::vector<TextLine> lines;
};
} // namespace

TEST(TextLayoutTest, BreaksAndTrimsLines)
{
    const LinesCase cases[] = {
        // The space between the wrapped words belongs to neither line; a word ended by a separator
        // loses its last trailing gap, the text's last word keeps it.
        {L"ab cd", 25.0f, {{0, 2, 18.0f}, {3, 2, 20.0f}}},
        {L"ab cd", boost::none, {{0, 5, 42.0f}}},
        {L"abcdef", 25.0f, {{0, 6, 60.0f}}},
        {L"ab abcdef", 25.0f, {{0, 2, 18.0f}, {3, 6, 60.0f}}},
        {L" ab", 25.0f, {{1, 2, 20.0f}}},
        {L"ab\n\ncd", boost::none, {{0, 2, 18.0f}, {3, 0, 0.0f}, {4, 2, 20.0f}}},
        {L"ab\n", boost::none, {{0, 2, 18.0f}}},
        {L"ab  ", boost::none, {{0, 2, 18.0f}}},
        {L"   ", boost::none, {{3, 0, 0.0f}}},
        {L"a#b", boost::none, {{0, 3, 20.0f}}},
    };
    FakeFont font;
    for (const LinesCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << std::string(c.text, c.text + std::wcslen(c.text)) << '"');
        const std::vector<TextLine> lines = layoutLines(font, c.text, c.wrap);
        ASSERT_EQ(c.lines.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ(c.lines[i].start, lines[i].start) << "line " << i;
            EXPECT_EQ(c.lines[i].count, lines[i].count) << "line " << i;
            EXPECT_FLOAT_EQ(c.lines[i].width, lines[i].width) << "line " << i;
        }
        EXPECT_EQ(lines.size(), countTextLines(c.text, font, c.wrap));
    }
    EXPECT_EQ(0u, countTextLines(L"", font, boost::none));
}

TEST(TextLayoutTest, AlignsLinesInsideTheBox)
{
    struct Case
    {
        const wchar_t* text;
        boost::optional<float> wrap;
        boost::optional<float> boxHeight;
        int horizontal;
        int vertical;
        float left;    // pen start of the first line
        float top;     // first baseline
    };
    const Case cases[] = {
        {L"ab\ncd", boost::none, 100.0f, 0, 0, 0.0f, 0.0f},
        {L"ab\ncd", boost::none, 100.0f, 0, 1, 0.0f, 30.0f},
        {L"ab\ncd", boost::none, 100.0f, 0, 2, 0.0f, 60.0f},
        {L"ab\ncd", boost::none, boost::none, 0, 2, 0.0f, 0.0f},    // no box: no vertical alignment
        {L"abcde", 200.0f, boost::none, 2, 0, 150.0f, 0.0f},
        {L"abcde", 200.0f, boost::none, 1, 0, 75.0f, 0.0f},
        {L"abcde", boost::none, boost::none, 2, 0, 0.0f, 0.0f},     // no wrap: no horizontal alignment
    };
    FakeFont font;
    for (const Case& c : cases)
    {
        BoundingBox box;
        font.layoutText(box, c.text, nullptr, c.wrap, c.boxHeight, 0, c.horizontal, c.vertical, boost::none);
        EXPECT_FLOAT_EQ(c.left - texel().x, box.minimum.x) << c.horizontal;
        EXPECT_FLOAT_EQ(c.top - 10.0f - texel().y, box.minimum.y) << c.vertical;
    }
}

TEST(TextLayoutTest, MeasuresTextsThatPlaceNoGlyphAsZero)
{
    FakeFont font;
    for (const wchar_t* text : {L"", L"   ", L"##", L" \n "})
    {
        const BoundingBox box = measureText(text, font);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_EQ(0.0f, (&box.minimum.x)[axis]);
            EXPECT_EQ(0.0f, (&box.maximum.x)[axis]);
        }
    }
    const BoundingBox two = measureText(L"ab\ncd", font, boost::none, boost::none, 30.0f);
    EXPECT_FLOAT_EQ(18.0f, two.maximum.x - two.minimum.x);
    EXPECT_FLOAT_EQ(40.0f, two.maximum.y - two.minimum.y);
}

TEST(TextLayoutTest, NegativeAdvanceMovesThePenBack)
{
    FakeFont font;
    const BoundingBox box = measureText(L"za", font);
    EXPECT_FLOAT_EQ(-5.0f - texel().x, box.minimum.x);
    EXPECT_FLOAT_EQ(8.0f - texel().x, box.maximum.x);
}

TEST(TextLayoutTest, BuildsOneQuadPerGlyph)
{
    FakeFont font;
    boost::intrusive_ptr<DynamicMesh> mesh(new DynamicMesh(0, nullptr));
    buildTextMesh(L"a #b", font, *mesh, 0x80FF0000u, 0, 0);
    // The space inside the line gets its empty quad; the character without glyph gets none.
    ASSERT_EQ(12u, mesh->getVertexCount());
    EXPECT_EQ(Mesh::VertexColors, mesh->vertices().flags);
    const std::vector<std::uint32_t> indices{0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7, 8, 10, 9, 9, 10, 11};
    EXPECT_EQ(indices, mesh->indices());
    // The last quad starts after the letter's and the space's advances.
    const Math::Vector3* p = mesh->getPositions();
    const float expected[4][2] = {{14, -10}, {14, 0}, {22, -10}, {22, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(expected[i][0] - texel().x, p[8 + i].x);
        EXPECT_FLOAT_EQ(expected[i][1] - texel().y, p[8 + i].y);
    }
    const float* uv = mesh->getTexCoords(0);
    const std::vector<float> corners(uv + 16, uv + 24);
    EXPECT_EQ((std::vector<float>{16 / 1024.f, 32 / 1024.f, 16 / 1024.f, 42 / 1024.f, 24 / 1024.f, 32 / 1024.f,
                  24 / 1024.f, 42 / 1024.f}),
        corners);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(0x80FF0000u, mesh->getColors()[i]);

    buildTextMesh(L"", font, *mesh, 0, 0, 0);
    EXPECT_EQ(0u, mesh->getVertexCount());
    EXPECT_TRUE(mesh->indices().empty());
}

// The longest start that fits, then the ellipsis: the font's own character, else three dots.
TEST(TextLayoutTest, CutsATextToAWidthWithAnEllipsis)
{
    struct FontWith : FakeFont
    {
        explicit FontWith(unsigned code) { setGlyph(code, letter(10)); }
    };
    FontWith withEllipsis(0x2026);
    FontWith withDots(L'.');
    const std::wstring veryLong(20000, L'a');
    const struct
    {
        Font& font;
        std::wstring text;
        float width;
        std::wstring shown;
    } cases[] = {
        {withEllipsis, L"abc", 28.0f, L"abc"},
        {withEllipsis, L"abcdef", 40.0f, L"abc\u2026"},
        {withEllipsis, L"abcdef", 37.0f, L"ab\u2026"},
        {withEllipsis, L"ab cdef", 40.0f, L"ab\u2026"},
        {withEllipsis, L"abcdef", 5.0f, L"\u2026"},
        {withEllipsis, veryLong, 100.0f, std::wstring(9, L'a') + L"\u2026"},
        {withDots, L"abcdef", 40.0f, L"a..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutTextToWidth(c.text, c.font, c.width), c.shown) << c.text.size() << " in " << c.width;
}
