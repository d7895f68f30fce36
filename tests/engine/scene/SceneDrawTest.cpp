/*
 * Draws 2D scenes headless through the real render system and reads each frame back to check
 * pixels. The tests cover pictures mapping texel for pixel, depth order and picking, stable order
 * at equal depth, resizing, text inside its measured box, and a layout screen read from XML. Each
 * test adds SceneObject2d or SceneText nodes to a SceneGame built in SetUp over the DrawTest
 * window. frame updates the scene before reading back what was drawn, and some tests save that
 * frame as a PNG in the build folder.
 */
#include "engine/anim/AnimationSetMan.h"
#include "engine/core/FileRead.h"
#include "engine/core/QuitRequested.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/FontMan.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderStage.h"
#include "engine/render/RenderStageClear.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/RenderWndDX.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/render/TextureMaskMan.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"
#include "engine/scene/SceneText.h"

#include "support/DrawRig.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <tinyxml.h>

namespace
{
// A 2D screen drawn headless through the real render system, device and materials.
class SceneDrawTest : public DrawTest
{
protected:
    // Sets the mounted folders, the sample resources and the scene test data, before
    // DrawTest::SetUp runs.
    SceneDrawTest() { folders = {DrawRig::sampleResources(), MW_TEST_DATA_DIR "/scene"}; }

    void SetUp() override
    {
        DrawTest::SetUp();
        // A skipped or failed base SetUp leaves no usable window, so the scene is not built.
        if (IsSkipped() || HasFatalFailure())
            return;
        scene.reset(new SceneGame(*window, "drawn", true));
        DrawRig::drawScene(*window, *scene);
    }

    void TearDown() override
    {
        // The scene is released before the base TearDown.
        scene.reset();
        DrawTest::TearDown();
    }

    // Adds a root child showing the given texture at (x, y) with depth z.
    SceneObject2d* picture(const char* name, const char* file, float x, float y, float z)
    {
        SceneObject2d* object = SceneObject2d::create(scene.get(), Name<SceneNode>(name));
        object->setPicture(createTextureInst(textureMan->get(file)));
        object->setPosition(Math::Vector3(x, y, z));
        scene->getRoot()->addChild(object);
        return object;
    }

    ReadbackFrame frame()
    {
        // Updates with zero elapsed time so node state is current before the frame is read.
        scene->update(0.0);
        return DrawTest::frame();
    }

    std::unique_ptr<SceneGame> scene;
};

TEST_F(SceneDrawTest, AQuadMapsItsPictureTexelForPixel)
{
    picture("texels", "pictures/texels", 10, 20, 0);
    const ReadbackFrame drawn = frame();
    ASSERT_EQ(64u, drawn.width);
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
        {
            // Texel (x, y) of the 4×4 picture has red 40 + 60x, green 40 + 60y and blue 250 - 25(x
            // + y). For (1, 2) that is red 100, green 160, blue 175. The picture covers pixels
            // 10-13 by 20-23, so the pixels just outside stay black.
            const std::uint32_t expected = ((40 + x * 60) << 16) | ((40 + y * 60) << 8) | (250 - (x + y) * 25);
            EXPECT_EQ(expected, rgb(drawn.at(10 + x, 20 + y))) << x << ", " << y;
        }
    EXPECT_EQ(0u, rgb(drawn.at(9, 20)));
    EXPECT_EQ(0u, rgb(drawn.at(14, 20)));
    EXPECT_EQ(0u, rgb(drawn.at(10, 19)));
    EXPECT_EQ(0u, rgb(drawn.at(10, 24)));
}

TEST_F(SceneDrawTest, AScreenDrawsBackToFrontAndPicksTheFrontMostOpaquePicture)
{
    // A larger z lies further back: the green picture at depth 20 is behind the red one at 10. Of
    // the blue pictures, the one at depth 0 is hidden and the one at depth 5 is non-interactive.
    SceneObject2d* back = picture("back", "pictures/green", 4, 4, 20);
    SceneObject2d* front = picture("front", "pictures/red", 12, 12, 10);
    SceneObject2d* hidden = picture("hidden", "pictures/blue", 16, 16, 0);
    SceneObject2d* inert = picture("inert", "pictures/blue", 40, 40, 5);
    hidden->setVisible(false);
    inert->setInteractive(false);
    const ReadbackFrame drawn = frame();
    drawn.savePng(MW_TEST_BUILD_DIR "/scene-screen.png");

    EXPECT_EQ(0x00FF00u, rgb(drawn.at(5, 5))) << "back only";
    EXPECT_EQ(0xFF0000u, rgb(drawn.at(18, 18))) << "front over back, hidden not drawn";
    EXPECT_EQ(0x00FF00u, rgb(drawn.at(13, 13))) << "back through the front's transparent corner";
    EXPECT_EQ(0x0000FFu, rgb(drawn.at(45, 45))) << "a non-interactive picture still draws";
    EXPECT_EQ(0u, rgb(drawn.at(60, 2)));

    // Picking returns the front-most visible, interactive node whose pixel at that point is
    // opaque, or null.
    EXPECT_EQ(back, scene->pick(5, 5));
    EXPECT_EQ(front, scene->pick(18, 18));
    EXPECT_EQ(back, scene->pick(13, 13)) << "the transparent pixel of the front one misses";
    EXPECT_EQ(front, scene->pick(26, 26)) << "the hidden one is not picked";
    EXPECT_EQ(nullptr, scene->pick(45, 45));
}

TEST_F(SceneDrawTest, PicturesAtOneDepthKeepTheirOrderFrameAfterFrame)
{
    // 24 pictures, all at depth 0, alternate green and blue at x 20, 21 and 22 in turn. Their
    // drawing order must follow child order in each of ten frames.
    for (int i = 0; i < 24; ++i)
        picture(("layer" + std::to_string(i)).c_str(), i % 2 ? "pictures/blue" : "pictures/green",
            20.0f + static_cast<float>(i % 3), 20.0f, 0);
    for (int frameNumber = 0; frameNumber < 10; ++frameNumber)
    {
        const ReadbackFrame drawn = frame();
        // The last child (index 23, blue, at x 22) is drawn last and covers the pixels it shares.
        EXPECT_EQ(0x0000FFu, rgb(drawn.at(30, 25))) << "frame " << frameNumber;
        // Only the first picture of each column offset reaches x 20 and 21: index 21 (blue, x 20) and
        // index 22 (green, x 21) are the last there.
        EXPECT_EQ(0x0000FFu, rgb(drawn.at(20, 25))) << "frame " << frameNumber;
        EXPECT_EQ(0x00FF00u, rgb(drawn.at(21, 25))) << "frame " << frameNumber;
    }
}

TEST_F(SceneDrawTest, AResizedWindowKeepsSceneUnitsAtOnePixel)
{
    picture("texels", "pictures/texels", 50, 30, 0);
    // The window grows to 80×40 and the ortho camera's width follows, so one scene unit stays one
    // pixel. Texel (0, 0) lands at (50, 30) with red 40, green 40 and blue 250.
    window->setClientSize(80, 40);
    const ReadbackFrame drawn = frame();
    ASSERT_EQ(80u, drawn.width);
    ASSERT_EQ(40u, drawn.height);
    EXPECT_EQ(((40u + 0 * 60) << 16) | (40u << 8) | 250u, rgb(drawn.at(50, 30)));
    EXPECT_EQ(80.0f, scene->getOrthoCamera()->width);
}
}

TEST_F(SceneDrawTest, TextDrawsItsGlyphsOnlyInsideItsMeasuredBox)
{
    FontMan manager;
    boost::intrusive_ptr<Font> font = manager.get("fonts/main");
    ASSERT_TRUE(font);
    SceneText* text = SceneText::create(scene.get(), Name<SceneNode>("label"));
    scene->getRoot()->addChild(text);
    text->setMaterial(materialMan->get("materials/text").get());
    text->setFont(font.get());
    text->setWideText(L"Wg 7", 0xFFFFFFFFu, 1.0f);
    text->setPosition(Math::Vector3(6, 30, 0));
    // The box is measured relative to the text's position (6, 30), so each pixel is shifted by
    // that offset before the check.
    const BoundingBox box = measureText(text->getText(), *font);
    const ReadbackFrame drawn = frame();
    drawn.savePng(MW_TEST_BUILD_DIR "/scene-text.png");

    ASSERT_GT(box.maximum.x - box.minimum.x, 20.0f);
    // Counts every non-black pixel. Each must be pure white or grey and lie inside the box.
    unsigned lit = 0;
    // The glyph page samples as white with the coverage as alpha: covered pixels take the text's
    // colour, edge pixels a share of it.
    unsigned full = 0;
    unsigned partial = 0;
    for (unsigned y = 0; y < drawn.height; ++y)
        for (unsigned x = 0; x < drawn.width; ++x)
        {
            const std::uint32_t colour = rgb(drawn.at(x, y));
            if (!colour)
                continue;
            ++lit;
            if (colour == 0xFFFFFFu)
                ++full;
            else if ((colour & 0xFFu) == ((colour >> 8) & 0xFFu) && (colour & 0xFFu) == (colour >> 16))
                ++partial;
            const float fx = static_cast<float>(x) - 6.0f;
            const float fy = static_cast<float>(y) - 30.0f;
            EXPECT_TRUE(fx >= box.minimum.x && fx < box.maximum.x && fy >= box.minimum.y && fy < box.maximum.y)
                << "lit pixel outside the box at " << x << ", " << y;
        }
    EXPECT_GT(lit, 40u);
    EXPECT_GT(full, 10u);
    EXPECT_GT(partial, 10u);
    EXPECT_EQ(lit, full + partial) << "a lit pixel that is not grey";
    // The glyphs above the baseline and the descender of the g below it.
    EXPECT_LT(box.minimum.y, -10.0f);
    EXPECT_GT(box.maximum.y, 2.0f);
}

TEST_F(SceneDrawTest, TheDemoLayoutScreenDrawsItsPicturesAndACaption)
{
    AnimationSetMan sets;
    // The global animationSetMan points at a local manager while the screen is built and drawn,
    // and the previous one is put back after drawing.
    AnimationSetMan* const previousSets = animationSetMan;
    animationSetMan = &sets;
    FontMan fonts;
    window->setClientSize(96, 64);

    // The screen's reader: one picture object per "object" element, named by its "name".
    const char* const layoutPath = "/screens/demo/layout.xml";
    std::unique_ptr<char[]> xml = readFileText(layoutPath);
    ASSERT_TRUE(xml);
    TiXmlDocument document;
    document.Parse(xml.get());
    ASSERT_FALSE(document.Error());
    // Walks the root's "object" children in order. Each becomes a picture object named by its
    // "name" attribute, empty when absent, and is set up by applySceneObjectLayout from that
    // element and the layout path.
    for (const TiXmlElement* element = document.RootElement()->FirstChildElement("object"); element;
         element = element->NextSiblingElement("object"))
    {
        SceneObject2d* object =
            SceneObject2d::create(scene.get(), Name<SceneNode>(TiXmlExt::attributeOrDefault(element, "name", "")));
        scene->getRoot()->addChild(object);
        applySceneObjectLayout(layoutPath, element, object);
    }
    // The caption is added after the layout objects, with the text material and the main font.
    SceneText* caption = SceneText::create(scene.get(), Name<SceneNode>("caption"));
    scene->getRoot()->addChild(caption);
    caption->setMaterial(materialMan->get("materials/text").get());
    caption->setFont(fonts.get("fonts/main").get());
    caption->setWideText(L"Dusk", 0xFFFFFFFFu, 1.0f);
    caption->setPosition(Math::Vector3(50, 58, 0));

    const ReadbackFrame drawn = frame();
    drawn.savePng(MW_TEST_BUILD_DIR "/demo-screen.png");
    animationSetMan = previousSets;

    // The cast relies on the layout loop having made every named object a SceneObject2d.
    auto* backdrop = static_cast<SceneObject2d*>(scene->getRoot()->findChild(Name<SceneNode>("backdrop")));
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(1u, backdrop->getAnimationSetSlots().size());
    // The backdrop at full alpha: the sky's gradient and the lamp's glow.
    EXPECT_EQ((20u << 16) | (30u << 8) | 90u, rgb(drawn.at(0, 0)));
    EXPECT_EQ(0xFFC850u, rgb(drawn.at(70, 18)));
    // The missing picture is the checkerboard squeezed into 32 x 20 at half alpha over the backdrop;
    // its first square is opaque red.
    const std::uint32_t missing = rgb(drawn.at(9, 37));
    EXPECT_GT(missing >> 16, 140u);
    EXPECT_LT(missing & 0xFFu, 80u);
    EXPECT_EQ((20u + 60u) << 16 | (30u + 30u) << 8 | (90u + 4u), rgb(drawn.at(8, 60))) << "below it";
}
