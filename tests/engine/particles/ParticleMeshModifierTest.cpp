/*
 * Tests the mesh modifiers as the component chains them through a ModifierContext.
 * ModifierQuadBuilder writes one quad per live particle, newest first, and stores each particle's
 * IndexRange. The texture mapper, colour applier and RotateZ then use those ranges to edit only
 * that particle's vertices. SlotValues stands in for a parameter's per-particle storage, indexed
 * by the cursor's current slot. colorWord packs clamped channels into an alpha, red, green, blue
 * word.
 */
#include "engine/particles/ModifierColorApplier.h"
#include "engine/particles/ModifierQuadBuilder.h"
#include "engine/particles/ModifierRotateZ.h"
#include "engine/particles/ModifierTexChannelQuadMapper.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleFunctionOutput.h"
#include "engine/particles/ParticleStorageTyped.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/PlatformMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Math::Vector3;
using namespace ParticleMesh;

namespace
{
// A per-slot value that modifiers read and write, as a parameter's storage is.
template <class T>
struct SlotValues : ParticleFunctionOutput<T>, ParticleStorageTyped<T>
{
    explicit SlotValues(std::size_t slots, const T& initial = T()) : values(slots, initial) {}
    // at() throws for a slot beyond the vector instead of reading past it.
    T value(const ParticleCursor& cursor) override { return values.at(static_cast<std::size_t>(cursor.current)); }
    void set(const ParticleCursor& cursor, const T& value) override
    {
        values.at(static_cast<std::size_t>(cursor.current)) = value;
    }
    std::vector<T> values;
};

// An emitter of 100 slots with two live particles, slot 1 (the newest, visited first) and slot 0,
// and a mesh with its edits open, as the component hands them to its modifier chain.
struct MeshChainTest : testing::Test
{
    // Equals an emitter's default pool size, which the quad builder reserves buffers for.
    static const std::size_t slots = 100;

    MeshChainTest()
    {
        // Two spawns fill slots 0 and 1; slot 1, the newer, is visited first.
        emitter.spawn(2);
        context.emitter = &emitter;
        context.mesh = mesh.get();
        // Edit handles are opened before any modifier writes, as the component does.
        context.vertices = mesh->editVertices();
        context.indices = mesh->editIndices();
        positions.values[1] = Vector3(10, 20, 3);
        positions.values[0] = Vector3(-4, 0, 1);
        sizes.values[1] = 4.0f;
        sizes.values[0] = 2.0f;
    }

    void buildQuads()
    {
        // The builder reads positions and sizes and writes each particle's range into ranges.
        ModifierQuadBuilder builder(positions, sizes, ranges);
        builder.apply(context);
    }

    ParticleEmitter emitter;
    boost::intrusive_ptr<DynamicMesh> mesh{new DynamicMesh(Mesh::TriangleList, nullptr)};
    ModifierContext context;
    SlotValues<Vector3> positions{slots};
    SlotValues<float> sizes{slots};
    SlotValues<IndexRange> ranges{slots};
};

void expectNear(const Vector3& expected, const Vector3& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-5f) << what;
}
}

TEST_F(MeshChainTest, NoLiveParticlesGiveAnEmptyMeshWithBuffersReservedForThePool)
{
    ParticleEmitter empty;
    context.emitter = &empty;
    buildQuads();
    EXPECT_EQ(0u, mesh->getVertexCount());
    EXPECT_TRUE(mesh->indices().empty());
    // Buffers are reserved for the whole pool, 4 vertices and 6 indices per slot, even when
    // nothing is live.
    EXPECT_EQ(4 * slots, mesh->vertexCapacity);
    EXPECT_EQ(6 * slots, mesh->indexCapacity);
    EXPECT_EQ(20u, mesh->vertexGrowth);
    EXPECT_EQ(20u, mesh->indexGrowth);
}

TEST_F(MeshChainTest, EachParticleGetsACentredSquareAndTwoTrianglesNewestFirst)
{
    // Size 4 gives a half size of 2, so the quad about (10, 20) spans 8 to 12 and 18 to 22. The
    // corners go lower left, upper left, upper right, lower right.
    buildQuads();
    ASSERT_EQ(8u, mesh->getVertexCount());
    const std::vector<Vector3>& v = mesh->vertices().positions;
    // Slot 1 is visited first: the first quad, half size 2 about (10, 20) at its own depth.
    EXPECT_EQ(Vector3(8, 18, 3), v[0]);
    EXPECT_EQ(Vector3(8, 22, 3), v[1]);
    EXPECT_EQ(Vector3(12, 22, 3), v[2]);
    EXPECT_EQ(Vector3(12, 18, 3), v[3]);
    // Slot 0 has size 2, so half size 1 about (-4, 0, 1).
    EXPECT_EQ(Vector3(-5, -1, 1), v[4]);
    EXPECT_EQ(Vector3(-3, 1, 1), v[6]);
    // Each quad is the triangles 0,1,2 and 0,2,3, offset by 4 for the second particle.
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}), mesh->indices());

    const IndexRange& newest = ranges.values[1];
    const IndexRange& older = ranges.values[0];
    EXPECT_EQ(0u, newest.firstIndex);
    EXPECT_EQ(0u, newest.firstVertex);
    EXPECT_EQ(6u, older.firstIndex);
    EXPECT_EQ(6u, older.indexCount);
    EXPECT_EQ(4u, older.firstVertex);
    EXPECT_EQ(4u, older.vertexCount);
}

TEST_F(MeshChainTest, ACellOfTheSlicedTextureCoversItsQuadWithVGrowingDownward)
{
    buildQuads();
    SlotValues<TextureLayoutPos> cells(slots);
    cells.values[1].column = 1;
    cells.values[1].row = 2;
    // A 4 x 4 grid: column 1 spans u 0.25 to 0.5, and row 2 spans v 0.5 to 0.75. Because v grows
    // downward, the lower corners take the larger v.
    ModifierTexChannelQuadMapper mapper(4, 4, ranges, cells);
    mapper.apply(context);

    ASSERT_EQ(1u, mesh->vertices().texCoordSets.size());
    ASSERT_EQ(2u, mesh->getTexCoordComponents(0));
    const float* uv = mesh->getTexCoords(0);
    // Lower left, upper left, upper right, lower right of the quad (y up).
    const float expected[4][2] = {{0.25f, 0.75f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.75f}};
    for (int corner = 0; corner < 4; ++corner)
    {
        EXPECT_FLOAT_EQ(expected[corner][0], uv[2 * corner]) << corner;
        EXPECT_FLOAT_EQ(expected[corner][1], uv[2 * corner + 1]) << corner;
    }
    // Slot 0 shows cell (0, 0).
    EXPECT_FLOAT_EQ(0.0f, uv[8 + 2]);
    EXPECT_FLOAT_EQ(0.25f, uv[8 + 4]);
}

TEST_F(MeshChainTest, AZeroSliceCountMapsTheWholeTexture)
{
    buildQuads();
    SlotValues<TextureLayoutPos> cells(slots);
    // 256 slices cut to 8 bits become 0.
    ModifierTexChannelQuadMapper mapper(0, 0, ranges, cells);
    // Zero columns or rows become 1, so the one cell is the whole picture.
    EXPECT_EQ(1u, mapper.columns);
    EXPECT_EQ(1u, mapper.rows);
    mapper.apply(context);
    const float* uv = mesh->getTexCoords(0);
    // The lower-left corner gets (0, 1) and the upper-right corner gets (1, 0).
    EXPECT_FLOAT_EQ(0.0f, uv[0]);
    EXPECT_FLOAT_EQ(1.0f, uv[1]);
    EXPECT_FLOAT_EQ(1.0f, uv[4]);
    EXPECT_FLOAT_EQ(0.0f, uv[5]);
}

TEST(ParticleColorWord, ChannelsAreClampedAndTruncated)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Vector3 rgb;
        float alpha;
        std::uint32_t word;
    };
    // Channels are clamped to 0..1, then multiplied by 255 and truncated. 2 gives FF, 0.5 gives
    // 127.5 → 7F, and -1 gives 00. 0.999 gives 254.7 → FE, 0.004 gives 1.02 → 01, 0.1 gives 25.5 →
    // 19, and alpha 3 gives FF. NaN gives 00.
    const Case cases[] = {
        {Vector3(2, 0.5f, -1), 0.5f, 0x7FFF7F00u},
        {Vector3(1, 1, 1), 1.0f, 0xFFFFFFFFu},
        {Vector3(0, 0, 0), 0.0f, 0x00000000u},
        {Vector3(0.999f, 0.004f, 0.1f), 3.0f, 0xFFFE0119u},
        {Vector3(nan, 1, nan), nan, 0x0000FF00u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.word, ModifierColorApplier::colorWord(c.rgb, c.alpha)) << std::hex << c.word;
}

TEST_F(MeshChainTest, ColoursFillEachQuadAndTheComponentAlphaScalesTheParticles)
{
    buildQuads();
    SlotValues<Vector3> colours(slots, Vector3(2, 0.5f, -1));
    SlotValues<float> alphas(slots, 0.5f);
    alphas.values[0] = 2.0f;
    context.alpha = 0.5f;
    ModifierColorApplier applier(ranges, colours, alphas);
    applier.apply(context);

    EXPECT_TRUE(mesh->vertices().flags & Mesh::VertexColors);
    const std::uint32_t* colors = mesh->getColors();
    ASSERT_NE(nullptr, colors);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0x3FFF7F00u, colors[i]) << i;
    // The particle's own alpha is clamped to 1 before the component's 0.5 applies.
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(0x7FFF7F00u, colors[i]) << i;
}

TEST_F(MeshChainTest, RotationTurnsTheQuadAboutTheParticle)
{
    buildQuads();
    SlotValues<float> angles(slots, 0.0f);
    // Slot 1 turns a quarter turn counter-clockwise: offset (x, y) becomes (-y, x) about the
    // particle's position.
    angles.values[1] = 90.0f;
    ModifierRotateZ rotate(ranges, positions, angles);
    rotate.apply(context);

    const std::vector<Vector3>& v = mesh->vertices().positions;
    // Slot 1: centre (10, 20), half size 2. The corner at offset (-2, -2) turns to (2, -2).
    expectNear(Vector3(12, 18, 3), v[0], "lower left");
    // Offset (-2, 2) turns to (-2, -2), and offset (2, 2) turns to (-2, 2).
    expectNear(Vector3(8, 18, 3), v[1], "upper left");
    expectNear(Vector3(8, 22, 3), v[2], "upper right");
    // Slot 0 is not turned.
    EXPECT_EQ(Vector3(-5, -1, 1), v[4]);
}

TEST(ParticleRotateZ, AQuarterTurnMovesTheRightEdgeMidpointToTheTop)
{
    // One particle with a quad made of the four points at offsets (h, 0), (0, h), (-h, 0), (0, -h).
    ParticleEmitter emitter;
    emitter.spawn(1);
    boost::intrusive_ptr<DynamicMesh> mesh(new DynamicMesh(Mesh::TriangleList, nullptr));
    ModifierContext context;
    context.emitter = &emitter;
    context.mesh = mesh.get();
    context.vertices = mesh->editVertices();
    // The streams are sized for four vertices before the positions are written directly.
    mesh->resizeStreams(4);
    const float h = 3.0f;
    const Vector3 centre(1, 2, 0);
    context.vertices->positions = {centre + Vector3(h, 0, 0), centre + Vector3(0, h, 0), centre + Vector3(-h, 0, 0),
        centre + Vector3(0, -h, 0)};
    // Every slot gets the same range, covering the quad's six indices and four vertices.
    SlotValues<IndexRange> range(emitter.capacity(), IndexRange{0, 6, 0, 4});
    SlotValues<Vector3> position(emitter.capacity(), centre);
    SlotValues<float> angle(emitter.capacity(), 90.0f);
    ModifierRotateZ(range, position, angle).apply(context);
    // (h, 0) turns to (0, h), and (0, h) turns to (-h, 0), the same counter-clockwise direction as
    // above.
    expectNear(centre + Vector3(0, h, 0), context.vertices->positions[0], "(h, 0)");
    expectNear(centre + Vector3(-h, 0, 0), context.vertices->positions[1], "(0, h)");
}
