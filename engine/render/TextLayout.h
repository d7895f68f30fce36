#pragma once

#include "engine/render/TextLine.h"
#include "engine/scene/BoundingBox.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <string>

class DynamicMesh;
class Font;

// Text layout over a font. Texts are broken into lines at spaces and line feeds; the spaces between
// lines belong to no line, and a word wider than the wrap width stands alone on its line.

// A measured word: its characters, its width, where the text goes on and whether a line feed ended it.
struct TextWord
{
    unsigned count = 0;
    float width = 0.0f;
    unsigned next = 0;
    bool endsAtLineFeed = false;
};

// Measures the word at start; answers whether text remains after it.
bool measureWord(Font& font, const std::wstring& text, unsigned start, TextWord& word);
// Fills the line that begins at start (leading spaces skipped) and sets next; answers whether text
// remains.
bool breakLine(const std::wstring& text, unsigned start, Font& font, boost::optional<float> wrapWidth,
    TextLine& line, unsigned& next);
// Drops the spaces at both ends of the line.
void trimLine(Font& font, const std::wstring& text, TextLine& line);
// How many lines the text takes; 0 for an empty text.
unsigned countTextLines(const std::wstring& text, Font& font, boost::optional<float> wrapWidth);

// The box the text's glyphs would cover, left and top aligned.
BoundingBox measureText(const std::wstring& text, Font& font, boost::optional<float> wrapWidth = boost::none,
    boost::optional<float> boxHeight = boost::none, boost::optional<float> lineHeight = boost::none);
// The text as one line of at most `width`: whole when it fits, else as much of its start as fits followed by
// an ellipsis ("\u2026" when the font has it, else "..."). The number of measurements grows with the
// logarithm of the text's length, so a text of any length is cut at once.
std::wstring cutTextToWidth(const std::wstring& text, Font& font, float width);
// Writes the text's glyph quads into the mesh; answers their box.
BoundingBox buildTextMesh(const std::wstring& text, Font& font, DynamicMesh& mesh, std::uint32_t colour,
    int horizontalAlignment, int verticalAlignment, boost::optional<float> wrapWidth = boost::none,
    boost::optional<float> boxHeight = boost::none, boost::optional<float> lineHeight = boost::none);
