#include "platform/xml/XPathSelect.h"

#include <tinyxml.h>

namespace XPath
{
namespace
{
bool isNameStart(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || u >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// An XML name without a namespace prefix: anything else would be XPath syntax we do not evaluate.
bool isPlainName(const std::string& text)
{
    if (text.empty() || !isNameStart(text[0]))
        return false;
    for (char c : text)
        if (!isNameChar(c))
            return false;
    return true;
}

const TiXmlElement* firstMatch(const TiXmlElement& element, const std::string& parent, const std::string& child)
{
    const TiXmlNode* up = element.Parent();
    if (element.ValueStr() == child && up && up->ToElement() &&
        up->ValueStr() == parent)
        return &element;
    for (const TiXmlElement* sub = element.FirstChildElement(); sub; sub = sub->NextSiblingElement())
        if (const TiXmlElement* found = firstMatch(*sub, parent, child))
            return found;
    return nullptr;
}
} // namespace

const TiXmlElement* selectFirstElement(const TiXmlElement& context, const std::string& expression)
{
    if (expression.compare(0, 2, "//") != 0)
        return nullptr;
    const std::size_t slash = expression.find('/', 2);
    if (slash == std::string::npos)
        return nullptr;
    const std::string parent = expression.substr(2, slash - 2);
    const std::string child = expression.substr(slash + 1);
    if (!isPlainName(parent) || !isPlainName(child))
        return nullptr;

    // "//" starts at the document, whatever the context element is.
    const TiXmlNode* top = &context;
    while (top->Parent())
        top = top->Parent();
    if (const TiXmlElement* detached = top->ToElement())
        return firstMatch(*detached, parent, child);
    for (const TiXmlElement* element = top->FirstChildElement(); element; element = element->NextSiblingElement())
        if (const TiXmlElement* found = firstMatch(*element, parent, child))
            return found;
    return nullptr;
}
}
