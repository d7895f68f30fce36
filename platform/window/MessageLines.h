#pragma once

#include <cstddef>
#include <string>

namespace Platform
{
// UTF-8 text broken into lines of at most `columns` characters (code points): at spaces where it can,
// inside a word only when the word alone is longer than a line (a long path then breaks after a '/' where
// one is near the end). Line feeds already in the text are kept; a character is never split.
std::string breakIntoLines(const std::string& utf8, std::size_t columns);
}
