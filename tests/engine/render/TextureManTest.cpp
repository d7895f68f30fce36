/*
 * Tests the texture manager on the shared render fixture. It covers loading by name, load
 * listeners and masks, image lists that reuse other textures' frames, the default checkerboard,
 * named textures and the lookup image. LoadRecorder notes each announced name and whether the
 * announced image was the bound one. texel reads one pixel of a plain frame's texture as
 * 0xAARRGGBB, swapping bytes when the texture keeps RGBA order.
 */
#include "RenderFixture.h"

#include "engine/core/CallbackSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFramePlainDX.h"
#include "engine/render/TextureMan.h"
#include "engine/render/TextureMaskMan.h"

#include "platform/gfx/Texture.h"

#include <IL/il.h>

#include <cmath>
#include <cstring>

#include <string>
#include <vector>

namespace
{
struct LoadRecorder : TextureManILLoadCallback
{
    void onImageLoaded(const std::string& name, unsigned int image) override
    {
        names.push_back(name);
        // True when the image passed to the listener is the library's current image at callback
        // time.
        bound.push_back(ilGetInteger(IL_CUR_IMAGE) == static_cast<ILint>(image));
    }
    std::vector<std::string> names;
    std::vector<bool> bound;
};

// Pixel (x, y) of a frame's managed texture, as 0xAARRGGBB.
std::uint32_t texel(TextureFrame& frame, unsigned x, unsigned y)
{
    // Only valid for plain frames; the cast is unchecked.
    Gfx::Texture& texture = *static_cast<TextureFramePlainDX&>(frame).getTexture();
    Gfx::LockedRect locked;
    // A failed lock reads as 0.
    if (Gfx::failed(texture.lockRect(0, locked, Gfx::Lock::ReadOnly)))
        return 0;
    std::uint32_t value = 0;
    // Four bytes per pixel, with rows pitch bytes apart.
    std::memcpy(&value, static_cast<const std::uint8_t*>(locked.bits) + y * locked.pitch + x * 4, 4);
    texture.unlockRect(0);
    // An 8-bit RGBA picture keeps its own byte order: red first.
    Gfx::SurfaceDesc desc;
    texture.getLevelDesc(0, desc);
    if (desc.format == Gfx::Format::A8B8G8R8)
        value = (value & 0xFF00FF00u) | ((value & 0xFFu) << 16) | ((value >> 16) & 0xFFu);
    return value;
}

class TextureManTest : public RenderFixture
{
};

TEST_F(TextureManTest, EveryDecodedPictureIsAnnouncedWhileBoundAndGetsAMask)
{
    LoadRecorder recorder;
    // From here on every decoded picture is reported to the recorder.
    textureMan->imageLoadListeners.connect(&recorder);
    // Released so both names load again in this test and the listener sees them.
    textureMan->release("arrow");
    textureMan->release("disguised");

    boost::intrusive_ptr<Texture> byPath = textureMan->get("Arrow");
    // A JPEG under a PNG name: the by-path loader trusts the extension and fails, the bytes decode.
    boost::intrusive_ptr<Texture> fromMemory = textureMan->get("disguised");
    ASSERT_TRUE(byPath);
    ASSERT_TRUE(fromMemory);
    // "Arrow" is recorded as "/arrow", and the later get("/arrow") returns the same texture.
    EXPECT_EQ((std::vector<std::string>{"/arrow", "/disguised"}), recorder.names);
    EXPECT_EQ((std::vector<bool>{true, true}), recorder.bound);

    ASSERT_EQ(1u, byPath->frames.size());
    // A lone picture has one frame of duration 0.
    EXPECT_EQ(0.0, byPath->frames[0].duration);
    EXPECT_EQ(4u, byPath->frames[0].frame->asPlain()->getWidth());
    EXPECT_EQ(3u, byPath->frames[0].frame->asPlain()->getHeight());
    // Each decoded picture also gets a mask under the same name, here 4 pixels wide like the
    // arrow.
    EXPECT_EQ(4u, TextureMaskMan::instance().getMask("/arrow")->getWidth());
    EXPECT_EQ(byPath, textureMan->get("/arrow"));
}

TEST_F(TextureManTest, AFileThatDecodesAsNothingGivesNull)
{
    // A file that does not decode and a path that does not exist both give null.
    EXPECT_FALSE(textureMan->get("broken"));
    EXPECT_FALSE(textureMan->get("no/such/picture"));
}

TEST_F(TextureManTest, AnImageListSharesTheFramesOfItsPictures)
{
    boost::intrusive_ptr<Texture> list = textureMan->get("anim");
    ASSERT_TRUE(list);
    ASSERT_EQ(3u, list->frames.size());
    EXPECT_DOUBLE_EQ(0.04, list->frames[0].duration);
    EXPECT_DOUBLE_EQ(0.12, list->frames[1].duration);
    EXPECT_DOUBLE_EQ(0.08, list->frames[2].duration);
    // The list entries point at the very frames of the standalone textures, not at copies.
    EXPECT_EQ(textureMan->get("arrow")->frames[0].frame, list->frames[0].frame);
    EXPECT_EQ(textureMan->get("plain")->frames[0].frame, list->frames[1].frame);
    // A missing picture shows the checkerboard.
    EXPECT_EQ(textureMan->getDefaultResource()->frames[0].frame, list->frames[2].frame);

    // A list that names itself ends instead of reading itself for ever.
    boost::intrusive_ptr<Texture> loop = textureMan->get("loop");
    ASSERT_TRUE(loop);
    ASSERT_EQ(2u, loop->frames.size());
    // The self-reference becomes the checkerboard frame, and the list stops at two frames.
    EXPECT_EQ(textureMan->getDefaultResource()->frames[0].frame, loop->frames[0].frame);
}

TEST_F(TextureManTest, TheDefaultIsARedAndTranslucentWhiteCheckerboard)
{
    const boost::intrusive_ptr<Texture>& checkerboard = textureMan->getDefaultResource();
    ASSERT_TRUE(checkerboard);
    // The texture is named "default" and its frame "engine.default".
    EXPECT_EQ("default", checkerboard->name.str());
    ASSERT_EQ(1u, checkerboard->frames.size());
    TextureFrame& frame = *checkerboard->frames[0].frame;
    EXPECT_EQ("engine.default", frame.getName().str());
    // The probed pixels fit 16-pixel squares: opaque red where x / 16 + y / 16 is even (e.g. 7 + 7
    // at 127, 127), and white at alpha 0x40 where it is odd (e.g. 1 + 0 at 16, 0).
    EXPECT_EQ(0xFFFF0000u, texel(frame, 0, 0));
    EXPECT_EQ(0x40FFFFFFu, texel(frame, 16, 0));
    EXPECT_EQ(0x40FFFFFFu, texel(frame, 0, 31));
    EXPECT_EQ(0xFFFF0000u, texel(frame, 127, 127));
}

TEST_F(TextureManTest, NamedTexturesAreMadeOnceAndCachedUnderTheirExactName)
{
    boost::intrusive_ptr<Texture> page = textureMan->createTexture("/fonts/Page 0");
    // createTexture gives a texture with no frames.
    EXPECT_TRUE(page->frames.empty());

    const ILuint image = TextureMan::makeLookupImage(1.0f, 2.0f);
    boost::intrusive_ptr<Texture> embedded = textureMan->createTextureFromImageNamed("/tests/embedded", image);
    ASSERT_EQ(1u, embedded->frames.size());
    // The lookup image is 128 pixels wide, and so is the frame made from it.
    EXPECT_EQ(128u, embedded->frames[0].frame->asPlain()->getWidth());
    // A second call with the same name returns the cached texture.
    EXPECT_EQ(embedded, textureMan->createTextureFromImageNamed("/tests/embedded", image));
    // The texture was made from the image, so deleting it afterwards is up to the caller.
    ilDeleteImage(image);
}

TEST_F(TextureManTest, LookupImageRaisesRedAlongXAndGreenUpwards)
{
    struct Case
    {
        float a, b;
        unsigned x, y;
        std::uint8_t red, green;
    } cases[] = {
        {1.0f, 1.0f, 64, 63, 128, 128},
        {2.0f, 2.0f, 64, 63, 64, 64},
        {1.0f, 1.0f, 0, 127, 0, 0},
        {1.0f, 1.0f, 127, 0, 254, 254},
        // An exponent of 0 gives 256, which a byte cannot hold: it saturates.
        {0.0f, 0.0f, 5, 5, 255, 255},
        // A negative exponent gives infinity at 0, which saturates too; not a number gives 0.
        {1.0f, -3.0f, 0, 127, 0, 255},
        {std::nanf(""), 1.0f, 5, 63, 0, 128},
    };
    for (const Case& c : cases)
    {
        const ILuint image = TextureMan::makeLookupImage(c.a, c.b);
        // makeLookupImage leaves its image bound, so the queries below read it.
        EXPECT_EQ(128, ilGetInteger(IL_IMAGE_WIDTH));
        // Pixels are four bytes each, 128 per row, rows top first as stored.
        const ILubyte* pixel = ilGetData() + (c.y * 128 + c.x) * 4;
        // Byte 2 is red, byte 1 green, and bytes 0 and 3 stay 0.
        EXPECT_EQ(c.red, pixel[2]) << c.a << " at " << c.x;
        EXPECT_EQ(c.green, pixel[1]) << c.b << " at " << c.y;
        EXPECT_EQ(0, pixel[0]);
        EXPECT_EQ(0, pixel[3]);
        ilDeleteImage(image);
    }
}
}
