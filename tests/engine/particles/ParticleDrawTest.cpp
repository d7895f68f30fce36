/*
 * Draws particle systems attached to scene nodes into a 128 by 128 frame and checks the read-back
 * pixels. The fixture extends DrawTest with the scene and particle data folders. SetUp creates a
 * game scene on the window, and TearDown drops the scene before the base class tears down. frame
 * advances the scene by the given time before grabbing the image. The first test checks one quad's
 * exact footprint and colour; the second checks only the bounds and colour ordering of a random
 * spray.
 */
#include "engine/core/QuitRequested.h"
#include "engine/particles/ParticleMeshComponent.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderStage.h"
#include "engine/render/RenderStageClear.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/RenderWndDX.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"

#include "support/DrawRig.h"

#include "platform/Random.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// Particle systems on a 2D screen drawn headless through the real render system and materials.
class ParticleDrawTest : public DrawTest
{
protected:
    ParticleDrawTest()
    {
        folders = {DrawRig::sampleResources(), MW_TEST_DATA_DIR "/scene", MW_TEST_DATA_DIR "/particles"};
        width = 128;
        height = 128;
    }

    void SetUp() override
    {
        DrawTest::SetUp();
        // If the base skipped the test or failed fatally, no usable window can be relied on, so no
        // scene is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        scene.reset(new SceneGame(*window, "particles", true));
        DrawRig::drawScene(*window, *scene);
    }

    void TearDown() override
    {
        scene.reset();
        DrawTest::TearDown();
    }

    ReadbackFrame frame(double seconds)
    {
        // The scene updates first, so particles for this time step are spawned and moved before
        // the frame is read back.
        scene->update(seconds);
        return DrawTest::frame();
    }

    std::unique_ptr<SceneGame> scene;
};
}

TEST_F(ParticleDrawTest, AParticleDrawsAsItsColouredPictureAtItsNode)
{
    SceneNode* node = SceneNode::create(scene.get(), Name<SceneNode>("_spark"));
    node->setPosition(Math::Vector3(32, 20, 0));
    scene->getRoot()->addChild(node);
    // The sparks test below passes 1.0 here and sees a full spray even after a zero-time frame;
    // this one passes 0.0 and frames 0.1 s.
    ASSERT_EQ(1u, attachParticleSystems(node, "/fx/one_quad.psysl", 0.0));

    const ReadbackFrame drawn = frame(0.1);
    drawn.savePng(MW_TEST_BUILD_DIR "/particles-screen.png");
    ASSERT_EQ(128u, drawn.width);
    // An 8 x 8 quad about (32, 20): the green picture times the colour (1, 0.5, 1).
    for (unsigned y : {16u, 20u, 23u})
        for (unsigned x : {28u, 32u, 35u})
        {
            // Masking with 0xFF00FF selects red and blue, which must be 0; green near 0x7F is 255
            // times 0.5, allowing 1 for rounding.
            const std::uint32_t pixel = rgb(drawn.at(x, y));
            EXPECT_EQ(0u, pixel & 0xFF00FFu) << x << ", " << y;
            EXPECT_NEAR(0x7F, (pixel >> 8) & 0xFF, 1) << x << ", " << y;
        }
    // One pixel past each edge of the quad (x 28..35, y 16..23) must stay black: left, right,
    // above and below.
    for (const auto& outside : {std::pair<unsigned, unsigned>{27, 20}, {36, 20}, {32, 15}, {32, 24}})
        EXPECT_EQ(0u, rgb(drawn.at(outside.first, outside.second))) << outside.first << ", " << outside.second;

    // Switched off, the particle stays: this system's particles never die.
    enableParticleEmitters(node, false);
    EXPECT_NEAR(0x7F, (rgb(frame(0.1).at(32, 20)) >> 8) & 0xFF, 1);
}

TEST_F(ParticleDrawTest, TheSampleSparksFlyAroundTheirNodeInWarmColours)
{
    // Seeding fixes the random spray so the counts and bounds repeat.
    Random::srand(1);
    SceneNode* node = SceneNode::create(scene.get(), Name<SceneNode>("_sparks"));
    node->setPosition(Math::Vector3(64, 64, 0));
    scene->getRoot()->addChild(node);
    ASSERT_EQ(1u, attachParticleSystems(node, "/particles/sparks.psysl", 1.0));

    const ReadbackFrame drawn = frame(0.0);
    drawn.savePng(MW_TEST_BUILD_DIR "/particles-sparks.png");
    ASSERT_EQ(128u, drawn.width);
    // Born within 5 units, at most 2 s at 20 units per second, 16 units wide: nothing lies farther
    // than 60 units from the node. The tint (1, 0.8, 0.2) added onto black keeps red >= green >= blue.
    unsigned lit = 0;
    for (unsigned y = 0; y < drawn.height; ++y)
        for (unsigned x = 0; x < drawn.width; ++x)
        {
            // Colours are packed as 0xRRGGBB, and the three channels are unpacked just below.
            const std::uint32_t pixel = rgb(drawn.at(x, y));
            if (pixel == 0)
                continue;
            ++lit;
            const unsigned r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            EXPECT_LE(std::hypot(x - 64.0, y - 64.0), 60.0) << x << ", " << y;
            EXPECT_GE(r, g) << x << ", " << y;
            EXPECT_GE(g, b) << x << ", " << y;
        }
    // Requiring more than 200 lit pixels stops an almost empty frame from passing the per-pixel
    // checks without testing anything.
    EXPECT_GT(lit, 200u);
}
