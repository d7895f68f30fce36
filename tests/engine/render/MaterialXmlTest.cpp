/*
 * Exercises MaterialXml::read directly on parsed TinyXML roots. The tests cover the defaults for a
 * bare root, every setting of a full file, which exception each malformed file raises, and the
 * sample game's material files. readMaterial parses inline text into a fresh MaterialXml, and
 * readSampleMaterial does the same for a file found relative to the test data directory.
 */
#include "engine/core/TiXmlExt.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/MaterialXml.h"

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>
#include <tinyxml.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
boost::intrusive_ptr<MaterialXml> readMaterial(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    // EXPECT rather than ASSERT is used here because gtest's ASSERT macros need a function
    // returning void.
    EXPECT_NE(nullptr, document.RootElement()) << text;
    boost::intrusive_ptr<MaterialXml> material(new MaterialXml(Name<Material>("/tests/material")));
    material->read(*document.RootElement());
    return material;
}

TEST(MaterialXmlTest, RootAloneGivesOpaqueDepthTestedDefaults)
{
    boost::intrusive_ptr<MaterialXml> material = readMaterial("<material/>");
    // Queue 1 is the opaque queue; enabling alphablend gives queue 2.
    EXPECT_EQ(1, material->getRenderQueue());
    EXPECT_EQ(1, material->getPassCount());
    EXPECT_FALSE(material->constant);
    EXPECT_TRUE(material->samplers.empty());
    EXPECT_FALSE(material->alphaBlend);
    EXPECT_TRUE(material->zTest);
    EXPECT_TRUE(material->zWrite);
    // culling stays unset here, which the DX test shows leaves the device's cull mode untouched.
    EXPECT_FALSE(material->culling);
}

TEST(MaterialXmlTest, ReadsEverySettingOfAFullFile)
{
    boost::intrusive_ptr<MaterialXml> material = readMaterial(R"(
        <material>
          <constant type="texanimfactor"><texanimfactor channel="1"/></constant>
          <samplers>
            <sampler channel="2">
              <texcoordindex channel="0"/>
              <combine color="interpolate"/>
              <args><color arg0="texture" arg1="previous" arg2="constant"/><alpha arg1="color"/></args>
              <texture id="textureDetail"/>
            </sampler>
            <sampler channel="0">
              <combine color="modulate" alpha="replace"/>
              <texture id="textureDiffuse">
                <address u="clamp" v="wrap"/><filter min="point" max="linear" mip="none"/><framebias bias="1"/>
              </texture>
            </sampler>
          </samplers>
          <alphablend enabled="1" srcfactor="one" destfactor="zero"/>
          <alphablend enabled="0"/>
          <ztest enabled="0"/><zwrite enabled="0"/><culling enabled="1"/>
        </material>)");

    ASSERT_TRUE(material->constant);
    EXPECT_EQ(MaterialXml::Constant::TexAnimFactor, material->constant->kind);
    EXPECT_EQ(1u, material->constant->texAnimFactor.channel);

    ASSERT_EQ(2u, material->samplers.size());
    // Samplers are keyed by channel, so at(2) finds the first sampler in the file no matter where
    // it appears.
    const MaterialXml::Sampler& detail = material->samplers.at(2);
    EXPECT_EQ(0u, detail.texCoordIndex.value());
    EXPECT_EQ(MaterialXml::OpInterpolate, detail.colorOp.value());
    EXPECT_FALSE(detail.alphaOp);
    EXPECT_EQ(MaterialXml::ArgTexture, detail.colorArgs[0].value());
    EXPECT_EQ(MaterialXml::ArgPrevious, detail.colorArgs[1].value());
    EXPECT_EQ(MaterialXml::ArgConstant, detail.colorArgs[2].value());
    EXPECT_FALSE(detail.alphaArgs[0]);
    EXPECT_EQ(MaterialXml::ArgColor, detail.alphaArgs[1].value());
    ASSERT_TRUE(detail.texture);
    EXPECT_EQ("textureDetail", detail.texture->id);
    // A texture element without address, filter or framebias children gets wrap, linear filtering
    // and no frame bias.
    EXPECT_EQ(MaterialXml::AddressWrap, detail.texture->addressU);
    EXPECT_EQ(MaterialXml::AddressWrap, detail.texture->addressV);
    EXPECT_EQ(MaterialXml::FilterLinear, detail.texture->minFilter);
    EXPECT_EQ(MaterialXml::FilterLinear, detail.texture->magFilter);
    EXPECT_EQ(MaterialXml::MipLinear, detail.texture->mipFilter);
    EXPECT_FALSE(detail.texture->frameBias);

    const MaterialXml::Sampler& diffuse = material->samplers.at(0);
    EXPECT_FALSE(diffuse.texCoordIndex);
    EXPECT_EQ(MaterialXml::OpModulate, diffuse.colorOp.value());
    EXPECT_EQ(MaterialXml::OpReplace, diffuse.alphaOp.value());
    EXPECT_EQ(MaterialXml::AddressClamp, diffuse.texture->addressU);
    EXPECT_EQ(MaterialXml::AddressWrap, diffuse.texture->addressV);
    EXPECT_EQ(MaterialXml::FilterPoint, diffuse.texture->minFilter);
    EXPECT_EQ(MaterialXml::FilterLinear, diffuse.texture->magFilter);
    EXPECT_EQ(MaterialXml::MipNone, diffuse.texture->mipFilter);
    EXPECT_EQ(1u, diffuse.texture->frameBias.value());

    // Of each element only the first counts.
    EXPECT_TRUE(material->alphaBlend);
    // The second alphablend element (enabled="0") is ignored, so the queue stays at 2.
    EXPECT_EQ(2, material->getRenderQueue());
    EXPECT_EQ(MaterialXml::BlendOne, material->srcFactor);
    EXPECT_EQ(MaterialXml::BlendZero, material->destFactor);
    EXPECT_FALSE(material->zTest);
    EXPECT_FALSE(material->zWrite);
    EXPECT_TRUE(material->culling.value());
}

// With blending off the factors are not read, so srcfactor="bad" is accepted. The objectalpha
// element needs no channel attribute.
TEST(MaterialXmlTest, BlendingOffReadsNoFactorsAndObjectAlphaNeedsNoDetail)
{
    boost::intrusive_ptr<MaterialXml> material = readMaterial(
        R"(<material><constant type="objectalpha"><objectalpha/></constant><alphablend enabled="0" srcfactor="bad"/></material>)");
    EXPECT_EQ(MaterialXml::Constant::ObjectAlpha, material->constant->kind);
    EXPECT_FALSE(material->alphaBlend);
    EXPECT_EQ(1, material->getRenderQueue());
}

// Keyword errors are raised as a plain int, which is why the catch below for that case takes an
// int.
enum class Failure { Keyword, Attribute, Element, Other };

struct BadFile
{
    const char* text;
    Failure failure;
};

class MaterialXmlFailureTest : public testing::TestWithParam<BadFile>
{
};

TEST_P(MaterialXmlFailureTest, ReportsWhatIsWrong)
{
    const BadFile& bad = GetParam();
    // seen starts as Other, so thrown is what tells a caught base exception apart from nothing
    // being thrown at all.
    Failure seen = Failure::Other;
    bool thrown = false;
    try
    {
        readMaterial(bad.text);
    }
    catch (int)
    {
        thrown = true;
        seen = Failure::Keyword;
    }
    catch (const TiXmlExt::AttributeException&)
    {
        thrown = true;
        seen = Failure::Attribute;
    }
    catch (const TiXmlExt::ElementException&)
    {
        thrown = true;
        seen = Failure::Element;
    }
    catch (const TiXmlExt::Exception&)
    {
        thrown = true;
        seen = Failure::Other;
    }
    EXPECT_TRUE(thrown) << bad.text;
    EXPECT_EQ(bad.failure, seen) << bad.text;
}

// Keywords are case sensitive, which is why Modulate, Texture and SrcAlpha fail. Other cases: a
// repeated channel is not an attribute error; an address element needs both u and v; a sampler
// needs a channel and a texture needs an id; a constant without its detail element is an element
// error; and enabled must be a number, not true.
INSTANTIATE_TEST_SUITE_P(Files, MaterialXmlFailureTest,
    testing::Values(
        BadFile{R"(<material><alphablend enabled="1" destfactor="zero"/></material>)", Failure::Attribute},
        BadFile{R"(<material><samplers><sampler channel="0"/><sampler channel="0"/></samplers></material>)", Failure::Other},
        BadFile{R"(<material><samplers><sampler channel="0"><combine color="Modulate"/></sampler></samplers></material>)", Failure::Keyword},
        BadFile{R"(<material><samplers><sampler channel="0"><args><alpha arg2="Texture"/></args></sampler></samplers></material>)", Failure::Keyword},
        BadFile{R"(<material><alphablend enabled="1" srcfactor="SrcAlpha" destfactor="zero"/></material>)", Failure::Keyword},
        BadFile{R"(<material><samplers><sampler channel="0"><texture id="t"><address u="clamp"/></texture></sampler></samplers></material>)", Failure::Attribute},
        BadFile{R"(<material><samplers><sampler><texture id="t"/></sampler></samplers></material>)", Failure::Attribute},
        BadFile{R"(<material><samplers><sampler channel="0"><texture/></sampler></samplers></material>)", Failure::Attribute},
        BadFile{R"(<material><constant type="texanimfactor"/></material>)", Failure::Element},
        BadFile{R"(<material><constant type="glow"><glow/></constant></material>)", Failure::Other},
        BadFile{R"(<material><zwrite enabled="true"/></material>)", Failure::Other},
        BadFile{R"(<material><culling/></material>)", Failure::Attribute}));
}

namespace
{
boost::intrusive_ptr<MaterialXml> readSampleMaterial(const std::string& name)
{
    TiXmlDocument document;
    // Sample materials are found by climbing from MW_TEST_DATA_DIR to the sample's resources
    // folder and adding the .mat extension.
    const std::string path = std::string(MW_TEST_DATA_DIR) + "/../../sample/resources/" + name + ".mat";
    EXPECT_TRUE(document.LoadFile(path.c_str())) << path;
    boost::intrusive_ptr<MaterialXml> material(new MaterialXml(Name<Material>(name)));
    // read runs only when the file loaded, so a missing file fails the expectation above and
    // returns an empty material.
    if (document.RootElement())
        material->read(*document.RootElement());
    return material;
}

TEST(MaterialXmlTest, TheSampleGameMaterialsRead)
{
    // The material manager's built-in default (used when the sample's file is missing or broken) draws as
    // the sample's file does.
    MaterialMan manager;
    std::vector<std::pair<std::string, boost::intrusive_ptr<MaterialXml>>> materials = {
        {"built-in default", dynamic_cast<MaterialXml*>(manager.getDefaultResource().get())}};
    for (const char* name : {"engine/materials/default", "materials/quad_tex", "materials/text"})
        materials.emplace_back(name, readSampleMaterial(name));
    for (const auto& [name, material] : materials)
    {
        ASSERT_TRUE(material) << name;
        // Pictures blend, leave depth alone and show from both sides (2D cameras may flip y).
        EXPECT_EQ(2, material->getRenderQueue()) << name;
        EXPECT_FALSE(material->zWrite) << name;
        // value_or(true) makes an unset culling fail, so every one of these materials must set
        // culling off explicitly.
        EXPECT_FALSE(material->culling.value_or(true)) << name;
        ASSERT_EQ(1u, material->samplers.count(0)) << name;
        EXPECT_EQ("textureDiffuse", material->samplers.at(0).texture->id) << name;
        EXPECT_EQ(MaterialXml::OpModulate, material->samplers.at(0).colorOp.value()) << name;
        EXPECT_EQ(MaterialXml::OpModulate, material->samplers.at(0).alphaOp.value()) << name;
    }
    EXPECT_EQ(MaterialXml::Constant::ObjectAlpha, readSampleMaterial("materials/quad_tex_fade")->constant->kind);
    boost::intrusive_ptr<MaterialXml> crossfade = readSampleMaterial("materials/quad_tex_crossfade");
    EXPECT_EQ(MaterialXml::Constant::TexAnimFactor, crossfade->constant->kind);
    // The crossfade's second sampler shows the next frame through bias 1, and interpolates it,
    // weighted by the texanimfactor constant.
    EXPECT_EQ(1u, crossfade->samplers.at(1).texture->frameBias.value());
    EXPECT_EQ(MaterialXml::OpInterpolate, crossfade->samplers.at(1).colorOp.value());
}
}
