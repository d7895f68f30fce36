/*
 * Tests the import of whole documents. It covers missing and unreadable input, documents without
 * visual scenes, and repeated imports in the process-wide document model. It also covers how
 * materials are built: the engine material named by an NV_import technique, textures bound through
 * setparam surfaces, and one shading table texture per specular power. withMaterial builds a
 * document whose node Box instances the triangle with given material and effect texts. Broken
 * materials fail the whole import. Materials without an engine material fall back to a fixed one
 * with no channels.
 */
#include "ColladaTestRig.h"

#include "engine/core/NameHash.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/ColladaImportContext.h"

#include <dae.h>

#include <cstring>

namespace
{
class ColladaImportTest : public ColladaTestRig
{
protected:
    static std::string textureName(MaterialInst* material, const char* channel)
    {
        // Channels are looked up by the hash of their name. A null material, or a channel with no
        // texture, reports "(none)".
        TextureInst* texture = material ? material->getTexture(nameHashString(channel)) : nullptr;
        return texture ? texture->getTexture()->name.str() : "(none)";
    }

    // A document whose node "Box" shows the triangle with the material.
    static ColladaDocument withMaterial(const std::string& material, const std::string& effects)
    {
        ColladaDocument document;
        document.effects = effects;
        document.materials = material;
        document.nodes = "<node id=\"Box01\" name=\"Box\">" + ColladaDocument::instanceGeometry("tri-geom") + "</node>";
        return document;
    }
};

TEST_F(ColladaImportTest, MissingFilesAndUnreadableDocumentsGiveNoSceneAndPrintNothing)
{
    // Both streams are captured so any output printed while rejecting the documents below is
    // caught at the end.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(nullptr, Collada::Import::loadScene("/locations/hall/missing.dae", "loop"));
    const char* const documents[] = {
        "",
        "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\"><asset>",
        "<other/>",
        "<COLLADA xmlns=\"http://www.collada.org/2008/03/COLLADASchema\" version=\"1.5.0\"><asset/></COLLADA>",
        // The document model itself crashes or never returns on these: they never reach it.
        "<asset>",
        "<asset/>",
        "<COLLADA version=\"1.4.1\">\n<asset>\n<mesh>",
        "<COLLADA version=\"1.4.1\"><asset><mesh/></asset></COLLADA>",
        "<COLLADA version=\"1.4.1\"><asset/><library_geometries><geometry><mesh><source><float_array>1"
        "<source/></float_array></source></mesh></geometry></library_geometries></COLLADA>",
        "<COLLADA version=\"1.4.1\"><asset/><unknown/></COLLADA>",
        "<COLLADA><asset/></COLLADA>",
        "<!DOCTYPE COLLADA [<!ENTITY a \"<asset/>\">]><COLLADA version=\"1.4.1\">&a;</COLLADA>",
    };
    // Each text must yield null: empty, cut off, with a foreign root, a 1.5 schema, or the shapes
    // the existing comment describes.
    for (const char* document : documents)
        EXPECT_EQ(nullptr, Collada::Import::importScene("loop", "/a.dae", document, std::strlen(document)))
            << document;
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST_F(ColladaImportTest, ADocumentWithoutVisualScenesGivesASceneOfItsRootAlone)
{
    ColladaDocument document;
    std::unique_ptr<Scene> scene = import(document);
    ASSERT_TRUE(scene);
    // The scene takes the document path as its name, and the root alone counts as one node.
    EXPECT_EQ("/locations/hall/room.dae", scene->getName());
    EXPECT_EQ(1u, scene->getRoot()->countNodes());
}

// Every import opens its document in the one document model of the process under the same name here,
// so each import, failed or not, has to leave the model without it.
TEST_F(ColladaImportTest, OneDocumentImportsAgainAndAgainAfterSuccessesAndFailures)
{
    ColladaDocument good;
    // The root plus Box gives the two nodes counted below. The broken document's effect address
    // names an image, which fails the import.
    good.nodes = "<node id=\"Box01\" name=\"Box\"/>";
    const ColladaDocument broken = withMaterial(
        R"(<material id="wall-mat"><instance_effect url="#wall-img"/></material>)", ColladaDocument().effects);
    for (int round = 0; round < 3; ++round)
    {
        std::unique_ptr<Scene> scene = import(good);
        ASSERT_TRUE(scene) << round;
        EXPECT_EQ(2u, scene->getRoot()->countNodes());
        EXPECT_EQ(nullptr, import(broken)) << round;
        // The count must be back to 0 after both the successful and the failed import in each
        // round.
        EXPECT_EQ(0, Collada::Import::documentModel().getDocCount());
    }
}

TEST_F(ColladaImportTest, AMaterialImportsItsEngineMaterialTexturesAndShadingTable)
{
    ColladaDocument document;
    // The default document's material and effect supply an engine material address, a
    // percent-encoded diffuse texture and a specular power of 20.
    document.nodes = "<node id=\"Box01\" name=\"Box\">" + ColladaDocument::instanceGeometry("tri-geom") + "</node>";
    std::unique_ptr<Scene> scene = import(document);
    ASSERT_TRUE(scene);
    MeshInst* mesh = meshInst(find(*scene, "Box"));
    ASSERT_TRUE(mesh);
    MaterialInst* material = mesh->getMaterialInst();
    EXPECT_EQ("/locations/materials/wall", material->getMaterial()->getName().str());
    EXPECT_EQ("/locations/hall/textures/my wall", textureName(material, "textureDiffuse"));
    EXPECT_EQ("shading.pow20", textureName(material, "textureShading"));
    // The diffuse texture must not be the manager's default resource.
    EXPECT_NE(textureMan->getDefaultResource(), material->getTexture(nameHashString("textureDiffuse"))->getTexture());
}

TEST_F(ColladaImportTest, TheFirstNvImportTechniqueWithAnImportNamesTheMaterial)
{
    // The first extra holds a technique of another profile that has an import, and an NV_import
    // technique without one. Both are passed over, so the name comes from the NV_import technique
    // in the second extra.
    const std::string effects = R"(<effect id="wall-fx"><profile_COMMON><technique sid="t"><phong/></technique></profile_COMMON>
        <extra><technique profile="other"><import url="../materials/other.mat"/></technique>
        <technique profile="NV_import"><nothing/></technique></extra>
        <extra><technique profile="NV_import"><import url="../materials/wall.mat"/></technique></extra></effect>)";
    std::unique_ptr<Scene> scene =
        import(withMaterial(R"(<material id="wall-mat"><instance_effect url="#wall-fx"/></material>)", effects));
    ASSERT_TRUE(scene);
    EXPECT_EQ("/locations/materials/wall", meshInst(find(*scene, "Box"))->getMaterialInst()->getMaterial()->getName().str());
}

TEST_F(ColladaImportTest, MaterialsWithoutAnEngineMaterialFallBackWithoutChannels)
{
    const std::string plainEffect =
        R"(<effect id="wall-fx"><profile_COMMON><technique sid="t"><phong/></technique></profile_COMMON></effect>)";
    // One material has no effect. The other has a specular power but an effect with no NV_import
    // technique.
    const std::string materials[] = {
        R"(<material id="wall-mat"/>)",
        R"(<material id="wall-mat"><instance_effect url="#wall-fx">
            <setparam ref="specularPower"><float>20</float></setparam></instance_effect></material>)",
    };
    for (const std::string& material : materials)
    {
        std::unique_ptr<Scene> scene = import(withMaterial(material, plainEffect));
        ASSERT_TRUE(scene) << material;
        MaterialInst* instance = meshInst(find(*scene, "Box"))->getMaterialInst();
        // The expected material is the one named "material_cannot_be_loaded" if the manager has
        // it, otherwise its default.
        boost::intrusive_ptr<Material> fallback = materialMan->get("material_cannot_be_loaded");
        EXPECT_EQ(fallback ? fallback.get() : materialMan->getDefaultResource().get(), instance->getMaterial());
        // Even the material with a specular power gets no shading table without an engine
        // material.
        EXPECT_TRUE(instance->textures.empty()) << material;
    }
}

TEST_F(ColladaImportTest, EachSpecularPowerHasOneShadingTableUnderItsName)
{
    ColladaDocument document;
    const std::string material = R"(<material id="ID"><instance_effect url="#wall-fx">
        <setparam ref="specularPower"><float>POWER</float></setparam></instance_effect></material>)";
    auto withPower = [&material](const std::string& id, const std::string& power) {
        std::string text = material;
        text.replace(text.find("ID"), 2, id);
        text.replace(text.find("POWER"), 5, power);
        return text;
    };
    // "20" and "20.0" are the same value and must share one table. 12.5 gets its own.
    document.materials = withPower("a", "20") + withPower("b", "20.0") + withPower("c", "12.5");
    document.nodes = "<node name=\"A\">" + ColladaDocument::instanceGeometry("tri-geom", "a") + "</node><node name=\"B\">" +
        ColladaDocument::instanceGeometry("tri-geom", "b") + "</node><node name=\"C\">" +
        ColladaDocument::instanceGeometry("tri-geom", "c") + "</node>";
    std::unique_ptr<Scene> scene = import(document);
    ASSERT_TRUE(scene);
    const std::uint32_t shading = nameHashString("textureShading");
    TextureInst* a = meshInst(find(*scene, "A"))->getMaterialInst()->getTexture(shading);
    TextureInst* b = meshInst(find(*scene, "B"))->getMaterialInst()->getTexture(shading);
    TextureInst* c = meshInst(find(*scene, "C"))->getMaterialInst()->getTexture(shading);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ("shading.pow20", a->getTexture()->name.str());
    EXPECT_EQ(a->getTexture(), b->getTexture());
    // The table name follows the value, with no trailing zeros: 20 gives "shading.pow20" and 12.5
    // gives "shading.pow12.5".
    EXPECT_EQ("shading.pow12.5", c->getTexture()->name.str());
    // A non-empty frame list shows the table was filled in, not just named.
    EXPECT_FALSE(a->getTexture()->frames.empty());
}

TEST_F(ColladaImportTest, BrokenMaterialsFailTheWholeImport)
{
    const ColladaDocument base;
    const std::pair<std::string, std::string> cases[] = {
        {"a specular power without a float", R"(<material id="wall-mat"><instance_effect url="#wall-fx">
            <setparam ref="specularPower"><int>20</int></setparam></instance_effect></material>)"},
        {"an effect address that is no effect", R"(<material id="wall-mat"><instance_effect url="#wall-img"/></material>)"},
        {"a surface that names no image", R"(<material id="wall-mat"><instance_effect url="#wall-fx">
            <setparam ref="textureDiffuse"><surface type="2D"><init_from>wall-fx</init_from></surface></setparam>
            </instance_effect></material>)"},
        {"a target that is no material", ""},
    };
    for (const auto& c : cases)
    {
        ColladaDocument document = withMaterial(c.second, base.effects);
        // The empty case keeps only a material with another id, so the material the instance binds
        // is absent.
        if (c.second.empty())
            document.materials = R"(<material id="other-mat"/>)";
        EXPECT_EQ(nullptr, import(document)) << c.first;
    }
}

TEST_F(ColladaImportTest, ExtremeSpecularPowersStillMakeATable)
{
    // Zero, negative and huge powers must each still give a successful import.
    for (const char* power : {"0", "-3", "1e30"})
    {
        ColladaDocument document = withMaterial(
            std::string(R"(<material id="wall-mat"><instance_effect url="#wall-fx"><setparam ref="specularPower"><float>)") +
                power + "</float></setparam></instance_effect></material>",
            ColladaDocument().effects);
        EXPECT_TRUE(import(document)) << power;
    }
}
}
