#pragma once

#include <tinyxml.h>

#include <cstddef>

namespace TiXmlExt
{
// The deepest nesting of elements a document may have. TinyXML parses an element's content by
// recursion, so a text of nothing but opening tags would overflow the stack; no data file comes near.
const std::size_t maxNesting = 256;

// Whether TinyXML, parsing the terminated text with the encoding, would open more than `limit` elements
// one inside another. The text is walked as TinyXML walks it (it calls TinyXML's own readers for names,
// attributes, texts, comments, CDATA sections, declarations and unknown "<!" or "<?" constructs), so
// nesting written inside any of these is not counted and nesting hidden from a naive reader is. The walk
// keeps its open elements in a list instead of recursing, and stops where TinyXML would stop with an
// error. The text must be readable up to the same zero padding the parse gives it.
bool nestsDeeperThan(const char* text, std::size_t limit, TiXmlEncoding encoding);
}
