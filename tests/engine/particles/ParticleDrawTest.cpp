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

#include "support/DisplayTest.h"
#include "support/MountedTree.h"
#include "support/ReadbackFrame.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
class SceneStage : public RenderStage
{
public:
    explicit SceneStage(CameraGetter& scene) : scene(scene) {}
    void render() override { scene.getCamera()->render(0.0f); }
    CameraGetter& scene;
};

// Particle systems on a 2D screen drawn headless through the real render system and materials.
class ParticleDrawTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tree.reset(new MountedTree({MW_TEST_DATA_DIR "/../../sample/resources", MW_TEST_DATA_DIR "/scene",
            MW_TEST_DATA_DIR "/particles"}));
        try
        {
            system = &RenderSystemDX::instance();
        }
        catch (const RenderDeviceError& error)
        {
            const char* ci = std::getenv("CI");
            if (ci && std::strcmp(ci, "true") == 0)
                FAIL() << "no graphics device: " << error.what();
            GTEST_SKIP() << "no graphics device: " << error.what();
        }
        quitRequested() = false;
        auto created = system->createWindow(L"particle test", 40, 40, 64, 64);
        window = boost::intrusive_ptr<RenderWndDX>(dynamic_cast<RenderWndDX*>(created.get()));
        system->addWindow(window.get());
        scene.reset(new SceneGame(*window, "particles", true));
        RenderStage::attach(std::make_shared<RenderStageClear>(3u, 0xFF000000u, 1.0f), *window);
        RenderStage::attach(std::make_shared<SceneStage>(*scene), *window);
    }

    void TearDown() override
    {
        if (!system)
            return;
        system->removeWindow(window.get());
        system->renderFrame();
        scene.reset();
        window.reset();
        tree.reset();
        quitRequested() = false;
    }

    ReadbackFrame frame(double seconds)
    {
        scene->update(seconds);
        system->renderFrame();
        return ReadbackFrame::read(system->getDevice(), window->getBackBuffer());
    }

    static std::uint32_t rgb(std::uint32_t argb) { return argb & 0xFFFFFFu; }

    RenderSystemDX* system = nullptr;
    std::unique_ptr<MountedTree> tree;
    boost::intrusive_ptr<RenderWndDX> window;
    std::unique_ptr<SceneGame> scene;
};
}

TEST_F(ParticleDrawTest, AParticleDrawsAsItsColouredPictureAtItsNode)
{
    SceneNode* node = SceneNode::create(scene.get(), Name<SceneNode>("_spark"));
    node->setPosition(Math::Vector3(32, 20, 0));
    scene->getRoot()->addChild(node);
    ASSERT_EQ(1u, attachParticleSystems(node, "/fx/one_quad.psysl", 0.0));

    const ReadbackFrame drawn = frame(0.1);
    drawn.savePng(MW_TEST_BUILD_DIR "/particles-screen.png");
    ASSERT_EQ(64u, drawn.width);
    // An 8 x 8 quad about (32, 20): the green picture times the colour (1, 0.5, 1).
    for (unsigned y : {16u, 20u, 23u})
        for (unsigned x : {28u, 32u, 35u})
        {
            const std::uint32_t pixel = rgb(drawn.at(x, y));
            EXPECT_EQ(0u, pixel & 0xFF00FFu) << x << ", " << y;
            EXPECT_NEAR(0x7F, (pixel >> 8) & 0xFF, 1) << x << ", " << y;
        }
    for (const auto& outside : {std::pair<unsigned, unsigned>{27, 20}, {36, 20}, {32, 15}, {32, 24}})
        EXPECT_EQ(0u, rgb(drawn.at(outside.first, outside.second))) << outside.first << ", " << outside.second;

    // Switched off, the particle stays: this system's particles never die.
    enableParticleEmitters(node, false);
    EXPECT_NEAR(0x7F, (rgb(frame(0.1).at(32, 20)) >> 8) & 0xFF, 1);
}
