/*
 * Breaks wide-character text into words and lines by the font's glyph extents, and leaves
 * measuring and mesh building to the font's own layout. breakLine walks the text word by word
 * through measureWord, paying one space width between words, and stops at a line feed, at the
 * text's end or at the wrap width. countTextLines calls breakLine until it reports no text left.
 * cutTextToWidth searches for a fitting start by measuring candidates through measureText.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"

namespace
{
const wchar_t space = L' ';
const wchar_t lineFeed = L'\n';
}

bool measureWord(Font& font, const std::wstring& text, unsigned start, TextWord& word)
{
    word = TextWord();
    const unsigned length = static_cast<unsigned>(text.size());
    // At or past the end the word is empty and next stays at start, so callers walking the text
    // stop there.
    if (start >= length)
    {
        word.next = start;
        return false;
    }
    float lastGap = 0.0f;
    for (unsigned i = start; i < length; ++i)
    {
        const wchar_t c = text[i];
        // This is set for every character, so it stays true only when the loop leaves on a line
        // feed.
        word.endsAtLineFeed = c == lineFeed;
        if (c == space || c == lineFeed)
        {
            word.next = i + 1;
            // Inside the text the advance beyond the last bitmap is the separator's business.
            word.width -= lastGap;
            // This is true only when a character follows the separator; for "ab " next becomes 3,
            // the length, so the answer is false.
            return word.next < length;
        }
        word.count += 1;
        word.width += font.getGlyphExtent(static_cast<unsigned>(c), &lastGap);
    }
    // A text that ends without a separator keeps the last glyph's gap in its width.
    word.next = length;
    return false;
}

bool breakLine(const std::wstring& text, unsigned start, Font& font, boost::optional<float> wrapWidth,
    TextLine& line, unsigned& next)
{
    line = TextLine();
    const unsigned length = static_cast<unsigned>(text.size());
    if (start >= length)
    {
        line.start = start;
        next = start;
        return false;
    }
    const float spaceWidth = font.getGlyphExtent(space);
    unsigned p = start;
    while (p < length && text[p] == space)
        ++p;
    line.start = p;
    next = p;
    if (p >= length)
        return false;

    for (;;)
    {
        // next is set back to the word's start on each pass, so a break before the word leaves
        // that word to the following line.
        next = p;
        TextWord word;
        measureWord(font, text, p, word);
        // A run of n spaces yields n - 1 empty words, each paying one space, so [start, start +
        // count) stays exactly the characters walked.
        if (line.count > 0)
        {
            if (wrapWidth && line.width + spaceWidth >= *wrapWidth)
                break;
            line.width += spaceWidth;
            line.count += 1;
        }
        if (wrapWidth && line.width + word.width > *wrapWidth)
        {
            // Taking the word here keeps the text moving: otherwise next would equal the line's
            // start and countTextLines would never end.
            if (line.count == 0)
            {
                line.width += word.width;
                line.count += word.count;
                next = word.next;
            }
            break;
        }
        line.width += word.width;
        line.count += word.count;
        next = word.next;
        p = word.next;
        // The line feed is consumed but belongs to no line, since word.count leaves it out.
        if (word.endsAtLineFeed || word.next >= length)
            break;
    }
    return next < length;
}

void trimLine(Font& font, const std::wstring& text, TextLine& line)
{
    const float spaceWidth = font.getGlyphExtent(space);
    // Each dropped space gives back the one space width breakLine charged for it.
    while (line.count > 0 && text[line.start] == space)
    {
        line.start += 1;
        line.count -= 1;
        line.width -= spaceWidth;
    }
    while (line.count > 0 && text[line.start + line.count - 1] == space)
    {
        line.count -= 1;
        line.width -= spaceWidth;
    }
}

unsigned countTextLines(const std::wstring& text, Font& font, boost::optional<float> wrapWidth)
{
    if (text.empty())
        return 0;
    unsigned lines = 0;
    unsigned start = 0;
    for (;;)
    {
        TextLine line;
        unsigned next = 0;
        // There is one line for each breakLine call, the last one included; "a\nb" gives 2 and
        // "a\n" gives 1.
        ++lines;
        if (!breakLine(text, start, font, wrapWidth, line, next))
            return lines;
        start = next;
    }
}

BoundingBox measureText(const std::wstring& text, Font& font, boost::optional<float> wrapWidth,
    boost::optional<float> boxHeight, boost::optional<float> lineHeight)
{
    BoundingBox box;
    // With a null mesh the font only lays out for the box; colour and both alignments are passed
    // as 0.
    return font.layoutText(box, text, nullptr, wrapWidth, boxHeight, 0, 0, 0, lineHeight);
}

std::wstring cutTextToWidth(const std::wstring& text, Font& font, float width)
{
    // Each candidate is measured unwrapped, and its width is the horizontal extent of its box.
    const auto widthOf = [&font](const std::wstring& line) {
        const BoundingBox box = measureText(line, font);
        return box.maximum.x - box.minimum.x;
    };
    if (widthOf(text) <= width)
        return text;
    const std::wstring ellipsis = font.getGlyph(0x2026) ? std::wstring(1, wchar_t(0x2026)) : std::wstring(L"...");
    // A binary search for the longest start that fits, as a longer start is never narrower.
    std::wstring::size_type fits = 0;
    std::wstring::size_type tooLong = text.size();
    // A start of tooLong characters is known not to fit. Each probe halves the gap: ten characters
    // take about four measurements (5, 7, 8, 9 when each fits).
    while (tooLong - fits > 1)
    {
        const std::wstring::size_type middle = fits + (tooLong - fits) / 2;
        if (widthOf(text.substr(0, middle) + ellipsis) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    std::wstring::size_type kept = fits;
    // Spaces before the ellipsis are dropped, so "go on" cut after "go " ends in "go" and then the
    // ellipsis.
    while (kept > 0 && text[kept - 1] == space)
        --kept;
    return text.substr(0, kept) + ellipsis;
}

BoundingBox buildTextMesh(const std::wstring& text, Font& font, DynamicMesh& mesh, std::uint32_t colour,
    int horizontalAlignment, int verticalAlignment, boost::optional<float> wrapWidth,
    boost::optional<float> boxHeight, boost::optional<float> lineHeight)
{
    BoundingBox box;
    // Same layout as measureText, but it writes the quads into the mesh with the given colour and
    // alignments.
    return font.layoutText(box, text, &mesh, wrapWidth, boxHeight, colour, horizontalAlignment,
        verticalAlignment, lineHeight);
}
