#include "engine/particles/BlockFunctions.h"
#include "engine/particles/BlockModifiers.h"
#include "engine/particles/BlockParameterTyped.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using Math::Vector3;

namespace
{
bool linked(const Blox::Input& input, const Blox::Output& output)
{
    bool inputSide = false;
    for (std::size_t i = 0; i < input.linkCount(); ++i)
        inputSide |= &input.link(i) == &output;
    bool outputSide = false;
    for (std::size_t i = 0; i < output.linkCount(); ++i)
        outputSide |= &output.link(i) == &input;
    EXPECT_EQ(inputSide, outputSide) << "a link must be stored on both sides";
    return inputSide && outputSide;
}
}

TEST(Blox, ConnectingAnInputAgainReplacesItsOldLinkOnBothSides)
{
    BlockFunctionDistrib first, second;
    BlockFunctionClamp clamp;
    clamp.x.connect(first.result);
    EXPECT_TRUE(linked(clamp.x, first.result));

    // Linked from the output's side this time: the input still takes only one link.
    second.result.connect(clamp.x);
    EXPECT_TRUE(linked(clamp.x, second.result));
    EXPECT_EQ(clamp.x.linkCount(), 1u);
    EXPECT_EQ(first.result.linkCount(), 0u);
}

TEST(Blox, SamePairTwiceIsOneLink)
{
    BlockFunctionDistrib source;
    BlockFunctionClamp clamp;
    clamp.x.connect(source.result);
    clamp.x.connect(source.result);
    source.result.connect(clamp.x);
    EXPECT_EQ(clamp.x.linkCount(), 1u);
    EXPECT_EQ(source.result.linkCount(), 1u);
}

TEST(Blox, DisconnectRemovesBothSides)
{
    BlockFunctionDistrib source;
    BlockFunctionClamp a, b;
    a.x.connect(source.result);
    b.x.connect(source.result);
    source.result.disconnect(a.x);
    EXPECT_EQ(a.x.linkCount(), 0u);
    ASSERT_EQ(source.result.linkCount(), 1u);
    EXPECT_EQ(&source.result.link(0), &b.x);
    // Removing a link that does not exist changes nothing.
    a.x.disconnect(source.result);
    EXPECT_EQ(source.result.linkCount(), 1u);
}

TEST(Blox, DestroyingABlockUnlinksEveryPartner)
{
    BlockFunctionClamp a, b, c;
    {
        BlockFunctionDistrib source;
        a.x.connect(source.result);
        b.x.connect(source.result);
        c.x.connect(source.result);
        EXPECT_EQ(source.result.linkCount(), 3u);
    }
    EXPECT_EQ(a.x.linkCount(), 0u);
    EXPECT_EQ(b.x.linkCount(), 0u);
    EXPECT_EQ(c.x.linkCount(), 0u);

    // The same from the input side: the feeding output forgets the destroyed input.
    BlockFunctionDistrib source;
    {
        BlockFunctionClamp consumer;
        consumer.x.connect(source.result);
        a.x.connect(source.result);
    }
    ASSERT_EQ(source.result.linkCount(), 1u);
    EXPECT_EQ(&source.result.link(0), &a.x);
}

TEST(Blox, ParameterConnectorsTakeManyLinksAndAModifierResultDrivesOne)
{
    BlockParameterTyped<float> age, other;
    BlockModifierLinearAddition grow, shrink;
    // A parameter's input collects the results of several modifiers.
    age.modifierInput.connect(grow.changedValue);
    age.modifierInput.connect(shrink.changedValue);
    EXPECT_EQ(age.modifierInput.linkCount(), 2u);
    // A modifier's result output keeps one link: linking it elsewhere drops the old one.
    other.modifierInput.connect(grow.changedValue);
    EXPECT_TRUE(linked(other.modifierInput, grow.changedValue));
    EXPECT_FALSE(linked(age.modifierInput, grow.changedValue));
    EXPECT_TRUE(linked(age.modifierInput, shrink.changedValue));
}

TEST(Blox, CanConnectChecksKindAndValueType)
{
    BlockFunctionDistrib floatSource;
    BlockFunctionDistribVector vectorSource;
    BlockFunctionClamp clamp;
    BlockParameterTyped<float> parameter;
    BlockModifierLinearAddition modifier;

    EXPECT_TRUE(clamp.x.canConnect(floatSource.result));
    EXPECT_TRUE(floatSource.result.canConnect(clamp.x));
    EXPECT_FALSE(clamp.x.canConnect(vectorSource.result));
    EXPECT_FALSE(vectorSource.result.canConnect(clamp.x));
    // A modifier's result is not a plain float, and a parameter's input takes nothing else.
    EXPECT_FALSE(clamp.x.canConnect(modifier.changedValue));
    EXPECT_FALSE(parameter.modifierInput.canConnect(floatSource.result));
    EXPECT_TRUE(parameter.modifierInput.canConnect(modifier.changedValue));
    // Two inputs (or two outputs) never connect.
    EXPECT_FALSE(clamp.x.canConnect(modifier.value));
    EXPECT_FALSE(floatSource.result.canConnect(parameter.valueOutput));
}

TEST(Blox, ConnectLinksAnyValueTypeButNeverTwoInputs)
{
    BlockFunctionDistribVector vectorSource;
    BlockFunctionClamp clamp;
    BlockModifierLinearAddition modifier;
    // No type test here: mismatched links are found when the graph is compiled.
    clamp.x.connect(vectorSource.result);
    EXPECT_EQ(clamp.x.linkCount(), 1u);
    EXPECT_THROW(clamp.x.connect(modifier.value), std::bad_cast);
    EXPECT_THROW(vectorSource.result.connect(modifier.changedValue), std::bad_cast);
    EXPECT_THROW(clamp.x.disconnect(modifier.value), std::bad_cast);
    EXPECT_EQ(modifier.value.linkCount(), 0u);
}

TEST(Blox, ConnectorsAreFoundByNumberAndRangeChecked)
{
    BlockFunctionSplit split;
    EXPECT_EQ(&split.input(0), &split.vector);
    EXPECT_EQ(&split.output(2), &split.z);
    EXPECT_EQ(split.output(1).name(), L"y");
    EXPECT_EQ(&split.output(0).owner(), &split);
    EXPECT_THROW(split.input(1), std::out_of_range);
    EXPECT_THROW(split.output(3), std::out_of_range);
}
