/*
 * Tests how meshes made by the DirectX render system turn their streams into device buffers. The
 * tests cover the vertex format code and stride, the byte order of a written vertex, and the
 * choice of 16-bit or 32-bit indices. They also cover how dynamic buffers are reused or replaced,
 * and what the device actually draws. Each test builds a mesh through renderSystem and commits
 * edits. It then inspects the PlatformMeshDX behind the mesh or, in MeshDrawTest, draws into the
 * fixture's offscreen target and reads pixels back. The last test loses and resets the device to
 * check that static and dynamic meshes still draw.
 */
#include "RenderFixture.h"

#include "engine/render/DynamicMesh.h"
#include "engine/render/PlatformMeshDX.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/StaticMesh.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/gfx/VertexLayout.h"

#include <cstring>
#include <numeric>
#include <vector>

namespace
{
// An unchecked downcast: meshes made through renderSystem here are expected to carry a
// PlatformMeshDX.
PlatformMeshDX& platformOf(Mesh& mesh)
{
    return static_cast<PlatformMeshDX&>(*mesh.getPlatformMesh());
}

boost::intrusive_ptr<Mesh> staticMesh(unsigned int type)
{
    return boost::intrusive_ptr<Mesh>(renderSystem->createStaticMesh(type));
}

boost::intrusive_ptr<DynamicMesh> dynamicMesh(unsigned int type)
{
    return boost::intrusive_ptr<DynamicMesh>(renderSystem->createDynamicMesh(type));
}

// Positions cycle through small x and y values so that large vertex counts still give bounded
// coordinates; callers only rely on the count.
void setVertexCount(Mesh& mesh, std::size_t count)
{
    ASSERT_NE(nullptr, mesh.editVertices());
    mesh.resizeStreams(count);
    for (std::size_t i = 0; i < count; ++i)
        mesh.getPositions()[i] = Math::Vector3(float(i % 7), float(i % 5), 0.5f);
    mesh.commit();
}

// Each call replaces the whole index list and commits it.
void setIndices(Mesh& mesh, const std::vector<std::uint32_t>& indices)
{
    ASSERT_NE(nullptr, mesh.editIndices());
    mesh.setIndices(indices.data(), indices.size());
    mesh.commitIndices();
}

// One row of the layout table holds the mesh flags, the component count of each texture set and
// the blend weights per vertex. It also holds the format code and byte stride the platform mesh is
// expected to derive from them.
struct LayoutCase
{
    const char* what;
    unsigned int flags;
    std::vector<unsigned int> setComponents;
    unsigned int weights;
    std::uint32_t fvf;
    unsigned int stride;
};

class PlatformMeshLayoutTest : public RenderFixture, public testing::WithParamInterface<LayoutCase>
{
};

// The layout must be what the device reads for the format code, or vertices come out garbled.
TEST_P(PlatformMeshLayoutTest, FormatCodeAndStrideAgreeWithTheDevice)
{
    const LayoutCase& c = GetParam();
    boost::intrusive_ptr<Mesh> mesh = staticMesh(Mesh::TriangleList);
    mesh->editVertices();
    // The row with weights but no skin flag shows that weights only count with the skin flag.
    ASSERT_TRUE(mesh->setWeightsPerVertex(c.weights));
    mesh->setVertexFormat(c.flags, c.setComponents.size());
    for (std::size_t i = 0; i < c.setComponents.size(); ++i)
        mesh->setTexCoordComponents(i, c.setComponents[i]);
    mesh->resizeStreams(3);
    // The commit builds the layout and a vertex buffer of 3 × stride bytes.
    mesh->commit();

    const PlatformMeshDX::VertexLayout& layout = platformOf(*mesh).getLayout();
    EXPECT_EQ(c.fvf, layout.fvf) << c.what;
    EXPECT_EQ(c.stride, layout.stride) << c.what;
    Gfx::VertexLayout deviceLayout;
    // Rebuilding a device layout from the code and comparing strides checks that the code and the
    // stride used for writing describe the same vertex.
    ASSERT_TRUE(Gfx::VertexLayout::fromFvf(layout.fvf, deviceLayout)) << c.what;
    EXPECT_EQ(layout.stride, deviceLayout.stride) << c.what;
    ASSERT_TRUE(platformOf(*mesh).getVertexBuffer()) << c.what;
    EXPECT_EQ(3 * c.stride, platformOf(*mesh).getVertexBuffer()->getLength()) << c.what;
}

// Strides add 12 per position or normal, 4 per colour, 4 per float of a set, 4 per weight and 4
// for packed bone indices, so colour plus one 2-float set is 12 + 4 + 8 = 24. Set sizes take two
// bits each from bit 16: 0 for 2 floats, 1 for 3, 2 for 4 and 3 for 1. Tangent space adds three
// 3-float sets after set 0, hence texCount(4) and 36 bytes. Skin uses an XyzB code one higher than
// the weight count, so three weights with normals is 12 + 12 + 4 + 12 = 40.
INSTANTIATE_TEST_SUITE_P(Streams, PlatformMeshLayoutTest,
    testing::Values(
        LayoutCase{"positions", 0, {}, 0, Gfx::Fvf::Xyz, 12},
        LayoutCase{"colour and one 2-float set", Mesh::VertexColors, {2}, 0,
            Gfx::Fvf::Xyz | Gfx::Fvf::Diffuse | Gfx::Fvf::texCount(1) | Gfx::Fvf::texCoordSize(0, 2), 24},
        LayoutCase{"normals and tangent space", Mesh::VertexNormals | Mesh::VertexTangentSpace, {2}, 0,
            Gfx::Fvf::Xyz | Gfx::Fvf::Normal | Gfx::Fvf::texCount(4) | (0u << 16) | (1u << 18) | (1u << 20) | (1u << 22),
            12 + 12 + 8 + 36},
        LayoutCase{"sets of 1, 3 and 4 floats", 0, {1, 3, 4}, 0,
            Gfx::Fvf::Xyz | Gfx::Fvf::texCount(3) | (3u << 16) | (1u << 18) | (2u << 20), 12 + 4 + 12 + 16},
        LayoutCase{"skin without weights", Mesh::VertexSkin, {}, 0, Gfx::Fvf::XyzB1 | Gfx::Fvf::LastBetaUByte4, 16},
        LayoutCase{"skin, one weight", Mesh::VertexSkin, {}, 1, Gfx::Fvf::XyzB2 | Gfx::Fvf::LastBetaUByte4, 20},
        LayoutCase{"skin, two weights", Mesh::VertexSkin, {}, 2, Gfx::Fvf::XyzB3 | Gfx::Fvf::LastBetaUByte4, 24},
        LayoutCase{"skin, three weights, normals", Mesh::VertexSkin | Mesh::VertexNormals, {}, 3,
            Gfx::Fvf::XyzB4 | Gfx::Fvf::LastBetaUByte4 | Gfx::Fvf::Normal, 40},
        LayoutCase{"weights without skin carry nothing", 0, {}, 2, Gfx::Fvf::Xyz, 12}));

class PlatformMeshDXTest : public RenderFixture
{
};

TEST_F(PlatformMeshDXTest, VerticesAreWrittenInLayoutOrder)
{
    boost::intrusive_ptr<Mesh> mesh = staticMesh(Mesh::TriangleList);
    mesh->editVertices();
    mesh->setWeightsPerVertex(1);
    mesh->setVertexFormat(Mesh::VertexSkin | Mesh::VertexColors, 1);
    mesh->setTexCoordComponents(0, 2);
    mesh->resizeStreams(1);
    mesh->getPositions()[0] = Math::Vector3(1, 2, 3);
    mesh->getBlendWeights()[0] = 0.25f;
    mesh->getBoneIndices()[0] = 0x04030201u;
    mesh->getColors()[0] = 0xFF102030u;
    mesh->getTexCoords(0)[0] = 0.5f;
    mesh->getTexCoords(0)[1] = 0.75f;
    mesh->commit();

    // With one weight the vertex is position, weight, packed bone indices, colour, then u and v.
    // That is 32 bytes with no padding, since every member is 4 bytes, so one memcmp checks the
    // whole order.
    struct Vertex
    {
        float x, y, z, weight;
        std::uint32_t bones, colour;
        float u, v;
    } expected = {1, 2, 3, 0.25f, 0x04030201u, 0xFF102030u, 0.5f, 0.75f}, written;
    const std::shared_ptr<Gfx::VertexBuffer>& buffer = platformOf(*mesh).getVertexBuffer();
    ASSERT_TRUE(buffer);
    // The buffer holds exactly one vertex, so its length equals the struct size.
    ASSERT_EQ(sizeof(Vertex), buffer->getLength());
    std::memcpy(&written, buffer->contents(), sizeof(Vertex));
    EXPECT_EQ(0, std::memcmp(&expected, &written, sizeof(Vertex)));
}

TEST_F(PlatformMeshDXTest, IndicesAre16BitUpTo65535VerticesAnd32BitBeyond)
{
    // 65535 is the largest vertex count whose indices 0..65534 fit 16 bits; one more vertex
    // switches to 32-bit storage.
    for (std::size_t vertices : {std::size_t(65535), std::size_t(65536)})
    {
        boost::intrusive_ptr<Mesh> mesh = staticMesh(Mesh::TriangleList);
        setVertexCount(*mesh, vertices);
        setIndices(*mesh, {0, 1, 65534, 70000, 2, 3});
        const std::shared_ptr<Gfx::IndexBuffer>& buffer = platformOf(*mesh).getIndexBuffer();
        ASSERT_TRUE(buffer);
        if (vertices == 65535)
        {
            EXPECT_EQ(Gfx::Format::Index16, buffer->getFormat());
            std::uint16_t stored[6];
            std::memcpy(stored, buffer->contents(), sizeof(stored));
            // 65534 fits 16 bits, so it reads back unchanged.
            EXPECT_EQ(65534, stored[2]);
        }
        else
        {
            EXPECT_EQ(Gfx::Format::Index32, buffer->getFormat());
            std::uint32_t stored[6];
            std::memcpy(stored, buffer->contents(), sizeof(stored));
            // 70000 needs 32 bits and reads back from the 32-bit buffer.
            EXPECT_EQ(70000u, stored[3]);
        }
    }
}

TEST_F(PlatformMeshDXTest, DynamicBuffersOnlyGrowAndFollowTheIndexSize)
{
    boost::intrusive_ptr<DynamicMesh> mesh = dynamicMesh(Mesh::TriangleList);
    setVertexCount(*mesh, 100);
    // 300 indices cycling through 0..99 go into a 16-bit buffer.
    std::vector<std::uint32_t> indices(300);
    std::iota(indices.begin(), indices.end(), 0);
    for (std::uint32_t& index : indices)
        index %= 100;
    setIndices(*mesh, indices);
    const std::shared_ptr<Gfx::VertexBuffer> hundred = platformOf(*mesh).getVertexBuffer();
    const std::shared_ptr<Gfx::IndexBuffer> sixteenBit = platformOf(*mesh).getIndexBuffer();
    ASSERT_TRUE(hundred);
    // Positions only, so 12 bytes per vertex; the dynamic buffer lives in the default pool.
    EXPECT_EQ(100u * 12, hundred->getLength());
    EXPECT_EQ(Gfx::Pool::Default, hundred->getPool());

    // Shrinking keeps the larger buffer. Growing past it replaces the buffer with one of exactly
    // 150 × 12 bytes at the default growth.
    setVertexCount(*mesh, 10);
    EXPECT_EQ(hundred, platformOf(*mesh).getVertexBuffer());
    setVertexCount(*mesh, 150);
    ASSERT_NE(hundred, platformOf(*mesh).getVertexBuffer());
    EXPECT_EQ(150u * 12, platformOf(*mesh).getVertexBuffer()->getLength());

    // Past 65535 vertices the indices must be 32-bit even though the old buffer has room in bytes.
    mesh->indexGrowth = 100;
    // Three indices fit in the buffer made for 300, so that buffer is kept.
    setIndices(*mesh, {0, 1, 2});
    EXPECT_EQ(sixteenBit, platformOf(*mesh).getIndexBuffer());
    // Raising the vertex count past 65535 alone replaces the index buffer with a 32-bit one,
    // before any new indices arrive.
    setVertexCount(*mesh, 70000);
    ASSERT_TRUE(platformOf(*mesh).getIndexBuffer());
    EXPECT_EQ(Gfx::Format::Index32, platformOf(*mesh).getIndexBuffer()->getFormat());
    // 69999 is then read back as the first 32-bit value.
    setIndices(*mesh, {69999, 1, 2});
    std::uint32_t stored = 0;
    std::memcpy(&stored, platformOf(*mesh).getIndexBuffer()->contents(), sizeof(stored));
    EXPECT_EQ(69999u, stored);

    // An emptied index list keeps no indices to draw from.
    setIndices(*mesh, {});
    EXPECT_FALSE(platformOf(*mesh).getIndexBuffer());
}

TEST_F(PlatformMeshDXTest, DynamicCapacityGrowsByItsPercentage)
{
    boost::intrusive_ptr<DynamicMesh> mesh = dynamicMesh(Mesh::PointList);
    mesh->vertexGrowth = 50;
    // Ten vertices with 50 % growth: the reported capacity stays 10, while the buffer is made for
    // 10 + 5 = 15 vertices, 180 bytes.
    setVertexCount(*mesh, 10);
    EXPECT_EQ(10u, mesh->vertexCapacity);
    EXPECT_EQ(15u * 12, platformOf(*mesh).getVertexBuffer()->getLength());
}

// Draws a mesh of coloured vertices in clip space (identity transforms) and reads the target back.
class MeshDrawTest : public RenderFixture
{
protected:
    // Identity world and projection make positions clip space. Culling is off, so winding does not
    // matter, and depth and blending are off too. Stage 0 outputs the vertex diffuse colour and
    // stage 1 is disabled, so every pixel is a vertex colour or the clear colour.
    ReadbackFrame draw(Mesh& mesh)
    {
        beginFrame(0xFF000000u);
        renderSystem->setWorldTransform(Math::Matrix44::identity());
        renderSystem->setProjectionTransform(Math::Matrix44::identity());
        device().setRenderState(Gfx::RenderState::CullMode, Gfx::Cull::None);
        device().setRenderState(Gfx::RenderState::ZEnable, 0);
        device().setRenderState(Gfx::RenderState::AlphaBlendEnable, 0);
        device().setTexture(0, nullptr);
        device().setTextureStageState(0, Gfx::TextureStageState::ColorOp, Gfx::TextureOp::SelectArg1);
        device().setTextureStageState(0, Gfx::TextureStageState::ColorArg1, Gfx::TextureArg::Diffuse);
        device().setTextureStageState(1, Gfx::TextureStageState::ColorOp, Gfx::TextureOp::Disable);
        // Draws through the platform mesh directly, between beginFrame and endFrame.
        mesh.getPlatformMesh()->draw(mesh);
        return endFrame();
    }

    // A triangle over the left and bottom of the target (clip space, y up) in green; the other
    // vertices of the list are a second triangle over the top right, in red.
    static void fillTriangles(Mesh& mesh, std::size_t vertices)
    {
        mesh.editVertices();
        // No texture sets, only positions and colours.
        mesh.setVertexFormat(Mesh::VertexColors, 0);
        mesh.resizeStreams(vertices);
        // Corners 0..2 cover the bottom left, 3..5 the top right, and 6 is the centre, which is
        // left over in a list of 7.
        const Math::Vector3 corners[] = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f},
            {-1, 1, 0.5f}, {0, 0, 0.5f}};
        for (std::size_t i = 0; i < vertices; ++i)
        {
            mesh.getPositions()[i] = corners[i % 7];
            // The first three vertices are green and the rest red, so each triangle is one flat
            // colour.
            mesh.getColors()[i] = i < 3 ? 0xFF00FF00u : 0xFFFF0000u;
        }
        mesh.commit();
    }
};

TEST_F(MeshDrawTest, AListDrawsItsWholeTrianglesWithOrWithoutIndices)
{
    boost::intrusive_ptr<Mesh> mesh = staticMesh(Mesh::TriangleList);
    fillTriangles(*mesh, 3);
    ReadbackFrame frame = draw(*mesh);
    EXPECT_EQ(0xFF00FF00u, frame.at(4, height - 5));     // inside, near the bottom-left corner
    EXPECT_EQ(0xFF000000u, frame.at(width - 5, 4));      // outside, near the top-right corner

    // Seven vertices are two triangles; the seventh draws nothing of its own.
    fillTriangles(*mesh, 7);
    EXPECT_EQ(2u, mesh->getPrimitiveCount());
    frame = draw(*mesh);
    EXPECT_EQ(0xFF00FF00u, frame.at(4, height - 5));
    EXPECT_EQ(0xFFFF0000u, frame.at(width - 5, 4));

    // With indices, only the triangles they name.
    setIndices(*mesh, {3, 4, 5});
    frame = draw(*mesh);
    EXPECT_EQ(0xFF000000u, frame.at(4, height - 5));
    EXPECT_EQ(0xFFFF0000u, frame.at(width - 5, 4));
}

TEST_F(MeshDrawTest, AStripTooShortForOnePrimitiveDrawsNothing)
{
    boost::intrusive_ptr<Mesh> mesh = staticMesh(Mesh::TriangleStrip);
    fillTriangles(*mesh, 2);
    const ReadbackFrame frame = draw(*mesh);
    EXPECT_EQ(0xFF000000u, frame.at(4, height - 5));
    // Two strip vertices make no primitive, so even the centre keeps the clear colour.
    EXPECT_EQ(0xFF000000u, frame.at(width / 2, height / 2));
}

TEST_F(MeshDrawTest, MeshesDrawAgainAfterTheDeviceWasLostAndReset)
{
    boost::intrusive_ptr<DynamicMesh> moving = dynamicMesh(Mesh::TriangleList);
    boost::intrusive_ptr<Mesh> still = staticMesh(Mesh::TriangleList);
    fillTriangles(*moving, 3);
    // The dynamic mesh gets an index buffer as well, so both of its buffer kinds have to come back
    // after the reset.
    setIndices(*moving, {0, 1, 2});
    // Six vertices give the static mesh both triangles.
    fillTriangles(*still, 6);

    releaseTarget();
    RenderSystemDX& system = RenderSystemDX::instance();
    // With the injected loss, the first check reports the device lost and the second resets it, as
    // the expectations show.
    device().injectDeviceLoss(1);
    system.checkDevice();
    EXPECT_TRUE(system.isDeviceLost());
    system.checkDevice();
    EXPECT_FALSE(system.isDeviceLost());
    makeTarget();

    // The dynamic mesh's default-pool buffers are expected to exist again before it draws.
    ASSERT_TRUE(platformOf(*moving).getVertexBuffer());
    ASSERT_TRUE(platformOf(*moving).getIndexBuffer());
    EXPECT_EQ(0xFF00FF00u, draw(*moving).at(4, height - 5));
    // The static mesh draws both of its triangles after the reset, as before.
    const ReadbackFrame frame = draw(*still);
    EXPECT_EQ(0xFF00FF00u, frame.at(4, height - 5));
    EXPECT_EQ(0xFFFF0000u, frame.at(width - 5, 4));
}
}
