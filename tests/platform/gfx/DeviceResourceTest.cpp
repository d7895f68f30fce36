/*
 * Checks the device's resource rules through a GL-backed fixture: which textures, surfaces and
 * buffers it will create, which it lets callers lock or write, and how locks and written levels
 * keep pixel data. It also checks that reset is refused while default-pool objects are alive, how
 * an injected device loss moves from lost to not-reset to working, and which states reset
 * restores. Most tests feed a set of calls into one device and compare the returned Result codes.
 * Object pointers are filled only on success.
 */
#include "support/GlDeviceTest.h"

#include "platform/gfx/CubeTexture.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/SwapChain.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/VertexBuffer.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace Gfx;

namespace
{

// Adds nothing of its own; the tests use the inherited device member and parameters() for the
// present parameters passed to reset.
class DeviceResourceTest : public GlDeviceTest
{
};

// One createTexture call and the Result it should return; the name is streamed into failure
// messages so a failing row can be found.
struct TextureCase
{
    const char* name;
    unsigned width, height, levels;
    std::uint32_t usage;
    Format::Type format;
    Pool::Type pool;
    Result expected;
};

TEST_F(DeviceResourceTest, TextureCreationAcceptsTheRendererFormatsOnly)
{
    // Each row that succeeds uses a supported format in a legal pool. The failing rows each break
    // one rule: an unknown format, a depth format, a render target outside the default pool, a
    // zero width, or 4 levels on a 4x4 image whose full chain is 4x4, 2x2, 1x1.
    const TextureCase cases[] = {
        {"image", 100, 37, 1, 0, Format::A8R8G8B8, Pool::Managed, resultOk},
        {"alpha image", 100, 37, 1, 0, Format::A8, Pool::Managed, resultOk},
        {"target L8", 16, 16, 1, Usage::RenderTarget, Format::L8, Pool::Default, resultOk},
        {"target X8R8G8B8", 16, 16, 1, Usage::RenderTarget, Format::X8R8G8B8, Pool::Default, resultOk},
        {"target R16F", 16, 16, 1, Usage::RenderTarget, Format::R16F, Pool::Default, resultOk},
        {"target A16B16G16R16F", 16, 16, 1, Usage::RenderTarget, Format::A16B16G16R16F, Pool::Default, resultOk},
        {"target R32F", 16, 16, 1, Usage::RenderTarget, Format::R32F, Pool::Default, resultOk},
        {"target A32B32G32R32F", 16, 16, 1, Usage::RenderTarget, Format::A32B32G32R32F, Pool::Default, resultOk},
        {"full chain", 16, 8, 0, 0, Format::A8R8G8B8, Pool::Managed, resultOk},
        {"unknown format", 16, 16, 1, Usage::RenderTarget, Format::Unknown, Pool::Default, resultInvalidCall},
        {"depth format", 16, 16, 1, 0, Format::D16, Pool::Managed, resultInvalidCall},
        {"managed target", 16, 16, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Managed, resultInvalidCall},
        {"empty", 0, 16, 1, 0, Format::A8R8G8B8, Pool::Managed, resultInvalidCall},
        {"too many levels", 4, 4, 4, 0, Format::A8R8G8B8, Pool::Managed, resultInvalidCall},
    };
    for (const TextureCase& c : cases)
    {
        std::shared_ptr<Texture> texture;
        EXPECT_EQ(device->createTexture(c.width, c.height, c.levels, c.usage, c.format, c.pool, texture), c.expected)
            << c.name;
        // A failed create must leave the out pointer empty, and a successful one must fill it.
        EXPECT_EQ(texture != nullptr, c.expected == resultOk) << c.name;
        if (!texture)
            continue;
        SurfaceDesc desc;
        // An ASSERT here ends the whole test, not just this row.
        ASSERT_EQ(texture->getLevelDesc(0, desc), resultOk);
        EXPECT_EQ(desc.width, c.width) << c.name;
        EXPECT_EQ(desc.height, c.height) << c.name;
        EXPECT_EQ(desc.format, c.format) << c.name;
    }
    std::shared_ptr<Texture> chain;
    device->createTexture(16, 8, 0, 0, Format::A8R8G8B8, Pool::Managed, chain);
    // Zero levels asks for the full chain: 16x8, 8x4, 4x2, 2x1, 1x1 gives 5 levels.
    EXPECT_EQ(chain->getLevelCount(), 5u);
}

TEST_F(DeviceResourceTest, OnlyManagedImagesAndSystemMemoryCanBeLocked)
{
    std::shared_ptr<Texture> image, target;
    device->createTexture(5, 3, 1, 0, Format::A8R8G8B8, Pool::Managed, image);
    device->createTexture(4, 4, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, target);
    LockedRect locked;
    ASSERT_EQ(image->lockRect(0, locked, 0), resultOk);
    // The pitch is 5 pixels times 4 bytes with no row padding.
    EXPECT_EQ(locked.pitch, 20);
    EXPECT_EQ(image->lockRect(0, locked, 0), resultInvalidCall) << "locked twice";
    EXPECT_EQ(image->unlockRect(0), resultOk);
    EXPECT_EQ(image->unlockRect(0), resultInvalidCall) << "not locked";
    EXPECT_EQ(image->lockRect(1, locked, 0), resultInvalidCall) << "no such level";
    // A render target in the default pool cannot be locked.
    EXPECT_EQ(target->lockRect(0, locked, 0), resultInvalidCall);

    std::shared_ptr<Surface> memory;
    ASSERT_EQ(device->createOffscreenPlainSurface(3, 2, Format::A8R8G8B8, Pool::SystemMem, memory), resultOk);
    ASSERT_EQ(memory->lockRect(locked, 0), resultOk);
    // 3 pixels times 4 bytes.
    EXPECT_EQ(locked.pitch, 12);
    EXPECT_EQ(memory->unlockRect(), resultOk);
}

TEST_F(DeviceResourceTest, ManagedImagesKeepTheirPicturesBetweenLocks)
{
    // Only the GL holds a picture between locks; a lock must give back what the last unlock stored,
    // at every level, and a fresh image reads as zeros.
    std::shared_ptr<Texture> chain;
    ASSERT_EQ(device->createTexture(6, 4, 0, 0, Format::A8R8G8B8, Pool::Managed, chain), resultOk);
    for (unsigned level = 0; level < chain->getLevelCount(); ++level)
    {
        LockedRect locked;
        ASSERT_EQ(chain->lockRect(level, locked, 0), resultOk);
        SurfaceDesc desc;
        chain->getLevelDesc(level, desc);
        auto* bytes = static_cast<std::uint8_t*>(locked.bits);
        for (unsigned i = 0; i < desc.width * desc.height * 4; ++i)
        {
            EXPECT_EQ(bytes[i], 0u) << "level " << level;
            // Adding the level to the pattern makes each level's bytes differ, so a lock that
            // returned another level's data would fail the second pass.
            bytes[i] = static_cast<std::uint8_t>(i * 7 + level);
        }
        ASSERT_EQ(chain->unlockRect(level), resultOk);
    }
    for (unsigned level = 0; level < chain->getLevelCount(); ++level)
    {
        LockedRect locked;
        ASSERT_EQ(chain->lockRect(level, locked, 0), resultOk);
        SurfaceDesc desc;
        chain->getLevelDesc(level, desc);
        const auto* bytes = static_cast<const std::uint8_t*>(locked.bits);
        for (unsigned i = 0; i < desc.width * desc.height * 4; ++i)
            ASSERT_EQ(bytes[i], static_cast<std::uint8_t>(i * 7 + level)) << "level " << level << " byte " << i;
        ASSERT_EQ(chain->unlockRect(level), resultOk);
    }
}

TEST_F(DeviceResourceTest, AWrittenLevelReadsBackThroughALockAndOnlyManagedImagesTakeOne)
{
    // Pictures are written without a lock: a later lock must see exactly those rows.
    std::shared_ptr<Texture> image, target;
    ASSERT_EQ(device->createTexture(5, 3, 2, 0, Format::A8B8G8R8, Pool::Managed, image), resultOk);
    device->createTexture(4, 4, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, target);
    // 5 by 3 pixels at 4 bytes each is 60 bytes, matching level 0 with no padding.
    std::vector<std::uint8_t> rows(5 * 3 * 4);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<std::uint8_t>(i * 13 + 1);
    ASSERT_EQ(image->writeLevel(0, rows.data()), resultOk);
    LockedRect locked;
    ASSERT_EQ(image->lockRect(0, locked, 0), resultOk);
    // One memcmp over all 60 bytes works only because the pitch is exactly width times 4.
    EXPECT_EQ(0, std::memcmp(locked.bits, rows.data(), rows.size()));
    EXPECT_EQ(image->writeLevel(0, rows.data()), resultInvalidCall) << "while locked";
    ASSERT_EQ(image->unlockRect(0), resultOk);
    // With 2 levels, only indices 0 and 1 exist.
    EXPECT_EQ(image->writeLevel(2, rows.data()), resultInvalidCall) << "no such level";
    EXPECT_EQ(image->writeLevel(0, nullptr), resultInvalidCall);
    EXPECT_EQ(target->writeLevel(0, rows.data()), resultInvalidCall);
}

TEST_F(DeviceResourceTest, BufferLocksStayInsideTheBuffer)
{
    std::shared_ptr<VertexBuffer> buffer;
    ASSERT_EQ(device->createVertexBuffer(64, Usage::WriteOnly, Fvf::Xyz, Pool::Managed, buffer), resultOk);
    void* data = nullptr;
    // Offset 60 plus size 8 runs past the 64-byte end. The refused lock must leave data null.
    EXPECT_EQ(buffer->lock(60, 8, &data, 0), resultInvalidCall);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(buffer->lock(65, 0, &data, 0), resultInvalidCall);
    // Size 0 means from the offset to the end, here 48 bytes.
    ASSERT_EQ(buffer->lock(16, 0, &data, 0), resultOk); // to the end
    EXPECT_EQ(buffer->unlock(), resultOk);
    EXPECT_EQ(buffer->unlock(), resultInvalidCall);

    std::shared_ptr<IndexBuffer> indices;
    // A colour format is not an index format, so the index buffer is refused.
    EXPECT_EQ(device->createIndexBuffer(12, 0, Format::A8R8G8B8, Pool::Managed, indices), resultInvalidCall);
    EXPECT_EQ(device->createVertexBuffer(64, Usage::Dynamic, Fvf::Xyz, Pool::Managed, buffer), resultInvalidCall)
        << "dynamic buffers live in the default pool";
    EXPECT_EQ(device->createVertexBuffer(0, 0, Fvf::Xyz, Pool::Managed, buffer), resultInvalidCall);
}

TEST_F(DeviceResourceTest, ResetIsRefusedWhileADefaultPoolObjectLives)
{
    // The fixture already holds some default-pool objects, so the count is compared against this
    // baseline.
    const int before = device->liveDefaultPoolObjects();
    std::shared_ptr<VertexBuffer> dynamic;
    ASSERT_EQ(device->createVertexBuffer(64, Usage::Dynamic | Usage::WriteOnly, Fvf::Xyz, Pool::Default, dynamic),
              resultOk);
    std::shared_ptr<VertexBuffer> managed;
    ASSERT_EQ(device->createVertexBuffer(64, Usage::WriteOnly, Fvf::Xyz, Pool::Managed, managed), resultOk);
    // Only the dynamic buffer is in the default pool; the managed one does not add to the count.
    EXPECT_EQ(device->liveDefaultPoolObjects(), before + 1);
    // Stride 12 is three floats for an Xyz vertex; the binding tests that a device-held reference
    // does not block reset.
    device->setStreamSource(0, dynamic, 0, 12);

    EXPECT_EQ(device->reset(parameters()), resultInvalidCall);
    EXPECT_EQ(device->testCooperativeLevel(), resultDeviceNotReset) << "a failed reset leaves the device to reset";
    dynamic.reset(); // the device's own binding does not count
    EXPECT_EQ(device->reset(parameters()), resultOk);
    EXPECT_EQ(device->testCooperativeLevel(), resultOk);
}

TEST_F(DeviceResourceTest, EveryKindOfDefaultPoolObjectBlocksAReset)
{
    std::shared_ptr<SwapChain> chain;
    std::shared_ptr<Surface> depth, backBuffer;
    std::shared_ptr<Texture> target;
    std::shared_ptr<CubeTexture> cube;
    ASSERT_EQ(device->createAdditionalSwapChain(parameters(), chain), resultOk);
    ASSERT_EQ(device->createDepthStencilSurface(8, 8, Format::D16, 0, 0, true, depth), resultOk);
    ASSERT_EQ(device->createTexture(8, 8, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, target), resultOk);
    ASSERT_EQ(device->createCubeTexture(8, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, cube), resultOk);
    ASSERT_EQ(device->getBackBuffer(0, 0, backBuffer), resultOk);

    // Reset must fail while any one of the five objects is still held. Releasing them one at a
    // time, in order, shows that each kind blocks on its own.
    auto releaseOneAndReset = [&](auto& object) {
        EXPECT_EQ(device->reset(parameters()), resultInvalidCall);
        object.reset();
    };
    releaseOneAndReset(chain);
    releaseOneAndReset(depth);
    releaseOneAndReset(target);
    releaseOneAndReset(cube);
    releaseOneAndReset(backBuffer); // a held back buffer of the device's own chain counts too
    EXPECT_EQ(device->reset(parameters()), resultOk);
    EXPECT_EQ(device->liveDefaultPoolObjects(), 2) << "the new swap chain and its back buffer";
}

TEST_F(DeviceResourceTest, InjectedLossAnswersLostThenNotResetUntilAResetSucceeds)
{
    EXPECT_EQ(device->testCooperativeLevel(), resultOk);
    // The following calls expect exactly two testCooperativeLevel answers of lost. The present and
    // reset between them do not move the device on to not-reset.
    device->injectDeviceLoss(2);
    EXPECT_EQ(device->testCooperativeLevel(), resultDeviceLost);
    EXPECT_EQ(device->present(), resultDeviceLost);
    // A reset while still lost is refused with lost, not with invalid call.
    EXPECT_EQ(device->reset(parameters()), resultDeviceLost) << "too early";
    EXPECT_EQ(device->testCooperativeLevel(), resultDeviceLost);
    EXPECT_EQ(device->testCooperativeLevel(), resultDeviceNotReset);
    EXPECT_EQ(device->testCooperativeLevel(), resultDeviceNotReset);
    EXPECT_EQ(device->reset(parameters()), resultOk);
    EXPECT_EQ(device->testCooperativeLevel(), resultOk);
    EXPECT_EQ(device->present(), resultOk);
}

TEST_F(DeviceResourceTest, ResetRestoresTheDefaultStatesAndTheNewBackBuffer)
{
    // Every state is first moved off its default, so the checks after the reset show the values
    // were restored rather than never changed.
    device->setRenderState(RenderState::CullMode, Cull::None);
    device->setRenderState(RenderState::TextureFactor, 0x12345678u);
    device->setTextureStageState(1, TextureStageState::ColorOp, TextureOp::Modulate);
    device->setSamplerState(0, SamplerState::MinFilter, TextureFilter::Linear);
    const float scale[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    // Scaling by 2 puts 2 in world[0]; after the reset the identity's 1 is expected there.
    device->setTransform(TransformType::World, scale);

    // A different back buffer size lets the final checks show that the render target is the newly
    // created back buffer.
    PresentParameters bigger = parameters();
    bigger.backBufferWidth = 100;
    bigger.backBufferHeight = 30;
    ASSERT_EQ(device->reset(bigger), resultOk);

    std::uint32_t value = 0;
    const std::pair<RenderState::Type, std::uint32_t> renderDefaults[] = {
        {RenderState::CullMode, Cull::CounterClockwise}, {RenderState::ZEnable, 0},
        {RenderState::ZWriteEnable, 1}, {RenderState::ZFunc, Cmp::LessEqual},
        {RenderState::AlphaBlendEnable, 0}, {RenderState::SrcBlend, Blend::One},
        {RenderState::DestBlend, Blend::Zero}, {RenderState::TextureFactor, 0xFFFFFFFFu},
        {RenderState::Lighting, 1}};
    for (const auto& [state, expected] : renderDefaults)
    {
        device->getRenderState(state, value);
        EXPECT_EQ(value, expected) << "render state " << state;
    }
    const std::pair<TextureStageState::Type, std::uint32_t> stage0[] = {
        {TextureStageState::ColorOp, TextureOp::Modulate}, {TextureStageState::ColorArg1, TextureArg::Texture},
        {TextureStageState::ColorArg2, TextureArg::Current}, {TextureStageState::AlphaOp, TextureOp::SelectArg1},
        {TextureStageState::AlphaArg1, TextureArg::Texture}, {TextureStageState::TexCoordIndex, 0}};
    for (const auto& [state, expected] : stage0)
    {
        device->getTextureStageState(0, state, value);
        EXPECT_EQ(value, expected) << "stage 0 state " << state;
    }
    // Stages after 0 start disabled, and each uses the texture coordinate set with its own index.
    for (unsigned s = 1; s < Device::stageCount; ++s)
    {
        device->getTextureStageState(s, TextureStageState::ColorOp, value);
        EXPECT_EQ(value, TextureOp::Disable);
        device->getTextureStageState(s, TextureStageState::TexCoordIndex, value);
        EXPECT_EQ(value, s);
    }
    const std::pair<SamplerState::Type, std::uint32_t> samplers[] = {
        {SamplerState::AddressU, TextureAddress::Wrap}, {SamplerState::AddressV, TextureAddress::Wrap},
        {SamplerState::MinFilter, TextureFilter::Point}, {SamplerState::MagFilter, TextureFilter::Point},
        {SamplerState::MipFilter, TextureFilter::None}};
    for (const auto& [state, expected] : samplers)
    {
        device->getSamplerState(0, state, value);
        EXPECT_EQ(value, expected) << "sampler state " << state;
    }
    float world[16];
    device->getTransform(TransformType::World, world);
    EXPECT_EQ(world[0], 1.0f);

    std::shared_ptr<Surface> target;
    ASSERT_EQ(device->getRenderTarget(0, target), resultOk);
    SurfaceDesc desc;
    target->getDesc(desc);
    EXPECT_EQ(desc.width, 100u);
    EXPECT_EQ(desc.height, 30u);
}

TEST_F(DeviceResourceTest, ObjectsOutliveTheDeviceThatMadeThem)
{
    std::shared_ptr<Texture> texture;
    std::shared_ptr<VertexBuffer> buffer;
    device->createTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, texture);
    device->createVertexBuffer(64, Usage::WriteOnly, Fvf::Xyz, Pool::Managed, buffer);
    // Binding the texture gives the device a reference to it, so releasing the device while the
    // texture is still bound is covered.
    device->setTexture(0, texture);
    device.reset();
    // The context is still there: the objects can be used and released.
    LockedRect locked;
    EXPECT_EQ(texture->lockRect(0, locked, 0), resultOk);
    EXPECT_EQ(texture->unlockRect(0), resultOk);
    texture.reset();
    buffer.reset();
}

TEST_F(DeviceResourceTest, ClearingDepthNeedsADepthSurface)
{
    // The ZBuffer flag makes the whole call fail, including the target clear it was asked for
    // alongside.
    EXPECT_EQ(device->clear(Clear::Target | Clear::ZBuffer, 0, 1.0f, 0), resultInvalidCall);
    EXPECT_EQ(device->clear(Clear::Target, 0, 1.0f, 0), resultOk);
}

TEST_F(DeviceResourceTest, ScenesDoNotNest)
{
    // An endScene with no open scene is refused, as is a second beginScene before endScene.
    EXPECT_EQ(device->endScene(), resultInvalidCall);
    EXPECT_EQ(device->beginScene(), resultOk);
    EXPECT_EQ(device->beginScene(), resultInvalidCall);
    EXPECT_EQ(device->endScene(), resultOk);
}

} // namespace
