/*
 * Checks the per-category registries of block factories and the blocks they create. namesOf lists
 * a registry's type names in registry order. make looks up a factory by name, records a failure
 * and yields null when the name is missing. The tests cover registry order, exact per-category
 * lookup, that each factory creates its own type, port counts, editor sizes, connector positions
 * and default property values.
 */
#include "engine/particles/BlockConstructorGeneric.h"
#include "engine/particles/BlockFactory.h"
#include "engine/particles/BlockFunctions.h"
#include "engine/particles/BlockGeneratorSimple.h"
#include "engine/particles/BlockModifiers.h"
#include "engine/particles/BlockParameterTyped.h"
#include "engine/particles/BlockTerminatorConditional.h"
#include "engine/particles/DistributionRandomRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Math::Vector3;

namespace
{
template <class Base>
std::vector<std::wstring> namesOf()
{
    std::vector<std::wstring> names;
    for (const BlockFactory<Base>* factory : BlockFactory<Base>::registry())
        names.push_back(factory->typeName());
    return names;
}

template <class Base>
std::unique_ptr<Base> make(const wchar_t* name)
{
    // find matches the whole name exactly. The lookup test below shows that case and trailing
    // spaces matter and that each category searches only its own registry.
    const BlockFactory<Base>* factory = BlockFactory<Base>::find(name);
    EXPECT_NE(factory, nullptr) << "no factory for the type";
    return factory ? factory->create() : nullptr;
}
}

TEST(BlockTypes, RegistriesHoldEveryTypeInOrder)
{
    using Names = std::vector<std::wstring>;
    // Registry order is also the order in which the round-trip test in the save/load tests visits
    // the types.
    EXPECT_EQ(namesOf<BlockParameter>(), (Names{L"Float", L"Vector3", L"Spawn Global Position"}));
    EXPECT_EQ(namesOf<BlockModifier>(), (Names{L"Linear addition", L"Move", L"Gravity"}));
    EXPECT_EQ(namesOf<BlockGenerator>(), (Names{L"Generator"}));
    EXPECT_EQ(namesOf<BlockTerminator>(), (Names{L"Terminator: v1 < v2"}));
    EXPECT_EQ(namesOf<BlockConstructor>(), (Names{L"Constructor"}));
    EXPECT_EQ(namesOf<BlockFunction>(),
              (Names{L"Distribution", L"Distribution3", L"Split", L"Join", L"Add", L"Sub", L"Mul", L"Div",
                     L"Add (vector)", L"Sub (vector)", L"Scale (vector)", L"Clamp", L"InterpTrack", L"InterpTrack3"}));
}

TEST(BlockTypes, LookupIsExactAndPerCategory)
{
    // "float" and "Float " both miss, and names from other categories are not found.
    EXPECT_EQ(BlockFactory<BlockParameter>::find(L"float"), nullptr);
    EXPECT_EQ(BlockFactory<BlockParameter>::find(L"Float "), nullptr);
    EXPECT_EQ(BlockFactory<BlockFunction>::find(L"Move"), nullptr);
    EXPECT_EQ(BlockFactory<BlockModifier>::find(L"Float"), nullptr);

    const BlockFactory<BlockModifier>* move = BlockFactory<BlockModifier>::find(L"Move");
    ASSERT_NE(move, nullptr);
    const std::unique_ptr<BlockModifier> block = move->create();
    EXPECT_NE(dynamic_cast<BlockModifierVelocityMove*>(block.get()), nullptr);
    // isOfType accepts the block made by the Move factory and rejects it for the Gravity factory,
    // so it tells types apart within one category.
    EXPECT_TRUE(move->isOfType(*block));
    EXPECT_FALSE(BlockFactory<BlockModifier>::find(L"Gravity")->isOfType(*block));
}

TEST(BlockTypes, EveryFactoryCreatesItsOwnTypeWithItsTypeNameAsCaption)
{
    // A generic lambda, so the same check runs over registries whose factories produce different
    // Base types.
    const auto check = [](const auto& registry, bool captionIsTypeName) {
        for (const auto* factory : registry)
        {
            const auto block = factory->create();
            EXPECT_TRUE(factory->isOfType(*block));
            EXPECT_EQ(block->caption, captionIsTypeName ? factory->typeName() : std::wstring());
        }
    };
    // Parameters start with an empty caption. Blocks of every other category take their factory's
    // type name as caption.
    check(BlockFactory<BlockParameter>::registry(), false);
    check(BlockFactory<BlockModifier>::registry(), true);
    check(BlockFactory<BlockFunction>::registry(), true);
    check(BlockFactory<BlockGenerator>::registry(), true);
    check(BlockFactory<BlockTerminator>::registry(), true);
    check(BlockFactory<BlockConstructor>::registry(), true);
}

TEST(BlockTypes, PortsAndEditorGeometry)
{
    struct Case
    {
        std::unique_ptr<BlockEditable> block;
        std::size_t inputs, outputs;
        int width, height;
    };
    // Function and parameter blocks are 100 wide and the other kinds 170. Function heights grow
    // with the larger port count: 25 for one port, 35 for two, 50 for three. Parameters are 40
    // tall whatever their ports.
    Case cases[] = {
        {make<BlockGenerator>(L"Generator"), 0, 0, 170, 50},
        {make<BlockTerminator>(L"Terminator: v1 < v2"), 2, 0, 170, 50},
        {make<BlockModifier>(L"Linear addition"), 1, 1, 170, 50},
        {make<BlockModifier>(L"Move"), 2, 1, 170, 50},
        {make<BlockConstructor>(L"Constructor"), 5, 0, 170, 80},
        {make<BlockFunction>(L"Distribution"), 0, 1, 100, 25},
        {make<BlockFunction>(L"Clamp"), 1, 1, 100, 25},
        {make<BlockFunction>(L"Add"), 2, 1, 100, 35},
        {make<BlockFunction>(L"Split"), 1, 3, 100, 50},
        {make<BlockFunction>(L"Join"), 3, 1, 100, 50},
        {make<BlockParameter>(L"Float"), 1, 1, 100, 40},
        {make<BlockParameter>(L"Spawn Global Position"), 0, 1, 100, 40},
    };
    for (const Case& c : cases)
    {
        // Labels each case by caption. Parameter captions are empty, so the parameter cases carry
        // blank labels.
        SCOPED_TRACE(c.block->caption);
        EXPECT_EQ(c.block->inputCount(), c.inputs);
        EXPECT_EQ(c.block->outputCount(), c.outputs);
        EXPECT_EQ(c.block->width(), c.width);
        EXPECT_EQ(c.block->height(), c.height);
    }
}

TEST(BlockTypes, ConnectorPlacement)
{
    // Modifier ports stack down the left edge, inputs and outputs together.
    BlockModifierVelocityMove move;
    // Ports are 15 apart starting at y 10. The result output comes third, at 40, on side 0 after
    // both inputs.
    EXPECT_EQ(move.position.y(), 10);
    EXPECT_EQ(move.velocity.y(), 25);
    EXPECT_EQ(move.result.y(), 40);
    EXPECT_EQ(move.result.side(), 0);
    EXPECT_FALSE(move.result.allowsMultiple());

    // Function inputs on the left, outputs on the right edge, each side counted separately.
    BlockFunctionSplit split;
    // Inputs and outputs each start at y 10 on their own side. So z, the third output, sits at 10
    // + 2 * 15 = 40, and outputs sit at x 100, the block's width.
    EXPECT_EQ(split.vector.side(), 0);
    EXPECT_EQ(split.vector.y(), 10);
    EXPECT_EQ(split.z.side(), 1);
    EXPECT_EQ(split.z.x(), 100);
    EXPECT_EQ(split.z.y(), 40);
    // The input takes a single link; an output may feed many.
    EXPECT_FALSE(split.vector.allowsMultiple());
    EXPECT_TRUE(split.x.allowsMultiple());

    BlockParameterTyped<Vector3> parameter;
    // Here output and input share one count: valueOutput comes first at y 10 and modifierInput
    // next at 25.
    EXPECT_EQ(parameter.valueOutput.side(), 1);
    EXPECT_EQ(parameter.valueOutput.x(), 100);
    EXPECT_EQ(parameter.valueOutput.y(), 10);
    EXPECT_EQ(parameter.modifierInput.y(), 25);
    EXPECT_TRUE(parameter.modifierInput.allowsMultiple());
}

TEST(BlockTypes, DefaultProperties)
{
    BlockParameterTyped<Vector3> vectorParameter;
    // With no distribution set, a vector parameter samples the zero vector.
    EXPECT_EQ(vectorParameter.distribution->sample(), Vector3());
    EXPECT_FALSE(vectorParameter.burstCollective);

    EXPECT_EQ(BlockModifierLinearAddition().speed, 1.0f);
    EXPECT_EQ(BlockModifierGravity().gravity, Vector3(0, -9.8f, 0));

    BlockGeneratorSimple generator;
    EXPECT_EQ(generator.phaseDistribution->sample(), 0.0f);
    EXPECT_EQ(generator.intervalDistribution->sample(), 0.1);
    EXPECT_EQ(generator.burstDistribution->sample(), 1u);

    BlockConstructorGeneric constructor;
    EXPECT_EQ(constructor.sliceX, 4u);
    EXPECT_EQ(constructor.sliceY, 4u);
    EXPECT_EQ(constructor.texturePath, L"default");
    EXPECT_EQ(constructor.materialPath, L"default");

    BlockFunctionClamp clamp;
    EXPECT_EQ(clamp.lower, 0.0f);
    EXPECT_EQ(clamp.upper, 0.0f);
    // A default interpolation track has no keys and no looping.
    EXPECT_TRUE(BlockFunctionInterpTrack().track.keys.empty());
    EXPECT_FALSE(BlockFunctionInterpTrack().track.loopLeft);
}
