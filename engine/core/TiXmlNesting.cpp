#include "engine/core/TiXmlNesting.h"

#include <cctype>
#include <string>
#include <vector>

namespace TiXmlExt
{
namespace
{
// TinyXML's own lexing helpers, which it keeps for its node classes.
class Lexer : public TiXmlBase
{
public:
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

// What TinyXML makes of a "<" (its Identify, with the same tests in the same order).
enum class Construct
{
    declaration,
    comment,
    cdata,
    unknown,
    element,
};

Construct identify(const char* p, TiXmlEncoding encoding)
{
    if (Lexer::StringEqual(p, "<?xml", true, encoding))
        return Construct::declaration;
    if (Lexer::StringEqual(p, "<!--", false, encoding))
        return Construct::comment;
    if (Lexer::StringEqual(p, "<![CDATA[", false, encoding))
        return Construct::cdata;
    if (Lexer::StringEqual(p, "<!", false, encoding))
        return Construct::unknown;
    const unsigned char next = static_cast<unsigned char>(p[1]);
    // TinyXML takes every byte from 127 up for a letter.
    if ((next < 127 ? std::isalpha(next) != 0 : true) || next == '_')
        return Construct::element;
    return Construct::unknown;
}

// Reads a construct that holds no elements with the node TinyXML would read it with; answers where
// TinyXML goes on, or null where it stops with an error. A declaration's encoding is handed back.
const char* readLeaf(Construct construct, const char* p, TiXmlEncoding encoding, std::string& declaredEncoding)
{
    switch (construct)
    {
    case Construct::declaration:
    {
        TiXmlDeclaration declaration;
        p = declaration.Parse(p, nullptr, encoding);
        declaredEncoding = declaration.Encoding();
        return p;
    }
    case Construct::comment:
        return TiXmlComment().Parse(p, nullptr, encoding);
    case Construct::cdata:
    {
        TiXmlText text("");
        text.SetCDATA(true);
        return text.Parse(p, nullptr, encoding);
    }
    case Construct::unknown:
        return TiXmlUnknown().Parse(p, nullptr, encoding);
    case Construct::element:
        break;
    }
    return nullptr;
}

// Reads an element's start tag from its "<" as TinyXML's element does. Answers where TinyXML goes on
// (null on an error); `endTag` gets what closes the element, or stays empty for an empty-element tag.
const char* readStartTag(const char* p, TiXmlEncoding encoding, std::string& endTag)
{
    endTag.clear();
    p = Lexer::SkipWhiteSpace(p, encoding);
    if (!p || *p != '<')
        return nullptr;
    std::string name;
    p = Lexer::ReadName(Lexer::SkipWhiteSpace(p + 1, encoding), &name, encoding);
    if (!p || !*p)
        return nullptr;
    while (p && *p)
    {
        p = Lexer::SkipWhiteSpace(p, encoding);
        if (!p || !*p)
            return nullptr;
        if (*p == '/')
            return p[1] == '>' ? p + 2 : nullptr;
        if (*p == '>')
        {
            endTag = "</" + name;
            return p + 1;
        }
        // An attribute made by the library: one built here would carry a copy of TinyXML's base vtable.
        TiXmlElement scratch("scratch");
        scratch.SetAttribute("scratch", "");
        p = const_cast<TiXmlAttribute*>(scratch.FirstAttribute())->Parse(p, nullptr, encoding);
        if (!p || !*p)
            return nullptr;
    }
    return nullptr;
}

TiXmlEncoding declared(const std::string& name)
{
    if (name.empty() || Lexer::StringEqual(name.c_str(), "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
        Lexer::StringEqual(name.c_str(), "UTF8", true, TIXML_ENCODING_UNKNOWN))
        return TIXML_ENCODING_UTF8;
    return TIXML_ENCODING_LEGACY;
}
} // namespace

bool nestsDeeperThan(const char* text, std::size_t limit, TiXmlEncoding encoding)
{
    const char* p = text;
    if (!p || !*p)
        return false;
    if (encoding == TIXML_ENCODING_UNKNOWN)
    {
        // A UTF-8 byte-order mark.
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(p);
        if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
            encoding = TIXML_ENCODING_UTF8;
    }

    // The end tags of the open elements, innermost last.
    std::vector<std::string> open;
    std::string endTag;
    while (p && *p)
    {
        // What TinyXML reads from here on: the document's level, or the innermost open element's content.
        const char* withWhiteSpace = p;
        p = Lexer::SkipWhiteSpace(p, encoding);
        if (!p || !*p)
            return false;
        if (*p != '<')
        {
            // A text ends the document; in an element it is read up to the next "<".
            if (open.empty())
                return false;
            TiXmlText textNode("");
            p = textNode.Parse(TiXmlBase::IsWhiteSpaceCondensed() ? p : withWhiteSpace, nullptr, encoding);
        }
        else if (!open.empty() && Lexer::StringEqual(p, "</", false, encoding))
        {
            if (!Lexer::StringEqual(p, open.back().c_str(), false, encoding))
                return false;
            p = Lexer::SkipWhiteSpace(p + open.back().size(), encoding);
            if (!p || *p != '>')
                return false;
            ++p;
            open.pop_back();
        }
        else
        {
            const Construct construct = identify(p, encoding);
            if (construct == Construct::element)
            {
                p = readStartTag(p, encoding, endTag);
                if (!endTag.empty())
                {
                    open.push_back(endTag);
                    if (open.size() > limit)
                        return true;
                }
            }
            else
            {
                std::string declaredEncoding;
                p = readLeaf(construct, p, encoding, declaredEncoding);
                // The document's first declaration settles an encoding that was left to it.
                if (open.empty() && encoding == TIXML_ENCODING_UNKNOWN && construct == Construct::declaration)
                    encoding = declared(declaredEncoding);
            }
        }
    }
    return false;
}
}
