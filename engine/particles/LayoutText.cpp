/*
 * Byte-for-wide-character conversions; a wide string whose characters are all below 256 comes back
 * unchanged from narrow followed by widen.
 */
#include "engine/particles/LayoutText.h"

namespace LayoutText
{
std::wstring widen(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

std::string narrow(const std::wstring& text)
{
    std::string narrowed;
    narrowed.reserve(text.size());
    for (wchar_t c : text)
        narrowed.push_back(static_cast<char>(static_cast<unsigned char>(c & 0xFF)));
    return narrowed;
}
}
