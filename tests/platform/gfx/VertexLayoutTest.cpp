/*
 * Checks how VertexLayout::fromFvf turns a vertex-format bitmask into byte offsets. A table of
 * formats gives the expected stride, diffuse offset and the offset and width of the last
 * texture-coordinate set. Further tests cover blend weights with bone indices and formats that are
 * refused.
 */
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/VertexLayout.h"

#include <gtest/gtest.h>

using Gfx::Fvf;
using Gfx::VertexLayout;

namespace
{

// One expected layout; a diffuseOffset of -1 means no colour, and the last-set fields are checked
// only when sets > 0.
struct LayoutCase
{
    const char* name;
    std::uint32_t fvf;
    unsigned stride;
    int diffuseOffset;
    unsigned sets;
    unsigned lastSetOffset;
    unsigned lastSetComponents;
};

TEST(VertexLayoutTest, ElementsFollowEachOtherInFormatOrder)
{
    // For the quad vertex, 12 bytes of position plus 4 of colour plus 8 of uv give a stride of 24,
    // with colour at 12 and uv at 16; for "weights and indices", 12 + 16 for four blend values +
    // 12 for the normal give 40.
    const LayoutCase cases[] = {
        {"position only", Fvf::Xyz, 12, -1, 0, 0, 0},
        {"quad vertex", Fvf::Xyz | Fvf::Diffuse | Fvf::texCount(1), 24, 12, 1, 16, 2},
        {"normal before colour", Fvf::Xyz | Fvf::Normal | Fvf::Diffuse, 28, 24, 0, 0, 0},
        // one set of 2 plus three tangent-space sets of 3
        {"tangent frame", Fvf::Xyz | Fvf::Normal | Fvf::texCount(4) | Fvf::texCoordSize(1, 3) |
                              Fvf::texCoordSize(2, 3) | Fvf::texCoordSize(3, 3),
         12 + 12 + 8 + 36, -1, 4, 12 + 12 + 8 + 24, 3},
        {"bone indices only", Fvf::XyzB1 | Fvf::LastBetaUByte4 | Fvf::texCount(1), 16 + 8, -1, 1, 16, 2},
        {"weights and indices", Fvf::XyzB4 | Fvf::LastBetaUByte4 | Fvf::Normal, 12 + 16 + 12, -1, 0, 0, 0},
        {"one-component set", Fvf::Xyz | Fvf::texCount(1) | Fvf::texCoordSize(0, 1), 16, -1, 1, 12, 1},
        {"four-component set", Fvf::Xyz | Fvf::texCount(1) | Fvf::texCoordSize(0, 4), 28, -1, 1, 12, 4},
    };
    for (const LayoutCase& c : cases)
    {
        VertexLayout layout;
        ASSERT_TRUE(VertexLayout::fromFvf(c.fvf, layout)) << c.name;
        EXPECT_EQ(layout.stride, c.stride) << c.name;
        EXPECT_EQ(layout.diffuseOffset, c.diffuseOffset) << c.name;
        EXPECT_EQ(layout.texCoordSets, c.sets) << c.name;
        if (c.sets > 0)
        {
            // Offsets and component counts are indexed by set, so sets - 1 is the last one.
            EXPECT_EQ(layout.texCoordOffsets[c.sets - 1], c.lastSetOffset) << c.name;
            EXPECT_EQ(layout.texCoordComponents[c.sets - 1], c.lastSetComponents) << c.name;
        }
    }
}

TEST(VertexLayoutTest, BoneIndicesTakeTheLastBlendValue)
{
    VertexLayout layout;
    // With LastBetaUByte4, the last of the three blend values holds the packed bone indices,
    // leaving 2 weights.
    ASSERT_TRUE(VertexLayout::fromFvf(Fvf::XyzB3 | Fvf::LastBetaUByte4, layout));
    EXPECT_TRUE(layout.boneIndices);
    EXPECT_EQ(layout.blendWeights, 2u);
}

TEST(VertexLayoutTest, FormatsWithoutAPlainPositionAreRefused)
{
    VertexLayout layout;
    // A mask of 0 has no position bits at all.
    EXPECT_FALSE(VertexLayout::fromFvf(0, layout));
    EXPECT_FALSE(VertexLayout::fromFvf(0x004 /* pre-transformed */, layout));
    EXPECT_FALSE(VertexLayout::fromFvf(Fvf::Xyz | Fvf::texCount(9), layout));
}

} // namespace
