/*
 * Loads a gettext catalogue from the mounted tree, checks and decodes it into a map from id to
 * wide text, and answers lookups from that map. load clears the map, parses into a temporary map,
 * swaps it in only when every entry passes, then tells the listeners. translate and expandText
 * read the map, and collectCharacters gathers every character the translations use.
 */
#include "engine/core/GetTextExt.h"

#include "engine/core/FileRead.h"
#include "engine/core/TextConvert.h"

#include <cstdint>

namespace
{
const std::uint32_t catalogueMagic = 0x950412de;
const std::uint64_t headerSize = 20;

std::uint32_t readLittleEndian32(const unsigned char* bytes)
{
    // The bytes are assembled explicitly, so the result does not depend on the host's byte order.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
}

void GetTextExt::UpdateFileListener::reloadFile(const std::string& path)
{
    catalogue.load(path);
}

GetTextExt& GetTextExt::instance()
{
    static GetTextExt catalogue;
    return catalogue;
}

GetTextExt::GetTextExt() = default;
GetTextExt::~GetTextExt() = default;

bool GetTextExt::load(const std::string& path)
{
    // Cleared before reading, so a failed load leaves the catalogue empty rather than holding the
    // previous file.
    translations.clear();
    std::size_t length = 0;
    std::unique_ptr<char[]> data = readFileData(path, length);
    if (!data || !parse(data.get(), length))
        return false;
    // A fresh file listener is made on each successful load and replaces the previous one.
    fileListener.reset(new UpdateFileListener(*this));
    listeners.call(&GetTextExtUpdateCallback::catalogueLoaded);
    return true;
}

bool GetTextExt::parse(const char* data, std::size_t size)
{
    // All arithmetic in 64 bits: 32-bit offsets and lengths from the file cannot overflow it.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    const std::uint64_t fileSize = size;
    // The header is five 32-bit words, and a shorter file cannot hold them.
    if (fileSize < headerSize)
        return false;
    // A big-endian catalogue shows the magic byte-swapped here and is refused with any other.
    if (readLittleEndian32(bytes) != catalogueMagic || readLittleEndian32(bytes + 4) != 0)
        return false;
    const std::uint64_t count = readLittleEndian32(bytes + 8);
    const std::uint64_t idTable = readLittleEndian32(bytes + 12);
    const std::uint64_t translationTable = readLittleEndian32(bytes + 16);
    // Each table holds count 8-byte entries of length then offset. With count 3 and idTable 28,
    // the file must be at least 52 bytes long.
    if (idTable + 8 * count > fileSize || translationTable + 8 * count > fileSize)
        return false;

    // Entries may share spans of the file; all pointing at one long text would decode to far more than
    // the file holds. A catalogue decoding to more than a few times its size is refused.
    const std::uint64_t maxDecoded = 4 * fileSize;
    std::uint64_t decoded = 0;
    std::map<std::string, std::wstring> entries;
    for (std::uint64_t i = 0; i < count; ++i)
    {
        const unsigned char* idEntry = bytes + idTable + 8 * i;
        const unsigned char* translationEntry = bytes + translationTable + 8 * i;
        const std::uint64_t idLength = readLittleEndian32(idEntry);
        const std::uint64_t idOffset = readLittleEndian32(idEntry + 4);
        const std::uint64_t translationLength = readLittleEndian32(translationEntry);
        const std::uint64_t translationOffset = readLittleEndian32(translationEntry + 4);
        if (idOffset + idLength > fileSize || translationOffset + translationLength > fileSize)
            return false;
        decoded += idLength + translationLength;
        // For example, a 1000-byte file may decode to at most 4000 bytes of ids and translations
        // together.
        if (decoded > maxDecoded)
            return false;
        std::string id(data + idOffset, static_cast<std::size_t>(idLength));
        if (id.empty())
            continue;
        // A later entry with the same id wins.
        entries[id] = toWide(std::string(data + translationOffset, static_cast<std::size_t>(translationLength)));
    }
    // Because the swap happens only after every entry has passed, a bad file is rejected whole.
    translations.swap(entries);
    return true;
}

std::wstring GetTextExt::translate(const std::string& id) const
{
    std::string key;
    key.reserve(id.size());
    for (std::size_t i = 0; i < id.size(); ++i)
    {
        // Only the two-character sequence backslash-n becomes a newline; a lone backslash, or one
        // at the end, is copied unchanged.
        if (id[i] == '\\' && i + 1 < id.size() && id[i + 1] == 'n')
        {
            key += '\n';
            ++i;
        }
        else
            key += id[i];
    }
    auto found = translations.find(key);
    return found != translations.end() ? found->second : toWide(key);
}

std::wstring GetTextExt::expandText(const std::string& text) const
{
    std::wstring result;
    std::size_t i = 0;
    while (i < text.size())
    {
        const std::size_t open = text.find('%', i);
        const std::size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        // When there is no closing percent, the loop stops and the rest, including the lone '%',
        // is widened as it is: "50% off" comes back unchanged.
        if (close == std::string::npos)
            break;
        result += toWide(text.substr(i, open - i));
        result += translate(text.substr(open + 1, close - open - 1));
        // For example, "a %x% b" gives "a ", then the translation of x, then " b".
        i = close + 1;
    }
    if (i < text.size())
        result += toWide(text.substr(i));
    return result;
}

void GetTextExt::collectCharacters(std::wstring& characters) const
{
    // Each character is searched for linearly, so the result keeps first-seen order and has no
    // repeats.
    characters.reserve(characters.size() + 100);
    for (const auto& entry : translations)
        for (wchar_t c : entry.second)
            if (characters.find(c) == std::wstring::npos)
                characters += c;
}
