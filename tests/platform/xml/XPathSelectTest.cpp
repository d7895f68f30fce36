/*
 * Checks that XPath::selectFirstElement answers a "//a/b/..." expression with the first element,
 * in document order, whose own name and chain of parent names match the steps. Each test parses a
 * TinyXML document, asserts it parsed, then compares what the call returns for a context element.
 */
#include "platform/xml/XPathSelect.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace
{
TEST(XPathSelectTest, SelectsTheFirstElementUnderItsChainOfParentsInDocumentOrder)
{
    TiXmlDocument document;
    document.Parse("<templates>"
                   "  <deep id='d'><templates id='t'><b id='1'/></templates></deep>"
                   "  <b id='2'/>"
                   "  <templates><a id='3'/><b id='4'/></templates>"
                   "</templates>");
    ASSERT_FALSE(document.Error());
    const TiXmlElement& root = *document.RootElement();
    // Although "deep" is the context, "//templates/templates/b" finds id 4 outside it, so the
    // whole document is searched.
    const TiXmlElement& context = *root.FirstChildElement("deep");

    struct Case
    {
        const char* expression;
        const char* id;
    };
    // Each expression maps to the expected id, or null where nothing may match: predicates,
    // wildcards, attributes, single-slash or relative paths and an inner "//".
    const Case cases[] = {
        {"//templates/b", "1"},
        {"//templates/a", "3"},
        {"//deep/templates", "t"},
        {"//templates/deep", "d"},
        {"//deep/b", nullptr},
        {"//templates/c", nullptr},
        {"//templates/b[2]", nullptr},
        {"//templates/*", nullptr},
        {"//templates/@id", nullptr},
        {"//templates/", nullptr},
        {"/templates/b", nullptr},
        {"templates/b", nullptr},
        {"//templates/b/x", nullptr},
        {"//deep/templates/b", "1"},
        {"//templates/deep/templates/b", "1"},
        {"//templates/templates/b", "4"},
        {"//templates/templates/a", "3"},
        {"//b", "1"},
        {"//templates//b", nullptr},
        {"//", nullptr},
    };
    for (const Case& c : cases)
    {
        const TiXmlElement* found = XPath::selectFirstElement(context, c.expression);
        if (!c.id)
            EXPECT_EQ(nullptr, found) << c.expression;
        else if (!found)
            ADD_FAILURE() << c.expression << " found nothing";
        else
            EXPECT_STREQ(c.id, found->Attribute("id")) << c.expression;
    }
}

TEST(XPathSelectTest, TheDocumentElementCountsAsAParent)
{
    TiXmlDocument document;
    document.Parse("<templates><panel/></templates>");
    EXPECT_EQ(document.RootElement()->FirstChildElement("panel"),
        XPath::selectFirstElement(*document.RootElement(), "//templates/panel"));
}
}
