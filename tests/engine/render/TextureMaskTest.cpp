/*
 * Checks how TextureMask turns a picture's alpha into a grid of hit flags and how sample maps u, v
 * onto that grid: rows are counted from the bottom of the stored mask, coordinates are held at the
 * edge pixel, and a picture without alpha becomes a 1x1 mask that hits everywhere. The DevIL
 * fixture sets up the image library. LoadedImage decodes a file into the bound image, which is the
 * image TextureMask::fromBoundImage reads. The last test goes through TextureMaskMan, which keeps
 * the latest mask per name and answers unknown names with a hit-everywhere mask.
 */
#include "engine/render/TextureMask.h"
#include "engine/render/TextureMaskMan.h"

#include "DevilFixture.h"

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace
{
// MW_TEST_DATA_DIR is a string literal macro, so the pictures are found whatever the working
// directory is.
const std::string dataDir = std::string(MW_TEST_DATA_DIR) + "/textures/";

// Loads a picture file into a new bound image; the image is deleted with the object.
class LoadedImage
{
public:
    // The new image is bound right away because ilLoad and fromBoundImage both act on whichever
    // image is bound.
    explicit LoadedImage(const std::string& path) : id(ilGenImage())
    {
        ilBindImage(id);
        // IL_TYPE_UNKNOWN lets DevIL choose the decoder from the file; on failure loaded is false,
        // but the destructor still deletes the generated image.
        loaded = ilLoad(IL_TYPE_UNKNOWN, path.c_str());
    }
    ~LoadedImage() { ilDeleteImage(id); }
    ILuint id;
    bool loaded;
};

class TextureMaskTest : public DevilFixture
{
};

TEST_F(TextureMaskTest, SamplesCountRowsFromTheBottomOfTheStoredMask)
{
    // Stored rows after the flip: [0, 255] then [10, 0].
    const TextureMask mask(2, 2, {0, 255, 10, 0});
    struct Case
    {
        float u, v;
        bool hit;
    } cases[] = {{0.75f, 0.25f, false}, {0.25f, 0.25f, true}, {0.75f, 0.75f, true}, {0.25f, 0.75f, false}};
    // With 2 rows, v = 0.25 falls in the lower half and reads stored row 1 ([10, 0]); there u =
    // 0.25 picks column 0, alpha 10, which is non-zero and so a hit, while u = 0.75 reads 0 and
    // misses.
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, mask.sample(c.u, c.v)) << c.u << ", " << c.v;
}

TEST_F(TextureMaskTest, CoordinatesAtOrPastTheEdgeReadTheEdgePixel)
{
    const TextureMask mask(2, 2, {0, 255, 10, 0});
    // u = 1.0 would index column 2 of a 2-wide mask; it is held at the last column, the one 0.99
    // reads.
    EXPECT_EQ(mask.sample(0.99f, 0.0f), mask.sample(1.0f, 0.0f));
    EXPECT_EQ(mask.sample(0.0f, 0.99f), mask.sample(0.0f, 1.0f));
    // Negative coordinates land on the first pixel and even 1e30 lands on the last, never outside
    // the mask.
    EXPECT_EQ(mask.sample(0.0f, 0.0f), mask.sample(-0.5f, -0.5f));
    EXPECT_EQ(mask.sample(0.99f, 0.99f), mask.sample(7.0f, 1e30f));
}

TEST_F(TextureMaskTest, PicturesWithoutAlphaHitEverywhere)
{
    // None of these files has an alpha channel, so whatever its size the mask collapses to one
    // pixel that hits at any u, v.
    for (const char* file : {"plain.png", "photo.jpg", "arrow.bmp"})
    {
        LoadedImage image(dataDir + file);
        ASSERT_TRUE(image.loaded) << file;
        boost::intrusive_ptr<TextureMask> mask(TextureMask::fromBoundImage());
        EXPECT_EQ(1u, mask->getWidth()) << file;
        EXPECT_EQ(1u, mask->getHeight()) << file;
        EXPECT_TRUE(mask->sample(0.1f, 0.1f)) << file;
        EXPECT_TRUE(mask->sample(0.9f, 0.6f)) << file;
    }
}

TEST_F(TextureMaskTest, APictureGivesTheSameMaskWhateverOriginItsFileStores)
{
    // The TGA stores its bottom row first; decoding puts every picture's top row first. The alpha bytes
    // of the stored rows are {70, 80, 90, 255}, {30, 40, 50, 60}, {0, 255, 10, 20}: only the 0 misses.
    const std::vector<bool> bottomRowFirst = {true, true, true, true, true, true, true, true, false, true, true, true};
    for (const char* file : {"arrow.png", "arrow.tga"})
    {
        LoadedImage image(dataDir + file);
        ASSERT_TRUE(image.loaded) << file;
        boost::intrusive_ptr<TextureMask> mask(TextureMask::fromBoundImage());
        EXPECT_EQ(4u, mask->getWidth()) << file;
        EXPECT_EQ(3u, mask->getHeight()) << file;
        EXPECT_EQ(bottomRowFirst, mask->getHits()) << file;
        EXPECT_FALSE(mask->sample(0.1f, 0.1f)) << file;    // top-left pixel is fully transparent
        EXPECT_TRUE(mask->sample(0.3f, 0.1f)) << file;
        // v = 0.9 is in the top third and reads stored row 0; u = 0.9 picks column 3, alpha 255.
        EXPECT_TRUE(mask->sample(0.9f, 0.9f)) << file;
    }
}

TEST_F(TextureMaskTest, ManagerKeepsTheLatestMaskPerNameAndHitsEverywhereForOthers)
{
    TextureMaskMan& masks = TextureMaskMan::instance();
    // An unknown name still yields a usable mask, one pixel wide and hitting everywhere.
    EXPECT_TRUE(masks.getMask("/never/loaded")->sample(0.5f, 0.5f));
    EXPECT_EQ(1u, masks.getMask("/never/loaded")->getWidth());

    {
        LoadedImage image(dataDir + "arrow.png");
        // The image is deleted when the block ends, so the checks after it show the manager's mask
        // no longer needs the image.
        masks.onImageLoaded("/tests/mask", image.id);
    }
    EXPECT_EQ(4u, masks.getMask("/tests/mask")->getWidth());
    EXPECT_FALSE(masks.getMask("/tests/mask")->sample(0.1f, 0.1f));

    {
        LoadedImage image(dataDir + "plain.png");
        // Loading the same name again replaces the 4x3 arrow mask with plain.png's 1x1 one instead
        // of keeping the first.
        masks.onImageLoaded("/tests/mask", image.id);
    }
    EXPECT_EQ(1u, masks.getMask("/tests/mask")->getWidth());
    EXPECT_TRUE(masks.getMask("/tests/mask")->sample(0.1f, 0.1f));
}
}
