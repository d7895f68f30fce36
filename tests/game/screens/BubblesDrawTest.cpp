/*
 * Draws the sample's tooltip and two Hint bubbles on a 1024x768 window over black and reads the
 * pixels back to check where they land. SetUp installs a FontMan through the global fontMan,
 * clears the configuration Tooltip and Hint keep, and builds and draws the scene_hints scene.
 * TearDown releases in the reverse order, so fontMan is cleared before the manager it points to is
 * destroyed.
 */
#include "game/screens/Hint.h"
#include "game/screens/Tooltip.h"

#include "engine/render/FontMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "support/DrawRig.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The sample's tooltip and bubbles drawn on a game-sized window over black.
class BubblesDrawTest : public DrawTest
{
protected:
    BubblesDrawTest()
    {
        folders = {DrawRig::sampleResources()};
        width = 1024;
        height = 768;
    }

    void SetUp() override
    {
        DrawTest::SetUp();
        // Nothing is built when the base setup skipped or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        fonts.reset(new FontMan);
        fontMan = fonts.get();
        // Cleared here so each test reads the configuration with its own resources.
        Tooltip::forgetConfiguration();
        Hint::forgetConfigurations();
        scene.reset(new SceneGame(*window, "scene_hints", true));
        DrawRig::drawScene(*window, *scene);
    }

    void TearDown() override
    {
        scene.reset();
        fontMan = nullptr;
        fonts.reset();
        DrawTest::TearDown();
    }

    std::unique_ptr<FontMan> fonts;
    std::unique_ptr<SceneGame> scene;
};

// Colours compared with rgb() of read-back pixels.
const std::uint32_t parchment = 0xF0E0B0;
const std::uint32_t rim = 0x3C2814;
}

TEST_F(BubblesDrawTest, ATooltipAboveItsPointAndBothBubblesAreDrawnWhereTheyAreLaidOut)
{
    Tooltip tooltip(*scene, false);
    Hint message(*scene, Hint::TextMessage);
    Hint description(*scene, Hint::HintDescription);
    tooltip.show(600, 300, "A tooltip");
    message.show("A text message");
    description.show("What the hint means");
    scene->update(0.0);
    const ReadbackFrame drawn = frame();
    // The frame is saved in the build folder to look at when a check fails.
    drawn.savePng(MW_TEST_BUILD_DIR "/bubbles.png");
    ASSERT_EQ(drawn.width, 1024u);

    const int boxX = static_cast<int>(tooltip.piece(0).getPosition().x);
    const int boxY = static_cast<int>(tooltip.piece(0).getPosition().y);
    // The tooltip's bottom edge is its first piece's top plus the box height.
    const int boxBottom = boxY + static_cast<int>(tooltip.boxHeight());
    // The arrow may sit on a half pixel: the pixels looked at lie between two texels of one colour.
    const float arrowX = static_cast<float>(boxX) + tooltip.arrow().getPosition().x;
    // Adding 0.5 and truncating rounds to the nearest pixel; for example, an arrow at 100.5 with
    // texel 7 gives column 108.
    const auto arrowColumn = [arrowX](float texel) { return static_cast<unsigned>(arrowX + texel + 0.5f); };
    // Shown at y 300, the box must end above that point.
    EXPECT_LT(boxBottom, 300) << "the box is above the point";
    EXPECT_EQ(rgb(drawn.at(boxX + 2, boxY + 2)), parchment) << "inside the frame's corner";
    EXPECT_EQ(rgb(drawn.at(boxX, boxY + 2)), rim) << "the frame's left edge";
    EXPECT_EQ(rgb(drawn.at(boxX + static_cast<int>(tooltip.boxWidth()) + 1, boxY + 2)), 0u) << "right of the box";
    // The arrow points down below the box: its narrow end in rim colour, clear beside it.
    EXPECT_EQ(rgb(drawn.at(arrowColumn(7), boxBottom)), rim);
    EXPECT_EQ(rgb(drawn.at(arrowColumn(2), boxBottom)), 0u);

    // A point inside the text message's bubble, with a point two pixels left of it expected black.
    EXPECT_EQ(rgb(drawn.at(384 + 240, 620 + 80)), 0xFAFAEBu) << "the text message's bubble";
    EXPECT_EQ(rgb(drawn.at(384 - 2, 620 + 80)), 0u);
    EXPECT_EQ(rgb(drawn.at(20 + 240, 200 + 110)), 0xE1F0FFu) << "the hint description's bubble";
}
