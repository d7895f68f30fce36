/*
 * Tests the plain and cubic texture frames against a live device fixture. They cover frame naming,
 * uploads from the image library, reuse of an existing texture, failed uploads, stage binding,
 * render targets and device resets. SetUp and TearDown put the library's origin back to upper left
 * around each test, because several tests change it. makeImage builds library images and records
 * them in images so TearDown deletes them. drawAtOrigin draws a frame 1:1 at the back buffer's top
 * left and reads the result back, so tests can compare drawn pixels with expected colours.
 */
#include "support/GlDeviceTest.h"

#include "engine/render/TextureFrameCubicDX.h"
#include "engine/render/TextureFramePlainDX.h"
#include "platform/gfx/CubeTexture.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/VertexBuffer.h"

#include <IL/il.h>
#include <boost/intrusive_ptr.hpp>

#include <cstring>
#include <vector>

namespace
{

class TextureFrameTest : public GlDeviceTest
{
protected:
    // Starts the image library after the device and forces the upper-left origin, so a converted
    // image comes out top row first unless a test says otherwise.
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        ilInit();
        ilEnable(IL_ORIGIN_SET);
        ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    }

    void TearDown() override
    {
        // Deletes every image in images, including those a test made by hand and pushed there
        // itself.
        for (ILuint image : images)
            ilDeleteImages(1, &image);
        // The upload test switches IL_ORIGIN_SET and the origin mode per case, so both are
        // restored here before the next test runs.
        ilEnable(IL_ORIGIN_SET);
        ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
        GlDeviceTest::TearDown();
    }

    // An RGB image (RGBA with four channels) whose rows are given top row first, registered with the
    // given origin.
    ILuint makeImage(unsigned w, unsigned h, const std::vector<std::uint8_t>& rgbTopFirst, ILenum origin,
                     unsigned channels = 3)
    {
        // Works on a copy so the caller's rows stay top first. For a lower-left origin, row y of
        // memory takes source row h - 1 - y, e.g. with h = 2, memory row 0 holds the bottom row.
        std::vector<std::uint8_t> data = rgbTopFirst;
        // Bytes per row: a 3-pixel RGB row is 9 bytes and an RGBA row is 12.
        const unsigned pitch = w * channels;
        if (origin == IL_ORIGIN_LOWER_LEFT)
            for (unsigned y = 0; y < h; ++y)
                std::memcpy(&data[y * pitch], &rgbTopFirst[(h - 1 - y) * pitch], pitch);
        ILuint image = 0;
        ilGenImages(1, &image);
        ilBindImage(image);
        ilTexImage(w, h, 1, static_cast<ILubyte>(channels), channels == 4 ? IL_RGBA : IL_RGB, IL_UNSIGNED_BYTE,
                   data.data());
        // Tells the library which origin the bytes in memory use; the flip above makes that claim
        // true.
        ilRegisterOrigin(origin);
        // Recorded so TearDown can delete it.
        images.push_back(image);
        return image;
    }

    // The frame's texture drawn 1:1 at the top-left corner of the back buffer.
    ReadbackFrame drawAtOrigin(TextureFrame& frame, unsigned w, unsigned h)
    {
        struct Vertex
        {
            float x, y, z, u, v;
        };
        // Pre-shifted by half a pixel, projected straight onto the 64 x 64 back buffer.
        const float x0 = -0.5f, y0 = -0.5f, x1 = w - 0.5f, y1 = h - 0.5f;
        // Two triangles covering the w x h rectangle. Texture v runs from 0 at the top edge y0 to
        // 1 at the bottom, so texel row 0 lands on screen row 0.
        const Vertex corners[6] = {{x0, y0, 0, 0, 0}, {x1, y0, 0, 1, 0}, {x0, y1, 0, 0, 1},
                                   {x1, y0, 0, 1, 0}, {x1, y1, 0, 1, 1}, {x0, y1, 0, 0, 1}};
        // Maps pixel coordinates to clip space as x' = 2x/width - 1 and y' = 1 - 2y/height, so y
        // grows downwards. The translation sits in the last row of the matrix.
        const float projection[16] = {2.0f / width, 0, 0, 0, 0, -2.0f / height, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
        device->setTransform(Gfx::TransformType::Projection, projection);
        const std::uint32_t fvf = Gfx::Fvf::Xyz | Gfx::Fvf::texCount(1);
        std::shared_ptr<Gfx::VertexBuffer> buffer;
        // Created afresh on each call; lock(0, 0, ...) then maps the whole buffer for the copy.
        device->createVertexBuffer(sizeof corners, Gfx::Usage::WriteOnly, fvf, Gfx::Pool::Managed, buffer);
        void* data = nullptr;
        buffer->lock(0, 0, &data, 0);
        std::memcpy(data, corners, sizeof corners);
        buffer->unlock();
        // Clears to opaque black, so a pixel the quad does not cover reads 0xFF000000.
        device->clear(Gfx::Clear::Target, 0xFF000000u, 1.0f, 0);
        // The frame binds its own texture to stage 0, which is the stage the single texture
        // coordinate set feeds.
        frame.bind(0);
        device->setFvf(fvf);
        device->setStreamSource(0, buffer, 0, sizeof(Vertex));
        // Two triangles from vertex 0 make the six vertices above.
        EXPECT_EQ(device->drawPrimitive(Gfx::PrimitiveType::TriangleList, 0, 2), Gfx::resultOk);
        return readBack();
    }

    // Ids of every library image made during the test, all deleted in TearDown.
    std::vector<ILuint> images;
};

// Frames that share a name string share its index, whichever class they are. The instance number
// counts the frames made under that name: 0 for the first and 1 for the second.
TEST_F(TextureFrameTest, FramesOfOneNameAreNumberedFromZero)
{
    boost::intrusive_ptr<TextureFrame> first(new TextureFramePlainDX("frames/twins", device));
    boost::intrusive_ptr<TextureFrame> second(new TextureFrameCubicDX("frames/twins", device));
    boost::intrusive_ptr<TextureFrame> other(new TextureFramePlainDX("frames/other", device));
    EXPECT_EQ(first->getName().index, second->getName().index);
    EXPECT_EQ(first->getName().instance, 0);
    EXPECT_EQ(second->getName().instance, 1);
    EXPECT_NE(other->getName().index, first->getName().index);
    EXPECT_EQ(first->getName().str(), "frames/twins");

    // asPlain and asCubic each return the frame itself for its own class and null for the other.
    EXPECT_EQ(first->asPlain(), first.get());
    EXPECT_EQ(first->asCubic(), nullptr);
    EXPECT_EQ(second->asCubic(), second.get());
    EXPECT_EQ(second->asPlain(), nullptr);
    EXPECT_FALSE(first->isRenderTarget());
}

TEST_F(TextureFrameTest, ImageUploadShowsTheImageTopRowFirstWhateverItsOrigin)
{
    // 3 x 2: red, green, blue over yellow, white, black.
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 255, 255, 255, 0, 0, 0};
    // Expected pixels as 0xAARRGGBB, top row first, all opaque.
    const std::uint32_t expected[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                       0xFFFFFF00u, 0xFFFFFFFFu, 0xFF000000u};
    struct Setting
    {
        bool originSet;
        ILenum mode;
        ILenum origin;
    };
    // Each case pairs the global origin switch and mode with the origin registered on the image.
    // The result must be top row first in all five cases, both with the switch on and with it off.
    const Setting settings[] = {{true, IL_ORIGIN_UPPER_LEFT, IL_ORIGIN_UPPER_LEFT},
                                {true, IL_ORIGIN_UPPER_LEFT, IL_ORIGIN_LOWER_LEFT},
                                {true, IL_ORIGIN_LOWER_LEFT, IL_ORIGIN_UPPER_LEFT},
                                {false, IL_ORIGIN_UPPER_LEFT, IL_ORIGIN_LOWER_LEFT},
                                {false, IL_ORIGIN_UPPER_LEFT, IL_ORIGIN_UPPER_LEFT}};
    // RGB is converted by the image library; 8-bit RGBA goes up as it is, in its own byte order.
    std::vector<std::uint8_t> rgba;
    // Builds the RGBA version of the same picture, with alpha 255 on each pixel.
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    for (const unsigned channels : {3u, 4u})
    {
        for (const Setting& setting : settings)
        {
            const ILenum origin = setting.origin;
            if (setting.originSet)
                ilEnable(IL_ORIGIN_SET);
            else
                ilDisable(IL_ORIGIN_SET);
            ilOriginFunc(setting.mode);
            const ILuint image = makeImage(3, 2, channels == 4 ? rgba : rgb, origin, channels);
            TextureFramePlainDX frame("frames/upload", device);
            ASSERT_TRUE(frame.loadImage(image));
            EXPECT_EQ(frame.getWidth(), 3u);
            EXPECT_EQ(frame.getHeight(), 2u);
            EXPECT_FALSE(frame.isRenderTarget());
            // Exact size, no rescaling to a power of two.
            Gfx::SurfaceDesc desc;
            frame.getTexture()->getLevelDesc(0, desc);
            EXPECT_EQ(desc.width, 3u);
            EXPECT_EQ(desc.pool, Gfx::Pool::Managed);
            // An RGB image is converted to A8R8G8B8. RGBA goes up unchanged, so its texture format
            // is A8B8G8R8.
            EXPECT_EQ(desc.format, channels == 4 ? Gfx::Format::A8B8G8R8 : Gfx::Format::A8R8G8B8);
            // Only one mip level is made.
            EXPECT_EQ(frame.getTexture()->getLevelCount(), 1u);

            const ReadbackFrame drawn = drawAtOrigin(frame, 3, 2);
            // Texel i sits at x = i % 3 and y = i / 3; e.g. i = 4 is (1, 1), which must be white.
            for (unsigned i = 0; i < 6; ++i)
                EXPECT_EQ(drawn.at(i % 3, i / 3), expected[i])
                    << "texel " << i << ", channels " << channels << ", origin " << origin << ", set "
                    << setting.originSet << " " << setting.mode;
            keepOnFailure(drawn);
            // The bound image was converted on a copy.
            ilBindImage(image);
            // After loadImage the image keeps its own format and origin, so any conversion was
            // done on a copy.
            EXPECT_EQ(ilGetInteger(IL_IMAGE_FORMAT), channels == 4 ? IL_RGBA : IL_RGB);
            EXPECT_EQ(ilGetInteger(IL_IMAGE_ORIGIN), static_cast<ILint>(origin));
        }
    }
}

TEST_F(TextureFrameTest, AnImageOfTheFramesSizeAndFormatGoesIntoItsTexture)
{
    TextureFramePlainDX frame("frames/again", device);
    // A 2 x 1 image, red then green.
    ASSERT_TRUE(frame.loadImage(makeImage(2, 1, {255, 0, 0, 0, 255, 0}, IL_ORIGIN_UPPER_LEFT)));
    const std::shared_ptr<Gfx::Texture> first = frame.getTexture();
    ReadbackFrame drawn = drawAtOrigin(frame, 2, 1);
    EXPECT_EQ(drawn.at(0, 0), 0xFFFF0000u);

    // Same size and format, another origin: the same texture shows the new picture.
    ASSERT_TRUE(frame.loadImage(makeImage(2, 1, {0, 0, 255, 255, 255, 255}, IL_ORIGIN_LOWER_LEFT)));
    // The same size and format reuse the texture object already held by the frame.
    EXPECT_EQ(frame.getTexture(), first);
    drawn = drawAtOrigin(frame, 2, 1);
    // With one row, makeImage's flip changes nothing, so blue and white must appear in the order
    // given.
    EXPECT_EQ(drawn.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(drawn.at(1, 0), 0xFFFFFFFFu);
    keepOnFailure(drawn);

    // Another size, another format: a texture of its own each.
    ASSERT_TRUE(frame.loadImage(makeImage(3, 1, std::vector<std::uint8_t>(9, 200), IL_ORIGIN_UPPER_LEFT)));
    // A width of 3 instead of 2 makes a new texture.
    EXPECT_NE(frame.getTexture(), first);
    EXPECT_EQ(frame.getWidth(), 3u);
    const std::shared_ptr<Gfx::Texture> wider = frame.getTexture();
    // Same 3 x 1 size but four channels: the format change alone makes a new texture.
    ASSERT_TRUE(frame.loadImage(makeImage(3, 1, std::vector<std::uint8_t>(12, 100), IL_ORIGIN_UPPER_LEFT, 4)));
    EXPECT_NE(frame.getTexture(), wider);
    drawn = drawAtOrigin(frame, 3, 1);
    // 100 is 0x64. The mask drops alpha, leaving all three colour channels at 100.
    EXPECT_EQ(drawn.at(2, 0) & 0xFFFFFF, 0x646464u);
    keepOnFailure(drawn);
}

TEST_F(TextureFrameTest, ColourIndexImagesUploadAsTheImageLibraryConvertsThem)
{
    // 3 x 2 indices into four palette entries; every kind of palette the loaders make, both origins.
    const std::uint8_t indices[6] = {0, 1, 2, 3, 1, 0};
    // Each entry has four bytes; the 24-bit palettes take only the first three.
    const std::uint8_t entries[4][4] = {{10, 20, 30, 40}, {250, 0, 5, 255}, {0, 128, 255, 0}, {77, 66, 55, 200}};
    for (const ILenum type : {IL_PAL_RGB24, IL_PAL_BGR24, IL_PAL_RGBA32, IL_PAL_BGRA32})
    {
        const unsigned entrySize = type == IL_PAL_RGB24 || type == IL_PAL_BGR24 ? 3 : 4;
        std::vector<std::uint8_t> palette;
        for (const auto& entry : entries)
            palette.insert(palette.end(), entry, entry + entrySize);
        for (const ILenum origin : {IL_ORIGIN_UPPER_LEFT, IL_ORIGIN_LOWER_LEFT})
        {
            ILuint image = 0;
            ilGenImages(1, &image);
            images.push_back(image);
            ilBindImage(image);
            // One byte per pixel, each an index into the palette.
            ilTexImage(3, 2, 1, 1, IL_COLOUR_INDEX, IL_UNSIGNED_BYTE, const_cast<std::uint8_t*>(indices));
            // The palette size is passed in bytes, e.g. 12 for four RGB24 entries.
            ilRegisterPal(palette.data(), static_cast<ILuint>(palette.size()), type);
            ilRegisterOrigin(origin);
            // What the library makes of it, top row first (the origin is set to the upper left).
            std::uint8_t expected[6 * 4] = {};
            // Lets the library convert the image to BGRA as the reference; a result of 0 means the
            // copy failed.
            ASSERT_NE(ilCopyPixels(0, 0, 0, 3, 2, 1, IL_BGRA, IL_UNSIGNED_BYTE, expected), 0u);

            TextureFramePlainDX frame("frames/indexed", device);
            ASSERT_TRUE(frame.loadImage(image));
            Gfx::LockedRect locked;
            // Reads the uploaded level directly. Each row's 12 bytes (3 pixels x 4) are copied
            // from its pitch offset, because the pitch may exceed 12.
            ASSERT_EQ(frame.getTexture()->lockRect(0, locked, 0), Gfx::resultOk);
            std::uint8_t uploaded[6 * 4] = {};
            for (unsigned row = 0; row < 2; ++row)
                std::memcpy(uploaded + row * 12, static_cast<const std::uint8_t*>(locked.bits) + row * locked.pitch, 12);
            frame.getTexture()->unlockRect(0);
            for (unsigned i = 0; i < sizeof expected; ++i)
                EXPECT_EQ(uploaded[i], expected[i]) << "byte " << i << ", palette " << type << ", origin " << origin;
            // The bound image itself is left as it was.
            ilBindImage(image);
            // The image stays colour indexed after upload, so the palette conversion did not touch
            // it.
            EXPECT_EQ(ilGetInteger(IL_IMAGE_FORMAT), IL_COLOUR_INDEX);
        }
    }
}

TEST_F(TextureFrameTest, WhiteIsNotKeyedOut)
{
    const ILuint image = makeImage(1, 1, {255, 255, 255}, IL_ORIGIN_UPPER_LEFT);
    TextureFramePlainDX frame("frames/white", device);
    ASSERT_TRUE(frame.loadImage(image));
    // A white pixel must draw opaque white; it must not become transparent.
    EXPECT_EQ(drawAtOrigin(frame, 1, 1).at(0, 0), 0xFFFFFFFFu);
}

TEST_F(TextureFrameTest, FailedUploadLeavesTheFrameEmptyWithItsOldSize)
{
    TextureFramePlainDX frame("frames/failing", device);
    // A 2 x 2 RGB image: 12 bytes, all 9.
    ASSERT_TRUE(frame.loadImage(makeImage(2, 2, std::vector<std::uint8_t>(12, 9), IL_ORIGIN_UPPER_LEFT)));
    // Wider than any texture the device can make.
    ASSERT_FALSE(frame.loadImage(makeImage(1u << 16, 1, std::vector<std::uint8_t>(3u << 16, 9), IL_ORIGIN_UPPER_LEFT)));
    // After the failure the frame holds no texture but still reports the 2 x 2 size of its last
    // good upload.
    EXPECT_EQ(frame.getTexture(), nullptr);
    EXPECT_EQ(frame.getWidth(), 2u);
    EXPECT_EQ(frame.getHeight(), 2u);
}

TEST_F(TextureFrameTest, BindingAFrameWithoutTextureUnbindsTheStage)
{
    TextureFramePlainDX full("frames/full", device), empty("frames/empty", device);
    ASSERT_TRUE(full.loadImage(makeImage(1, 1, {1, 2, 3}, IL_ORIGIN_UPPER_LEFT)));
    // Binding puts the frame's texture on stage 2 of the device.
    full.bind(2);
    std::shared_ptr<Gfx::BaseTexture> bound;
    device->getTexture(2, bound);
    EXPECT_EQ(bound, full.getTexture());
    // A frame without a texture sets stage 2 to null instead of leaving the previous texture
    // there.
    empty.bind(2);
    device->getTexture(2, bound);
    EXPECT_EQ(bound, nullptr);
}

TEST_F(TextureFrameTest, PlainRenderTargetKeepsAMatchingTextureAndRenewsItsDepthSurface)
{
    TextureFramePlainDX frame("frames/target", device);
    // Format index 2 is A8R8G8B8 in the table of the next test.
    frame.createRenderTarget(16, 8, 2);
    ASSERT_TRUE(frame.getTexture());
    ASSERT_TRUE(frame.getDepthSurface());
    EXPECT_TRUE(frame.isRenderTarget());
    EXPECT_EQ(frame.getWidth(), 16u);
    std::weak_ptr<Gfx::Texture> firstTexture = frame.getTexture();
    std::weak_ptr<Gfx::Surface> firstDepth = frame.getDepthSurface();

    // Same size and format again: the texture is kept, but the old depth surface is released and a
    // new one made.
    frame.createRenderTarget(16, 8, 2);
    EXPECT_EQ(frame.getTexture(), firstTexture.lock());
    EXPECT_TRUE(firstDepth.expired());

    // A new width replaces the texture, and the depth surface follows the new width.
    frame.createRenderTarget(32, 8, 2);
    EXPECT_TRUE(firstTexture.expired());
    EXPECT_EQ(frame.getWidth(), 32u);
    Gfx::SurfaceDesc desc;
    frame.getDepthSurface()->getDesc(desc);
    EXPECT_EQ(desc.width, 32u);

    // An uploaded image of the same size and format is not a texture to draw into.
    ASSERT_TRUE(frame.loadImage(makeImage(32, 8, std::vector<std::uint8_t>(32 * 8 * 3, 0), IL_ORIGIN_UPPER_LEFT)));
    // Loading an image ends render-target state and drops the depth surface.
    EXPECT_FALSE(frame.isRenderTarget());
    EXPECT_EQ(frame.getDepthSurface(), nullptr);
    // Although size and format match the loaded texture, a new one with render-target usage is
    // made, which setRenderTarget accepts.
    frame.createRenderTarget(32, 8, 2);
    frame.getTexture()->getLevelDesc(0, desc);
    EXPECT_TRUE(desc.usage & Gfx::Usage::RenderTarget);
    std::shared_ptr<Gfx::Surface> level;
    frame.getTexture()->getSurfaceLevel(0, level);
    EXPECT_EQ(device->setRenderTarget(0, level), Gfx::resultOk);
}

TEST_F(TextureFrameTest, RenderTargetFormatsFollowTheFormatTable)
{
    // The format for each index 0 to 6, in order.
    const Gfx::Format::Type table[] = {Gfx::Format::L8,   Gfx::Format::X8R8G8B8,      Gfx::Format::A8R8G8B8,
                                       Gfx::Format::R16F, Gfx::Format::A16B16G16R16F, Gfx::Format::R32F,
                                       Gfx::Format::A32B32G32R32F};
    for (int format = 0; format < 7; ++format)
    {
        TextureFramePlainDX frame("frames/formats", device);
        frame.createRenderTarget(4, 4, format);
        ASSERT_TRUE(frame.getTexture()) << format;
        Gfx::SurfaceDesc desc;
        frame.getTexture()->getLevelDesc(0, desc);
        EXPECT_EQ(desc.format, table[format]);
    }
    // Indices outside 0 to 6 map to Unknown. The device then makes no texture, and the frame
    // reports no render target and width 0.
    for (int format : {7, 100, -1})
    {
        EXPECT_EQ(TextureFramePlainDX::deviceFormat(format), Gfx::Format::Unknown);
        TextureFramePlainDX frame("frames/formats", device);
        frame.createRenderTarget(4, 4, format);
        EXPECT_EQ(frame.getTexture(), nullptr) << "the device refuses an unknown format";
        EXPECT_FALSE(frame.isRenderTarget());
        EXPECT_EQ(frame.getWidth(), 0u);
    }
}

TEST_F(TextureFrameTest, CubeRenderTargetIsMadeAnewEachTime)
{
    TextureFrameCubicDX frame("frames/cube", device);
    // The second argument is the same kind of format index as for plain frames.
    ASSERT_TRUE(frame.createRenderTarget(8, 1));
    EXPECT_TRUE(frame.isRenderTarget());
    std::weak_ptr<Gfx::CubeTexture> first = frame.getTexture();
    // A second call releases the first cube texture even though the size and format are the same.
    ASSERT_TRUE(frame.createRenderTarget(8, 1));
    EXPECT_TRUE(first.expired());
    std::shared_ptr<Gfx::Surface> face;
    // Each face of the new cube can serve as a render target; negative Z is the face checked here.
    ASSERT_EQ(frame.getTexture()->getCubeMapSurface(Gfx::CubeFace::NegativeZ, 0, face), Gfx::resultOk);
    EXPECT_EQ(device->setRenderTarget(0, face), Gfx::resultOk);

    // With 9 as the second argument creation fails, returns false and leaves the frame without a
    // texture.
    EXPECT_FALSE(frame.createRenderTarget(8, 9));
    EXPECT_EQ(frame.getTexture(), nullptr);
}

TEST_F(TextureFrameTest, RenderTargetFramesBlockADeviceResetUntilReleased)
{
    boost::intrusive_ptr<TextureFramePlainDX> frame(new TextureFramePlainDX("frames/reset", device));
    frame->createRenderTarget(8, 8, 2);
    // While a render-target frame is alive the device refuses to reset. Releasing the frame's only
    // reference lets the reset succeed.
    EXPECT_EQ(device->reset(parameters()), Gfx::resultInvalidCall);
    frame.reset();
    EXPECT_EQ(device->reset(parameters()), Gfx::resultOk);
}

} // namespace
