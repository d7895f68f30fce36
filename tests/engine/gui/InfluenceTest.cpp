/*
 * Tests influences that are read from XML and applied to a GUI: visibility, label text colour,
 * textures, and animation sets whose end applies the influences nested in them. The fixture builds
 * a layout with a hidden group, an image, a label and a button. It puts its own animation and
 * animation set managers in the globals and restores the old ones in its destructor. Animations
 * advance only through run(), so a test applies an influence, runs some frames and then checks
 * what changed.
 */
#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Influence.h"
#include "engine/gui/Label.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneText.h"

#include "ControlTestRig.h"
#include "GuiTextRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Gui::Influence;

struct InfluenceTest : ::testing::Test, ControlFixture
{
    AnimationMan animations;
    AnimationSetMan sets;
    // These initialisers save the globals before the constructor body replaces them.
    AnimationMan* previousAnimations = animationMan;
    AnimationSetMan* previousSets = animationSetMan;

    InfluenceTest()
    {
        animationMan = &animations;
        animationSetMan = &sets;
        // caption starts hidden, so a test can see a nested influence show it.
        layout("<group id='caption' visible='0'/><image id='i'><file src='pics/normal'/></image>"
               "<label id='l'><text color='FF000000'>ab</text></label><button id='b'/>");
    }
    ~InfluenceTest() override
    {
        animationSetMan = previousSets;
        animationMan = previousAnimations;
    }

    boost::intrusive_ptr<Influence> influence(const std::string& xml)
    {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        // Each influence is read from its XML as if from "/case.gui".
        return Influence::read(*document.RootElement(), "/case.gui");
    }

    // Lets a few frames of animation pass.
    void run(double seconds)
    {
        // Updates in steps of 0.1 seconds; run(0.3) makes three updates, and rounding in the sum
        // can add one more, as with run(1.0).
        for (double passed = 0.0; passed < seconds; passed += 0.1)
            root->update(0.1);
    }

    AnimationSetSlotList& slotsOf(const char* id)
    {
        return find<Gui::RenderableWidget>(id).getObject().getAnimationSetSlots();
    }
};
} // namespace

TEST_F(InfluenceTest, AnUnknownTargetChangesNothingAndNeverAppliesItsChildren)
{
    // No widget is called "nobody", so neither its own settings nor its child's ever take effect.
    influence("<nobody visible='1' anim='anims/glow'><caption visible='1'/></nobody>")->apply(*root);
    run(1.0);
    EXPECT_FALSE(find<Gui::Widget>("caption").isVisible());
}

TEST_F(InfluenceTest, TextColourRecoloursOnlyLabels)
{
    Gui::Label& l = find<Gui::Label>("l");
    const boost::intrusive_ptr<Font> font(new BoxFont);
    // The label gets the box font before placement, so its text node has a font to draw with.
    l.setFont(font.get());
    place();
    influence("<l text_color='FF00FF00'/>")->apply(*root);
    // b is a button, not a label, so the same colour on it changes nothing.
    influence("<b text_color='FF00FF00'/>")->apply(*root);
    EXPECT_EQ(0xFF00FF00u, l.getColor());
    EXPECT_TRUE(l.isChanged());
    // The new colour is stored and the label is marked changed, but the text node keeps the old
    // colour until the next update.
    EXPECT_EQ(0xFF000000u, l.getTextNode().getColor()) << "drawn at the next update";
    place();
    EXPECT_EQ(0xFF00FF00u, l.getTextNode().getColor());
    // A colour written as a word rather than hex digits reads as 0xFFFFFFFF.
    EXPECT_EQ(0xFFFFFFFFu, influence("<l text_color='green'/>")->textColor.value_or(0));
}

TEST_F(InfluenceTest, TexturesArePutAndRemoved)
{
    Gui::Image& i = find<Gui::Image>("i");
    // A missing file still gives the image a picture, using the texture manager's default texture.
    influence("<i texture='pics/none'/>")->apply(*root);
    ASSERT_TRUE(i.getObject().getPicture());
    EXPECT_EQ(textureMan->getDefaultResource(), i.getObject().getPicture()->getTexture()) << "a missing file";
    // When both are given, the texture is applied and the removal is not, so the hover picture's
    // width of 10 shows.
    influence("<i texture='pics/hover' remove_texture='1'/>")->apply(*root);
    EXPECT_EQ(10u, shownWidth(i.getObject())) << "the texture wins over the removal";
    influence("<i remove_texture='1'/>")->apply(*root);
    EXPECT_FALSE(i.getObject().getPicture());
    // Applying a texture to the label must simply not fail; nothing else is checked.
    influence("<l texture='pics/hover'/>")->apply(*root);
}

TEST_F(InfluenceTest, ACaptionNestedInAGlowShowsWhenTheGlowEnds)
{
    // The nested caption influence is applied only when the glow set finishes.
    const boost::intrusive_ptr<Influence> glow = influence("<i anim='anims/glow'><caption visible='1'/></i>");
    ASSERT_TRUE(glow->animationSet);
    glow->apply(*root);
    // After 0.3 seconds the glow is still running; by 0.9 seconds it has ended and caption shows.
    run(0.3);
    EXPECT_FALSE(find<Gui::Widget>("caption").isVisible());
    run(0.6);
    EXPECT_TRUE(find<Gui::Widget>("caption").isVisible());
    // Applied directly, with no animation, the influence takes effect at once.
    influence("<caption visible='0'/>")->apply(*root);
    EXPECT_FALSE(find<Gui::Widget>("caption").isVisible());
}

TEST_F(InfluenceTest, PlayingTheSameSetAgainRestartsItsSlot)
{
    const boost::intrusive_ptr<Influence> glow = influence("<i anim='anims/glow'><caption visible='1'/></i>");
    // Each apply comes before the glow can finish, so the glow is restarted three times.
    for (int hover = 0; hover < 3; ++hover)
    {
        glow->apply(*root);
        run(0.3);
    }
    // Restarting reuses the one slot instead of adding a second.
    ASSERT_EQ(1u, slotsOf("i").size()) << "no instance stacked beside the playing one";
    EXPECT_TRUE(slotsOf("i").front().instance->playing);
    EXPECT_FALSE(find<Gui::Widget>("caption").isVisible()) << "restarted before it could finish";
    run(0.6);
    EXPECT_TRUE(find<Gui::Widget>("caption").isVisible()) << "the restarted slot tells its influence";
}

TEST_F(InfluenceTest, AResetWithAMissingSetOnlyStopsTheRunningSets)
{
    influence("<i anim='anims/glow'/>")->apply(*root);
    ASSERT_EQ(1u, slotsOf("i").size());
    // "anims/none" gives no set, so the reset only stops what is running and nothing new plays.
    const boost::intrusive_ptr<Influence> reset =
        influence("<i anim='anims/none' reset_anim='1'><caption visible='1'/></i>");
    EXPECT_FALSE(reset->animationSet);
    reset->apply(*root);
    // The running glow's slot is removed, so its nested influence has nothing left to apply it.
    EXPECT_TRUE(slotsOf("i").empty());
    run(1.0);
    // Neither the stopped glow nor the reset, whose set is missing, ever shows caption.
    EXPECT_FALSE(find<Gui::Widget>("caption").isVisible());
}
