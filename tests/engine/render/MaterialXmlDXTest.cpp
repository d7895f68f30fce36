/*
 * Drives materials read from XML through the DirectX render system, then reads back either device
 * states or drawn pixels. Helpers build materials from inline text and build textures whose frames
 * are solid 2 x 2 pictures loaded through DevIL. MaterialDrawTest builds a full-target quad in
 * SetUp, and itemFor makes an item that points at the fixture's view, world matrix and a fresh
 * component. State tests call setItem and then query the device. Draw tests run begin, setItem,
 * drawPass and end inside beginFrame/endFrame and sample the centre pixel.
 */
#include "RenderFixture.h"

#include "engine/core/NameHash.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/MaterialXmlDX.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFramePlainDX.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/RenderItem.h"
#include "engine/scene/View.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"

#include <IL/il.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// A view with no camera, whose render does nothing and whose clone gives null. Tests use it only
// as the item's view and to set viewMatrix.
struct FixedView : View
{
    FixedView() : View(nullptr) {}
    void render() override {}
    View* clone(SceneCamera*) const override { return nullptr; }
};

boost::intrusive_ptr<Material> materialFrom(const std::string& text)
{
    // The fixed path serves only as the material's name. Tests treat a null result as rejected
    // text.
    return boost::intrusive_ptr<Material>(loadMaterialFromMemory("/tests/inline", text.data(), text.size()));
}

// A texture of frames, each a 2 x 2 picture of one colour (0xAARRGGBB).
boost::intrusive_ptr<Texture> solidTexture(const std::string& name, std::vector<std::uint32_t> colours)
{
    boost::intrusive_ptr<Texture> texture(new Texture(Name<Texture>(name)));
    // Each colour becomes one frame lasting 0.1 seconds. The progress tests rely on this: 0.25 s
    // into three frames lands on frame 2, and 0.025 s is a quarter of the way through frame 0.
    for (std::uint32_t colour : colours)
    {
        std::uint32_t pixels[4] = {colour, colour, colour, colour};
        const ILuint image = ilGenImage();
        ilBindImage(image);
        // On a little-endian machine a 0xAARRGGBB word lies in memory as B, G, R, A, which is why
        // the format given is IL_BGRA.
        ilTexImage(2, 2, 1, 4, IL_BGRA, IL_UNSIGNED_BYTE, pixels);
        boost::intrusive_ptr<TextureFrame> frame(renderSystem->createTextureFramePlain(name));
        frame->asPlain()->loadImage(image);
        ilDeleteImage(image);
        texture->frames.push_back(Texture::Frame{0.1, frame});
    }
    return texture;
}

// The three query helpers start the value at 0 and return whatever the device getter writes into
// it.
std::uint32_t stageState(unsigned stage, Gfx::TextureStageState::Type state)
{
    std::uint32_t value = 0;
    RenderSystemDX::instance().getDevice().getTextureStageState(stage, state, value);
    return value;
}

std::uint32_t renderState(Gfx::RenderState::Type state)
{
    std::uint32_t value = 0;
    RenderSystemDX::instance().getDevice().getRenderState(state, value);
    return value;
}

std::uint32_t samplerState(unsigned stage, Gfx::SamplerState::Type state)
{
    std::uint32_t value = 0;
    RenderSystemDX::instance().getDevice().getSamplerState(stage, state, value);
    return value;
}

// One quad over the whole target (clip space), with a vertex colour, drawn as one item.
class MaterialDrawTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Building the mesh needs the render system that the fixture sets up, so it stops here if
        // the fixture skipped or already failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        mesh.reset(renderSystem->createDynamicMesh(Mesh::TriangleList));
        mesh->editVertices();
        // The quad carries per-vertex colours and two-component coordinates in set 0, which is
        // what the per-corner loop below fills.
        mesh->setVertexFormat(Mesh::VertexColors, 1);
        mesh->setTexCoordComponents(0, 2);
        mesh->resizeStreams(4);
        // Each row holds x, y, u and v. The top-left clip corner (-1, 1) takes coordinate (0, 0),
        // and all corners sit at depth 0.5.
        const float corners[4][4] = {{-1, 1, 0, 0}, {1, 1, 1, 0}, {-1, -1, 0, 1}, {1, -1, 1, 1}};
        for (int i = 0; i < 4; ++i)
        {
            mesh->getPositions()[i] = Math::Vector3(corners[i][0], corners[i][1], 0.5f);
            mesh->getTexCoords(0)[2 * i] = corners[i][2];
            mesh->getTexCoords(0)[2 * i + 1] = corners[i][3];
            // Grey 0x80 is 128/255, about 0.502, so a modulating material roughly halves the
            // picture.
            mesh->getColors()[i] = 0xFF808080u;
        }
        mesh->commit();
        // The two triangles 0-1-2 and 2-1-3 share the diagonal from vertex 1 to vertex 2 and
        // together cover the quad.
        const std::uint32_t indices[] = {0, 1, 2, 2, 1, 3};
        mesh->editIndices();
        mesh->setIndices(indices, 6);
        mesh->commitIndices();
    }

    // Sets up the item for the material and its instance; the item draws the quad.
    RenderItem itemFor(const boost::intrusive_ptr<Material>& material, const boost::intrusive_ptr<MaterialInst>& instance)
    {
        // Each call replaces the component, so an item from an earlier call points at a destroyed
        // component; use every item before calling again.
        component.reset(new MeshComponent(createMeshInst(mesh, instance)));
        RenderItem item;
        item.view = &view;
        item.renderable = component.get();
        item.item = 0;
        // The item reads textures from the material instance, so setTexture must be called on the
        // instance before setItem or a draw.
        item.textures = &instance->textures;
        item.worldMatrix = &world;
        (void)material;
        return item;
    }

    ReadbackFrame drawWith(Material& material, const RenderItem& item)
    {
        // The frame is cleared to opaque black first. The material then sets state for the item
        // and draws pass 0, and end runs before the frame is read back.
        beginFrame(0xFF000000u);
        material.begin(view);
        material.setItem(item);
        material.drawPass(0, item);
        material.end(view);
        return endFrame();
    }

    FixedView view;
    Math::Matrix44 world = Math::Matrix44::identity();
    boost::intrusive_ptr<DynamicMesh> mesh;
    std::unique_ptr<MeshComponent> component;
};

// Compares each of the four bytes separately. With tolerance 2, 0xFF643219 matches 0xFF653319, but
// 0xFF643219 does not match 0xFF643519.
void expectNear(std::uint32_t expected, std::uint32_t actual, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int e = (expected >> shift) & 0xFF;
        const int a = (actual >> shift) & 0xFF;
        EXPECT_NEAR(e, a, tolerance) << std::hex << "expected 0x" << expected << ", got 0x" << actual;
    }
}

TEST_F(MaterialDrawTest, ModulateMultipliesThePictureByTheVertexColour)
{
    boost::intrusive_ptr<Material> material = materialMan->get("materials/modulate");
    ASSERT_TRUE(material);
    boost::intrusive_ptr<MaterialInst> instance = createMaterialInst(material);
    instance->setTexture(nameHashString("textureDiffuse"), createTextureInst(solidTexture("/tests/orange", {0xFFC86432u})));
    const ReadbackFrame frame = drawWith(*material, itemFor(material, instance));
    // Each channel is multiplied by the grey vertex colour: 0xC8 = 200 x 0.502 gives 100 (0x64),
    // 0x64 gives 50 (0x32) and 0x32 gives 25 (0x19).
    expectNear(0xFF643219u, frame.at(width / 2, height / 2), 2);
}

TEST_F(MaterialDrawTest, InterpolateWeighsTheSecondPictureByTheConstant)
{
    boost::intrusive_ptr<Material> material = materialMan->get("materials/lerp");
    ASSERT_TRUE(material);
    boost::intrusive_ptr<MaterialInst> instance = createMaterialInst(material);
    instance->setTexture(nameHashString("textureA"), createTextureInst(solidTexture("/tests/red", {0xFFC80000u})));
    instance->setTexture(nameHashString("textureB"), createTextureInst(solidTexture("/tests/blue", {0xFF0000C8u})));
    RenderItem item = itemFor(material, instance);
    // The alpha is set after itemFor because itemFor replaces the component. As a byte, 0.25 x 255
    // = 63.75 truncates to 0x3F, just as 0.5 becomes 0x7F in the factor test.
    component->setAlpha(0.25f);
    // 0x3F of blue over the rest of red: 0.247 x 200 and 0.753 x 200.
    const ReadbackFrame frame = drawWith(*material, item);
    expectNear(0xFF970031u, frame.at(width / 2, height / 2), 3);
}

class MaterialStateTest : public MaterialDrawTest
{
};

TEST_F(MaterialStateTest, ARootOnlyMaterialSetsDefaultsAndLeavesStagesAndCullingAlone)
{
    boost::intrusive_ptr<Material> material = materialFrom("<material/>");
    ASSERT_TRUE(material);
    // These values are preset so the test can tell which states setItem writes (the texture factor
    // and depth test) from the ones it leaves alone (cull mode and stage 0's colour operation).
    device().setRenderState(Gfx::RenderState::CullMode, Gfx::Cull::Clockwise);
    device().setRenderState(Gfx::RenderState::TextureFactor, 0x12345678u);
    device().setRenderState(Gfx::RenderState::ZEnable, 0);
    device().setTextureStageState(0, Gfx::TextureStageState::ColorOp, Gfx::TextureOp::Add);

    boost::intrusive_ptr<MaterialInst> instance = createMaterialInst(material);
    RenderItem item = itemFor(material, instance);
    // The item holds a pointer to world, so assigning it after itemFor is still what setItem sees.
    world = Math::Matrix44::translation(Math::Vector3(1, 2, 3));
    view.viewMatrix = Math::Matrix44::translation(Math::Vector3(10, 0, 0));
    material->setItem(item);

    EXPECT_EQ(0xFFFFFFFFu, renderState(Gfx::RenderState::TextureFactor));
    EXPECT_EQ(0u, renderState(Gfx::RenderState::AlphaBlendEnable));
    EXPECT_EQ(1u, renderState(Gfx::RenderState::ZEnable));
    EXPECT_EQ(std::uint32_t(Gfx::Cmp::LessEqual), renderState(Gfx::RenderState::ZFunc));
    EXPECT_EQ(1u, renderState(Gfx::RenderState::ZWriteEnable));
    EXPECT_EQ(std::uint32_t(Gfx::Cull::Clockwise), renderState(Gfx::RenderState::CullMode));
    EXPECT_EQ(std::uint32_t(Gfx::TextureOp::Add), stageState(0, Gfx::TextureStageState::ColorOp));
    float placed[16];
    device().getTransform(Gfx::TransformType::World, placed);
    // The device's world transform combines the item's world matrix with the view's, so x is 1 +
    // 10 = 11 and y stays 2 in the translation row.
    EXPECT_EQ(11.0f, placed[12]);
    EXPECT_EQ(2.0f, placed[13]);
}

TEST_F(MaterialStateTest, TheTextureFactorCarriesObjectAlphaOrFrameProgressInEveryByte)
{
    struct Case
    {
        const char* constant;
        float alpha;
        double progressSeconds;
        std::uint32_t factor;
    } cases[] = {
        {"objectalpha", 0.5f, 0.0, 0x7F7F7F7Fu},
        {"objectalpha", 1.0f, 0.0, 0xFFFFFFFFu},
        {"objectalpha", 0.0f, 0.0, 0x00000000u},
        // Values outside 0..1 saturate instead of wrapping around.
        {"objectalpha", 1.5f, 0.0, 0xFFFFFFFFu},
        {"objectalpha", -0.5f, 0.0, 0x00000000u},
        {"texanimfactor", 1.0f, 0.025, 0x3F3F3F3Fu},
    };
    for (const Case& c : cases)
    {
        // Builds a material whose constant type and detail element share one name, reading channel
        // 0, with one sampler on channel 0 using texture id t.
        const std::string text = std::string("<material><constant type=\"") + c.constant + "\"><" + c.constant +
                                 " channel=\"0\"/></constant><samplers><sampler channel=\"0\"><texture id=\"t\"/>"
                                 "</sampler></samplers></material>";
        boost::intrusive_ptr<Material> material = materialFrom(text);
        ASSERT_TRUE(material);
        boost::intrusive_ptr<MaterialInst> instance = createMaterialInst(material);
        // Two frames, white then black, each 0.1 seconds long.
        boost::intrusive_ptr<TextureInst> playing = createTextureInst(solidTexture("/tests/two", {0xFFFFFFFFu, 0xFF000000u}));
        // 0.025 s into a 0.1 s frame is a progress of 0.25, which becomes the byte 0x3F.
        playing->onUpdate(c.progressSeconds);
        instance->setTexture(nameHashString("t"), playing);
        RenderItem item = itemFor(material, instance);
        // objectalpha takes the component's alpha. The factor repeats the same byte in all four
        // channels, and texanimfactor ignores this value.
        component->setAlpha(c.alpha);
        material->setItem(item);
        EXPECT_EQ(c.factor, renderState(Gfx::RenderState::TextureFactor)) << c.constant << " " << c.alpha;
    }
}

TEST_F(MaterialStateTest, StagesTakeTheirTextureFrameArgumentsAndSamplers)
{
    boost::intrusive_ptr<Material> material = materialFrom(R"(
        <material>
          <samplers>
            <sampler channel="2"><texture id="missing"/></sampler>
            <sampler channel="0">
              <texcoordindex channel="1"/>
              <args><color arg0="texture" arg1="constant" arg2="previous"/><alpha arg0="texture3" arg1="color"/></args>
              <texture id="pictures"/>
            </sampler>
            <sampler channel="1">
              <combine color="subtract"/>
              <texture id="pictures"><address u="clamp" v="wrap"/><filter min="point" max="linear" mip="none"/><framebias bias="1"/></texture>
            </sampler>
          </samplers>
        </material>)");
    ASSERT_TRUE(material);
    // Stage 0's AlphaArg1 is preset and expected to be left unchanged. Stage 2's operation is
    // preset to Modulate so its later Disable must come from setItem.
    device().setTextureStageState(0, Gfx::TextureStageState::AlphaArg1, Gfx::TextureArg::Current);
    device().setTextureStageState(2, Gfx::TextureStageState::ColorOp, Gfx::TextureOp::Modulate);

    boost::intrusive_ptr<Texture> pictures = solidTexture("/tests/three", {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u});
    boost::intrusive_ptr<TextureInst> playing = createTextureInst(pictures);
    // 0.25 s over 0.1 s frames is frame 2, the last of three.
    playing->onUpdate(0.25);
    ASSERT_EQ(2u, playing->getCurrentFrameIndex());
    boost::intrusive_ptr<MaterialInst> instance = createMaterialInst(material);
    instance->setTexture(nameHashString("pictures"), playing);
    material->setItem(itemFor(material, instance));

    EXPECT_EQ(1u, stageState(0, Gfx::TextureStageState::TexCoordIndex));
    // Argument attributes are remapped: arg0 goes to Arg1, arg1 to Arg2 and arg2 to Arg0. The
    // keywords map as texture to Texture, constant to TFactor, previous to Current and color to
    // Diffuse.
    EXPECT_EQ(std::uint32_t(Gfx::TextureArg::Texture), stageState(0, Gfx::TextureStageState::ColorArg1));
    EXPECT_EQ(std::uint32_t(Gfx::TextureArg::TFactor), stageState(0, Gfx::TextureStageState::ColorArg2));
    EXPECT_EQ(std::uint32_t(Gfx::TextureArg::Current), stageState(0, Gfx::TextureStageState::ColorArg0));
    EXPECT_EQ(std::uint32_t(Gfx::TextureArg::Current), stageState(0, Gfx::TextureStageState::AlphaArg1));
    EXPECT_EQ(std::uint32_t(Gfx::TextureArg::Diffuse), stageState(0, Gfx::TextureStageState::AlphaArg2));
    EXPECT_EQ(std::uint32_t(Gfx::TextureOp::Subtract), stageState(1, Gfx::TextureStageState::ColorOp));

    // Stage 0 shows the current frame (2); stage 1 with bias 1 wraps round to frame 0.
    std::shared_ptr<Gfx::BaseTexture> bound;
    device().getTexture(0, bound);
    EXPECT_EQ(static_cast<TextureFramePlainDX&>(*pictures->frames[2].frame).getTexture(), bound);
    device().getTexture(1, bound);
    EXPECT_EQ(static_cast<TextureFramePlainDX&>(*pictures->frames[0].frame).getTexture(), bound);

    // Stage 0's texture has no address or filter elements, so it gets the defaults: wrap
    // addressing and linear filtering, including the mip filter.
    EXPECT_EQ(std::uint32_t(Gfx::TextureAddress::Wrap), samplerState(0, Gfx::SamplerState::AddressU));
    EXPECT_EQ(std::uint32_t(Gfx::TextureFilter::Linear), samplerState(0, Gfx::SamplerState::MinFilter));
    EXPECT_EQ(std::uint32_t(Gfx::TextureFilter::Linear), samplerState(0, Gfx::SamplerState::MipFilter));
    EXPECT_EQ(std::uint32_t(Gfx::TextureAddress::Clamp), samplerState(1, Gfx::SamplerState::AddressU));
    EXPECT_EQ(std::uint32_t(Gfx::TextureAddress::Wrap), samplerState(1, Gfx::SamplerState::AddressV));
    // min, max and mip in the file drive MinFilter, MagFilter and MipFilter.
    EXPECT_EQ(std::uint32_t(Gfx::TextureFilter::Point), samplerState(1, Gfx::SamplerState::MinFilter));
    EXPECT_EQ(std::uint32_t(Gfx::TextureFilter::Linear), samplerState(1, Gfx::SamplerState::MagFilter));
    EXPECT_EQ(std::uint32_t(Gfx::TextureFilter::None), samplerState(1, Gfx::SamplerState::MipFilter));

    // A channel without a picture switches its stage off.
    EXPECT_EQ(std::uint32_t(Gfx::TextureOp::Disable), stageState(2, Gfx::TextureStageState::ColorOp));
    EXPECT_EQ(std::uint32_t(Gfx::TextureOp::Disable), stageState(2, Gfx::TextureStageState::AlphaOp));

    // End switches off the stages the material used and gives back their coordinate sets.
    device().setTextureStageState(3, Gfx::TextureStageState::ColorOp, Gfx::TextureOp::Modulate);
    material->end(view);
    for (unsigned stage = 0; stage < 3; ++stage)
    {
        EXPECT_EQ(std::uint32_t(Gfx::TextureOp::Disable), stageState(stage, Gfx::TextureStageState::ColorOp)) << stage;
        EXPECT_EQ(std::uint32_t(Gfx::TextureOp::Disable), stageState(stage, Gfx::TextureStageState::AlphaOp)) << stage;
    }
    // Stage 0 was given coordinate set 1, and end puts it back to 0.
    EXPECT_EQ(0u, stageState(0, Gfx::TextureStageState::TexCoordIndex));
    EXPECT_EQ(std::uint32_t(Gfx::TextureOp::Modulate), stageState(3, Gfx::TextureStageState::ColorOp));
}

TEST_F(MaterialStateTest, BlendingDepthAndCullingFollowTheFile)
{
    boost::intrusive_ptr<Material> material = materialFrom(
        R"(<material><alphablend enabled="1" srcfactor="one" destfactor="invsrcalpha"/><ztest enabled="0"/>)"
        R"(<zwrite enabled="0"/><culling enabled="1"/></material>)");
    ASSERT_TRUE(material);
    // Turning blending on moves the material to render queue 2. Opaque materials use queue 1.
    EXPECT_EQ(2, material->getRenderQueue());
    boost::intrusive_ptr<MaterialInst> instance = createMaterialInst(material);
    material->setItem(itemFor(material, instance));
    EXPECT_EQ(1u, renderState(Gfx::RenderState::AlphaBlendEnable));
    EXPECT_EQ(std::uint32_t(Gfx::Blend::One), renderState(Gfx::RenderState::SrcBlend));
    EXPECT_EQ(std::uint32_t(Gfx::Blend::InvSrcAlpha), renderState(Gfx::RenderState::DestBlend));
    EXPECT_EQ(0u, renderState(Gfx::RenderState::ZEnable));
    EXPECT_EQ(0u, renderState(Gfx::RenderState::ZWriteEnable));
    // An enabled culling element sets counter-clockwise culling; a material without one leaves the
    // cull mode as it was.
    EXPECT_EQ(std::uint32_t(Gfx::Cull::CounterClockwise), renderState(Gfx::RenderState::CullMode));
}

TEST_F(MaterialStateTest, LoaderAnswersNullForKeywordsAndMissingRootButLetsFileErrorsOut)
{
    // The loader answers null for a missing material root, for text that is not XML and for an
    // unknown keyword such as the capitalised Modulate.
    EXPECT_FALSE(materialFrom("<notmaterial/>"));
    EXPECT_FALSE(materialFrom("not xml at all"));
    EXPECT_FALSE(materialFrom(R"(<material><samplers><sampler channel="0"><combine color="Modulate"/></sampler></samplers></material>)"));
    // An enabled alphablend element lacking srcfactor and destfactor is an attribute error. That
    // error passes through the loader instead of turning into null.
    EXPECT_THROW(materialFrom(R"(<material><alphablend enabled="1"/></material>)"), TiXmlExt::AttributeException);

    EXPECT_TRUE(materialMan->getDefaultResource());
    // The default resource exists, and the sample's quad_tex material blends, so it lands in queue
    // 2.
    EXPECT_EQ(2, materialMan->get("materials/quad_tex")->getRenderQueue());
}
}
