/*
 * Tests font loading and glyph packing by FontMan and Font over a temporary mounted tree. SetUp
 * copies a system TrueType file into that tree and writes ".font" files for a good font, a
 * 300-pixel font, a missing source, a non-TrueType source, a missing attribute and an unparsable
 * size. Most tests rasterise glyphs into the font's CPU page without a device. The last test needs
 * the DirectX render system: it is skipped without one, unless CI is "true", where that fails it.
 * Tests read the page directly as pageSize × pageSize bytes of coverage.
 */
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFramePlainDX.h"
#include "engine/render/TextureMan.h"
#include "platform/gfx/Texture.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// SetUp fails when this file is absent from the machine.
const char* const systemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A tree with the packaged TrueType file and ".font" files naming it; fonts load without a device.
struct FontTest : testing::Test
{
    TempDir dir;
    std::unique_ptr<MountedTree> tree;
    std::unique_ptr<FontMan> fonts;

    void SetUp() override
    {
        std::ifstream in(systemFont, std::ios::binary);
        ASSERT_TRUE(in) << systemFont;
        // write with empty text creates the file and yields its path, and the stream then fills it
        // with the font's bytes.
        std::ofstream(dir.write("fonts/ttf/dejavusans.ttf", ""), std::ios::binary) << in.rdbuf();
        // main names its source relative to the ".font" file's folder, and huge names it by a path
        // from the tree root.
        dir.write("fonts/main.font", "<font><ttf size=\"12.9\" src=\"ttf/dejavusans.ttf\"/></font>");
        dir.write("fonts/huge.font", "<font><ttf size=\"300\" src=\"/fonts/ttf/dejavusans.ttf\"/></font>");
        dir.write("fonts/missing.font", "<font><ttf size=\"12\" src=\"nothing.ttf\"/></font>");
        // Points at an XML file, so the source exists but is not TrueType.
        dir.write("fonts/garbage.font", "<font><ttf size=\"12\" src=\"main.font\"/></font>");
        dir.write("fonts/nosrc.font", "<font><ttf size=\"12\"/></font>");
        dir.write("fonts/badsize.font", "<font><ttf size=\"big\" src=\"ttf/dejavusans.ttf\"/></font>");
        tree.reset(new MountedTree({dir.path()}));
        // Created after the tree is mounted, so the manager can find the fonts in it.
        fonts.reset(new FontMan);
    }
};
} // namespace

TEST_F(FontTest, RendersWholePixelSizesButKeepsTheFractionForTheLineHeight)
{
    boost::intrusive_ptr<Font> font = fonts->get("fonts/main");
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(12.9f, font->getSize());
    // DejaVu Sans: height 2384 over 2048 units per EM.
    EXPECT_NEAR(2384.0f / 2048.0f * 12.9f, font->getLineHeight(), 1e-4f);
    const Glyph* h = font->getGlyph(L'H');
    ASSERT_TRUE(h);
    // A 12-pixel capital is 9 rows tall; at 13 pixels it would be 10.
    EXPECT_EQ(9, h->height);
    // top is -9 with height 9, so the box sits wholly above the baseline.
    EXPECT_EQ(-9, h->top);
    // The first glyph on an empty page lands at its origin.
    EXPECT_EQ(0, h->pageX);
    EXPECT_EQ(0, h->pageY);
    // A glyph was written but nothing has been uploaded yet.
    EXPECT_TRUE(font->isPageChanged());
    // The page holds the bitmap's coverage, and nothing outside the box was written.
    const ZeroedBuffer& page = font->getPage();
    ASSERT_EQ(std::size_t(Font::pageSize) * Font::pageSize, page.size());
    int covered = 0;
    // A 16×16 corner covers a 12-pixel glyph and the untouched space around it.
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 16; ++x)
        {
            const std::uint8_t coverage = page[y * Font::pageSize + x];
            const bool inside = x < h->width && y < h->height;
            if (!inside)
                EXPECT_EQ(0, coverage) << x << "," << y;
            else if (coverage)
                ++covered;
        }
    EXPECT_GT(covered, 9);
    // A second lookup returns the cached glyph instead of rendering it again.
    EXPECT_EQ(h, font->getGlyph(L'H'));
}

TEST_F(FontTest, SpaceHasAnAdvanceButNoBox)
{
    boost::intrusive_ptr<Font> font = fonts->get("fonts/main");
    ASSERT_TRUE(font);
    const Glyph* space = font->getGlyph(L' ');
    ASSERT_TRUE(space);
    EXPECT_EQ(0, space->width);
    EXPECT_EQ(0, space->height);
    EXPECT_GT(space->advance, 0);
    float gap = -1.0f;
    // The extent is the left bearing plus the advance, and the gap out-parameter receives the
    // advance alone.
    EXPECT_FLOAT_EQ(static_cast<float>(space->left + space->advance), font->getGlyphExtent(L' ', &gap));
    EXPECT_FLOAT_EQ(static_cast<float>(space->advance), gap);
}

TEST_F(FontTest, FullPageAnswersNullForNewCharactersOnly)
{
    // At 300 pixels, a 1024-pixel page fills within the 200 characters tried.
    boost::intrusive_ptr<Font> font = fonts->get("fonts/huge");
    ASSERT_TRUE(font);
    const Glyph* first = font->getGlyph(L'W');
    ASSERT_TRUE(first);
    unsigned shelfY = 0;
    // Tracks the tallest glyph on the current shelf, where the next shelf must begin.
    unsigned shelfHeight = first->height;
    unsigned code = L'A';
    bool newShelfSeen = false;
    for (; code < L'A' + 200; ++code)
    {
        // 'W' is already placed, so asking for it again would not use any space.
        if (code == L'W')
            continue;
        const Glyph* glyph = font->getGlyph(code);
        // Null means the page is full; code then holds the first character that did not fit.
        if (!glyph)
            break;
        if (glyph->pageY != shelfY)
        {
            // A new shelf starts at the left, right under the tallest glyph of the one before.
            newShelfSeen = true;
            EXPECT_EQ(0, glyph->pageX);
            EXPECT_EQ(shelfY + shelfHeight, glyph->pageY);
            shelfY = glyph->pageY;
            shelfHeight = 0;
        }
        shelfHeight = std::max<unsigned>(shelfHeight, glyph->height);
        EXPECT_LT(glyph->pageX + glyph->width, 1024);
        EXPECT_LT(glyph->pageY + glyph->height, 1024);
    }
    EXPECT_TRUE(newShelfSeen);
    // Reaching the end of the loop means the page never filled, and the checks below would test
    // nothing.
    ASSERT_LT(code, static_cast<unsigned>(L'A' + 200)) << "the page never filled";
    EXPECT_EQ(nullptr, font->getGlyph(code));
    // A character with no glyph measures zero.
    EXPECT_FLOAT_EQ(0.0f, font->getGlyphExtent(code));
    // Characters already placed are still answered after the page fills.
    EXPECT_TRUE(font->getGlyph(L'W'));
}

TEST_F(FontTest, SizesOutsideOnePixelToAPageAreClamped)
{
    const struct
    {
        const char* text;
        float size;
    } cases[] = {{"1e30", 1024}, {"inf", 1024}, {"-1e30", 1}, {"nan", 1}, {"0.25", 1}, {"2000", 1024}};
    int made = 0;
    for (const auto& c : cases)
    {
        // A fresh name per case so the manager cannot return a cached font.
        const std::string name = "fonts/size" + std::to_string(made++);
        dir.write(name + ".font", std::string("<font><ttf size=\"") + c.text + "\" src=\"ttf/dejavusans.ttf\"/></font>");
        boost::intrusive_ptr<Font> font = fonts->get(name);
        ASSERT_TRUE(font) << c.text;
        EXPECT_EQ(c.size, font->getSize()) << c.text;
        // Rendering must also work at the clamped size.
        font->getGlyph(L'A');
    }
}

TEST_F(FontTest, FontsOfOneTrueTypeFileShareItsBytes)
{
    boost::intrusive_ptr<Font> main = fonts->get("fonts/main");
    boost::intrusive_ptr<Font> huge = fonts->get("fonts/huge");
    ASSERT_TRUE(main && huge);
    // One file however the ".font" files spell its path: both fonts hold the one copy.
    Font::FaceFile file = fonts->getFaceFile("/Fonts/TTF/dejavusans.ttf");
    ASSERT_TRUE(file);
    // Three holders: this handle, plus main and huge.
    EXPECT_EQ(3, file.use_count());
    EXPECT_EQ(file, fonts->getFaceFile("fonts/ttf/dejavusans.ttf"));
    // Each still draws its own size from it.
    const Glyph* small = main->getGlyph(L'H');
    const Glyph* large = huge->getGlyph(L'H');
    ASSERT_TRUE(small && large);
    EXPECT_EQ(9, small->height);
    EXPECT_GT(large->height, 200);
    // Once nobody holds the bytes they are read afresh; a missing file gives none.
    const std::vector<char> bytes = *file;
    main.reset();
    huge.reset();
    // A new manager, then releasing the last handle, leaves nothing holding the bytes, so the next
    // call reads the file again.
    fonts.reset(new FontMan);
    file.reset();
    file = fonts->getFaceFile("fonts/ttf/dejavusans.ttf");
    ASSERT_TRUE(file);
    EXPECT_EQ(bytes, *file);
    EXPECT_FALSE(fonts->getFaceFile("fonts/ttf/nothing.ttf"));
}

TEST_F(FontTest, AFontTakenOverKeepsItsPageAndGlyphsAndTheOtherIsLeftEmpty)
{
    // A reload refills the cached font in place: the page with its glyphs moves across whole.
    boost::intrusive_ptr<Font> cached = fonts->get("fonts/main");
    boost::intrusive_ptr<Font> reloaded = fonts->get("fonts/huge");
    ASSERT_TRUE(cached && reloaded);
    const Glyph* h = reloaded->getGlyph(L'H');
    ASSERT_TRUE(h);
    // Copied before assign, since the glyph pointer belongs to the font being emptied.
    const Glyph before = *h;
    std::vector<std::uint8_t> box;
    for (unsigned y = 0; y < before.height; ++y)
        for (unsigned x = 0; x < before.width; ++x)
            box.push_back(reloaded->getPage()[y * Font::pageSize + x]);
    // Moves the page and glyphs from reloaded into cached, as a reload does.
    cached->assign(*reloaded);
    EXPECT_EQ(std::size_t(Font::pageSize) * Font::pageSize, cached->getPage().size());
    ASSERT_TRUE(cached->getGlyph(L'H'));
    EXPECT_EQ(before.height, cached->getGlyph(L'H')->height);
    std::vector<std::uint8_t> moved;
    for (unsigned y = 0; y < before.height; ++y)
        for (unsigned x = 0; x < before.width; ++x)
            moved.push_back(cached->getPage()[y * Font::pageSize + x]);
    // The same coverage bytes sit at the same page position after the move.
    EXPECT_EQ(box, moved);
    EXPECT_EQ(0u, reloaded->getPage().size());
    EXPECT_EQ(nullptr, reloaded->getPage().data());
    // The source is left with an empty page, null data and no glyphs.
    EXPECT_FALSE(reloaded->getGlyph(L'A'));
}

TEST_F(FontTest, MissingOrUnreadableTrueTypeGivesNoFontButBadXmlThrows)
{
    EXPECT_FALSE(fonts->get("fonts/missing"));
    // Missing or non-TrueType sources give no font, while malformed XML throws below.
    EXPECT_FALSE(fonts->get("fonts/garbage"));
    EXPECT_THROW(fonts->get("fonts/nosrc"), TiXmlExt::AttributeException);
    EXPECT_THROW(fonts->get("fonts/badsize"), TiXmlExt::ConversionException);
    // A ".font" file that does not exist also gives no font.
    EXPECT_FALSE(fonts->get("fonts/none"));
}

TEST_F(FontTest, UploadedPageKeepsItsRowOrderInTheTexture)
{
    try
    {
        // Throws when no device can be made.
        RenderSystemDX::instance();
    }
    catch (const std::exception& error)
    {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true")
            FAIL() << "no render system: " << error.what();
        GTEST_SKIP() << "no render system: " << error.what();
    }
    boost::intrusive_ptr<Font> font = fonts->get("fonts/main");
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->getPageTexture());
    ASSERT_EQ(1u, font->getPageTexture()->frames.size());
    // The page texture is a single frame with zero duration.
    EXPECT_EQ(0.0, font->getPageTexture()->frames[0].duration);
    // Materials name the page by the font's name through the texture manager.
    EXPECT_EQ(font->getPageTexture(), textureMan->get("fonts/main"));
    // 'T' is asymmetric top to bottom: its bar is on the first rows.
    auto* frame = dynamic_cast<TextureFramePlainDX*>(font->getPageTexture()->frames[0].frame.get());
    ASSERT_TRUE(frame && frame->getTexture());
    // Kept to show that the upload writes into the existing texture and does not replace it.
    const std::shared_ptr<Gfx::Texture> emptyPage = frame->getTexture();
    const Glyph* glyph = font->getGlyph(L'T');
    ASSERT_TRUE(glyph);
    font->uploadGlyphPage();
    // Uploading clears the changed flag.
    EXPECT_FALSE(font->isPageChanged());
    EXPECT_EQ(frame->getTexture(), emptyPage) << "the page is uploaded again into its texture";
    EXPECT_EQ(1024u, frame->getWidth());
    // One byte a texel, the coverage, sampled as white with that alpha.
    Gfx::SurfaceDesc desc;
    ASSERT_FALSE(Gfx::failed(frame->getTexture()->getLevelDesc(0, desc)));
    EXPECT_EQ(Gfx::Format::A8, desc.format);
    Gfx::LockedRect locked;
    ASSERT_FALSE(Gfx::failed(frame->getTexture()->lockRect(0, locked, 0)));
    // The pitch equals the 1024-texel width at one byte each, so texel offset y × pitch + x
    // matches the page index.
    EXPECT_EQ(1024, locked.pitch);
    const ZeroedBuffer& page = font->getPage();
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 16; ++x)
        {
            const auto* texel = static_cast<const std::uint8_t*>(locked.bits) + y * locked.pitch + x;
            // Matching bytes row by row shows that the top row stays first, which the asymmetric
            // 'T' makes visible.
            EXPECT_EQ(page[y * Font::pageSize + x], texel[0]) << x << "," << y;
        }
    // Unlocks the level locked above, before the test ends.
    frame->getTexture()->unlockRect(0);
}
