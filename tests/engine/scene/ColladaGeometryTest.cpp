/*
 * Imports small hand-built geometries through the test rig and checks the engine mesh made from
 * them. The tests cover how index tuples become vertices, how up axes swap coordinates and
 * winding, how accessors are read, and that one geometry used twice is one shared mesh. Each
 * malformed geometry must make the whole import fail. importMesh wraps a geometry in a document
 * with one node Box instancing g-geom and returns the mesh of its mesh instance, or null. The
 * scene is kept in a member so that mesh lives until the next import or the end of the test.
 */
#include "ColladaTestRig.h"

#include "engine/render/Mesh.h"

#include <vector>

namespace
{
class ColladaGeometryTest : public ColladaTestRig
{
protected:
    // The mesh of node "Box" after importing the geometry "g-geom".
    Mesh* importMesh(const std::string& geometry, const std::string& upAxis = "")
    {
        ColladaDocument document;
        document.upAxis = upAxis;
        document.geometries = geometry;
        document.nodes = "<node name=\"Box\">" + ColladaDocument::instanceGeometry("g-geom") + "</node>";
        // Assigning the new scene frees the previous import, so a mesh returned by an earlier call
        // must not be used after the next one.
        scene = import(document);
        // A failed import leaves scene null and the method returns null, which the failure tests
        // check separately.
        MeshInst* inst = scene ? meshInst(find(*scene, "Box")) : nullptr;
        return inst ? inst->getMesh() : nullptr;
    }

    // A cube whose faces each have their own normal and their own four texture coordinates.
    static std::string cube(bool normalsAndUv)
    {
        // Each face names four of the cube's eight corners in the position list. The corner order
        // 0 1 2 0 2 3 splits it into two triangles.
        const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        std::string p;
        // With normals and UVs, each corner writes three indices: its position, the face number as
        // its normal, and f * 4 + corner as its own UV. Six faces of four corners give 24 distinct
        // tuples.
        for (int f = 0; f < 6; ++f)
            for (int corner : {0, 1, 2, 0, 2, 3})
            {
                p += std::to_string(faces[f][corner]) + " ";
                if (normalsAndUv)
                    p += std::to_string(f) + " " + std::to_string(f * 4 + corner) + " ";
            }
        std::string uv;
        // The 24 UV pairs have S alternating 0 and 1, and T equal to 0 for the first 12 and 1
        // after.
        for (int i = 0; i < 24; ++i)
            uv += std::to_string(i % 2) + " " + std::to_string(i / 12) + " ";
        std::string text = "<geometry id=\"g-geom\"><mesh>" +
            ColladaDocument::source("pos", "0 0 0 1 0 0 0 1 0 1 1 0 0 0 1 1 0 1 0 1 1 1 1 1", 8, 3, {"X", "Y", "Z"}) +
            ColladaDocument::source("nrm", "0 0 -1 0 0 1 0 -1 0 0 1 0 -1 0 0 1 0 0", 6, 3, {"X", "Y", "Z"}) +
            ColladaDocument::source("uv", uv, 24, 2, {"S", "T"}) +
            "<vertices id=\"vtx\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>"
            "<triangles count=\"12\"><input semantic=\"VERTEX\" source=\"#vtx\" offset=\"0\"/>";
        // The inputs at offsets 1 and 2 are added only when each corner in p has the matching
        // three indices.
        if (normalsAndUv)
            text += "<input semantic=\"NORMAL\" source=\"#nrm\" offset=\"1\"/>"
                    "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"2\" set=\"0\"/>";
        return text + "<p>" + p + "</p></triangles></mesh></geometry>";
    }

    std::unique_ptr<Scene> scene;
};

TEST_F(ColladaGeometryTest, EveryDistinctIndexTupleIsOneVertex)
{
    Mesh* full = importMesh(cube(true));
    ASSERT_TRUE(full);
    // 24 distinct tuples give 24 vertices, while 12 triangles give 36 indices.
    EXPECT_EQ(24u, full->getVertexCount());
    EXPECT_EQ(36u, full->indices().size());
    EXPECT_TRUE(full->vertices().flags & Mesh::VertexNormals);

    Mesh* bare = importMesh(cube(false));
    ASSERT_TRUE(bare);
    // With only the position index, the eight corners are the only distinct tuples, and no normals
    // or texture coordinate sets appear.
    EXPECT_EQ(8u, bare->getVertexCount());
    EXPECT_EQ(36u, bare->indices().size());
    EXPECT_FALSE(bare->vertices().flags & Mesh::VertexNormals);
    EXPECT_TRUE(bare->vertices().texCoordSets.empty());
}

TEST_F(ColladaGeometryTest, VerticesAreNumberedByFirstAppearanceAndDifferInAnyIndex)
{
    // The p pairs of position and UV are (0,0) (1,1) (2,2) (2,2) (1,1) (0,1). The first three get
    // numbers 0 to 2, repeats reuse 2 and 1, and (0,1) differs only in UV, so it is new vertex 3
    // with vertex 0's position. V is stored flipped: UV (1,0) becomes (1,1) and (0.25,0.75)
    // becomes (0.25,0.25).
    Mesh* mesh = importMesh(
        ColladaDocument::triangleGeometry("g", "0 0 0 1 0 0 0 1 0", "0 0 1 0 0.25 0.75", "0 0 1 1 2 2 2 2 1 1 0 1", 2));
    ASSERT_TRUE(mesh);
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}), mesh->indices());
    ASSERT_EQ(4u, mesh->getVertexCount());
    EXPECT_EQ(mesh->vertices().positions[0], mesh->vertices().positions[3]);
    const std::vector<float>& uv = mesh->vertices().texCoordSets.at(0).data;
    EXPECT_EQ((std::vector<float>{0, 1, 1, 1, 0.25f, 0.25f, 1, 1}), uv);
}

TEST_F(ColladaGeometryTest, UpAxesOtherThanYSwapCoordinatesAndWinding)
{
    struct Case
    {
        const char* upAxis;
        std::vector<std::uint32_t> indices;
        Math::Vector3 third;
    };
    // Z_UP and X_UP swap two axes, which mirrors the triangle, so its first two indices swap to
    // keep it facing the same way. The third corner (0,1,0) becomes (0,0,1) or (1,0,0). Texture
    // coordinates are stored the same whatever the axis.
    const Case cases[] = {
        {"", {0, 1, 2}, {0, 1, 0}},
        {"Y_UP", {0, 1, 2}, {0, 1, 0}},
        {"Z_UP", {1, 0, 2}, {0, 0, 1}},
        {"X_UP", {1, 0, 2}, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Mesh* mesh = importMesh(ColladaDocument::triangleGeometry("g", "0 0 0 1 0 0 0 1 0"), c.upAxis);
        ASSERT_TRUE(mesh) << c.upAxis;
        EXPECT_EQ(c.indices, mesh->indices()) << c.upAxis;
        EXPECT_EQ(c.third, mesh->vertices().positions.at(2)) << c.upAxis;
        EXPECT_EQ(0.25f, mesh->vertices().texCoordSets.at(0).data.at(4)) << c.upAxis;
        EXPECT_EQ(0.25f, mesh->vertices().texCoordSets.at(0).data.at(5)) << c.upAxis;
    }
}

TEST_F(ColladaGeometryTest, AccessorsTakeOneValuePerNamedParamAndOnlyTheVFlips)
{
    const std::string positions = ColladaDocument::source("pos", "0 0 0 1 0 0 0 1 0", 3, 3, {"X", "Y", "Z"});
    // Position and UV inputs share offset 0, so each index in p picks both.
    auto geometry = [&positions](const std::string& uvSource) {
        return "<geometry id=\"g-geom\"><mesh>" + positions + uvSource +
            "<vertices id=\"vtx\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices><triangles count=\"1\">"
            "<input semantic=\"VERTEX\" source=\"#vtx\" offset=\"0\"/>"
            "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"0\"/><p>0 1 2</p></triangles></mesh></geometry>";
    };
    struct Case
    {
        std::string source;
        unsigned components;
        std::vector<float> stored;
    };
    // A param with an empty name is skipped, so the third value of each group, 9, is never stored.
    // Only the second component flips: 0.5 stays 0.5, 0.75 becomes 0.25, a lone S is unchanged,
    // and P keeps 5, 6, 7.
    const Case cases[] = {
        {ColladaDocument::source("uv", "0 0.5 9 1 0.5 9 0.25 0.75 9", 3, 3, {"S", "T", ""}), 2,
            {0, 0.5f, 1, 0.5f, 0.25f, 0.25f}},
        {ColladaDocument::source("uv", "0.5 0.25 0.75", 3, 1, {"S"}), 1, {0.5f, 0.25f, 0.75f}},
        {ColladaDocument::source("uv", "0 0 5 1 0 6 0 1 7", 3, 3, {"S", "T", "P"}), 3, {0, 1, 5, 1, 1, 6, 0, 0, 7}},
        // A written stride of 0 steps by the number of params.
        {ColladaDocument::source("uv", "0 0.5 9 1 0.5 9 0.25 0.75 9", 3, 0, {"S", "T", ""}), 2,
            {0, 0.5f, 1, 0.5f, 0.25f, 0.25f}},
    };
    for (const Case& c : cases)
    {
        Mesh* mesh = importMesh(geometry(c.source));
        ASSERT_TRUE(mesh) << c.source;
        EXPECT_EQ(c.components, mesh->vertices().texCoordSets.at(0).components) << c.source;
        EXPECT_EQ(c.stored, mesh->vertices().texCoordSets.at(0).data) << c.source;
    }
}

TEST_F(ColladaGeometryTest, AGeometryWithoutTrianglesGivesAnEmptyMesh)
{
    // The only primitive is a polylist, which adds nothing to the mesh. The import still succeeds,
    // with an empty mesh.
    Mesh* mesh = importMesh("<geometry id=\"g-geom\"><mesh>" +
        ColladaDocument::source("pos", "0 0 0 1 0 0 0 1 0", 3, 3, {"X", "Y", "Z"}) +
        "<vertices id=\"vtx\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices><polylist count=\"1\">"
        "<input semantic=\"VERTEX\" source=\"#vtx\" offset=\"0\"/><vcount>3</vcount><p>0 1 2</p></polylist>"
        "</mesh></geometry>");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(0u, mesh->getVertexCount());
}

TEST_F(ColladaGeometryTest, AGeometryUsedTwiceIsOneMesh)
{
    ColladaDocument document;
    document.nodes = "<node name=\"A\">" + ColladaDocument::instanceGeometry("tri-geom") + "</node><node name=\"B\">" +
        ColladaDocument::instanceGeometry("tri-geom") + "</node>";
    scene = import(document);
    ASSERT_TRUE(scene);
    ASSERT_TRUE(meshInst(find(*scene, "A")) && meshInst(find(*scene, "B")));
    // The two nodes share one mesh object but each gets its own instance.
    EXPECT_EQ(meshInst(find(*scene, "A"))->getMesh(), meshInst(find(*scene, "B"))->getMesh());
    EXPECT_NE(meshInst(find(*scene, "A")), meshInst(find(*scene, "B")));
}

TEST_F(ColladaGeometryTest, MalformedGeometriesFailTheImport)
{
    const std::string xyz = "0 0 0 1 0 0 0 1 0";
    const std::string uv = "0 0 1 0 0.25 0.75";
    std::string nineTexCoords;
    // Nine TEXCOORD inputs with set numbers 0 to 8 are inserted just before p.
    for (int i = 0; i < 9; ++i)
        nineTexCoords += "<input semantic=\"TEXCOORD\" source=\"#g-uv\" offset=\"1\" set=\"" + std::to_string(i) + "\"/>";
    std::string withNine = ColladaDocument::triangleGeometry("g", xyz);
    withNine.insert(withNine.find("<p>"), nineTexCoords);
    const std::string triangle = ColladaDocument::triangleGeometry("g", xyz);
    // This copies the base triangle text with the first occurrence of from replaced by to.
    auto replaced = [&triangle](const std::string& from, const std::string& to) {
        std::string text = triangle;
        return text.replace(text.find(from), from.size(), to);
    };
    // Each case breaks one thing: p too short for its count, indices past an accessor's count, a
    // count of the largest 32-bit unsigned value, bad accessors, or unresolved references. Other
    // cases include a geometry with no mesh, positions with two components, texture coordinates
    // with five components, and a number too large for a float. The last case also sets the
    // triangle count to 0. The position found in triangle still holds in the altered text, because
    // the changed offset lies after count.
    const std::pair<const char*, std::string> cases[] = {
        {"short p", ColladaDocument::triangleGeometry("g", xyz, uv, "0 0 1 1 2")},
        {"count beyond p", ColladaDocument::triangleGeometry("g", xyz, uv, "0 0 1 1 2 2", 2)},
        {"position index beyond", ColladaDocument::triangleGeometry("g", xyz, uv, "0 0 1 1 3 2")},
        {"uv index beyond", ColladaDocument::triangleGeometry("g", xyz, uv, "0 0 1 1 2 3")},
        {"huge count", ColladaDocument::triangleGeometry("g", xyz, uv, "0 0 1 1 2 2", 4294967295u)},
        {"accessor count 0", "<geometry id=\"g-geom\"><mesh>" + ColladaDocument::source("g-pos", xyz, 0, 3, {"X", "Y", "Z"}) +
            "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#g-pos\"/></vertices><triangles count=\"1\">"
            "<input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2</p></triangles></mesh></geometry>"},
        {"accessor beyond its values", replaced(">0 0 0 1 0 0 0 1 0<", ">0 0 0 1 0 0 0 1<")},
        {"accessor offset beyond its values", replaced("count=\"3\" stride=\"3\"", "count=\"3\" stride=\"3\" offset=\"1\"")},
        {"no technique_common", replaced("<technique_common><accessor source=\"#g-pos-arr\" count=\"3\" stride=\"3\">"
            "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/>"
            "</accessor></technique_common>", "")},
        {"unresolved array", replaced("#g-pos-arr", "#nothing")},
        {"nine texture coordinate sets", withNine},
        {"no mesh", "<geometry id=\"g-geom\"><convex_mesh convex_hull_of=\"#x\"/></geometry>"},
        {"two components per position", "<geometry id=\"g-geom\"><mesh>" +
            ColladaDocument::source("g-pos", "0 0 1 0 0 1", 3, 2, {"X", "Y"}) +
            "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#g-pos\"/></vertices><triangles count=\"1\">"
            "<input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2</p></triangles></mesh></geometry>"},
        {"five texture components", replaced(ColladaDocument::source("g-uv", uv, 3, 2, {"S", "T"}),
            ColladaDocument::source("g-uv", "0 0 0 0 0 1 1 1 1 1 2 2 2 2 2", 3, 5, {"A", "B", "C", "D", "E"}))},
        {"a number too large", ColladaDocument::triangleGeometry("g", "0 0 0 1e300 0 0 0 1 0")},
        {"unresolved vertices", replaced("#g-vtx", "#nothing")},
        {"vertices without POSITION", replaced("semantic=\"POSITION\"", "semantic=\"NORMAL\"")},
        // The largest offset plus one is the stride: at the top of the type it would wrap to 0.
        {"offset at the top of its type", replaced("offset=\"1\"", "offset=\"18446744073709551615\"")},
        {"offset beyond p", replaced("offset=\"1\"", "offset=\"6\"")},
        {"offset beyond p, no triangles", replaced("offset=\"1\"", "offset=\"18446744073709551615\"").replace(
            triangle.find("count=\"1\"><input semantic=\"VERTEX"), 9, "count=\"0\"")},
    };
    for (const auto& c : cases)
    {
        // Failing means no mesh and no scene at all, not a scene with the bad geometry left out.
        EXPECT_EQ(nullptr, importMesh(c.second)) << c.first;
        EXPECT_EQ(nullptr, scene) << c.first;
    }
}

TEST_F(ColladaGeometryTest, NamesReadAsNumbersOnlyWhenTheyAreNumbers)
{
    // Positions come from a Name_array whose params are typed name.
    auto geometry = [](const char* names) {
        return "<geometry id=\"g-geom\"><mesh><source id=\"g-pos\"><Name_array id=\"n\">" + std::string(names) +
            "</Name_array><technique_common><accessor source=\"#n\" count=\"3\" stride=\"3\"><param name=\"X\" "
            "type=\"name\"/><param name=\"Y\" type=\"name\"/><param name=\"Z\" type=\"name\"/></accessor>"
            "</technique_common></source><vertices id=\"v\"><input semantic=\"POSITION\" source=\"#g-pos\"/></vertices>"
            "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2</p></triangles>"
            "</mesh></geometry>";
    };
    Mesh* mesh = importMesh(geometry("0 0 0 1 0 0 0 1 0"));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(Math::Vector3(0, 1, 0), mesh->vertices().positions.at(2));
    // A name that is not a number fails the whole import.
    EXPECT_EQ(nullptr, importMesh(geometry("0 0 0 1 0 0 0 one 0")));
}
}
