/*
 * Finds the first element that a restricted "//a/b/c" path names. selectFirstElement splits the
 * text after the leading "//" into steps and refuses the whole expression if any step is not a
 * plain name. It then climbs from the context to the root of its tree and searches depth first in
 * document order through firstMatch. firstMatch tests each element with matchesSteps, which
 * compares the element and its ancestors against the steps from the last step backwards.
 */
#include "platform/xml/XPathSelect.h"

#include <tinyxml.h>

#include <vector>

namespace XPath
{
namespace
{
bool isNameStart(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    // Any byte of 0x80 or above counts as a name character, so UTF-8 names pass without being
    // decoded.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || u >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// An XML name without a namespace prefix: anything else would be XPath syntax we do not evaluate.
bool isPlainName(const std::string& text)
{
    // An empty step, from "//" alone, "///" or a trailing '/', is refused here.
    if (text.empty() || !isNameStart(text[0]))
        return false;
    for (char c : text)
        if (!isNameChar(c))
            return false;
    return true;
}

// The element's own name and those of its ancestors, read upwards, are the steps read backwards.
bool matchesSteps(const TiXmlElement& element, const std::vector<std::string>& steps)
{
    const TiXmlNode* node = &element;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    {
        // A node that is not an element, such as the document, ends the match while steps remain.
        // Ancestors above the first step are never looked at, so "//b/c" finds c under b at any
        // depth.
        if (!node || !node->ToElement() || node->ValueStr() != *step)
            return false;
        node = node->Parent();
    }
    return true;
}

const TiXmlElement* firstMatch(const TiXmlElement& element, const std::vector<std::string>& steps)
{
    // The element is tested before its children, which gives document order.
    if (matchesSteps(element, steps))
        return &element;
    for (const TiXmlElement* sub = element.FirstChildElement(); sub; sub = sub->NextSiblingElement())
        if (const TiXmlElement* found = firstMatch(*sub, steps))
            return found;
    return nullptr;
}
} // namespace

const TiXmlElement* selectFirstElement(const TiXmlElement& context, const std::string& expression)
{
    if (expression.compare(0, 2, "//") != 0)
        return nullptr;
    std::vector<std::string> steps;
    std::size_t start = 2;
    while (true)
    {
        const std::size_t slash = expression.find('/', start);
        // For "//a/b": slash is at 3, so the first step is substr(2, 1) = "a". Then start is 4, no
        // slash follows, and the second step is substr(4) = "b".
        steps.push_back(expression.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (!isPlainName(steps.back()))
            return nullptr;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }

    // "//" starts at the document, whatever the context element is.
    const TiXmlNode* top = &context;
    while (top->Parent())
        top = top->Parent();
    // If the tree has no document above it, the search starts at its top element, which can match
    // itself.
    if (const TiXmlElement* detached = top->ToElement())
        return firstMatch(*detached, steps);
    // From a document, only its child elements are searched, and the document element is among
    // them.
    for (const TiXmlElement* element = top->FirstChildElement(); element; element = element->NextSiblingElement())
        if (const TiXmlElement* found = firstMatch(*element, steps))
            return found;
    return nullptr;
}
}
