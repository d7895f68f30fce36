/*
 * Exercises TiXmlExt's helpers over TinyXML. Typed attribute reads must convert the whole text or
 * throw an exception carrying the element, the attribute and the raw value. Missing attributes and
 * missing child elements throw types of their own. The file also covers walking like-named
 * siblings, appending children and parsing that stops at a given length or terminator. The fixture
 * parses one item element whose attributes cover each conversion edge case, so the tests share it.
 */
#include "engine/core/TiXmlExt.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace
{
class TiXmlExtTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The children interleave part with note and other elements, so the sibling walk below
        // must skip tags other than its own.
        document.Parse("<item empty=\"\" text=\"door \" int=\"-12\" uint=\"4294967295\" minus=\"-1\" zeroMinus=\"-0\""
                       " float=\"nan\" double=\"1e5\""
                       " one=\"1\" zero=\"0\" word=\"true\" tail=\"12abc\" space=\" 12\">"
                       "<note/><part id=\"a\"/><note/><part id=\"b\"/><part id=\"c\"/><other/></item>");
        // A fatal failure aborts SetUp, so no test body runs with item taken from a failed parse.
        ASSERT_FALSE(document.Error());
        item = document.RootElement();
    }

    // The exception attribute<T> throws for `name`, checked to carry the element and attribute names.
    template <class T>
    void expectConversionFailure(const std::string& name)
    {
        SCOPED_TRACE(name);
        try
        {
            TiXmlExt::attribute<T>(item, name);
            ADD_FAILURE() << "no exception";
        }
        catch (const TiXmlExt::ConversionException& e)
        {
            EXPECT_EQ(e.elementName, "item");
            EXPECT_EQ(e.attributeName, name);
            // value is compared with the raw text TinyXML holds for the attribute, before any
            // conversion.
            EXPECT_EQ(e.value, item->Attribute(name.c_str()));
        }
    }

    TiXmlDocument document;
    const TiXmlElement* item = nullptr;
};
} // namespace

TEST_F(TiXmlExtTest, ConvertsWholeAttributeTexts)
{
    EXPECT_EQ(TiXmlExt::attribute<std::string>(item, "text"), "door ");
    EXPECT_EQ(TiXmlExt::attribute<std::string>(item, "empty"), "");
    EXPECT_EQ(TiXmlExt::attribute<int>(item, "int"), -12);
    EXPECT_EQ(TiXmlExt::attribute<unsigned int>(item, "uint"), 4294967295u);
    EXPECT_TRUE(std::isnan(TiXmlExt::attribute<float>(item, "float")));
    EXPECT_EQ(TiXmlExt::attribute<double>(item, "double"), 100000.0);
    EXPECT_TRUE(TiXmlExt::attribute<bool>(item, "one"));
    EXPECT_FALSE(TiXmlExt::attribute<bool>(item, "zero"));
}

TEST_F(TiXmlExtTest, AFailedConversionNamesTheElementAndAttribute)
{
    expectConversionFailure<int>("empty");
    // "12abc" fails, so a numeric prefix is not enough and the whole text must convert.
    expectConversionFailure<unsigned int>("tail");
    // A minus sign is refused rather than wrapped round to a huge count.
    expectConversionFailure<unsigned int>("minus");
    // Even "-0", whose value would be zero, is refused for an unsigned type.
    expectConversionFailure<unsigned int>("zeroMinus");
    expectConversionFailure<unsigned int>("int");
    // A leading space also fails, even for a signed type.
    expectConversionFailure<int>("space");
    expectConversionFailure<float>("text");
    expectConversionFailure<double>("empty");
    expectConversionFailure<bool>("word");
    // bool accepts the 1 and 0 read above but neither the word true nor another integer such as
    // -12.
    expectConversionFailure<bool>("int");

    // The same failure reaches handlers of data-file errors and handlers of failed conversions,
    // but is not mistaken for a missing attribute.
    EXPECT_THROW(TiXmlExt::attribute<int>(item, "tail"), TiXmlExt::Exception);
    // Both EXPECT_THROW checks pass only if the one exception type derives from
    // TiXmlExt::Exception and from boost::bad_lexical_cast.
    EXPECT_THROW(TiXmlExt::attribute<int>(item, "tail"), boost::bad_lexical_cast);
    // The AttributeException handler comes first, so it would win if the conversion failure shared
    // that type.
    try
    {
        TiXmlExt::attribute<int>(item, "tail");
    }
    catch (const TiXmlExt::AttributeException&)
    {
        ADD_FAILURE() << "taken for a missing attribute";
    }
    catch (const TiXmlExt::Exception&)
    {
    }
}

TEST_F(TiXmlExtTest, AMissingAttributeThrowsWithTheElementAndAttributeNames)
{
    // The unary plus turns each captureless lambda into a plain function pointer, so the braced
    // list has one element type. "Text" differs from the fixture's "text" only in case, which
    // shows that lookup is case-sensitive.
    for (auto read : {+[](const TiXmlElement* e) { TiXmlExt::attribute<std::string>(e, "Text"); },
                      +[](const TiXmlElement* e) { TiXmlExt::attribute<bool>(e, "Text"); },
                      +[](const TiXmlElement* e) { TiXmlExt::attribute<float>(e, "Text"); }})
    {
        try
        {
            read(item);
            ADD_FAILURE() << "no exception";
        }
        catch (const TiXmlExt::AttributeException& e)
        {
            EXPECT_EQ(e.elementName, "item");
            EXPECT_EQ(e.attributeName, "Text");
        }
    }
    EXPECT_EQ(TiXmlExt::attributeOrDefault(item, "Text", "fallback"), "fallback");
    // The fallback applies only to an absent attribute; an empty value is returned as it is.
    EXPECT_EQ(TiXmlExt::attributeOrDefault(item, "empty", "fallback"), "");
}

TEST_F(TiXmlExtTest, WalksListsOfLikeElements)
{
    // childElement throws for a missing child, as shown below, so the loop's null test only ends
    // the sibling walk.
    const TiXmlElement* part = TiXmlExt::childElement(item, "part");
    std::string ids;
    // nextSiblingElement moves to the next element with the same tag, stepping over note and
    // other, and gives null after the last part.
    for (; part; part = TiXmlExt::nextSiblingElement(part))
        ids += TiXmlExt::attribute<std::string>(part, "id");
    EXPECT_EQ(ids, "abc");

    try
    {
        TiXmlExt::childElement(item, "missing");
        ADD_FAILURE() << "no exception";
    }
    catch (const TiXmlExt::ElementException& e)
    {
        EXPECT_EQ(e.parentName, "item");
        EXPECT_EQ(e.childName, "missing");
    }
}

TEST(TiXmlExt, AppendsChildElementsAtTheEnd)
{
    TiXmlElement root("profiles");
    root.SetAttribute("current", "x");
    TiXmlElement* first = TiXmlExt::appendChildElement(&root, "profile");
    TiXmlElement* second = TiXmlExt::appendChildElement(&root, "profile");
    second->SetAttribute("name", "b");

    EXPECT_EQ(root.FirstChildElement(), first);
    EXPECT_EQ(first->NextSiblingElement(), second);
    TiXmlPrinter printer;
    // Stream printing writes no line breaks or indentation, so the whole tree compares as a single
    // line.
    printer.SetStreamPrinting();
    root.Accept(&printer);
    EXPECT_EQ(printer.Str(), "<profiles current=\"x\"><profile /><profile name=\"b\" /></profiles>");
}

// A text that ends in a UTF-8 lead byte: TinyXML steps over the whole sequence and with it over the
// terminator. Whatever lies behind the text must never be parsed or even read.
TEST(TiXmlExt, ParsingNeverReadsBehindTheText)
{
    const char behind[] = "<a>x\xda\0<behind/></a>";
    const std::size_t length = 5;
    // The terminator sits right at length, so the sized case and the terminated copies describe
    // the same five bytes.
    ASSERT_EQ(behind[length], '\0');
    // An exact copy on the heap, so the sanitizer sees any read past its terminator.
    std::unique_ptr<char[]> exact(new char[length + 1]);
    std::memcpy(exact.get(), behind, length + 1);

    struct Case
    {
        const char* name;
        std::function<bool(TiXmlDocument&)> parse;
    };
    const Case cases[] = {
        {"sized", [&](TiXmlDocument& d) { return TiXmlExt::parse(d, behind, length, TIXML_ENCODING_UTF8); }},
        {"terminated", [&](TiXmlDocument& d) { return TiXmlExt::parse(d, exact.get(), TIXML_ENCODING_UTF8); }},
        {"string", [&](TiXmlDocument& d) { return TiXmlExt::parse(d, std::string(behind, length), TIXML_ENCODING_UTF8); }},
        {"undeclared encoding", [&](TiXmlDocument& d) { return TiXmlExt::parse(d, exact.get()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TiXmlDocument document;
        c.parse(document);
        const TiXmlElement* root = document.RootElement();
        // Success or failure of the parse is not checked; a child inside the root would mean the
        // markup behind the terminator was read.
        EXPECT_FALSE(root && root->FirstChildElement());
    }
}

TEST(TiXmlExt, ParsesTextsOfAGivenLength)
{
    TiXmlDocument document;
    // The length 11 covers exactly "<a><b/></a>", so the trailing "<junk" is never seen and the
    // parse succeeds.
    EXPECT_TRUE(TiXmlExt::parse(document, "<a><b/></a><junk", 11, TIXML_ENCODING_UTF8));
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->FirstChildElement()->Value(), "b");

    TiXmlDocument unclosed;
    // An unclosed root makes TinyXML report an error, which parse returns as false.
    EXPECT_FALSE(TiXmlExt::parse(unclosed, std::string("<a><b/>")));
}
