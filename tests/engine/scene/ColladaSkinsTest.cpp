/*
 * Checks how the importer turns a skin controller into a SkinComponent on the instancing node. It
 * covers the per-vertex joint indices and weights written into the mesh, the bones bound to joint
 * nodes and their bind matrices, copies of skinned trees, and the malformed skins that fail the
 * import. SkinDocument writes one controller over the rig's triangle, a "Skeleton" node of joints,
 * and a "Skinned" node that instances the controller. Each test changes a field or edits the
 * controller text before importing. importSkin keeps the imported scene in the fixture, so the
 * component and mesh it returns stay alive for the rest of the test.
 */
#include "ColladaTestRig.h"

#include "engine/render/Mesh.h"
#include "engine/render/SkinComponent.h"
#include "engine/scene/SceneBone.h"

#include <vector>

namespace
{
// A skin over the shared triangle with `bones` joints J0, J1 ... (sids j0, j1 ...), all bound at
// the identity except J0 at translate (1, 2, 3).
struct SkinDocument
{
    // Number of joints. It is also the count of inverse bind matrices and of joint nodes under
    // Skeleton.
    unsigned bones = 8;
    // Weights that the v list indexes into. The count written for their source is the number of
    // spaces plus one.
    std::string weights = "0.2 0.6 1";
    // Number of influences for each of the triangle's three corners, read in order.
    std::string vcount = "2 1 1";
    // Joint and weight index pairs, split by vcount: corner 0 takes (joint 3, 0.2) and (joint 7,
    // 0.6), corner 1 takes (joint 1, 1) and corner 2 takes (joint 0, 1).
    std::string v = "3 0 7 1 1 2 0 2";
    std::string bindShape = "<bind_shape_matrix>1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</bind_shape_matrix>";
    std::string instance = "<instance_controller url=\"#c\">" + bindMaterial() + "</instance_controller>";
    std::string upAxis;

    static std::string bindMaterial()
    {
        return "<bind_material><technique_common><instance_material symbol=\"m\" target=\"#wall-mat\"/>"
               "</technique_common></bind_material>";
    }

    std::string controller() const
    {
        std::string names;
        // The first inverse bind matrix translates by (-1, -2, -3), undoing J0 at (1, 2, 3). Every
        // later joint appends an identity, so the list holds bones × 16 values.
        std::string matrices = "1 0 0 -1 0 1 0 -2 0 0 1 -3 0 0 0 1";
        for (unsigned i = 0; i < bones; ++i)
        {
            names += "j" + std::to_string(i) + " ";
            if (i > 0)
                matrices += " 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
        }
        // Counts spaces, so an empty weight list still declares one weight.
        const unsigned weightCount = static_cast<unsigned>(std::count(weights.begin(), weights.end(), ' ') + 1);
        return "<controller id=\"c\"><skin source=\"#tri-geom\">" + bindShape +
            "<source id=\"c-joints\"><Name_array id=\"c-joints-arr\">" + names +
            "</Name_array><technique_common><accessor source=\"#c-joints-arr\" count=\"" + std::to_string(bones) +
            "\" stride=\"1\"><param name=\"JOINT\" type=\"name\"/></accessor></technique_common></source>" +
            ColladaDocument::source("c-inv", matrices, bones, 16, {"TRANSFORM"}, "float4x4") +
            ColladaDocument::source("c-w", weights, weightCount, 1, {"WEIGHT"}) +
            "<joints><input semantic=\"JOINT\" source=\"#c-joints\"/><input semantic=\"INV_BIND_MATRIX\" "
            "source=\"#c-inv\"/></joints><vertex_weights count=\"3\"><input semantic=\"JOINT\" source=\"#c-joints\" "
            "offset=\"0\"/><input semantic=\"WEIGHT\" source=\"#c-w\" offset=\"1\"/><vcount>" + vcount +
            "</vcount><v>" + v + "</v></vertex_weights></skin></controller>";
    }

    // J0, J1 ... are children of "Skeleton" with sids j0, j1 ... The controller instance sits on
    // the separate "Skinned" node.
    ColladaDocument document() const
    {
        ColladaDocument document;
        document.upAxis = upAxis;
        document.controllers = controller();
        std::string joints;
        for (unsigned i = 0; i < bones; ++i)
            joints += "<node name=\"J" + std::to_string(i) + "\" sid=\"j" + std::to_string(i) + "\" type=\"JOINT\"/>";
        document.nodes = "<node name=\"Skeleton\">" + joints + "</node><node name=\"Skinned\">" + instance + "</node>";
        return document;
    }
};

class ColladaSkinsTest : public ColladaTestRig
{
protected:
    // Returns null when the import fails, when "Skinned" is missing or has no component, or when
    // its first component is not a SkinComponent.
    SkinComponent* importSkin(const SkinDocument& skin)
    {
        scene = import(skin.document());
        SceneNode* node = scene ? find(*scene, "Skinned") : nullptr;
        if (!node || node->getComponents().empty())
            return nullptr;
        return dynamic_cast<SkinComponent*>(node->getComponents()[0]);
    }

    static Mesh* meshOf(SkinComponent* skin)
    {
        // The mesh of the skin's first mesh instance, or null when there is no skin or no
        // instance.
        return skin && !skin->meshes.empty() ? skin->meshes[0]->getMesh() : nullptr;
    }

    std::unique_ptr<Scene> scene;
};

TEST_F(ColladaSkinsTest, InfluencesAreRenormalisedAndTheirJointsPacked)
{
    // In the default document, corner 0's weights 0.2 and 0.6 sum to 0.8 and are divided by it,
    // giving 0.25 and 0.75. Corners 1 and 2 have one influence each, so their second slot is 0.
    SkinComponent* skin = importSkin(SkinDocument());
    Mesh* mesh = meshOf(skin);
    ASSERT_TRUE(mesh);
    ASSERT_TRUE(mesh->vertices().flags & Mesh::VertexSkin);
    EXPECT_EQ(2u, mesh->vertices().weightsPerVertex) << "the largest vcount";
    // Joints are packed one per byte, starting from the lowest: joints 3 and 7 become 0x0703,
    // joint 1 becomes 0x01 and joint 0 becomes 0x00.
    EXPECT_EQ((std::vector<std::uint32_t>{0x0703u, 0x01u, 0x00u}), mesh->vertices().boneIndices);
    const std::vector<float>& weights = mesh->vertices().blendWeights;
    ASSERT_EQ(6u, weights.size());
    EXPECT_FLOAT_EQ(0.25f, weights[0]);
    EXPECT_FLOAT_EQ(0.75f, weights[1]);
    EXPECT_EQ((std::vector<float>{1, 0, 1, 0}), std::vector<float>(weights.begin() + 2, weights.end()));
    // One bone per joint, in Name_array order, each bound to the joint node with that sid.
    ASSERT_EQ(8u, skin->getBones().size());
    EXPECT_EQ(find(*scene, "J3"), skin->getBones()[3].node);
    EXPECT_TRUE(dynamic_cast<SceneBone*>(skin->getBones()[3].node));
}

TEST_F(ColladaSkinsTest, OnlyTheFirstFourInfluencesCountAndThreeWeightsAreStored)
{
    // Corner 0 has five influences, and only joints 1 to 4 with 0.1 to 0.4 count; those four
    // already sum to 1. Corner 1 has joint 6 with 0.5, renormalised to 1, and corner 2 has none.
    SkinDocument five;
    five.weights = "0.1 0.2 0.3 0.4 0.5";
    five.vcount = "5 1 0";
    five.v = "1 0 2 1 3 2 4 3 5 4 6 4";
    Mesh* mesh = meshOf(importSkin(five));
    ASSERT_TRUE(mesh);
    // The fourth weight of a vertex with bone indices is what the other three leave.
    ASSERT_EQ(3u, mesh->vertices().weightsPerVertex);
    EXPECT_EQ((std::vector<std::uint32_t>{0x04030201u, 0x06u, 0x00u}), mesh->vertices().boneIndices);
    const std::vector<float>& weights = mesh->vertices().blendWeights;
    // Three slots per corner: corner 0 keeps 0.1, 0.2 and 0.3 and leaves 0.4 implied, while corner
    // 1 stores 1 followed by zeros.
    const float expected[] = {0.1f, 0.2f, 0.3f, 1, 0, 0, 0, 0, 0};
    ASSERT_EQ(9u, weights.size());
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_NEAR(expected[i], weights[i], 1e-6f) << i;
}

TEST_F(ColladaSkinsTest, VerticesWithoutWeightLeaveTheirWeightsAtZero)
{
    // Corner 0 has one influence of weight 0, which stays 0 instead of being divided by a zero
    // sum. Corner 1 has none, and corner 2 has joint 3 with weight 1, giving one weight per
    // corner.
    SkinDocument zero;
    zero.weights = "0 1";
    zero.vcount = "1 0 1";
    zero.v = "2 0 3 1";
    Mesh* mesh = meshOf(importSkin(zero));
    ASSERT_TRUE(mesh);
    EXPECT_EQ((std::vector<float>{0, 0, 1}), mesh->vertices().blendWeights);

    // With an empty vcount no corner has an influence: no weights are stored per vertex and every
    // bone index word is 0.
    zero.vcount = "";
    mesh = meshOf(importSkin(zero));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(0u, mesh->vertices().weightsPerVertex);
    EXPECT_EQ((std::vector<std::uint32_t>{0, 0, 0}), mesh->vertices().boneIndices);
}

TEST_F(ColladaSkinsTest, JointIndicesMustNameABoneThatFitsInAByte)
{
    SkinDocument many;
    // With 256 bones, index 255 still fits a byte, and corner 0 packs 0xFF with joint 7 above it
    // as 0x07FF. With 257 bones, index 256 does not fit and the import fails.
    many.bones = 256;
    many.v = "255 0 7 1 1 2 0 2";
    Mesh* mesh = meshOf(importSkin(many));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(0x07FFu, mesh->vertices().boneIndices[0]);

    many.bones = 257;
    many.v = "256 0 7 1 1 2 0 2";
    EXPECT_EQ(nullptr, importSkin(many));
}

TEST_F(ColladaSkinsTest, BonesGetTheBindShapeTimesTheConvertedInverseBindPose)
{
    struct Case
    {
        const char* upAxis;
        std::string bindShape;
        Math::Vector3 translation;
    };
    // Bone 0's bind matrix keeps its translation in row m[3]. By default that is (-1, -2, -3), and
    // Z_UP swaps it to (-1, -3, -2). A missing bind shape acts as the identity. A bind shape
    // translating by (10, 20, 30) gives (10 - 1, 20 - 2, 30 - 3) = (9, 18, 27).
    const Case cases[] = {
        {"", SkinDocument().bindShape, {-1, -2, -3}},
        {"Z_UP", SkinDocument().bindShape, {-1, -3, -2}},
        {"", "", {-1, -2, -3}},
        {"", "<bind_shape_matrix>1 0 0 10 0 1 0 20 0 0 1 30 0 0 0 1</bind_shape_matrix>", {9, 18, 27}},
    };
    for (const Case& c : cases)
    {
        SkinDocument document;
        document.upAxis = c.upAxis;
        document.bindShape = c.bindShape;
        SkinComponent* skin = importSkin(document);
        ASSERT_TRUE(skin) << c.bindShape;
        const Math::Matrix44& bind = skin->getBones().at(0).bindMatrix;
        EXPECT_NEAR(c.translation.x, bind.m[3][0], 1e-5f) << c.upAxis << c.bindShape;
        EXPECT_NEAR(c.translation.y, bind.m[3][1], 1e-5f) << c.upAxis << c.bindShape;
        EXPECT_NEAR(c.translation.z, bind.m[3][2], 1e-5f) << c.upAxis << c.bindShape;
        // Neither matrix turns anything, so the first row stays the x axis.
        EXPECT_EQ(Math::Vector3(1, 0, 0), bind.row(0));
    }
}

TEST_F(ColladaSkinsTest, JointNamesAreLookedUpBySidBeforeName)
{
    SkinDocument skin;
    // The added node's name equals J3's sid, so the lookup must prefer the sid for bone 3 to stay
    // J3.
    ColladaDocument document = skin.document();
    // "j3" is now also the name of another node; the sid still wins.
    document.nodes += "<node name=\"j3\"/>";
    scene = import(document);
    ASSERT_TRUE(scene);
    auto* component = dynamic_cast<SkinComponent*>(find(*scene, "Skinned")->getComponents().at(0));
    ASSERT_TRUE(component);
    EXPECT_EQ(find(*scene, "J3"), component->getBones()[3].node);
}

TEST_F(ColladaSkinsTest, SkinsWithoutMaterialDrawNothingAndEachControllerIsOneComponent)
{
    SkinDocument skin;
    // Three instances on one node: the controller with no bind_material, the same controller with
    // one, and a morph controller. The morph yields no component, so two remain.
    skin.instance = "<instance_controller url=\"#c\"/><instance_controller url=\"#c\">" + SkinDocument::bindMaterial() +
        "</instance_controller><instance_controller url=\"#morph\"/>";
    ColladaDocument document = skin.document();
    document.controllers += "<controller id=\"morph\"><morph source=\"#tri-geom\"><source id=\"mt\"><IDREF_array "
                            "id=\"mt-arr\">tri-geom</IDREF_array></source><source id=\"mw\"><float_array id=\"mw-arr\">1"
                            "</float_array></source><targets><input semantic=\"MORPH_TARGET\" source=\"#mt\"/><input "
                            "semantic=\"MORPH_WEIGHT\" source=\"#mw\"/></targets></morph></controller>";
    scene = import(document);
    ASSERT_TRUE(scene);
    const SceneNode::ComponentList& components = find(*scene, "Skinned")->getComponents();
    ASSERT_EQ(2u, components.size());
    // The instance with no bound material has no item to draw.
    EXPECT_EQ(0u, static_cast<SkinComponent*>(components[0])->getItemCount());
    EXPECT_EQ(1u, static_cast<SkinComponent*>(components[1])->getItemCount());
    // A skinned mesh carries its controller's weights, so it is not the plain mesh of the geometry.
    EXPECT_NE(static_cast<SkinComponent*>(components[1])->meshes[0]->getMesh()->vertices().flags & Mesh::VertexSkin, 0u);
}

TEST_F(ColladaSkinsTest, CopiesReferToTheCopiedBonesOrToNoneOutsideTheCopy)
{
    SkinComponent* skin = importSkin(SkinDocument());
    ASSERT_TRUE(skin);
    Scene target("copy");
    // cloneTree copies the whole root into another scene. The copied skin's bone 3 then refers to
    // the copied J3, and its mesh list compares equal to the source's.
    std::unique_ptr<SceneNode> whole(scene->getRoot()->cloneTree(&target));
    SceneNode* copiedBone = whole->findChild(Name<SceneNode>("J3"));
    auto* copiedSkin = dynamic_cast<SkinComponent*>(whole->findChild(Name<SceneNode>("Skinned"))->getComponents().at(0));
    ASSERT_TRUE(copiedSkin && copiedBone);
    EXPECT_EQ(copiedBone, copiedSkin->getBones()[3].node);
    EXPECT_TRUE(dynamic_cast<SceneBone*>(copiedBone));
    EXPECT_EQ(skin->meshes, copiedSkin->meshes);

    // Copying "Skinned" alone leaves every joint outside the copy, so each copied bone's node is
    // null.
    std::unique_ptr<SceneNode> alone(find(*scene, "Skinned")->cloneTree(&target));
    auto* lonelySkin = dynamic_cast<SkinComponent*>(alone->getComponents().at(0));
    ASSERT_TRUE(lonelySkin);
    for (const SkinComponent::Bone& bone : lonelySkin->getBones())
        EXPECT_EQ(nullptr, bone.node);
}

TEST_F(ColladaSkinsTest, MalformedSkinsFailTheImport)
{
    // Builds a default SkinDocument with one change applied. Captureless lambdas convert to the
    // function pointer it takes.
    auto with = [](void (*change)(SkinDocument&)) {
        SkinDocument skin;
        change(skin);
        return skin;
    };
    // Each case fails the import: joint 8 of eight bones, weight 3 of three weights, a negative
    // index, a short v or vcount, an empty weight list, a bind shape of 15 values, a bind_material
    // with no technique, and a controller instance pointing at a geometry.
    const std::pair<const char*, SkinDocument> cases[] = {
        {"joint beyond the bones", with([](SkinDocument& s) { s.v = "8 0 7 1 1 2 0 2"; })},
        {"weight beyond the weights", with([](SkinDocument& s) { s.v = "3 3 7 1 1 2 0 2"; })},
        {"negative index", with([](SkinDocument& s) { s.v = "3 -1 7 1 1 2 0 2"; })},
        {"short v", with([](SkinDocument& s) { s.v = "3 0 7 1 1 2 0"; })},
        {"short vcount", with([](SkinDocument& s) { s.vcount = "2 1"; })},
        {"no weights", with([](SkinDocument& s) { s.weights = ""; })},
        {"short bind shape", with([](SkinDocument& s) {
             s.bindShape = "<bind_shape_matrix>1 0 0 0 0 1 0 0 0 0 1 0 0 0 0</bind_shape_matrix>";
         })},
        {"bind material without technique", with([](SkinDocument& s) {
             s.instance = "<instance_controller url=\"#c\"><bind_material/></instance_controller>";
         })},
        {"controller address to a geometry", with([](SkinDocument& s) {
             s.instance = "<instance_controller url=\"#tri-geom\"/>";
         })},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nullptr, import(c.second.document())) << c.first;

    // Each edit replaces the first match in the controller text: an unknown joint name, a matrix
    // source counted one short, an inverse bind pose with a zero rotation part, a joints input of
    // unknown semantic, and a renamed joints element.
    const std::pair<const char*, std::pair<std::string, std::string>> edits[] = {
        {"unknown joint", {">j0 j1", ">jx j1"}},
        {"fewer matrices than joints", {"count=\"8\" stride=\"16\"", "count=\"7\" stride=\"16\""}},
        {"singular inverse bind pose", {"1 0 0 -1 0 1 0 -2 0 0 1 -3 0 0 0 1", "0 0 0 -1 0 0 0 -2 0 0 0 -3 0 0 0 0"}},
        {"unknown joints input", {"semantic=\"INV_BIND_MATRIX\"", "semantic=\"OTHER\""}},
        {"no joints", {"<joints>", "<joints_gone>"}},
    };
    for (const auto& e : edits)
    {
        ColladaDocument document = SkinDocument().document();
        std::string& text = document.controllers;
        const std::size_t at = text.find(e.second.first);
        // Asserting the match keeps a change in the generated text from turning an edit into a
        // silent no-op.
        ASSERT_NE(std::string::npos, at) << e.first;
        text.replace(at, e.second.first.size(), e.second.second);
        // Renaming the closing tag as well keeps the XML well formed, so only the missing joints
        // element fails the import. 9 is the length of "</joints>".
        if (e.second.second == "<joints_gone>")
            text.replace(text.find("</joints>"), 9, "</joints_gone>");
        EXPECT_EQ(nullptr, import(document)) << e.first;
    }
}
}
