#pragma once

#include <string>

// Layout files store names and paths one byte per character: reading widens each byte to a wide
// character, writing keeps the low byte of each wide character.
namespace LayoutText
{
std::wstring widen(const std::string& text);
std::string narrow(const std::wstring& text);
}
