/*
 * Draws on a Gfx Device through the GL device fixture and reads the pixels back to check what it
 * renders. The tests cover texel mapping, vertex colour, depth testing and depth clears, texture
 * stage combiners, culling, render-target textures, indexed and shared buffers, state the device
 * caches, and two devices used in turns. Each test starts from SetUp's screen camera and a target
 * cleared to background. It builds geometry with quad and drawTriangles and passes its last frame
 * to keepOnFailure. Colours are compared exactly, or with near where blending or combiner
 * arithmetic rounds.
 */
#include "DrawHelpers.h"
#include "support/GlDeviceTest.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/VertexBuffer.h"

#include <cstdlib>
#include <cstring>

using namespace DrawHelpers;
using namespace Gfx;

namespace
{

// Takes one byte of a packed colour; shift 16 of 0xFFC08040 gives 0xC0.
int channel(std::uint32_t color, int shift)
{
    return static_cast<int>((color >> shift) & 0xFF);
}

// Colours equal within `tolerance` per channel (blending and combiners round).
::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2)
{
    // All four bytes are compared, the top one included. 0xFF604020 against 0xFF614021 passes at
    // the default tolerance of 2. Any byte off by 3 fails, and the message shows both colours in
    // hex.
    for (int shift : {0, 8, 16, 24})
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
    return ::testing::AssertionSuccess();
}

class DeviceDrawTest : public GlDeviceTest
{
protected:
    // When the base fixture skipped or failed, the camera and clear are not attempted.
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The camera maps vertex x and y onto pixels. The clear gives every pixel a draw leaves
        // untouched the background colour the tests compare against.
        setScreenCamera(*device, width, height);
        device->clear(Clear::Target, background, 1.0f, 0);
    }

    // Attaches a 16-bit depth surface the size of the target and enables depth testing. Clearing
    // depth to 1.0 lets the first draw at any depth pass.
    void useDepthBuffer()
    {
        ASSERT_EQ(device->createDepthStencilSurface(width, height, Format::D16, 0, 0, true, depth), resultOk);
        ASSERT_EQ(device->setDepthStencilSurface(depth), resultOk);
        device->setRenderState(RenderState::ZEnable, 1);
        device->clear(Clear::Target | Clear::ZBuffer, background, 1.0f, 0);
    }

    // The colour a 1-pixel-wide probe quad at (x, y) ends up with.
    std::uint32_t centreOf(const ReadbackFrame& frame) const { return frame.at(width / 2, height / 2); }

    // Covers the whole target at depth z with one colour, so centreOf reads a pixel of this quad.
    void drawFullQuad(float z, std::uint32_t color)
    {
        ASSERT_EQ(drawTriangles(*device, quad(0, 0, float(width), float(height), z, color), vertexFvf), resultOk);
    }

    const std::uint32_t background = 0xFF202020u;
    std::shared_ptr<Surface> depth;
};

TEST_F(DeviceDrawTest, PointSampledQuadMapsEveryTexelOntoOnePixel)
{
    // Each texel gets its own value in the three lower bytes: texel 0 is 0xFF08FF01 and texel 15
    // is 0xFFF80F4C. A texel landing on the wrong pixel therefore changes the colour read.
    std::vector<std::uint32_t> texels(16);
    for (unsigned i = 0; i < 16; ++i)
        texels[i] = 0xFF000000u | (i * 16u + 8u) << 16 | (255u - i * 16u) << 8 | (i * 5u + 1u);
    auto texture = makeTexture(*device, 4, 4, texels);
    ASSERT_TRUE(texture);
    device->setTexture(0, texture);
    // A picture at (10, 5) is drawn shifted by the texel offset (0.5, 0.5).
    ASSERT_EQ(drawTriangles(*device, quad(9.5f, 4.5f, 13.5f, 8.5f, 10.0f, 0xFFFFFFFFu), vertexFvf), resultOk);

    const ReadbackFrame frame = readBack();
    // Checked before the loop so every at() call reads inside the frame.
    ASSERT_EQ(frame.pixels.size(), std::size_t(width) * height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
            // The quad from 9.5 to 13.5 by 4.5 to 8.5 covers pixels 10 to 13 and 5 to 8. Texel (x
            // - 10, y - 5) must land there exactly, and every other pixel stays background.
            const bool inside = x >= 10 && x < 14 && y >= 5 && y < 9;
            const std::uint32_t expected = inside ? texels[(y - 5) * 4 + (x - 10)] : background;
            EXPECT_EQ(frame.at(x, y), expected) << "pixel " << x << ", " << y;
        }
    keepOnFailure(frame);
}

// The first quad, 0x80FF0000, blends over black at alpha 0x80 and leaves about 0x80 in the red
// byte; a swapped byte order would move that value to another byte.
TEST_F(DeviceDrawTest, VertexColourKeepsItsByteOrderAndAbsentColourIsOpaqueWhite)
{
    device->clear(Clear::Target, 0xFF000000u, 1.0f, 0);
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
    device->setTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Diffuse);
    device->setRenderState(RenderState::AlphaBlendEnable, 1);
    device->setRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device->setRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
    ASSERT_EQ(drawTriangles(*device, quad(0, 0, 32, 64, 1, 0x80FF0000u), vertexFvf), resultOk);

    // Without a colour stream the default stage shows the texture unchanged (texture x white).
    device->setRenderState(RenderState::AlphaBlendEnable, 0);
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
    device->setTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
    auto texture = makeTexture(*device, 1, 1, {0xFF3366CCu});
    device->setTexture(0, texture);
    // These vertices carry position and texture coordinates but no colour, and cover x from 32 to
    // 64.
    const std::vector<PlainVertex> plain = {{32, 0, 1, 0, 0}, {64, 0, 1, 1, 0}, {32, 64, 1, 0, 1},
                                            {64, 0, 1, 1, 0}, {64, 64, 1, 1, 1}, {32, 64, 1, 0, 1}};
    ASSERT_EQ(drawTriangles(*device, plain, plainVertexFvf), resultOk);

    const ReadbackFrame frame = readBack();
    // Tolerance 1 absorbs the rounding of 0xFF times 0x80/255.
    EXPECT_TRUE(near(frame.at(10, 10), 0xFF800000u, 1));
    // Exact: the texture multiplied by the white that stands in for the missing vertex colour.
    EXPECT_EQ(frame.at(50, 10), 0xFF3366CCu);
    keepOnFailure(frame);
}

TEST_F(DeviceDrawTest, NearerQuadWinsInEitherDrawingOrder)
{
    useDepthBuffer();
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
    // Left half: far first; right half: near first.
    drawTriangles(*device, quad(0, 0, 32, 64, 20, 0xFF0000FFu), vertexFvf);
    drawTriangles(*device, quad(0, 0, 32, 64, 10, 0xFFFF0000u), vertexFvf);
    drawTriangles(*device, quad(32, 0, 64, 64, 10, 0xFFFF0000u), vertexFvf);
    drawTriangles(*device, quad(32, 0, 64, 64, 20, 0xFF0000FFu), vertexFvf);

    const ReadbackFrame frame = readBack();
    // Red at z 10 ends up on both halves, whether drawn before or after blue at z 20, so smaller z
    // is nearer.
    EXPECT_EQ(frame.at(10, 10), 0xFFFF0000u);
    EXPECT_EQ(frame.at(50, 10), 0xFFFF0000u);
    keepOnFailure(frame);
}

TEST_F(DeviceDrawTest, ScreenCameraSeesDepthUpToItsFarPlaneOnly)
{
    useDepthBuffer();
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
    // The quad at z 500 is drawn while the one at 501 is clipped away, so the screen camera's far
    // plane lies between them.
    drawTriangles(*device, quad(0, 0, 32, 64, 500, 0xFF00FF00u), vertexFvf);
    drawTriangles(*device, quad(32, 0, 64, 64, 501, 0xFF00FF00u), vertexFvf);

    const ReadbackFrame frame = readBack();
    EXPECT_EQ(frame.at(10, 10), 0xFF00FF00u);
    EXPECT_EQ(frame.at(50, 10), background);
    keepOnFailure(frame);
}

TEST_F(DeviceDrawTest, ClearResetsDepthAfterADrawWithoutDepthWrites)
{
    useDepthBuffer();
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
    drawFullQuad(10, 0xFFFF0000u);
    device->setRenderState(RenderState::ZWriteEnable, 0); // as a blended item leaves it

    // Next frame: without the depth clear the quad at z=20 would fail the test against z=10.
    device->clear(Clear::Target | Clear::ZBuffer, background, 1.0f, 0);
    // Depth writes come back on only after the clear, so the clear itself must reset depth while
    // writes are off. GL depth clears obey the depth write mask, so the mask has to be open during
    // the clear.
    device->setRenderState(RenderState::ZWriteEnable, 1);
    drawFullQuad(20, 0xFF0000FFu);

    const ReadbackFrame frame = readBack();
    // Blue at z 20 can only pass if the clear reset depth from the red quad's 10 back to 1.0.
    EXPECT_EQ(centreOf(frame), 0xFF0000FFu);
    keepOnFailure(frame);
}

// One stage-one colour operation, with its two arguments and the colour the centre pixel should
// read.
struct CombinerCase
{
    const char* name;
    std::uint32_t op;
    std::uint32_t arg1;
    std::uint32_t arg2;
    std::uint32_t expected;
};

class DeviceCombinerTest : public DeviceDrawTest, public ::testing::WithParamInterface<CombinerCase>
{
};

// Stage 0 shows texture A; stage 1 applies the operation with texture B and the texture factor.
TEST_P(DeviceCombinerTest, StageOneCombinesAsSpecified)
{
    // A is 0xFFC08040 in stage 0 and B is 0xFF404040 in stage 1. The diffuse colour is 0x80808080
    // and the factor is 0x3F3F3F3F, about 0.247, which lerp reads through ColorArg0.
    const CombinerCase& c = GetParam();
    auto a = makeTexture(*device, 1, 1, {0xFFC08040u});
    auto b = makeTexture(*device, 1, 1, {0xFF404040u});
    device->setTexture(0, a);
    device->setTexture(1, b);
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(1, TextureStageState::ColorOp, c.op);
    device->setTextureStageState(1, TextureStageState::ColorArg1, c.arg1);
    device->setTextureStageState(1, TextureStageState::ColorArg2, c.arg2);
    device->setTextureStageState(1, TextureStageState::ColorArg0, TextureArg::TFactor);
    device->setTextureStageState(1, TextureStageState::AlphaOp, TextureOp::SelectArg1);
    // Stage 1 samples B with the quad's only set of texture coordinates.
    device->setTextureStageState(1, TextureStageState::TexCoordIndex, 0);
    device->setRenderState(RenderState::TextureFactor, 0x3F3F3F3Fu);
    drawFullQuad(1, 0xFF808080u);

    const ReadbackFrame frame = readBack();
    // For add, 0xC0 + 0x40 clamps to 0xFF, 0x80 + 0x40 is 0xC0 and 0x40 + 0x40 is 0x80. For lerp,
    // 0.247 x 0xC0 + 0.753 x 0x40 comes to about 0x60.
    EXPECT_TRUE(near(centreOf(frame), c.expected)) << c.name;
    keepOnFailure(frame);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, DeviceCombinerTest,
    ::testing::Values(
        // texture x diffuse (0x80 = 0.5)
        CombinerCase{"modulate", TextureOp::Modulate, TextureArg::Current, TextureArg::Diffuse, 0xFF604020u},
        CombinerCase{"select factor", TextureOp::SelectArg1, TextureArg::TFactor, TextureArg::Current, 0xFF3F3F3Fu},
        CombinerCase{"select second", TextureOp::SelectArg2, TextureArg::TFactor, TextureArg::Texture, 0xFF404040u},
        CombinerCase{"add", TextureOp::Add, TextureArg::Current, TextureArg::Texture, 0xFFFFC080u},
        // A - B, not B - A (which would clamp to black)
        CombinerCase{"subtract", TextureOp::Subtract, TextureArg::Current, TextureArg::Texture, 0xFF804000u},
        // 0.247 * A + 0.753 * B
        CombinerCase{"lerp", TextureOp::Lerp, TextureArg::Current, TextureArg::Texture, 0xFF605040u},
        CombinerCase{"complement", TextureOp::SelectArg1, TextureArg::Texture | TextureArg::Complement,
                     TextureArg::Current, 0xFFBFBFBFu}),
    [](const ::testing::TestParamInfo<CombinerCase>& info) {
        // Test names may hold only letters, digits and underscores, so "select factor" becomes
        // select_factor.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(DeviceDrawTest, DisabledStageEndsTheCascade)
{
    auto a = makeTexture(*device, 1, 1, {0xFFC08040u});
    auto b = makeTexture(*device, 1, 1, {0xFF0000FFu});
    device->setTexture(0, a);
    device->setTexture(2, b);
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    // Disabling stage 1 ends the cascade there, so stage 2's blue texture never applies even
    // though it is bound, and only A shows.
    device->setTextureStageState(1, TextureStageState::ColorOp, TextureOp::Disable);
    device->setTextureStageState(2, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(2, TextureStageState::TexCoordIndex, 0);
    drawFullQuad(1, 0xFFFFFFFFu);
    EXPECT_EQ(centreOf(readBack()), 0xFFC08040u);

    // Stage 0 disabled: the diffuse colour alone.
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::Disable);
    // With stage 0 disabled no stage runs, and the diffuse 0x123456 reaches the target unchanged.
    drawFullQuad(1, 0xFF123456u);
    const ReadbackFrame frame = readBack();
    EXPECT_EQ(centreOf(frame), 0xFF123456u);
    keepOnFailure(frame);
}

TEST_F(DeviceDrawTest, DisabledAlphaOperationPassesTheCurrentAlphaOn)
{
    // The texture's alpha is 0x40, about 0.25. Stage 0 replaces it with the diffuse alpha, and
    // stage 1's disabled alpha operation must pass that value on.
    auto a = makeTexture(*device, 1, 1, {0x40FFFFFFu});
    device->setTexture(0, a);
    device->setTexture(1, a);
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Diffuse);
    device->setTextureStageState(1, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(1, TextureStageState::AlphaOp, TextureOp::Disable);
    device->setRenderState(RenderState::AlphaBlendEnable, 1);
    device->setRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device->setRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
    device->clear(Clear::Target, 0xFF000000u, 1.0f, 0);
    drawFullQuad(1, 0x80000000u); // diffuse alpha 0.5 reaches the blend, not the texture's 0.25

    const ReadbackFrame frame = readBack();
    // White at alpha 0.5 over black gives about 0x80 in each colour byte; the texture's 0.25 would
    // give about 0x40.
    EXPECT_TRUE(near(centreOf(frame), 0xFF808080u));
    keepOnFailure(frame);
}

TEST_F(DeviceDrawTest, StageWithoutTextureSamplesOpaqueWhite)
{
    // With no texture bound the stage samples opaque white, so texture times diffuse is exactly
    // the diffuse colour.
    device->setTexture(0, nullptr);
    drawFullQuad(1, 0xFF336699u); // default stage: texture x diffuse
    const ReadbackFrame frame = readBack();
    EXPECT_EQ(centreOf(frame), 0xFF336699u);
    keepOnFailure(frame);
}

TEST_F(DeviceDrawTest, DefaultCullingDropsCounterClockwiseFacesOnScreen)
{
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
    const std::uint32_t red = 0xFFFF0000u;
    // Left: clockwise on screen (kept). Right: the same triangles reversed (culled).
    std::vector<Vertex> clockwise = quad(0, 0, 32, 64, 1, red);
    // Swapping the second and third vertex of each triangle reverses its winding without moving
    // the area it covers.
    std::vector<Vertex> counter = quad(32, 0, 64, 64, 1, red);
    std::swap(counter[1], counter[2]);
    std::swap(counter[4], counter[5]);
    drawTriangles(*device, clockwise, vertexFvf);
    drawTriangles(*device, counter, vertexFvf);
    ReadbackFrame frame = readBack();
    EXPECT_EQ(frame.at(10, 10), red);
    EXPECT_EQ(frame.at(50, 10), background);

    // Culling clockwise faces swaps which half survives; Cull::None below keeps both halves.
    device->setRenderState(RenderState::CullMode, Cull::Clockwise);
    device->clear(Clear::Target, background, 1.0f, 0);
    drawTriangles(*device, clockwise, vertexFvf);
    drawTriangles(*device, counter, vertexFvf);
    frame = readBack();
    EXPECT_EQ(frame.at(10, 10), background);
    EXPECT_EQ(frame.at(50, 10), red);

    device->setRenderState(RenderState::CullMode, Cull::None);
    device->clear(Clear::Target, background, 1.0f, 0);
    drawTriangles(*device, clockwise, vertexFvf);
    drawTriangles(*device, counter, vertexFvf);
    frame = readBack();
    EXPECT_EQ(frame.at(10, 10), red);
    EXPECT_EQ(frame.at(50, 10), red);
    keepOnFailure(frame);
}

TEST_F(DeviceDrawTest, LightingLeftOnIsRefused)
{
    device->setRenderState(RenderState::Lighting, 1);
    // With lighting on, the draw is refused with resultInvalidCall rather than drawn.
    EXPECT_EQ(drawTriangles(*device, quad(0, 0, 8, 8, 1, 0xFFFFFFFFu), vertexFvf), resultInvalidCall);
}

TEST_F(DeviceDrawTest, BackBufferReadsBackOpaqueWhateverTheClearAlpha)
{
    // The clear colour's alpha byte is 0x00, yet the pixel reads back with alpha 0xFF.
    device->clear(Clear::Target, 0x00102030u, 1.0f, 0);
    EXPECT_EQ(centreOf(readBack()), 0xFF102030u);
}

TEST_F(DeviceDrawTest, RenderTargetTextureKeepsItsTopRowOnTop)
{
    std::shared_ptr<Texture> target;
    // An 8 by 8 render-target texture; its level 0 surface becomes the target, and the back buffer
    // is kept so drawing can switch back to it.
    ASSERT_EQ(device->createTexture(8, 8, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, target), resultOk);
    std::shared_ptr<Surface> level, backBuffer;
    ASSERT_EQ(target->getSurfaceLevel(0, level), resultOk);
    device->getRenderTarget(0, backBuffer);

    // Into the texture: top half red, bottom half blue.
    ASSERT_EQ(device->setRenderTarget(0, level), resultOk);
    setScreenCamera(*device, 8, 8);
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
    drawTriangles(*device, quad(0, 0, 8, 4, 1, 0xFFFF0000u), vertexFvf);
    drawTriangles(*device, quad(0, 4, 8, 8, 1, 0xFF0000FFu), vertexFvf);
    // Reading the level directly shows red on top and blue below before any sampling takes place.
    const ReadbackFrame drawn = ReadbackFrame::read(*device, level);
    ASSERT_EQ(drawn.pixels.size(), 64u);
    EXPECT_EQ(drawn.at(3, 1), 0xFFFF0000u);
    EXPECT_EQ(drawn.at(3, 6), 0xFF0000FFu);

    // Then the texture onto the back buffer, 1:1 at (0, 0): red stays on top.
    device->setRenderTarget(0, backBuffer);
    setScreenCamera(*device, width, height);
    device->setTexture(0, target);
    // ColorOp is still SelectArg1 from the draws into the texture; only its argument changes to
    // the texture.
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
    // The half-pixel shift maps the 64 texels one to one onto pixels 0 to 7, as in the
    // point-sampled test, so (3, 1) must read the texture's top half.
    drawTriangles(*device, quad(-0.5f, -0.5f, 7.5f, 7.5f, 1, 0xFFFFFFFFu), vertexFvf);
    const ReadbackFrame frame = readBack();
    EXPECT_EQ(frame.at(3, 1), 0xFFFF0000u);
    EXPECT_EQ(frame.at(3, 6), 0xFF0000FFu);
    keepOnFailure(frame);
}

TEST_F(DeviceDrawTest, IndexedDrawsReadSixteenAndThirtyTwoBitIndices)
{
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
    // Two quads' corners: left (0..3) green, right (4..7) blue.
    const std::vector<Vertex> corners = {
        {0, 0, 1, 0xFF00FF00u, 0, 0},  {32, 0, 1, 0xFF00FF00u, 0, 0},  {0, 64, 1, 0xFF00FF00u, 0, 0},
        {32, 64, 1, 0xFF00FF00u, 0, 0}, {32, 0, 1, 0xFF0000FFu, 0, 0}, {64, 0, 1, 0xFF0000FFu, 0, 0},
        {32, 64, 1, 0xFF0000FFu, 0, 0}, {64, 64, 1, 0xFF0000FFu, 0, 0}};
    std::shared_ptr<VertexBuffer> vertices;
    // Eight vertices: 0 to 3 are the green left quad, 4 to 7 the blue right quad.
    ASSERT_EQ(device->createVertexBuffer(unsigned(corners.size() * sizeof(Vertex)), Usage::Dynamic | Usage::WriteOnly,
                                         vertexFvf, Pool::Default, vertices),
              resultOk);
    void* data = nullptr;
    ASSERT_EQ(vertices->lock(0, 0, &data, Lock::Discard | Lock::NoOverwrite), resultOk);
    std::memcpy(data, corners.data(), corners.size() * sizeof(Vertex));
    vertices->unlock();
    device->setFvf(vertexFvf);
    device->setStreamSource(0, vertices, 0, sizeof(Vertex));

    // Two triangles over four corners; with base vertex 0 they pick the green quad, with base
    // vertex 4 the blue one.
    const std::uint32_t quadIndices[6] = {0, 1, 2, 1, 3, 2};
    for (Format::Type format : {Format::Index16, Format::Index32})
    {
        // Bytes per index for this format, so the buffer holds exactly six indices.
        const unsigned size = format == Format::Index32 ? 4 : 2;
        std::shared_ptr<IndexBuffer> indices;
        ASSERT_EQ(device->createIndexBuffer(6 * size, Usage::WriteOnly, format, Pool::Managed, indices), resultOk);
        ASSERT_EQ(indices->lock(0, 0, &data, 0), resultOk);
        for (unsigned i = 0; i < 6; ++i)
            if (size == 4)
                static_cast<std::uint32_t*>(data)[i] = quadIndices[i];
            else
                static_cast<std::uint16_t*>(data)[i] = static_cast<std::uint16_t>(quadIndices[i]);
        indices->unlock();
        device->setIndices(indices);
        // Each format starts from a cleared target, so its result does not depend on the other
        // format's draws.
        device->clear(Clear::Target, background, 1.0f, 0);
        // The right quad through the base vertex 4.
        ASSERT_EQ(device->drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 2), resultOk);
        ASSERT_EQ(device->drawIndexedPrimitive(PrimitiveType::TriangleList, 4, 0, 4, 0, 2), resultOk);
        // An index past the stream is refused instead of read.
        EXPECT_EQ(device->drawIndexedPrimitive(PrimitiveType::TriangleList, 5, 0, 4, 0, 2), resultInvalidCall);
        // Base 5 lifts the largest index, 3, to vertex 8, one past the eight vertices, so that
        // draw must leave no pixels behind.
        const ReadbackFrame frame = readBack();
        EXPECT_EQ(frame.at(10, 10), 0xFF00FF00u) << size;
        EXPECT_EQ(frame.at(50, 10), 0xFF0000FFu) << size;
        keepOnFailure(frame);
    }
    // A triangle starting at vertex 6 needs vertices 6 to 8 of a stream of eight, so it is refused
    // as well.
    EXPECT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 6, 1), resultInvalidCall);
}

// Small buffers share GL buffer objects and move to a fresh place at every write: each draw still
// reads its own vertices and indices, at its stream offset and first index, and a draw queued before a
// rewrite keeps what it read.
TEST_F(DeviceDrawTest, BuffersSharingABufferObjectEachDrawTheirOwnContents)
{
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
    device->setFvf(vertexFvf);
    // Dynamic buffers go to the default pool and are written with a discard lock; static ones go
    // to the managed pool and are locked with no flags. A failed lock leaves the buffer unwritten,
    // which the colour checks would then catch.
    auto make = [&](const std::vector<Vertex>& contents, bool dynamic) {
        std::shared_ptr<VertexBuffer> buffer;
        const unsigned bytes = unsigned(contents.size() * sizeof(Vertex));
        EXPECT_EQ(device->createVertexBuffer(bytes, dynamic ? Usage::Dynamic | Usage::WriteOnly : Usage::WriteOnly,
                                             vertexFvf, dynamic ? Pool::Default : Pool::Managed, buffer),
                  resultOk);
        void* data = nullptr;
        if (buffer && succeeded(buffer->lock(0, 0, &data, dynamic ? std::uint32_t(Lock::Discard) : 0u)))
        {
            std::memcpy(data, contents.data(), bytes);
            buffer->unlock();
        }
        return buffer;
    };
    auto join = [](std::vector<Vertex> a, const std::vector<Vertex>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::uint32_t green = 0xFF00FF00u, blue = 0xFF0000FFu, red = 0xFFFF0000u, yellow = 0xFFFFFF00u;
    // The second quad of each pair is the one drawn.
    auto left = make(join(quad(0, 0, 64, 64, 1, red), quad(0, 0, 32, 32, 1, green)), false);
    auto right = make(join(quad(0, 0, 64, 64, 1, red), quad(32, 0, 64, 32, 1, blue)), false);
    auto moving = make(quad(0, 32, 32, 64, 1, red), true);
    ASSERT_TRUE(left && right && moving);
    std::shared_ptr<IndexBuffer> indices;
    ASSERT_EQ(device->createIndexBuffer(12 * 2, Usage::WriteOnly, Format::Index16, Pool::Managed, indices), resultOk);
    void* data = nullptr;
    ASSERT_EQ(indices->lock(0, 0, &data, 0), resultOk);
    for (unsigned i = 0; i < 12; ++i)
        static_cast<std::uint16_t*>(data)[i] = static_cast<std::uint16_t>(i);
    indices->unlock();
    device->setIndices(indices);

    // A stream offset of six vertices skips left's red quad, so only its green quad is drawn.
    device->setStreamSource(0, left, 6 * sizeof(Vertex), sizeof(Vertex));
    ASSERT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), resultOk);
    device->setStreamSource(0, moving, 0, sizeof(Vertex));
    ASSERT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), resultOk);
    device->setStreamSource(0, right, 0, sizeof(Vertex));
    // Starting at index 6, whose values are 6 to 11 because the buffer holds 0 to 11 in order,
    // this draws right's blue quad and not its red one.
    ASSERT_EQ(device->drawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 12, 6, 2), resultOk);
    // Rewritten after its draw: the red quad drawn above stays red.
    ASSERT_EQ(moving->lock(0, 0, &data, Lock::Discard), resultOk);
    const std::vector<Vertex> second = quad(32, 32, 64, 64, 1, yellow);
    std::memcpy(data, second.data(), second.size() * sizeof(Vertex));
    moving->unlock();
    device->setStreamSource(0, moving, 0, sizeof(Vertex));
    // The same buffer after a discard write: this draw must show yellow at the bottom right, while
    // the earlier draw from it keeps its red.
    ASSERT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), resultOk);

    const ReadbackFrame frame = readBack();
    EXPECT_EQ(frame.at(10, 10), green);
    EXPECT_EQ(frame.at(50, 10), blue);
    EXPECT_EQ(frame.at(10, 50), red);
    EXPECT_EQ(frame.at(50, 50), yellow);
    keepOnFailure(frame);
}

// Without presents the places buffers leave at their writes are given out again after a while; the
// draws keep reading the latest contents. Buffers too large to share get buffer objects of their own,
// and one made after another was deleted is drawn from, whatever GL name it gets (a deletion makes
// the device set its array pointers again).
TEST_F(DeviceDrawTest, RewrittenAndRemadeBuffersAreDrawnFromTheirLatestContents)
{
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
    device->setFvf(vertexFvf);
    const unsigned vertices = 600; // 14400 bytes: two of them no longer fit an arena's free space at once
    std::shared_ptr<VertexBuffer> buffer;
    ASSERT_EQ(device->createVertexBuffer(vertices * sizeof(Vertex), Usage::Dynamic | Usage::WriteOnly, vertexFvf,
                                         Pool::Default, buffer),
              resultOk);
    // Each round discards, writes one quad whose lowest colour byte is the round number, and draws
    // it over the last. The final round, 119, leaves 0xFF000077.
    for (unsigned round = 0; round < 120; ++round)
    {
        void* data = nullptr;
        ASSERT_EQ(buffer->lock(0, 0, &data, Lock::Discard), resultOk);
        const std::vector<Vertex> shape = quad(0, 0, 32, 32, 1, 0xFF000000u | round);
        std::memcpy(data, shape.data(), shape.size() * sizeof(Vertex));
        buffer->unlock();
        device->setStreamSource(0, buffer, 0, sizeof(Vertex));
        ASSERT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), resultOk);
    }
    EXPECT_EQ(readBack().at(10, 10), 0xFF000077u);

    // No read-back between these draws: it would make the device send every state again anyway.
    const std::uint32_t colours[] = {0xFF00FF00u, 0xFF0000FFu, 0xFFFF00FFu};
    for (unsigned i = 0; i < 3; ++i)
    {
        // The stream is unbound before the buffer is dropped, so releasing it leaves no stream
        // pointing at it; the next buffer may then get the same GL name.
        device->setStreamSource(0, nullptr, 0, 0);
        buffer.reset();
        const unsigned large = 2000; // past what buffers share
        ASSERT_EQ(device->createVertexBuffer(large * sizeof(Vertex), Usage::WriteOnly, vertexFvf, Pool::Managed, buffer),
                  resultOk);
        void* data = nullptr;
        ASSERT_EQ(buffer->lock(0, 0, &data, 0), resultOk);
        // Quad i covers x from 16i to 16i + 16 and y from 32 to 64, so the three sit side by side
        // and their centres are read at (16i + 8, 48).
        const std::vector<Vertex> shape = quad(float(i * 16), 32, float(i * 16 + 16), 64, 1, colours[i]);
        std::memcpy(data, shape.data(), shape.size() * sizeof(Vertex));
        buffer->unlock();
        device->setStreamSource(0, buffer, 0, sizeof(Vertex));
        ASSERT_EQ(device->drawPrimitive(PrimitiveType::TriangleList, 0, 2), resultOk);
    }
    const ReadbackFrame frame = readBack();
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(frame.at(int(i * 16 + 8), 48), colours[i]) << i;
    keepOnFailure(frame);
}

// The device sends the GL only the states that changed since its last draw; what it remembers must not
// outlive what the GL holds.
TEST_F(DeviceDrawTest, StatesSentOnceStillHoldAfterAResetADeletedTextureAndAClear)
{
    // Blended vertex colour, then a reset: its default states (the texture times white, no blending)
    // must reach the GL although the GL itself was not touched.
    device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
    device->setTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Diffuse);
    device->setRenderState(RenderState::AlphaBlendEnable, 1);
    device->setRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device->setRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
    ASSERT_EQ(drawTriangles(*device, quad(0, 0, 64, 64, 1, 0x80FF0000u), vertexFvf), resultOk);
    // After the reset, lighting and the camera are set again before the next draw.
    ASSERT_EQ(device->reset(parameters()), resultOk);
    device->setRenderState(RenderState::Lighting, 0);
    setScreenCamera(*device, width, height);
    auto first = makeTexture(*device, 1, 1, {0xFF3366CCu});
    ASSERT_TRUE(first);
    device->setTexture(0, first);
    // The diffuse alpha 0x80 would dim the texture if blending from before the reset were still in
    // effect. Reading exactly 0x3366CC shows the default states reached the GL.
    ASSERT_EQ(drawTriangles(*device, quad(0, 0, 32, 64, 1, 0x80FFFFFFu), vertexFvf), resultOk);
    EXPECT_EQ(readBack().at(10, 10), 0xFF3366CCu) << "the states after the reset";

    // A texture deleted while bound, and a new one that may get its name: the new one is drawn.
    device->setTexture(0, nullptr);
    // Unbound first and then released, so the texture is deleted and its GL name is free for the
    // next one.
    first.reset();
    auto second = makeTexture(*device, 1, 1, {0xFF44AA11u});
    ASSERT_TRUE(second);
    device->setTexture(0, second);
    ASSERT_EQ(drawTriangles(*device, quad(32, 0, 64, 64, 1, 0xFFFFFFFFu), vertexFvf), resultOk);
    EXPECT_EQ(readBack().at(50, 10), 0xFF44AA11u) << "the texture made after a deletion";

    // A draw that leaves colour writes on after a clear set them itself, with the same states as the
    // draw before the clear.
    device->clear(Clear::Target, background, 1.0f, 0);
    // (5, 5) lies in the quad drawn after the clear and shows the second texture. (40, 40), drawn
    // before the clear, must now read background.
    ASSERT_EQ(drawTriangles(*device, quad(0, 0, 16, 16, 1, 0xFFFFFFFFu), vertexFvf), resultOk);
    const ReadbackFrame frame = readBack();
    EXPECT_EQ(frame.at(5, 5), 0xFF44AA11u);
    EXPECT_EQ(frame.at(40, 40), background);
    keepOnFailure(frame);
}

} // namespace

namespace
{

// Two devices, each on its own context, used in turns: every object's GL calls reach its own context.
TEST_F(DeviceDrawTest, TwoDevicesUsedInTurnsKeepTheirObjectsApart)
{
    std::string whyNot;
    // A second GL context for a second device; whyNot carries the reason when one cannot be made.
    auto otherContext = makeContext(whyNot);
    ASSERT_TRUE(otherContext) << whyNot;
    std::shared_ptr<Device> other;
    // Created with the same parameters, so the second device's target has the same size and takes
    // the same camera.
    ASSERT_EQ(Device::create(otherContext, CreateFlags::HardwareVertexProcessing, parameters(), other), resultOk);
    other->setRenderState(RenderState::Lighting, 0);
    setScreenCamera(*other, width, height);

    auto mine = makeTexture(*device, 1, 1, {0xFF112233u});
    auto theirs = makeTexture(*other, 1, 1, {0xFF445566u});
    device->setTexture(0, mine);
    other->setTexture(0, theirs);
    // Only the second device is cleared here, because SetUp already cleared the first.
    other->clear(Clear::Target, background, 1.0f, 0);
    ASSERT_EQ(drawTriangles(*device, quad(0, 0, 64, 64, 1, 0xFFFFFFFFu), vertexFvf), resultOk);
    ASSERT_EQ(drawTriangles(*other, quad(0, 0, 64, 64, 1, 0xFFFFFFFFu), vertexFvf), resultOk);
    mine.reset(); // released while the other context is current

    std::shared_ptr<Surface> otherTarget;
    other->getBackBuffer(0, 0, otherTarget);
    // Each target must show only its own texture; a call that reached the wrong context would show
    // the other colour or nothing.
    EXPECT_EQ(ReadbackFrame::read(*other, otherTarget).at(5, 5), 0xFF445566u);
    const ReadbackFrame frame = readBack();
    EXPECT_EQ(frame.at(5, 5), 0xFF112233u);
    keepOnFailure(frame);
}

} // namespace
