/*
 * Converts between UTF-8 and wide strings by hand. toWide checks each lead byte, narrows the
 * second byte's allowed range to refuse overlong forms, surrogates and values past U+10FFFF, and
 * puts U+FFFD for each broken piece. toNarrow first joins UTF-16 surrogate pairs, then replaces
 * lone surrogates and out-of-range values before encoding.
 */
#include "engine/core/TextConvert.h"

namespace
{
const wchar_t Replacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    // Continuation bytes have the bit pattern 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

void appendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        // Two bytes carry 11 bits: U+00E9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
} // namespace

std::wstring toWide(const std::string& utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    const std::size_t size = utf8.size();
    std::size_t i = 0;
    while (i < size)
    {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80)
        {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        // Sequence length and the allowed range of the second byte, which excludes overlong forms,
        // surrogates and values above U+10FFFF.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        unsigned long code = 0;
        // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3, code = lead & 0x0F;
            // After 0xE0, a second byte below 0xA0 would encode a value under U+0800; after 0xED,
            // one above 0x9F would encode a surrogate.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4, code = lead & 0x07;
            // After 0xF0 the second byte must be at least 0x90 to reach U+10000; after 0xF4 it
            // stops at 0x8F to stay within U+10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        ++i;
        if (length == 0)
        {
            // A stray continuation byte or a lead above 0xF4 becomes one replacement, and only
            // that byte is consumed.
            out += Replacement;
            continue;
        }
        // A broken sequence gives one replacement for its longest valid beginning.
        int taken = 1;
        // The failing byte is not consumed and starts the next sequence: "E2 82 41" gives U+FFFD,
        // then 'A'.
        for (; taken < length && i < size; ++taken, ++i)
        {
            const unsigned char byte = static_cast<unsigned char>(utf8[i]);
            if (taken == 1 ? (byte < low || byte > high) : !isContinuation(byte))
                break;
            code = (code << 6) | (byte & 0x3F);
        }
        out += taken == length ? static_cast<wchar_t>(code) : Replacement;
    }
    return out;
}

std::string toNarrow(const std::wstring& wide)
{
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i)
    {
        unsigned long code = static_cast<unsigned long>(wide[i]);
        // A UTF-16 surrogate pair that found its way into wide text still names one character.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < wide.size())
        {
            const unsigned long next = static_cast<unsigned long>(wide[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF)
            {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            }
        }
        // A lone surrogate or a value beyond U+10FFFF has no UTF-8 form, so it becomes U+FFFD.
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            code = Replacement;
        appendUtf8(out, code);
    }
    return out;
}
