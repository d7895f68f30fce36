#pragma once

#include <string>

// Conversions between narrow UTF-8 text (file names, keys, script text) and wide text (code points,
// shown to the player). Ill-formed input is never rejected: each ill-formed part becomes U+FFFD.

std::wstring toWide(const std::string& utf8);
std::string toNarrow(const std::wstring& wide);

inline std::string wideToUtf8(const std::wstring& wide)
{
    return toNarrow(wide);
}
