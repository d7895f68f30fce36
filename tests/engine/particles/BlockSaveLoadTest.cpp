/*
 * Checks how particle editor blocks write themselves to XML and read themselves back. For every
 * block type in each category's BlockFactory registry, customise gives a fresh block non-default
 * properties. That block is saved into a <block> element, printed, parsed again and loaded into a
 * second fresh block, whose own saved text must match. The other tests pin the exact written form
 * of a few blocks, the fallbacks used when optional elements are absent, the byte-per-character
 * handling of names, and which exception type each missing required element or attribute raises.
 */
#include "engine/particles/BlockConstructorGeneric.h"
#include "engine/particles/BlockFactory.h"
#include "engine/particles/BlockFunctions.h"
#include "engine/particles/BlockGeneratorSimple.h"
#include "engine/particles/BlockModifiers.h"
#include "engine/particles/BlockParameterTyped.h"
#include "engine/particles/BlockTerminatorConditional.h"
#include "engine/particles/DistributionBox.h"
#include "engine/particles/DistributionRandomRange.h"
#include "engine/particles/DistributionRandomVector3.h"

#include "engine/core/TiXmlExt.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

using Math::Vector3;

namespace
{
// Stream printing puts the element on one line with no indentation or newlines, so saved texts can
// be compared directly with the literal strings in the tests below.
std::string print(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.CStr();
}

// Each call saves into a fresh element named block, so every saved text has a <block> root even
// when the block was loaded from the <b> elements used in the loading tests.
std::string saved(const BlockEditable& block)
{
    TiXmlElement element("block");
    block.save(&element);
    return print(element);
}

// Builds a two-key track whose values depend on scale, so the three axes of an InterpTrack3 get
// tracks that differ from each other. For example, with scale 2, b.in and b.out are 6 and
// a.outTangentY is 2.
InterpTrack someTrack(float scale)
{
    InterpTrack track;
    InterpTrackKey a, b;
    a.type = 2;
    a.outTangentX = 0.25f;
    a.outTangentY = scale;
    b.time = 2;
    b.in = b.out = 3 * scale;
    b.corner = true;
    track.keys = {a, b};
    track.loopRight = true;
    return track;
}

// Gives every property of the block a value other than its default.
void customise(BlockEditable& block)
{
    // Fractional positions let the round trip show how they come back: 12.7 returns as 12 and -3.2
    // as -3.
    block.x = 12.7f;
    block.y = -3.2f;
    // The casts are tried in order, so typed parameters match their own branches before the plain
    // BlockParameter branch, which only sets the caption "origin". A block matching no branch
    // keeps every default except its position.
    if (auto* p = dynamic_cast<BlockParameterTyped<float>*>(&block))
    {
        p->caption = L"age";
        p->burstCollective = true;
        p->distribution = new DistributionRandomRange<float>(1, 2);
    }
    else if (auto* p = dynamic_cast<BlockParameterTyped<Vector3>*>(&block))
    {
        p->caption = L"velocity";
        p->distribution = new DistributionBox({-1, 0, -1}, {1, 2, 1});
    }
    else if (auto* p = dynamic_cast<BlockParameter*>(&block))
        p->caption = L"origin";
    else if (auto* m = dynamic_cast<BlockModifierLinearAddition*>(&block))
        m->speed = 2.5f;
    else if (auto* m = dynamic_cast<BlockModifierGravity*>(&block))
        m->gravity = {1, -3.5f, 0.25f};
    else if (auto* g = dynamic_cast<BlockGeneratorSimple*>(&block))
    {
        g->phaseDistribution = new DistributionRandomRange<float>(0, 1);
        g->intervalDistribution = new DistributionFixed<double>(0.25);
        g->burstDistribution = new DistributionRandomRange<unsigned int>(1, 3);
    }
    else if (auto* c = dynamic_cast<BlockConstructorGeneric*>(&block))
    {
        c->sliceX = 2;
        c->sliceY = 8;
        c->texturePath = L"particles/spark.png";
        c->materialPath = L"materials/add.mat";
    }
    else if (auto* f = dynamic_cast<BlockFunctionDistrib*>(&block))
        f->distribution = new DistributionFixed<float>(3);
    else if (auto* f = dynamic_cast<BlockFunctionDistribVector*>(&block))
        f->distribution = new DistributionRandomVector3(new DistributionFixed<float>(2));
    else if (auto* f = dynamic_cast<BlockFunctionInterpTrack*>(&block))
        f->track = someTrack(1);
    else if (auto* f = dynamic_cast<BlockFunctionInterpTrack3*>(&block))
    {
        f->trackX = someTrack(1);
        f->trackY = someTrack(2);
        f->trackZ = someTrack(-1);
    }
}

// Compares the copy's saved text with the original's rather than field by field, so any property
// that is written but not read back shows up as a text difference.
template <class Base>
void expectEveryTypeRoundTrips()
{
    for (const BlockFactory<Base>* factory : BlockFactory<Base>::registry())
    {
        // typeName is a wide string. It is narrowed one character at a time only to label failures
        // of this factory's block.
        SCOPED_TRACE(std::string(factory->typeName().begin(), factory->typeName().end()));
        const std::unique_ptr<Base> original = factory->create();
        customise(*original);
        const std::string text = saved(*original);

        TiXmlDocument document;
        document.Parse(text.c_str());
        // ASSERT returns from this helper on a parse failure, so load is never handed the root of
        // a broken document.
        ASSERT_FALSE(document.Error());
        const std::unique_ptr<Base> copy = factory->create();
        // The copy starts from factory defaults, so a property that load skipped would keep its
        // default and make the two saved texts differ.
        copy->load(document.RootElement());
        EXPECT_EQ(saved(*copy), text);
        EXPECT_EQ(copy->caption, original->caption);
        // Positions are stored as whole numbers.
        EXPECT_EQ(copy->x, 12.0f);
        EXPECT_EQ(copy->y, -3.0f);
    }
}

// Keeps the document alive while its root element is in use. A parse error is reported, but the
// test goes on.
struct Parsed
{
    explicit Parsed(const char* text)
    {
        document.Parse(text);
        EXPECT_FALSE(document.Error()) << text;
    }
    const TiXmlElement* root() const { return document.RootElement(); }
    TiXmlDocument document;
};
}

TEST(BlockSaveLoad, EveryBlockTypeWritesAndReadsBackItsProperties)
{
    expectEveryTypeRoundTrips<BlockParameter>();
    expectEveryTypeRoundTrips<BlockModifier>();
    expectEveryTypeRoundTrips<BlockFunction>();
    expectEveryTypeRoundTrips<BlockGenerator>();
    expectEveryTypeRoundTrips<BlockTerminator>();
    expectEveryTypeRoundTrips<BlockConstructor>();
}

TEST(BlockSaveLoad, WrittenForms)
{
    BlockParameterTyped<float> parameter;
    customise(parameter);
    // Position and name values are written without decimals, while gravity below is written with
    // six. The distribution element names its kind twice: as its type attribute and as its child
    // element.
    EXPECT_EQ(saved(parameter), R"(<block><position x="12" y="-3" /><name value="age" /><burstCollective value="1" />)"
                                R"(<distribution type="linear_random"><linear_random><from value="1" /><to value="2" />)"
                                R"(</linear_random></distribution></block>)");
    BlockModifierGravity gravity;
    // An untouched gravity modifier still writes its default vector (0, -9.8, 0).
    EXPECT_EQ(saved(gravity), R"(<block><position x="0" y="0" /><gravity x="0.000000" y="-9.800000" z="0.000000" /></block>)");
    BlockConstructorGeneric constructor;
    EXPECT_EQ(saved(constructor), R"(<block><position x="0" y="0" /><slice_tex x="4" y="4" />)"
                                  R"(<texture src="default" /><material src="default" /></block>)");
    // A block with no properties of its own writes only its position.
    EXPECT_EQ(saved(BlockFunctionSplit()), R"(<block><position x="0" y="0" /></block>)");
}

TEST(BlockSaveLoad, ReadingDefaultsAndAlternatives)
{
    // Load keeps the fraction (x stays 12.7), so the whole numbers seen in the round trip come
    // from writing. With no speed element, speed falls back to 1.
    Parsed noSpeed(R"(<b><position x="12.7" y="4" /></b>)");
    BlockModifierLinearAddition addition;
    addition.load(noSpeed.root());
    EXPECT_EQ(addition.speed, 1.0f);
    EXPECT_EQ(addition.x, 12.7f);

    // A single value attribute on gravity is read as a downward magnitude: 9.8 becomes (0, -9.8,
    // 0).
    Parsed gravityValue(R"(<b><position x="0" y="0" /><gravity value="9.8" /></b>)");
    BlockModifierGravity gravity;
    gravity.load(gravityValue.root());
    EXPECT_EQ(gravity.gravity, Vector3(0, -9.8f, 0));

    // Without a phase the generator starts on time, whatever it held before.
    Parsed noPhase(R"(<b><position x="0" y="0" />)"
                   R"(<time_distribution type="fixed"><fixed value="0.5" /></time_distribution>)"
                   R"(<burst_distribution type="fixed"><fixed value="3" /></burst_distribution></b>)");
    BlockGeneratorSimple generator;
    generator.phaseDistribution = new DistributionFixed<float>(0.7f);
    generator.load(noPhase.root());
    EXPECT_EQ(generator.phaseDistribution->sample(), 0.0f);
    EXPECT_EQ(generator.intervalDistribution->sample(), 0.5);
    EXPECT_EQ(generator.burstDistribution->sample(), 3u);

    // Names are stored a byte per character.
    Parsed name("<b><position x=\"0\" y=\"0\" /><name value=\"caf\xC3\xA9\" /></b>");
    // The two UTF-8 bytes of the accented letter each become one wide character, so the name loads
    // as five characters. Saving narrows them back into the same two bytes.
    BlockParameterSpawnGlobalPosition spawn;
    spawn.load(name.root());
    EXPECT_EQ(spawn.caption, std::wstring(L"caf\u00C3\u00A9"));
    EXPECT_EQ(saved(spawn), "<block><position x=\"0\" y=\"0\" /><name value=\"caf\xC3\xA9\" /></block>");
}

TEST(BlockSaveLoad, MissingRequiredPartsRaiseDataErrors)
{
    // Each case leaves out one required part. A missing element must raise ElementException and a
    // missing attribute AttributeException; here the position element is absent.
    Parsed noPosition(R"(<b><name value="a" /></b>)");
    BlockFunctionAdd add;
    EXPECT_THROW(add.load(noPosition.root()), TiXmlExt::ElementException);

    Parsed noName(R"(<b><position x="0" y="0" /></b>)");
    BlockParameterSpawnGlobalPosition spawn;
    EXPECT_THROW(spawn.load(noName.root()), TiXmlExt::ElementException);

    // A typed parameter needs its distribution element even when name and burstCollective are both
    // present.
    Parsed noDistribution(R"(<b><position x="0" y="0" /><name value="a" /><burstCollective value="0" /></b>)");
    BlockParameterTyped<float> parameter;
    EXPECT_THROW(parameter.load(noDistribution.root()), TiXmlExt::ElementException);

    // A gravity element carrying x and y is not read as the single-value form, so the missing z
    // attribute raises AttributeException.
    Parsed partialGravity(R"(<b><position x="0" y="0" /><gravity x="1" y="2" /></b>)");
    BlockModifierGravity gravity;
    EXPECT_THROW(gravity.load(partialGravity.root()), TiXmlExt::AttributeException);

    Parsed noMaterial(R"(<b><position x="0" y="0" /><slice_tex x="1" y="1" /><texture src="a.png" /></b>)");
    BlockConstructorGeneric constructor;
    EXPECT_THROW(constructor.load(noMaterial.root()), TiXmlExt::ElementException);

    Parsed noTrackZ(R"(<b><position x="0" y="0" /><trackX /><trackY /></b>)");
    BlockFunctionInterpTrack3 tracks;
    EXPECT_THROW(tracks.load(noTrackZ.root()), TiXmlExt::ElementException);

    // An unknown distribution type only has to raise the general TiXmlExt::Exception.
    Parsed unknownDistribution(R"(<b><position x="0" y="0" /><distribution type="normal" /></b>)");
    BlockFunctionDistrib distrib;
    EXPECT_THROW(distrib.load(unknownDistribution.root()), TiXmlExt::Exception);
}
