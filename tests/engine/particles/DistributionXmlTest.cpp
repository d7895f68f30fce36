/*
 * Checks readDistribution and writeDistribution, which turn a distribution element into a
 * DistributionPtr and back. The element names its form in a type attribute and holds a child
 * element of that same name with the form's values. Round trips compare the printed output with
 * the input text, so both the layout and the number text must come back unchanged. Other tests
 * check sampling of read values, the draw order of random_vector, and which exception each kind of
 * bad input raises.
 */
#include "engine/particles/DistributionXml.h"

#include "engine/core/RandomUnitVector.h"
#include "engine/core/TiXmlExt.h"
#include "engine/particles/DistributionRandomRange.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <string>

using Math::Vector3;

namespace
{
// Parses one element; the document lives as long as the fixture value.
struct Parsed
{
    explicit Parsed(const std::string& text)
    {
        document.Parse(text.c_str());
        EXPECT_FALSE(document.Error()) << text;
    }
    const TiXmlElement* root() const { return document.RootElement(); }

    TiXmlDocument document;
};

std::string print(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.CStr();
}

// Writes into an element named distribution, so round-trip inputs must use that tag to compare
// equal. The read-only tests below use <d> instead.
template <class T>
std::string roundTrip(const std::string& text)
{
    Parsed parsed(text);
    const DistributionPtr<T> distribution = readDistribution<T>(parsed.root());
    TiXmlElement written("distribution");
    writeDistribution(*distribution, &written);
    return print(written);
}
}

TEST(DistributionXml, EveryFormReadsAndWritesBack)
{
    const std::string floats[] = {
        R"(<distribution type="fixed"><fixed value="2.5" /></distribution>)",
        R"(<distribution type="linear_random"><linear_random><from value="-1" /><to value="3.25" /></linear_random></distribution>)",
    };
    for (const std::string& text : floats)
    {
        // 2.5, -1 and 3.25 are exactly representable in both float and double, so either type
        // gives back the same text.
        EXPECT_EQ(roundTrip<float>(text), text);
        EXPECT_EQ(roundTrip<double>(text), text);
    }
    EXPECT_EQ(roundTrip<unsigned int>(R"(<distribution type="fixed"><fixed value="7" /></distribution>)"),
              R"(<distribution type="fixed"><fixed value="7" /></distribution>)");

    // Vector forms keep x, y and z as attributes. random_vector nests a complete scalar
    // distribution as its length element, in the same type-plus-child layout.
    const std::string vectors[] = {
        R"(<distribution type="fixed_vector"><fixed_vector x="1" y="-2" z="0.5" /></distribution>)",
        R"(<distribution type="linear_random_vector"><linear_random_vector><from x="0" y="0" z="0" /><to x="1" y="2" z="3" /></linear_random_vector></distribution>)",
        R"(<distribution type="box_random"><box_random><from x="-1" y="-1" z="-1" /><to x="1" y="1" z="1" /></box_random></distribution>)",
        R"(<distribution type="random_vector"><random_vector><length type="linear_random"><linear_random><from value="1" /><to value="2" /></linear_random></length></random_vector></distribution>)",
    };
    for (const std::string& text : vectors)
        EXPECT_EQ(roundTrip<Vector3>(text), text);
}

TEST(DistributionXml, ReadValuesSampleAsWritten)
{
    Parsed fixed(R"(<d type="fixed_vector"><fixed_vector x="1" y="-2" z="0.5" /></d>)");
    EXPECT_EQ(readDistribution<Vector3>(fixed.root())->sample(), Vector3(1, -2, 0.5f));

    Parsed range(R"(<d type="linear_random"><linear_random><from value="1" /><to value="3" /></linear_random></d>)");
    const DistributionPtr<unsigned int> counts = readDistribution<unsigned int>(range.root());
    // The generator is not seeded here, so fifty samples only check that every count stays within
    // 1 to 3.
    for (int i = 0; i < 50; ++i)
    {
        const unsigned int n = counts->sample();
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, 3u);
    }
}

TEST(DistributionXml, RandomVectorIsADirectionTimesALength)
{
    Parsed fixedLength(R"(<d type="random_vector"><random_vector><length type="fixed"><fixed value="2" /></length></random_vector></d>)");
    const DistributionPtr<Vector3> twoLong = readDistribution<Vector3>(fixedLength.root());
    // With a fixed length of 2, every sample has length 2 up to float error, whatever direction is
    // drawn.
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(Math::length(twoLong->sample()), 2.0f, 1e-5f);

    // The direction's two draws come first, then the length's draw.
    Parsed randomLength(R"(<d type="random_vector"><random_vector><length type="linear_random"><linear_random><from value="1" /><to value="5" /></linear_random></length></random_vector></d>)");
    const DistributionPtr<Vector3> vectors = readDistribution<Vector3>(randomLength.root());
    // Seeding, drawing the expected parts by hand, then reseeding makes the distribution see the
    // same values. The draw taken afterwards checks that sampling used exactly as many draws as
    // the hand-made sample.
    Random::srand(2024);
    const Vector3 direction = randomUnitVector();
    const float length = DistributionRandomRange<float>(1, 5).sample();
    const int after = Random::rand();
    Random::srand(2024);
    EXPECT_EQ(vectors->sample(), direction * length);
    EXPECT_EQ(Random::rand(), after);
}

TEST(DistributionXml, BadFormsRaiseDataErrors)
{
    Parsed unknown(R"(<d type="gaussian"><gaussian value="1" /></d>)");
    EXPECT_THROW(readDistribution<float>(unknown.root()), TiXmlExt::Exception);
    // The vector forms are not scalar forms, and the other way round.
    Parsed vector(R"(<d type="fixed_vector"><fixed_vector x="1" y="2" z="3" /></d>)");
    EXPECT_THROW(readDistribution<float>(vector.root()), TiXmlExt::Exception);
    Parsed scalar(R"(<d type="fixed"><fixed value="1" /></d>)");
    EXPECT_THROW(readDistribution<Vector3>(scalar.root()), TiXmlExt::Exception);

    // A missing type attribute raises AttributeException. A linear_random with no to element
    // raises ElementException.
    Parsed noType(R"(<d><fixed value="1" /></d>)");
    EXPECT_THROW(readDistribution<float>(noType.root()), TiXmlExt::AttributeException);
    Parsed noChild(R"(<d type="linear_random"><linear_random><from value="1" /></linear_random></d>)");
    EXPECT_THROW(readDistribution<float>(noChild.root()), TiXmlExt::ElementException);
    Parsed noZ(R"(<d type="box_random"><box_random><from x="0" y="0" /><to x="1" y="1" z="1" /></box_random></d>)");
    EXPECT_THROW(readDistribution<Vector3>(noZ.root()), TiXmlExt::AttributeException);
    // A value that is not a number raises boost::bad_lexical_cast rather than a TiXmlExt
    // exception.
    Parsed badNumber(R"(<d type="fixed"><fixed value="two" /></d>)");
    EXPECT_THROW(readDistribution<float>(badNumber.root()), boost::bad_lexical_cast);
}

TEST(DistributionXml, KindsWithoutAFormCannotBeWritten)
{
    // A distribution type with no XML form of its own. Writing it raises the general
    // TiXmlExt::Exception.
    struct Custom : Distribution<float>
    {
        float sample() override { return 1; }
    };
    Custom custom;
    TiXmlElement element("distribution");
    EXPECT_THROW(writeDistribution<float>(custom, &element), TiXmlExt::Exception);
}
