/*
 * Unit tests for Mesh, run through a StaticMesh whose device side is replaced by UploadCounter, so
 * no graphics device is needed. Each test opens a vertex or index edit, fills streams and commits.
 * The counter shows which commits reach the device side. The getters expose what the commit
 * derives: primitive counts, bounds, stream sizes and tangent frames. A commit with no open edit
 * has no effect.
 */
#include "engine/render/DynamicMesh.h"
#include "engine/render/PlatformMesh.h"
#include "engine/render/StaticMesh.h"

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Counts what the mesh asks of its device side.
struct UploadCounter : PlatformMesh
{
    // Plain counters owned by the test, so they stay readable after the mesh takes ownership of
    // the UploadCounter; the test declares them before the mesh so they outlive it.
    struct Counts
    {
        int vertexUploads = 0;
        int indexUploads = 0;
        int draws = 0;
    };
    explicit UploadCounter(Counts& counts) : counts(counts) {}
    void draw(Mesh&) override { ++counts.draws; }
    void uploadVertices(Mesh&) override { ++counts.vertexUploads; }
    void uploadIndices(Mesh&) override { ++counts.indexUploads; }
    // A reference, because the mesh owns this object through a unique_ptr and the test can only
    // see the counts through the struct it passed in.
    Counts& counts;
};

boost::intrusive_ptr<Mesh> makeMesh(unsigned int type, UploadCounter::Counts& counts)
{
    // A fresh Counts per mesh keeps cases from sharing totals.
    return boost::intrusive_ptr<Mesh>(new StaticMesh(type, std::make_unique<UploadCounter>(counts)));
}

void fillVertices(Mesh& mesh, std::size_t count)
{
    // ASSERT_NE in a void helper only returns from the helper on failure, and the calling test
    // carries on. A null here means an edit was already open.
    ASSERT_NE(nullptr, mesh.editVertices());
    // Resizes every enabled stream to count. Positions are then set to (i, 0, 0), so every vertex
    // is distinct.
    mesh.resizeStreams(count);
    for (std::size_t i = 0; i < count; ++i)
        mesh.getPositions()[i] = Math::Vector3(float(i), 0.0f, 0.0f);
    // Ending the write edit is what uploads and recomputes derived data such as bounds.
    mesh.commit();
}

bool finite(const Math::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(MeshTest, PrimitiveCountFollowsTheTypeAndTheIndicesOrVertices)
{
    // A list of 7 vertices makes 7 / 3 = 2 whole triangles and a strip of 5 makes 5 - 2 = 3. A
    // strip of 2, or a line strip of 0 or 1, makes none instead of going below zero. Five
    // line-list vertices make 2 lines, and points count one each. Once indices are set, their
    // count replaces the vertex count: 6 indices make 2 triangles and 1 strip index makes none.
    // The unknown type 9 gives 0.
    struct Case
    {
        unsigned int type;
        std::size_t vertices;
        std::size_t indices;
        unsigned int primitives;
    } cases[] = {
        {Mesh::TriangleList, 7, 0, 2},
        {Mesh::TriangleStrip, 5, 0, 3},
        {Mesh::TriangleStrip, 2, 0, 0},
        {Mesh::LineStrip, 1, 0, 0},
        {Mesh::LineStrip, 0, 0, 0},
        {Mesh::LineList, 5, 0, 2},
        {Mesh::PointList, 4, 0, 4},
        {Mesh::TriangleList, 4, 6, 2},
        {Mesh::TriangleStrip, 4, 1, 0},
        {9, 6, 0, 0},
    };
    for (const Case& c : cases)
    {
        UploadCounter::Counts counts;
        boost::intrusive_ptr<Mesh> mesh = makeMesh(c.type, counts);
        fillVertices(*mesh, c.vertices);
        // All-zero indices are enough because only their count matters; an empty vector still goes
        // through the index edit, so every case commits indices.
        std::vector<std::uint32_t> indices(c.indices, 0);
        mesh->editIndices();
        mesh->setIndices(indices.data(), indices.size());
        mesh->commitIndices();
        EXPECT_EQ(c.primitives, mesh->getPrimitiveCount()) << "type " << c.type << ", " << c.vertices << " vertices";
    }
}

TEST(MeshTest, OnlyCommittingAWriteEditUploads)
{
    UploadCounter::Counts counts;
    boost::intrusive_ptr<Mesh> mesh = makeMesh(Mesh::TriangleList, counts);

    // Commits with no edit open upload nothing.
    mesh->commit();
    mesh->commitIndices();
    EXPECT_EQ(0, counts.vertexUploads);
    EXPECT_EQ(0, counts.indexUploads);

    ASSERT_NE(nullptr, mesh->editVertices());
    // A second editVertices while one is open returns null instead of nesting.
    EXPECT_EQ(nullptr, mesh->editVertices());
    ASSERT_NE(nullptr, mesh->editIndices());    // the index edit is separate from the vertex edit
    EXPECT_EQ(nullptr, mesh->editIndices());
    // The second commit finds no open edit left, so there is only one upload.
    mesh->commit();
    mesh->commit();
    EXPECT_EQ(1, counts.vertexUploads);
    mesh->commitIndices();
    EXPECT_EQ(1, counts.indexUploads);

    // A read edit is exclusive too: a second begin fails, and write edits are refused until it
    // ends.
    ASSERT_TRUE(mesh->beginVertexRead());
    EXPECT_FALSE(mesh->beginVertexRead());
    EXPECT_EQ(nullptr, mesh->editVertices());
    // Ending a read edit uploads nothing and frees the mesh for a new write edit.
    mesh->commit();
    EXPECT_EQ(1, counts.vertexUploads);
    EXPECT_NE(nullptr, mesh->editVertices());
}

TEST(MeshTest, BoundsCoverThePositionsOfTheLastWriteEdit)
{
    UploadCounter::Counts counts;
    boost::intrusive_ptr<Mesh> mesh = makeMesh(Mesh::TriangleList, counts);
    // With no vertices the bounds are an inverted box, so the first position replaces both
    // corners.
    EXPECT_EQ(Math::Vector3(FLT_MAX, FLT_MAX, FLT_MAX), mesh->getBoundsMin());
    EXPECT_EQ(Math::Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX), mesh->getBoundsMax());

    mesh->editVertices();
    mesh->resizeStreams(3);
    for (int i = 0; i < 3; ++i)
        mesh->getPositions()[i] = Math::Vector3(1, 2, 3);
    mesh->commit();
    EXPECT_EQ(Math::Vector3(1, 2, 3), mesh->getBoundsMin());
    EXPECT_EQ(Math::Vector3(1, 2, 3), mesh->getBoundsMax());

    // This edit keeps the three positions and changes two of them, giving (1,2,3), (-4,5,0) and
    // (2,-1,9). The componentwise min is (-4,-1,0) and the max is (2,5,9).
    mesh->editVertices();
    mesh->getPositions()[1] = Math::Vector3(-4, 5, 0);
    mesh->getPositions()[2] = Math::Vector3(2, -1, 9);
    mesh->commit();
    EXPECT_EQ(Math::Vector3(-4, -1, 0), mesh->getBoundsMin());
    EXPECT_EQ(Math::Vector3(2, 5, 9), mesh->getBoundsMax());

    // A read edit changes nothing.
    mesh->beginVertexRead();
    // The test expects writes made through the pointer during a read edit to leave the committed
    // bounds unchanged.
    mesh->getPositions()[0] = Math::Vector3(100, 100, 100);
    mesh->commit();
    EXPECT_EQ(Math::Vector3(2, 5, 9), mesh->getBoundsMax());
}

TEST(MeshTest, StreamsFollowTheFormatFlagsAndKeepTheirValues)
{
    UploadCounter::Counts counts;
    boost::intrusive_ptr<Mesh> mesh = makeMesh(Mesh::TriangleList, counts);
    mesh->editVertices();
    mesh->resizeStreams(2);
    // With the default format only positions exist, and the other streams report null.
    EXPECT_EQ(nullptr, mesh->getNormals());
    EXPECT_EQ(nullptr, mesh->getColors());
    EXPECT_EQ(nullptr, mesh->getBoneIndices());
    EXPECT_EQ(nullptr, mesh->getTangentX());

    // Two weights per vertex with the skin flag give a blend weight stream of vertices × 2 and one
    // packed bone index per vertex. For 3 vertices that is 6 and 3, as checked below.
    ASSERT_TRUE(mesh->setWeightsPerVertex(2));
    mesh->setVertexFormat(Mesh::VertexColors | Mesh::VertexSkin, 1);
    mesh->setTexCoordComponents(0, 2);
    ASSERT_NE(nullptr, mesh->getColors());
    ASSERT_NE(nullptr, mesh->getBlendWeights());
    mesh->getColors()[1] = 0xFF00FF00u;
    // With two components, index 3 is the second coordinate of vertex 1.
    mesh->getTexCoords(0)[3] = 0.5f;
    // Growing to 3 vertices keeps existing values and zero-fills vertex 2: its colour and its
    // coordinate at index 5 read 0.
    mesh->resizeStreams(3);
    EXPECT_EQ(0xFF00FF00u, mesh->getColors()[1]);
    EXPECT_EQ(0u, mesh->getColors()[2]);
    EXPECT_EQ(0.5f, mesh->getTexCoords(0)[3]);
    EXPECT_EQ(0.0f, mesh->getTexCoords(0)[5]);
    EXPECT_EQ(6u, mesh->vertices().blendWeights.size());
    EXPECT_EQ(3u, mesh->vertices().boneIndices.size());

    // A second set is added without touching the first.
    mesh->setVertexFormat(Mesh::VertexColors | Mesh::VertexSkin, 2);
    // The new set starts with no components, while set 0 keeps its size and data.
    EXPECT_EQ(2u, mesh->getTexCoordComponents(0));
    EXPECT_EQ(0u, mesh->getTexCoordComponents(1));
    EXPECT_EQ(0.5f, mesh->getTexCoords(0)[3]);
    mesh->commit();
}

TEST(MeshTest, MoreWeightsThanASkinnedVertexCarriesAreRefused)
{
    UploadCounter::Counts counts;
    boost::intrusive_ptr<Mesh> mesh = makeMesh(Mesh::TriangleList, counts);
    mesh->editVertices();
    // Three weights are the most accepted; a refused call leaves the previous count in place.
    EXPECT_TRUE(mesh->setWeightsPerVertex(3));
    EXPECT_FALSE(mesh->setWeightsPerVertex(4));
    EXPECT_EQ(3u, mesh->vertices().weightsPerVertex);
    mesh->commit();
}

// A right triangle in the xy plane with u along x and v along y: the tangent frame is the identity
// scaled by the normal's weight, and its inverse is what the streams carry.
TEST(MeshTest, TangentSpaceOfAPlainTriangleAndFiniteValuesForDegenerateInput)
{
    UploadCounter::Counts counts;
    boost::intrusive_ptr<Mesh> mesh = makeMesh(Mesh::TriangleList, counts);
    mesh->editVertices();
    mesh->setVertexFormat(Mesh::VertexNormals | Mesh::VertexTangentSpace, 1);
    mesh->setTexCoordComponents(0, 2);
    mesh->resizeStreams(7);
    // Vertices 0..2 are a right triangle with 2-unit legs. Vertices 3..5 share one uv, so their
    // triangle has no texture area. Vertex 6 is left over, since 7 vertices make only 2 triangles.
    const Math::Vector3 positions[] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    const float uvs[] = {0, 0, 1, 0, 0, 1, /* same uv three times: */ 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0};
    for (int i = 0; i < 7; ++i)
    {
        mesh->getPositions()[i] = positions[i];
        mesh->getNormals()[i] = Math::Vector3(0, 0, 1);
        mesh->getTexCoords(0)[2 * i] = uvs[2 * i];
        mesh->getTexCoords(0)[2 * i + 1] = uvs[2 * i + 1];
    }
    // Tangent frames are computed on this commit, from positions, normals and texture set 0.
    mesh->commit();

    // T = (2, 0, 0), B = (0, 2, 0), s = 2: the frame diag(2, 2, 2) inverts to diag(0.5, 0.5, 0.5).
    for (int v = 0; v < 3; ++v)
    {
        EXPECT_EQ(Math::Vector3(0.5f, 0, 0), mesh->getTangentX()[v]) << v;
        EXPECT_EQ(Math::Vector3(0, 0.5f, 0), mesh->getTangentY()[v]) << v;
        EXPECT_EQ(Math::Vector3(0, 0, 0.5f), mesh->getTangentZ()[v]) << v;
    }
    // Vertices 3..5 only belong to a triangle without texture area, vertex 6 to none.
    for (int v = 3; v < 7; ++v)
    {
        // Zero texture area leaves nothing to divide by; the test only asks for finite results,
        // not any particular frame.
        EXPECT_TRUE(finite(mesh->getTangentX()[v])) << v;
        EXPECT_TRUE(finite(mesh->getTangentY()[v])) << v;
        EXPECT_TRUE(finite(mesh->getTangentZ()[v])) << v;
    }
}
}
