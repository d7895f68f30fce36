/*
 * Draws the sample's mixing scene once the loa is fully laid and two ingredients are in the
 * mortar, saves the frame as a PNG in the build folder for inspection, and checks the colour at
 * fixed pixels against the parts that should show there.
 */
#include "MixingSceneRig.h"

namespace
{
// The sample's mixing scene drawn as the model says: everything on the loa, the first round in the mortar.
class MixingDrawTest : public MixingSceneTest
{
};
}

TEST_F(MixingDrawTest, TheSceneShowsTheBlackLoaTheLaidIngredientAndTheFullMortarWithItsPestle)
{
    layEverything();
    model->putIntoMortar(0);
    model->putIntoMortar(1);
    // Carries the model's state onto the scene objects; without it the frame would show the scene
    // as the layout built it.
    SpellmixingUtils::syncScene(sounds, *scene, *model);
    DrawRig::drawScene(*window, *scene);
    scene->update(0.0);
    const ReadbackFrame drawn = frame();
    drawn.savePng(MW_TEST_BUILD_DIR "/mixing-scene.png");
    ASSERT_EQ(drawn.width, 1024u);

    EXPECT_EQ(rgb(drawn.at(150, 300)), 0x1E1428u) << "the black loa";
    EXPECT_EQ(rgb(drawn.at(150, 440)), 0x5078B4u) << "the crow feather on the second slot";
    EXPECT_EQ(rgb(drawn.at(280, 340)), 0xB4B4BEu) << "the bowl on its slot";
    EXPECT_EQ(rgb(drawn.at(650, 500)), 0x6E5032u) << "the full mortar";
    EXPECT_EQ(rgb(drawn.at(610, 500)), 0x8C8C8Cu) << "its rim";
    EXPECT_EQ(rgb(drawn.at(715, 465)), 0xF0E6D2u) << "the pestle in the mortar, right of its top";
    // Black is expected where the pestle would lie if it were beside the mortar.
    EXPECT_EQ(rgb(drawn.at(880, 612)), 0u) << "no pestle beside the mortar";
}
