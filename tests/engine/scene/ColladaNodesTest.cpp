/*
 * Checks how the COLLADA importer turns visual-scene nodes into scene nodes: their transforms
 * after up-axis conversion, their hierarchy and kinds, the uniqueness of names, sids and ids,
 * camera instances, and the instances that make a whole import fail. Each test builds a small
 * document through the rig's ColladaDocument, replacing only its nodes, up axis and cameras, and
 * imports it. A failed import gives a null scene, which the table-driven tests compare against
 * their expected outcome.
 */
#include "ColladaTestRig.h"

#include "engine/scene/SceneBone.h"
#include "engine/scene/SceneCameraPerspective.h"

#include <cmath>

namespace
{
// The sine of π/4 (45°), about 0.7071. A quarter turn about a unit axis is the quaternion with
// that axis times s45 and w = s45, since the cosine of 45° equals its sine.
const float s45 = std::sin(0.785398163f);

// Compares a quaternion component by component within 1e-5, so q and -q, which describe the same
// turn, do not count as equal here.
void expectNear(const Math::Quaternion& expected, const Math::Quaternion& actual, const std::string& label)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f) << label;
    EXPECT_NEAR(expected.y, actual.y, 1e-5f) << label;
    EXPECT_NEAR(expected.z, actual.z, 1e-5f) << label;
    EXPECT_NEAR(expected.w, actual.w, 1e-5f) << label;
}

class ColladaNodesTest : public ColladaTestRig
{
protected:
    // The default keeps the rig's standard camera library, so a node may instance "#cam" unless a
    // test passes cameras of its own.
    std::unique_ptr<Scene> importNodes(const std::string& nodes, const std::string& upAxis = "",
        const std::string& cameras = ColladaDocument().cameras)
    {
        ColladaDocument document;
        document.upAxis = upAxis;
        document.nodes = nodes;
        document.cameras = cameras;
        return import(document);
    }
};

TEST_F(ColladaNodesTest, TranslatesAndRotatesBecomeConvertedPositionAndRotation)
{
    struct Case
    {
        const char* upAxis;
        const char* transforms;
        Math::Vector3 position;
        Math::Quaternion rotation;
    };
    // Expected result of the third case: 28.6478898° and 14.3239449° are 0.5 and 0.25 radians, and
    // the two rotate elements compose in document order as qx * qy.
    const Math::Quaternion qx = Math::Quaternion::fromAxisAngle({1, 0, 0}, 0.5f);
    const Math::Quaternion qy = Math::Quaternion::fromAxisAngle({0, 1, 0}, 0.25f);
    // Z_UP swaps y and z: translate (1, 2, 3) becomes (1, 3, 2), and a quarter turn about z
    // becomes one about -y, (0, -s45, 0, s45). In the fourth case the first matrix alone sets
    // position (5, 6, 7) and identity rotation; the second matrix and the translate after it
    // change nothing. A zero axis leaves the identity.
    const Case cases[] = {
        {"Y_UP", "<translate>1 2 3</translate><rotate>0 0 1 90</rotate>", {1, 2, 3}, {0, 0, s45, s45}},
        {"Z_UP", "<translate>1 2 3</translate><rotate sid=\"rotateZ\">0 0 1 90</rotate>", {1, 3, 2}, {0, -s45, 0, s45}},
        {"", "<rotate sid=\"rx\">1 0 0 28.6478898</rotate><rotate sid=\"ry\">0 1 0 14.3239449</rotate>", {}, qx * qy},
        {"", "<matrix>1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1</matrix><matrix>1 0 0 9 0 1 0 9 0 0 1 9 0 0 0 1</matrix>"
             "<translate>1 2 3</translate>", {5, 6, 7}, {}},
        {"Z_UP", "<matrix>0 -1 0 5 1 0 0 6 0 0 1 7 0 0 0 1</matrix>", {5, 7, 6}, {0, -s45, 0, s45}},
        // An axis that is not of unit length still only turns.
        {"", "<rotate>0 0 2 90</rotate>", {}, {0, 0, s45, s45}},
        {"", "<rotate>0 0 0 90</rotate>", {}, {}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Scene> scene = importNodes(std::string("<node name=\"N\">") + c.transforms + "</node>", c.upAxis);
        ASSERT_TRUE(scene) << c.transforms;
        // find searches from the scene root, and the node takes its name "N" from the name
        // attribute.
        SceneNode* node = find(*scene, "N");
        EXPECT_NEAR(c.position.x, node->getPosition().x, 1e-5f) << c.transforms;
        EXPECT_NEAR(c.position.y, node->getPosition().y, 1e-5f) << c.transforms;
        EXPECT_NEAR(c.position.z, node->getPosition().z, 1e-5f) << c.transforms;
        expectNear(c.rotation, node->getRotation(), c.transforms);
    }
}

TEST_F(ColladaNodesTest, NodesKeepTheirHierarchyAndKinds)
{
    // "Child" is a joint, so it becomes a SceneBone and its geometry instance is dropped. "Both"
    // instances both a camera and a geometry, and comes out as a node that is not a camera but
    // still has its mesh. The two nameless nodes both take the name "noname".
    std::unique_ptr<Scene> scene = importNodes(
        "<node name=\"Parent\"><node name=\"Child\" type=\"JOINT\" sid=\"j\"><instance_geometry url=\"#tri-geom\"/>"
        "</node></node><node name=\"Both\"><instance_camera url=\"#cam\"/>" +
        ColladaDocument::instanceGeometry("tri-geom") + "</node><node/><node/>");
    ASSERT_TRUE(scene);
    SceneNode* parent = find(*scene, "Parent");
    ASSERT_TRUE(parent);
    ASSERT_EQ(1u, parent->getChildren().size());
    EXPECT_EQ("Child", parent->getChildren()[0]->getNameText());
    EXPECT_TRUE(dynamic_cast<SceneBone*>(parent->getChildren()[0]));
    EXPECT_TRUE(parent->getChildren()[0]->getComponents().empty()) << "a joint's instances are ignored";
    SceneNode* both = find(*scene, "Both");
    EXPECT_FALSE(dynamic_cast<SceneCamera*>(both));
    EXPECT_TRUE(meshInst(both));
    std::vector<SceneNode*> nameless;
    scene->getRoot()->findAll(Name<SceneNode>("noname"), nameless);
    EXPECT_EQ(2u, nameless.size());
}

TEST_F(ColladaNodesTest, NamesSidsAndIdsAreEachUniqueInTheDocument)
{
    // A duplicate name fails, even between a parent and its child, as does a duplicate id or sid.
    // One value may still serve as the id, name and sid of different nodes at once.
    const std::pair<const char*, bool> cases[] = {
        {"<node name=\"A\"/><node name=\"A\"/>", false},
        {"<node name=\"A\"><node name=\"A\"/></node>", false},
        {"<node id=\"x\"/><node id=\"x\"/>", false},
        {"<node sid=\"x\"/><node sid=\"x\"/>", false},
        {"<node id=\"A\" name=\"B\"/><node id=\"B\" name=\"A\" sid=\"A\"/>", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, importNodes(c.first) != nullptr) << c.first;
}

TEST_F(ColladaNodesTest, TransformsThatCannotBeReadFailTheImport)
{
    // A rotate with a sid about the diagonal axis fails, while the same rotate without a sid
    // imports. A second translate fails, and so do lists one value short: 2 of 3, 3 of 4 and 15 of
    // 16.
    const std::pair<const char*, bool> cases[] = {
        {"<rotate sid=\"r\">0 0.7071 0.7071 30</rotate>", false},
        {"<rotate>0 0.7071 0.7071 30</rotate>", true},
        {"<translate>1 2 3</translate><translate>1 2 3</translate>", false},
        {"<translate>1 2</translate>", false},
        {"<rotate>0 0 1</rotate>", false},
        {"<matrix>1 0 0 0 0 1 0 0 0 0 1 0 0 0 0</matrix>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, importNodes(std::string("<node name=\"N\">") + c.first + "</node>") != nullptr) << c.first;
}

TEST_F(ColladaNodesTest, PerspectiveCamerasBecomeCameraNodesTurnedAQuarterAboutX)
{
    // Adds two cameras to the default "cam": a perspective one with its own field of view and clip
    // planes, and an orthographic one.
    const std::string cameras = ColladaDocument().cameras +
        R"(<camera id="near"><optics><technique_common><perspective><xfov>60</xfov><znear>2</znear><zfar>50</zfar>
        </perspective></technique_common></optics></camera>
        <camera id="ortho"><optics><technique_common><orthographic><xmag>1</xmag><znear>1</znear><zfar>2</zfar>
        </orthographic></technique_common></optics></camera>)";
    std::unique_ptr<Scene> scene = importNodes("<node name=\"Cam\"><instance_camera url=\"#cam\"/></node>"
                                               "<node name=\"Near\"><instance_camera url=\"#near\"/></node>"
                                               "<node name=\"Flat\"><instance_camera url=\"#ortho\"/></node>",
        "", cameras);
    ASSERT_TRUE(scene);
    // "cam" gives only xfov 45, so its near and far planes come out at 0.1 and 1000. The camera
    // node is turned a quarter about x, (s45, 0, 0, s45).
    auto* camera = dynamic_cast<SceneCameraPerspective*>(find(*scene, "Cam"));
    ASSERT_TRUE(camera);
    EXPECT_EQ(45.0f, camera->fov);
    EXPECT_EQ(0.1f, camera->zNear);
    EXPECT_EQ(1000.0f, camera->zFar);
    expectNear({s45, 0, 0, s45}, camera->getRotation(), "camera");
    auto* near = dynamic_cast<SceneCameraPerspective*>(find(*scene, "Near"));
    ASSERT_TRUE(near);
    EXPECT_EQ(60.0f, near->fov);
    EXPECT_EQ(2.0f, near->zNear);
    EXPECT_EQ(50.0f, near->zFar);
    // The orthographic camera is not imported as a camera. Its node is renamed "Flat(corrupted)",
    // is not a SceneCamera and keeps the identity rotation.
    EXPECT_EQ(nullptr, find(*scene, "Flat"));
    SceneNode* corrupted = find(*scene, "Flat(corrupted)");
    ASSERT_TRUE(corrupted);
    EXPECT_FALSE(dynamic_cast<SceneCamera*>(corrupted));
    EXPECT_EQ(Math::Quaternion(), corrupted->getRotation());

    // clone returns a new node that the unique_ptr takes ownership of. The copy keeps the
    // perspective type and its far plane.
    SceneNode* copy = camera->clone(scene.get());
    std::unique_ptr<SceneNode> owned(copy);
    auto* copied = dynamic_cast<SceneCameraPerspective*>(copy);
    ASSERT_TRUE(copied);
    EXPECT_EQ(1000.0f, copied->zFar);
}

TEST_F(ColladaNodesTest, BrokenInstancesFailTheImport)
{
    // A camera with only yfov and no xfov fails the import.
    const std::string noFov =
        R"(<camera id="cam"><optics><technique_common><perspective><yfov>45</yfov></perspective></technique_common>
        </optics></camera>)";
    EXPECT_EQ(nullptr, importNodes("<node><instance_camera url=\"#cam\"/></node>", "", noFov));
    // Each of these fails: a camera instance pointing at a geometry, a geometry instance pointing
    // at a camera, a geometry in another document, one material bound under two symbols, and a
    // material target that does not exist.
    const char* const nodes[] = {
        "<node><instance_camera url=\"#tri-geom\"/></node>",
        "<node><instance_geometry url=\"#cam\"/></node>",
        // Other documents are never opened, wherever they are.
        "<node><instance_geometry url=\"other.dae#tri-geom\"/></node>",
        "<node><instance_geometry url=\"#tri-geom\"><bind_material><technique_common>"
        "<instance_material symbol=\"a\" target=\"#wall-mat\"/><instance_material symbol=\"b\" target=\"#wall-mat\"/>"
        "</technique_common></bind_material></instance_geometry></node>",
        "<node><instance_geometry url=\"#tri-geom\"><bind_material><technique_common>"
        "<instance_material symbol=\"a\" target=\"#nothing\"/></technique_common></bind_material></instance_geometry></node>",
    };
    for (const char* node : nodes)
        EXPECT_EQ(nullptr, importNodes(node)) << node;
}
}
