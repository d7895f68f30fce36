/*
 * These tests cover the XML serialisation archives. The saving archive appends one typed element
 * with a value attribute per value. The loading archive walks the same elements in order and reads
 * each value attribute whatever its tag. Nested Serializable objects and containers become
 * serializable elements whose first child is an int count. Helpers wrap a saving archive around a
 * fresh root, or a loading archive around a parsed document, so each test either compares written
 * XML or feeds hand-written XML back.
 */
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/SerializeBimap.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/SerializeMath.h"
#include "engine/core/TiXmlExt.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace
{
std::string compact(const TiXmlNode& node)
{
    std::ostringstream out;
    // TinyXML's stream operator prints the node on one line without indentation. That is the
    // compact form the expected strings use.
    out << node;
    return out.str();
}

// Runs `body` over a saving archive on a fresh element and returns that element's compact XML.
template <class F>
std::string saveToXml(F body)
{
    // The root lives in this frame, so the XML is taken before the archive and the root go away.
    TiXmlElement root("archive");
    boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlSaving(&root));
    body(*archive);
    return compact(root);
}

// Parses `xml` and runs `body` over a loading archive on its root element.
template <class F>
void loadFromXml(const std::string& xml, F body)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    // An ASSERT leaves only this helper, so body is not run when the XML does not parse.
    ASSERT_FALSE(document.Error()) << xml;
    boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlLoading(document.RootElement()));
    body(*archive);
}

enum class Colour : int { Red, Green, Blue = 7 };
}

template <>
struct SerializedEnumRange<Colour>
{
    // A count of 8 makes stored values -1 and 8 out of range on load, while 7 for Blue loads.
    static constexpr int count = 8;
};

namespace
{

// An empty type used only as the parameter of Name<Tag>.
struct Tag {};

struct Record : Serializable
{
    std::string text;
    double precise = 0.0;
    float rough = 0.0f;
    unsigned int count = 0;
    int offset = 0;
    bool flag = false;
    std::vector<unsigned int> numbers;
    std::vector<bool> flags;
    std::vector<boost::optional<unsigned int>> slots;
    std::vector<Colour> colours;
    std::vector<std::string> words;
    std::set<unsigned int> seen;
    std::map<Name<Tag>, boost::filesystem::path> files;
    std::multimap<int, std::string> notes;
    boost::bimaps::bimap<unsigned int, unsigned int> pairs;
    boost::optional<float> maybe;
    Name<Tag> tag = Name<Tag>("untagged");
    Math::Vector2 size;
    Math::Vector3 position;

    void serialize(SerializeArchive& ar) override
    {
        // One member list serves both directions, so saving and loading always see the same order.
        ar % text % precise % rough % count % offset % flag;
        serializePlainContainer(ar, numbers);
        serializePlainContainer(ar, flags);
        serializePlainContainer(ar, slots);
        serializePlainContainer(ar, colours);
        serializePlainContainer(ar, words);
        serializeSetContainer(ar, seen);
        serializeMapContainer(ar, files);
        serializeMapContainer(ar, notes);
        ar % pairs % maybe % tag % size % position;
    }
};

// Holder nests a Record directly and in a vector. The int after them shows the reader ends just
// past the nested elements.
struct Holder : Serializable
{
    Record inner;
    std::vector<Record> list;
    int after = 0;

    void serialize(SerializeArchive& ar) override
    {
        ar % inner;
        serializePlainContainer(ar, list);
        ar % after;
    }
};

Record sampleRecord()
{
    Record r;
    r.text = "a <quoted> & \"escaped\" text";
    r.precise = 0.1;
    r.rough = 0.33f;
    r.count = 4294967295u;
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    r.offset = -2147483647 - 1;
    r.flag = true;
    r.numbers = {3, 1, 2};
    r.flags = {true, false, true};
    r.slots = {boost::none, 7u};
    r.colours = {Colour::Blue, Colour::Red};
    r.words = {"", "two words"};
    r.seen = {9, 4};
    r.files = {{Name<Tag>("key"), "/menu/a.png"}, {Name<Tag>("other").withInstance(3), "b c"}};
    // The multimap keeps two entries under key 1, so duplicates must survive.
    r.notes = {{1, "x"}, {1, "y"}, {-5, "z"}};
    r.pairs.insert({5u, 50u});
    r.pairs.insert({1u, 10u});
    r.maybe = -1.5f;
    r.tag = Name<Tag>("tag").withInstance(2);
    r.size = {1.0f, 2.5f};
    r.position = {-1.0f, 0.0f, 1e-30f};
    return r;
}

void expectSameRecord(const Record& a, const Record& b)
{
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.precise, b.precise);
    EXPECT_EQ(a.rough, b.rough);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.slots, b.slots);
    EXPECT_EQ(a.colours, b.colours);
    EXPECT_EQ(a.words, b.words);
    EXPECT_EQ(a.seen, b.seen);
    EXPECT_EQ(a.files, b.files);
    EXPECT_EQ(a.notes, b.notes);
    EXPECT_TRUE(a.pairs == b.pairs);
    EXPECT_EQ(a.maybe, b.maybe);
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.position, b.position);
}
}

TEST(SerializeArchiveXml, EveryKindOfValueRoundTrips)
{
    Holder saved;
    saved.inner = sampleRecord();
    saved.list = {sampleRecord(), Record()};
    saved.after = 42;
    const std::string xml = saveToXml([&](SerializeArchive& ar) { ar % saved; });

    Holder loaded;
    // Five default entries must shrink to the two stored, since loading resizes the vector to the
    // stored count.
    loaded.list.resize(5);
    loadFromXml(xml, [&](SerializeArchive& ar) { ar % loaded; });

    expectSameRecord(saved.inner, loaded.inner);
    ASSERT_EQ(loaded.list.size(), 2u);
    expectSameRecord(saved.list[0], loaded.list[0]);
    expectSameRecord(saved.list[1], loaded.list[1]);
    EXPECT_EQ(loaded.after, 42);
}

TEST(SerializeArchiveXml, AStoredEnumerationOutsideItsRangeFailsTheLoad)
{
    for (int stored : {-1, 8, 2147483647})
    {
        std::vector<Colour> colours;
        // The vector's count is 2: 7 loads as Blue, and the second value is the one that falls
        // outside the range.
        const std::string xml = "<archive><serializable><int value=\"2\" /><int value=\"7\" /><int value=\"" +
                                std::to_string(stored) + "\" /></serializable></archive>";
        EXPECT_THROW(loadFromXml(xml, [&](SerializeArchive& ar) { serializePlainContainer(ar, colours); }),
            TiXmlExt::Exception) << stored;
    }
}

TEST(SerializeArchiveXml, ValuesAreWrittenAsTypedElements)
{
    std::string text = "x";
    double d = 0.5;
    float f = 1.0f;
    float third = 0.33f;
    unsigned int u = 7;
    int i = -3;
    bool b = true;
    const std::string xml = saveToXml([&](SerializeArchive& ar) { ar % text % d % f % third % u % i % b; });
    // 0.33f is written as 0.330000013, nine significant digits, enough to read back the same
    // float. 1.0f is written as 1.
    EXPECT_EQ(xml, "<archive><string value=\"x\" /><double value=\"0.5\" /><float value=\"1\" />"
                   "<float value=\"0.330000013\" /><uint value=\"7\" /><int value=\"-3\" /><bool value=\"1\" />"
                   "</archive>");
}

TEST(SerializeArchiveXml, FloatingPointTextReadsBackBitExactly)
{
    const double doubles[] = {0.1, 1.0 / 3.0, -0.0, 1e-310, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(), 123456789.123456789};
    // Negative zero, the subnormals 1e-310 and 1e-40f, and the extremes are included. 16777217.0f
    // is already rounded to 16777216 as a float. memcmp compares bits, so -0.0 must not come back
    // as +0.0.
    const float floats[] = {0.33f, 0.1f, -0.0f, 1e-40f, std::numeric_limits<float>::max(), 16777217.0f};
    for (double value : doubles)
    {
        double copy = value;
        const std::string xml = saveToXml([&](SerializeArchive& ar) { ar % copy; });
        double loaded = 42.0;
        loadFromXml(xml, [&](SerializeArchive& ar) { ar % loaded; });
        EXPECT_EQ(std::memcmp(&value, &loaded, sizeof value), 0) << xml;
    }
    for (float value : floats)
    {
        float copy = value;
        const std::string xml = saveToXml([&](SerializeArchive& ar) { ar % copy; });
        float loaded = 42.0f;
        loadFromXml(xml, [&](SerializeArchive& ar) { ar % loaded; });
        EXPECT_EQ(std::memcmp(&value, &loaded, sizeof value), 0) << xml;
    }
}

TEST(SerializeArchiveXml, BadNumberTextLoadsZeroAndLoadingGoesOn)
{
    struct Case
    {
        const char* tag;
        const char* text;
    };
    // Only a whole number with no spaces or suffix is accepted, and for bool only 0 or 1. Too
    // large an int is bad as well. Each bad value loads as 0 and the following int 5 still loads.
    const Case cases[] = {{"int", "12abc"}, {"int", " 12"}, {"int", "12 "}, {"int", ""}, {"int", "99999999999"},
        {"uint", "x"}, {"float", "1.5f"}, {"double", "1,5"}, {"bool", "true"}, {"bool", "2"}, {"bool", " 1"}};
    for (const Case& c : cases)
    {
        const std::string tag = c.tag;
        const std::string xml = "<a><" + tag + " value=\"" + c.text + "\" /><int value=\"5\" /></a>";
        double loaded = -1.0;
        int next = 0;
        loadFromXml(xml, [&](SerializeArchive& ar) {
            int i = 9;
            unsigned int u = 9;
            float f = 9.0f;
            double d = 9.0;
            bool b = true;
            if (tag == "int")
                loaded = (ar % i, i);
            else if (tag == "uint")
                loaded = (ar % u, u);
            else if (tag == "float")
                loaded = (ar % f, f);
            else if (tag == "double")
                loaded = (ar % d, d);
            else
                loaded = (ar % b, b);
            ar % next;
        });
        EXPECT_EQ(loaded, 0.0) << xml;
        EXPECT_EQ(next, 5) << xml;
    }
}

TEST(SerializeArchiveXml, EmptyVectorIsACountOfZeroAndLoadingClears)
{
    std::vector<unsigned int> empty;
    const std::string xml = saveToXml([&](SerializeArchive& ar) { serializePlainContainer(ar, empty); });
    // The count is written as an int element even for a vector of unsigned.
    EXPECT_EQ(xml, "<archive><serializable><int value=\"0\" /></serializable></archive>");

    std::vector<unsigned int> target = {1, 2, 3};
    loadFromXml(xml, [&](SerializeArchive& ar) { serializePlainContainer(ar, target); });
    EXPECT_TRUE(target.empty());
}

TEST(SerializeArchiveXml, VectorOfOptionalsNestsEveryElement)
{
    std::vector<boost::optional<unsigned int>> slots = {boost::none, 7u};
    const std::string xml = saveToXml([&](SerializeArchive& ar) { serializePlainContainer(ar, slots); });
    // Each optional becomes its own serializable element: a bool for presence, then the value only
    // when it is set.
    EXPECT_EQ(xml, "<archive><serializable><int value=\"2\" />"
                   "<serializable><bool value=\"0\" /></serializable>"
                   "<serializable><bool value=\"1\" /><uint value=\"7\" /></serializable>"
                   "</serializable></archive>");
}

TEST(SerializeArchiveXml, SetOfUnsignedStoresPlainEntriesInAscendingOrder)
{
    std::set<unsigned int> seen = {30, 4};
    const std::string xml = saveToXml([&](SerializeArchive& ar) { serializeSetContainer(ar, seen); });
    // Set entries follow the count as plain uint elements, in the set's ascending order.
    EXPECT_EQ(xml, "<archive><serializable><int value=\"2\" /><uint value=\"4\" /><uint value=\"30\" />"
                   "</serializable></archive>");
}

TEST(SerializeArchiveXml, StoredEmptyOptionalKeepsThePreviousValue)
{
    boost::optional<unsigned int> target = 11u;
    // A stored empty optional does not reset the target, so 11 survives.
    loadFromXml("<a><serializable><bool value=\"0\" /></serializable></a>",
        [&](SerializeArchive& ar) { ar % target; });
    EXPECT_EQ(target, boost::optional<unsigned int>(11u));
}

TEST(SerializeArchiveXml, LoadingANameInternsUnknownText)
{
    // A type local to the test gives a Name group that is empty before the load, so the loaded
    // text must be added to it.
    struct Fresh {};
    ASSERT_TRUE(Name<Fresh>::groupList().empty());
    Name<Fresh> name;
    loadFromXml("<a><serializable><string value=\"never seen\" /><int value=\"4\" /></serializable></a>",
        [&](SerializeArchive& ar) { ar % name; });
    EXPECT_EQ(name.str(), "never seen");
    EXPECT_EQ(name.instance, 4);
    EXPECT_EQ(name, Name<Fresh>("never seen").withInstance(4));
}

TEST(SerializeArchiveXml, SkipPassesOverAWholeNestedObjectAndExtraElementsAreIgnored)
{
    const std::string xml = "<a><serializable><int value=\"1\" /><int value=\"2\" /></serializable>"
                            "<int value=\"3\" /><int value=\"4\" /></a>";
    int value = 0;
    loadFromXml(xml, [&](SerializeArchive& ar) {
        // skip() passes over the whole first element, nested children included, so value reads the
        // 3. The 4 left unread raises no error.
        ar.skip();
        ar % value;
    });
    EXPECT_EQ(value, 3);
}

TEST(SerializeArchiveXml, StoredTagsAndNamesPlayNoPartInLoading)
{
    int value = 0;
    std::string text;
    // The tags and the name attribute are not checked: anything with value 12 loads as an int, and
    // anything with value t loads as a string.
    loadFromXml("<a><anything name=\"ignored\" value=\"12\" /><other value=\"t\" /></a>",
        [&](SerializeArchive& ar) { ar % value % text; });
    EXPECT_EQ(value, 12);
    EXPECT_EQ(text, "t");
}

TEST(SerializeArchiveXml, ReadingPastTheEndThrowsADataFileException)
{
    // Each input runs out early: no elements at all, one int for two reads, a count of 3 with one
    // entry, and a count of 2000000000 with none.
    const char* truncated[] = {
        "<a />",
        "<a><int value=\"1\" /></a>",
        "<a><serializable><int value=\"3\" /><uint value=\"1\" /></serializable></a>",
        "<a><serializable><int value=\"2000000000\" /></serializable></a>",
    };
    for (const char* xml : truncated)
    {
        bool caught = false;
        int first = 0;
        int second = 0;
        std::vector<unsigned int> numbers;
        loadFromXml(xml, [&](SerializeArchive& ar) {
            try
            {
                // Inputs with a serializable element are read as a container, and the rest as two
                // ints.
                if (std::strstr(xml, "serializable"))
                    serializePlainContainer(ar, numbers);
                else
                    ar % first % second;
            }
            catch (const TiXmlExt::ElementException&)
            {
                caught = true;
            }
        });
        EXPECT_TRUE(caught) << xml;
    }
}

TEST(SerializeArchiveXml, SkippingPastTheEndThrows)
{
    loadFromXml("<a />", [](SerializeArchive& ar) { EXPECT_THROW(ar.skip(), TiXmlExt::Exception); });
}

TEST(SerializeArchiveXml, MissingValueAttributeThrowsAttributeException)
{
    loadFromXml("<a><int /></a>", [](SerializeArchive& ar) {
        int value = 0;
        // The element is there but has no value attribute, which raises AttributeException rather
        // than the ElementException of running out.
        EXPECT_THROW(ar % value, TiXmlExt::AttributeException);
    });
}

TEST(SerializeArchiveXml, AnArchiveReportsItsDirection)
{
    TiXmlElement root("archive");
    SerializeArchiveXmlSaving saving(&root);
    SerializeArchiveXmlLoading loading(&root);
    EXPECT_TRUE(saving.isSaving());
    EXPECT_FALSE(saving.isLoading());
    EXPECT_TRUE(loading.isLoading());
    EXPECT_FALSE(loading.isSaving());
    // A saving archive starts at version 0.
    EXPECT_EQ(saving.version, 0u);
}
