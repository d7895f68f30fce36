#include "engine/core/TiXmlExt.h"
#include "engine/core/TiXmlNesting.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstddef>
#include <string>

namespace
{
std::string repeated(const std::string& text, std::size_t count)
{
    std::string result;
    result.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        result += text;
    return result;
}

// `depth` elements, one inside another, around `inner`.
std::string nested(std::size_t depth, const std::string& inner = std::string())
{
    return repeated("<a>", depth) + inner + repeated("</a>", depth);
}
} // namespace

// Every construct that could hide elements from a counter, or hide them from TinyXML, with nesting
// written inside it or around it. A refused text must leave an empty document with an error, as any
// text TinyXML cannot read does; an accepted one must parse.
TEST(TiXmlNesting, RefusesWhatTinyXmlWouldNestTooDeepAndNothingElse)
{
    const std::size_t limit = TiXmlExt::maxNesting;
    const std::string deep = repeated("<a>", 100000);
    struct Case
    {
        const char* name;
        std::string text;
        bool refused;
        TiXmlEncoding encoding;
    };
    const Case cases[] = {
        {"300 KB of opening tags", deep, true, TIXML_DEFAULT_ENCODING},
        {"the limit", nested(limit), false, TIXML_DEFAULT_ENCODING},
        {"one past the limit", nested(limit + 1), true, TIXML_DEFAULT_ENCODING},
        {"one past the limit, in UTF-8", nested(limit + 1), true, TIXML_ENCODING_UTF8},
        {"one past the limit after a declaration", "<?xml version=\"1.0\"?>" + nested(limit + 1), true,
            TIXML_DEFAULT_ENCODING},
        {"empty elements at the limit", nested(limit, "<b/><c x='1' />"), false, TIXML_DEFAULT_ENCODING},
        {"many empty elements", "<r>" + repeated("<b/>", 100000) + "</r>", false, TIXML_DEFAULT_ENCODING},
        {"siblings", "<r>" + repeated(nested(limit - 1), 20) + "</r>", false, TIXML_DEFAULT_ENCODING},
        {"in a comment", "<r><!--" + deep + "--></r>", false, TIXML_DEFAULT_ENCODING},
        {"in a comment at the document's level", "<!--" + deep + "--><r/>", false, TIXML_DEFAULT_ENCODING},
        {"in a CDATA section", "<r><![CDATA[" + deep + "]]></r>", false, TIXML_DEFAULT_ENCODING},
        {"in a double-quoted attribute", "<r x=\"" + deep + "\"/>", false, TIXML_DEFAULT_ENCODING},
        {"in a single-quoted attribute", "<r x='" + deep + "'></r>", false, TIXML_DEFAULT_ENCODING},
        {"in a declaration's quotes", "<?xml version=\"1.0\" encoding=\"" + deep + "\"?><r/>", false,
            TIXML_DEFAULT_ENCODING},
        {"in a declaration's single quotes", "<?xml version='" + deep + "'?><r/>", false, TIXML_DEFAULT_ENCODING},
        // An attribute value with ">" or "/>" does not end the tag, in either quote.
        {"\"/>\" in double quotes", "<r x=\"/>\">" + nested(limit) + "</r>", true, TIXML_DEFAULT_ENCODING},
        {"\"/>\" in single quotes", "<r x='/>'>" + nested(limit - 1) + "</r>", false, TIXML_DEFAULT_ENCODING},
        {"\">\" in single quotes", "<r x='>' y=\"a>b\">" + nested(limit) + "</r>", true, TIXML_DEFAULT_ENCODING},
        // TinyXML ends "<!" and "<?" constructs at their first ">", quotes or not.
        {"after a quote in an unknown construct", "<!DOCTYPE r \">" + nested(limit + 1) + "\">", true,
            TIXML_DEFAULT_ENCODING},
        {"after a quote in a processing instruction", "<r><?go \"?>" + nested(limit) + "\"?></r>", true,
            TIXML_DEFAULT_ENCODING},
        {"after a processing instruction", "<?go x?>" + nested(limit), false, TIXML_DEFAULT_ENCODING},
        {"a comment that does not close", "<r><!--" + nested(limit + 1) + "</r>", false, TIXML_DEFAULT_ENCODING},
        // TinyXML reads a numeric character reference up to the next ";", skipping what lies between, so
        // here the first attribute swallows the second's opening quote and the tag ends at '">'.
        {"a character reference that swallows a quote", "<r x=\"&#x\" y='x;\">" + repeated("<a>", limit) + "'/>",
            true, TIXML_DEFAULT_ENCODING},
        // In UTF-8 TinyXML steps over a whole sequence from its lead byte, quote and all; without a known
        // encoding it takes the byte alone.
        {"a lead byte that swallows a quote in UTF-8", "<r x=\"\xF0\" y='\">" + repeated("<a>", limit) + "'/>",
            true, TIXML_ENCODING_UTF8},
        {"a lead byte that swallows a quote once declared UTF-8",
            "<?xml version='1.0' encoding='utf-8'?><r x=\"\xF0\" y='\">" + repeated("<a>", limit) + "'/>", true,
            TIXML_DEFAULT_ENCODING},
        {"a lead byte taken alone", "<r x=\"\xF0\" y='\">" + repeated("<a>", limit) + "'/>", false,
            TIXML_DEFAULT_ENCODING},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TiXmlExt::nestsDeeperThan(c.text.c_str(), limit, c.encoding), c.refused);
        TiXmlDocument document;
        document.InsertEndChild(TiXmlElement("before"));
        const bool parsed = TiXmlExt::parse(document, c.text, c.encoding);
        if (c.refused)
        {
            EXPECT_FALSE(parsed);
            EXPECT_TRUE(document.Error());
            EXPECT_EQ(document.FirstChild(), nullptr);
        }
    }
}

// The accepted texts that TinyXML reads completely, to show the walk keeps to its reading.
TEST(TiXmlNesting, AcceptedTextsParseAsTinyXmlReadsThem)
{
    const std::string deep = repeated("<a>", 1000);
    for (const std::string& text : {nested(TiXmlExt::maxNesting), "<r><!--" + deep + "--></r>",
             "<r><![CDATA[" + deep + "]]></r>", "<r x=\"" + deep + "\" y='>'/>",
             "<?xml version=\"1.0\" encoding=\"" + deep + "\"?><r/>", std::string("<r x=\"&#x\" y='x;\"><a/></r>")})
    {
        TiXmlDocument document;
        EXPECT_TRUE(TiXmlExt::parse(document, text)) << text.substr(0, 60) << " " << document.ErrorDesc();
        EXPECT_NE(document.RootElement(), nullptr) << text.substr(0, 60);
    }
}
