#include "game/screens/menu/CreditsText.h"

#include "engine/core/FileRead.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"

#include <tinyxml.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <type_traits>

std::vector<CreditsLine> splitCreditsLines(const std::string& text)
{
    std::vector<CreditsLine> lines;
    std::string::size_type begin = 0;
    while (begin <= text.size())
    {
        std::string::size_type end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        if (end > begin)
        {
            CreditsLine line{CreditsLine::General, std::string()};
            for (std::string::size_type i = begin; i < end; ++i)
                if (text[i] != '\r')
                    line.text += text[i];
            if (!line.text.empty() && (line.text[0] == '!' || line.text[0] == '#'))
            {
                line.kind = line.text[0] == '!' ? CreditsLine::Heading : CreditsLine::Section;
                line.text.erase(0, 1);
            }
            lines.push_back(line);
        }
        begin = end + 1;
    }
    return lines;
}

namespace
{
// Keeps the value when the attribute is missing or does not convert; a number that is not finite ("inf",
// "nan") does not convert either.
template <class T>
void readAttribute(const TiXmlElement* element, const char* name, T& value)
{
    if (!element)
        return;
    try
    {
        const T read = TiXmlExt::attribute<T>(element, name);
        if constexpr (std::is_floating_point<T>::value)
            if (!std::isfinite(read))
                return;
        value = read;
    }
    catch (const TiXmlExt::Exception&)
    {
        // What is missing or unreadable keeps its default.
    }
}

// A hexadecimal number as "%X" reads it (white space and a "0x" in front allowed, reading stops at the
// first other character); the colour stays when there is no digit, a minus sign or a number beyond 32 bits.
void readColour(const TiXmlElement* element, std::uint32_t& colour)
{
    const char* text = element ? element->Attribute("color") : nullptr;
    if (!text)
        return;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '-')
        return;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 16);
    if (end == text || errno == ERANGE || value > 0xFFFFFFFFull)
        return;
    colour = static_cast<std::uint32_t>(value);
}
}

CreditsConfig CreditsConfig::read(const std::string& path)
{
    std::size_t length = 0;
    const std::unique_ptr<char[]> data = readFileData(path, length);
    if (!data)
        return CreditsConfig();
    return parse(std::string(data.get(), length), path);
}

CreditsConfig CreditsConfig::parse(const std::string& text, const std::string& path)
{
    CreditsConfig config;
    TiXmlDocument document;
    if (!TiXmlExt::parse(document, text, TIXML_ENCODING_UTF8))
        return config;
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "credits")
        return config;
    const TiXmlElement* textY = root->FirstChildElement("text_y");
    readAttribute(textY, "start_top", config.startTop);
    readAttribute(textY, "end_bottom", config.endBottom);
    readAttribute(root->FirstChildElement("scroll_speed"), "px_per_sec", config.pixelsPerSecond);
    const char* const styleElements[3] = {"font_general", "font_section", "font_heading"};
    for (int kind = 0; kind < 3; ++kind)
    {
        const TiXmlElement* element = root->FirstChildElement(styleElements[kind]);
        Style& style = config.styles[kind];
        if (const char* source = element ? element->Attribute("src") : nullptr)
            style.font = resolveRelativePath(path, source);
        readColour(element, style.colour);
    }
    return config;
}
