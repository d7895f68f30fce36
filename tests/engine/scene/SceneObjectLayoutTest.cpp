/*
 * Exercises applySceneObjectLayout and createScenePatch2dFromLayout against sample resources
 * mounted through MountedTree. SetUp needs a graphics device, swaps the global animationSetMan for
 * the fixture's own manager and adds one SceneObject2d under the scene root; TearDown puts the
 * previous manager back. Each test parses its XML through element(), which keeps the document
 * alive in the fixture so the returned element stays valid. The tests then read the object's state
 * to show the layout's rules: a fixed order of child tags, defaults, the first duplicate winning,
 * fallbacks to manager defaults, sub-scenes, partial application on errors, and patches.
 */
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/core/TiXmlExt.h"
#include "engine/particles/ParticleMeshComponent.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"
#include "engine/scene/ScenePatch2d.h"

#include "support/MountedTree.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// Layout elements applied to objects of a scene, with the real texture and material managers and
// an animation-set manager of the test's own.
class SceneObjectLayoutTest : public testing::Test
{
protected:
    // Without a device the test is skipped, except when the environment variable CI is exactly
    // "true", where the same error fails the test.
    void SetUp() override
    {
        try
        {
            // Getting the render system is the step that throws RenderDeviceError when no device
            // can be made.
            RenderSystemDX::instance();
        }
        catch (const RenderDeviceError& error)
        {
            const char* ci = std::getenv("CI");
            if (ci && std::strcmp(ci, "true") == 0)
                FAIL() << "no graphics device: " << error.what();
            GTEST_SKIP() << "no graphics device: " << error.what();
        }
        // The old global is saved before the swap so TearDown can restore it. The manager in sets
        // is a member, so it still exists when TearDown runs.
        previousSets = animationSetMan;
        animationSetMan = sets.get();
        // The object hangs under the root, so scene.update reaches it and the scene owns it.
        object = SceneObject2d::create(&scene, Name<SceneNode>("object"));
        scene.getRoot()->addChild(object);
    }

    void TearDown() override { animationSetMan = previousSets; }

    // The first element of the text.
    const TiXmlElement* element(const char* xml)
    {
        // Resetting destroys the previous document, so an element returned by an earlier call must
        // not be used after the next one.
        document.reset(new TiXmlDocument);
        document->Parse(xml);
        // EXPECT rather than ASSERT: a parse error is reported with its text, and the root element
        // is still returned.
        EXPECT_FALSE(document->Error()) << xml;
        return document->RootElement();
    }

    // The layout's path is the base for relative sources. "../pictures/red" resolves to
    // "/pictures/red" and "fade" to "/layouts/fade", as the first test checks.
    void apply(const char* xml) { applySceneObjectLayout("/layouts/screen.xml", element(xml), object); }

    MountedTree tree{
        {MW_TEST_DATA_DIR "/../../sample/resources", MW_TEST_DATA_DIR "/scene", MW_TEST_DATA_DIR "/particles"}};
    // Members are destroyed in reverse order, so the scene and its objects go before this manager
    // and before the mounted tree.
    std::unique_ptr<AnimationSetMan> sets{new AnimationSetMan};
    AnimationSetMan* previousSets = nullptr;
    std::unique_ptr<TiXmlDocument> document;
    Scene scene{"layout"};
    SceneObject2d* object = nullptr;
};
} // namespace

TEST_F(SceneObjectLayoutTest, EveryChildTakesEffect)
{
    // The tags run from visible back to position. Counted from position, scale is the eighth,
    // which matches the fixed order the next test relies on.
    apply("<o><visible value='0'/><alpha value='0.25'/><enable value='0'/><interactive value='0'/>"
          "<scale value='2'/><pivot x='3' y='4'/><animation src='fade'/><size width='40' height='30'/>"
          "<material src='/materials/text'/><texture src='../pictures/red'/><rotationZ degrees='90'/>"
          "<position x='1' y='2' z='3'/></o>");
    EXPECT_EQ(Math::Vector3(1, 2, 3), object->getPosition());
    // 90 degrees about z gives the quaternion (0, 0, sin 45, cos 45), so both z and w are
    // sqrt(0.5), about 0.7071.
    EXPECT_NEAR(std::sqrt(0.5f), object->getRotation().z, 1e-6f);
    EXPECT_NEAR(std::sqrt(0.5f), object->getRotation().w, 1e-6f);
    ASSERT_TRUE(object->getPicture());
    EXPECT_EQ(textureMan->get("/pictures/red"), object->getPicture()->getTexture());
    EXPECT_EQ(materialMan->get("/materials/text"), object->getMaterialInst()->getMaterial());
    EXPECT_FLOAT_EQ(40.0f, object->getWidth());
    EXPECT_FLOAT_EQ(30.0f, object->getHeight());
    ASSERT_EQ(1u, object->getAnimationSetSlots().size());
    const AnimationSetSlot& slot = object->getAnimationSetSlots()[0];
    // The layout starts the animation set active at full weight, playing forward.
    EXPECT_TRUE(slot.active);
    EXPECT_FLOAT_EQ(1.0f, slot.weight);
    EXPECT_TRUE(slot.instance->playing);
    EXPECT_TRUE(slot.instance->forward);
    EXPECT_FALSE(slot.instance->looped) << "the set's own flag";
    // The manager compared is the fixture's own, which shows the layout looked the set up through
    // the swapped global.
    EXPECT_EQ(sets->get("/layouts/fade"), &slot.instance->getSet());
    EXPECT_FLOAT_EQ(3.0f, object->getPivotX());
    EXPECT_FLOAT_EQ(4.0f, object->getPivotY());
    EXPECT_FLOAT_EQ(2.0f, object->getScale());
    EXPECT_FALSE(object->isInteractive());
    // Disabled here because of the enable tag; hiding alone leaves the object enabled, as a later
    // test shows.
    EXPECT_FALSE(object->isEnabled());
    EXPECT_FLOAT_EQ(0.25f, object->getAlpha());
    EXPECT_FALSE(object->isVisible());
}

TEST_F(SceneObjectLayoutTest, ChildrenApplyInTheirFixedOrderWhateverTheFileOrder)
{
    // "scale" (eighth) lacks its value: everything before it in the fixed order is applied, nothing
    // after it, although the file lists them the other way round.
    EXPECT_THROW(apply("<o><visible value='0'/><interactive value='0'/><scale/><pivot x='5'/>"
                       "<size width='7'/><texture src='/pictures/red'/><position x='9'/></o>"),
        TiXmlExt::AttributeException);
    // Position, texture, size and pivot come before scale in the fixed order, so they are applied
    // before the missing value throws.
    EXPECT_FLOAT_EQ(9.0f, object->getPosition().x);
    EXPECT_TRUE(object->getPicture());
    EXPECT_FLOAT_EQ(7.0f, object->getWidth());
    EXPECT_FLOAT_EQ(5.0f, object->getPivotX());
    // Interactive and visible follow scale, so they keep their default true.
    EXPECT_TRUE(object->isInteractive());
    EXPECT_TRUE(object->isVisible());
}

TEST_F(SceneObjectLayoutTest, MissingAttributesTakeTheirDefaults)
{
    // Non-zero state is set first so the checks can tell defaults apart from values that were
    // kept.
    object->setPosition(Math::Vector3(5, 6, 7));
    object->setRotation(Math::Quaternion(0.0f, 0.0f, 1.0f, 0.0f));
    object->setPivot(8, 9);
    apply("<o><position x='1'/><rotationZ/><pivot/><size width='12'/></o>");
    // An absent y or z becomes 0 and does not keep the earlier 6 and 7.
    EXPECT_EQ(Math::Vector3(1, 0, 0), object->getPosition()) << "not the previous y and z";
    // rotationZ without degrees means 0 degrees, the identity (0, 0, 0, 1), replacing the half
    // turn set above.
    EXPECT_EQ(Math::Quaternion(0.0f, 0.0f, 0.0f, 1.0f), object->getRotation());
    EXPECT_FLOAT_EQ(0.0f, object->getPivotX());
    EXPECT_FLOAT_EQ(0.0f, object->getPivotY());
    // Giving only a width fixes the width and leaves the height automatic.
    EXPECT_FALSE(object->isAutoWidth());
    EXPECT_TRUE(object->isAutoHeight());
}

TEST_F(SceneObjectLayoutTest, SizesThatAreNoNumbersAreZero)
{
    // No exception is thrown: "12px" yields its leading 12, and "wide", which has no leading
    // number, yields 0.
    apply("<o><size width='wide' height='12px'/></o>");
    EXPECT_FLOAT_EQ(0.0f, object->getWidth());
    EXPECT_FLOAT_EQ(12.0f, object->getHeight());
}

TEST_F(SceneObjectLayoutTest, OnlyTheFirstOfATagCounts)
{
    // If each occurrence were applied in turn, red and 3 would end up set; the checks show the
    // first of each tag is kept.
    apply("<o><texture src='/pictures/green'/><texture src='/pictures/red'/><scale value='2'/><scale value='3'/></o>");
    EXPECT_EQ(textureMan->get("/pictures/green"), object->getPicture()->getTexture());
    EXPECT_FLOAT_EQ(2.0f, object->getScale());
}

TEST_F(SceneObjectLayoutTest, MissingFilesFallBackToTheManagersDefaults)
{
    // Sources that resolve to no file do not throw. Texture, material and animation get their
    // manager's default, while particles and scene add nothing.
    apply("<o><texture src='nothing'/><material src='nothing'/><animation src='nothing'/>"
          "<particles src='nothing.psysl'/><scene src='nothing.dae'/><visible value='1'/></o>");
    ASSERT_TRUE(object->getPicture());
    EXPECT_EQ(textureMan->getDefaultResource(), object->getPicture()->getTexture());
    EXPECT_EQ(materialMan->getDefaultResource(), object->getMaterialInst()->getMaterial());
    ASSERT_EQ(1u, object->getAnimationSetSlots().size());
    EXPECT_EQ(sets->getDefaultResource(), &object->getAnimationSetSlots()[0].instance->getSet());
    // No particle system and no sub-scene could be made: nothing was added for them.
    EXPECT_EQ(1u, object->getComponents().size());
    EXPECT_TRUE(object->getChildren().empty());
    // The object keeps its automatic size and takes the checkerboard's.
    scene.update(0.0);
    EXPECT_FLOAT_EQ(128.0f, object->getWidth());
    EXPECT_FLOAT_EQ(128.0f, object->getHeight());
}

TEST_F(SceneObjectLayoutTest, ASubSceneIsACopyOfTheDocumentPlayingItsAnimation)
{
    struct Case
    {
        const char* xml;
        bool looped;
    };
    // The expected looped value per case: absent or '1' loops, while '0' and '2' do not.
    const Case cases[] = {
        {"<o><scene src='/models/box.dae'/></o>", true},
        {"<o><scene src='../models/box.dae' animation_looped='1'/></o>", true},
        {"<o><scene src='/models/box.dae' animation_looped='0'/></o>", false},
        {"<o><scene src='/models/box.dae' animation_looped='2'/></o>", false},
    };
    for (const Case& c : cases)
    {
        // Each case gets a fresh holder, so exactly one sub-scene is inspected at a time.
        SceneObject2d* holder = SceneObject2d::create(&scene, Name<SceneNode>("holder"));
        scene.getRoot()->addChild(holder);
        applySceneObjectLayout("/layouts/screen.xml", element(c.xml), holder);
        ASSERT_EQ(1u, holder->getChildren().size()) << c.xml;
        SceneNode* copy = holder->getChildren()[0];
        SceneNode* box = copy->findChild(Name<SceneNode>("Box"));
        ASSERT_TRUE(box) << c.xml;
        // The copy's nodes belong to this scene, not to the loaded document.
        EXPECT_EQ(&scene, box->getOwnerScene());
        EXPECT_TRUE(copy->isAnimationSetPlaying("environment")) << c.xml;
        scene.update(1.5);
        // After 1.5 seconds the looped and unlooped animations leave the box at different x, 2
        // against 3. The position therefore tells which mode the layout chose.
        EXPECT_NEAR(c.looped ? 2.0f : 3.0f, box->getPosition().x, 0.01f) << c.xml;
        // The holder is marked and updated with zero time. The next case's 1.5-second update then
        // advances no earlier sub-scene's animation time beyond what it adds.
        holder->markForDeletion();
        scene.update(0.0);
    }
}

TEST_F(SceneObjectLayoutTest, BadValuesStopTheElementWithEarlierChildrenApplied)
{
    struct Case
    {
        const char* xml;
        bool conversion;
    };
    // A tag without its required attribute gives AttributeException. A value that does not
    // convert, such as 'true' for a 0/1 flag or a word for a number, gives ConversionException.
    const Case cases[] = {
        {"<o><position x='4'/><texture/><alpha value='0.5'/></o>", false},
        {"<o><position x='4'/><particles src='a.psysl'/><particles/></o>", false},
        {"<o><position x='4'/><interactive value='true'/></o>", true},
        {"<o><position x='4'/><rotationZ degrees='right'/></o>", true},
        {"<o><position x='4'/><particles src='a.psysl' presim='soon'/></o>", true},
    };
    for (const Case& c : cases)
    {
        // Reset each time, so the check after the call shows that this case's position was
        // applied.
        object->setPosition(Math::Vector3());
        try
        {
            apply(c.xml);
            // Reached only if the layout returned without an error.
            ADD_FAILURE() << "no error for " << c.xml;
        }
        catch (const TiXmlExt::ConversionException&)
        {
            EXPECT_TRUE(c.conversion) << c.xml;
        }
        catch (const TiXmlExt::AttributeException&)
        {
            EXPECT_FALSE(c.conversion) << c.xml;
        }
        EXPECT_FLOAT_EQ(4.0f, object->getPosition().x) << c.xml;
        // In the first case alpha is listed, but it comes after texture in the fixed order, so it
        // stays at the default 1.
        EXPECT_FLOAT_EQ(1.0f, object->getAlpha()) << c.xml;
    }
}

TEST_F(SceneObjectLayoutTest, RecursiveAlphaReachesTheSubtreeAndOnlyZeroOrOneAreBooleans)
{
    SceneObject2d* child = SceneObject2d::create(&scene, Name<SceneNode>("child"));
    object->addChild(child);
    apply("<o><alpha value='0.5' recursive='1'/></o>");
    EXPECT_FLOAT_EQ(0.5f, object->getAlpha());
    // The child's alpha is read through its mesh component.
    EXPECT_FLOAT_EQ(0.5f, child->getMeshComponent()->getAlpha());

    // The own alpha is set before the flag is read.
    EXPECT_THROW(apply("<o><alpha value='0.25' recursive='true'/></o>"), boost::bad_lexical_cast);
    EXPECT_FLOAT_EQ(0.25f, object->getAlpha());
    // The child keeps 0.5 from the first call because the recursive step never ran.
    EXPECT_FLOAT_EQ(0.5f, child->getMeshComponent()->getAlpha());
}

TEST_F(SceneObjectLayoutTest, HidingDisablesTheDirectChildrenWithASubSceneOfTheSameElement)
{
    SceneObject2d* child = SceneObject2d::create(&scene, Name<SceneNode>("child"));
    object->addChild(child);
    // The sub-scene from the same element is added before hiding happens, so hiding reaches it as
    // well.
    apply("<o><visible value='0'/><scene src='/models/box.dae'/></o>");
    EXPECT_FALSE(object->isVisible());
    EXPECT_TRUE(object->isEnabled());
    // The existing child comes first and the sub-scene is appended after it.
    ASSERT_EQ(2u, object->getChildren().size());
    EXPECT_FALSE(child->isEnabled());
    EXPECT_FALSE(object->getChildren()[1]->isEnabled()) << "the sub-scene";
}

TEST_F(SceneObjectLayoutTest, PatchesTakeTheirOwnChildrenAndDefaults)
{
    // The patch has no parent and is in no tree, so the test owns it. Both argument orders of the
    // factory are used in this test.
    std::unique_ptr<ScenePatch2d> plain(createScenePatch2dFromLayout(element("<patch/>"), &scene));
    EXPECT_EQ("", plain->getNameText());
    EXPECT_EQ(1u, plain->getSegmentsX());
    EXPECT_EQ(1u, plain->getSegmentsY());
    EXPECT_FLOAT_EQ(1.0f, plain->getDefaultVertexAlpha());
    EXPECT_EQ(nullptr, plain->getParent());

    std::unique_ptr<ScenePatch2d> patch(createScenePatch2dFromLayout(&scene,
        element("<patch name='doll'><discretization segments_x='4' segments_y='3'/><vertex_alpha default='0.5'/>"
                "<patch_alpha value='0.75'/><alpha value='0.1'/><texture src='../../pictures/blue'/></patch>")));
    EXPECT_EQ("doll", patch->getNameText());
    EXPECT_EQ(4u, patch->getSegmentsX());
    EXPECT_EQ(3u, patch->getSegmentsY());
    // With 4 by 3 segments there are 5 by 4 vertices, so [4][3] is the last vertex. It holds the
    // 0.5 default.
    EXPECT_FLOAT_EQ(0.5f, patch->vertexAlpha[4][3]);
    EXPECT_FLOAT_EQ(0.75f, patch->getAlpha()) << "\"alpha\" is not a patch's tag";
    // Relative to the voodoo circle's layout.
    EXPECT_EQ(textureMan->get("/pictures/blue"), patch->getPicture()->getTexture());
}

TEST_F(SceneObjectLayoutTest, APatchThatFailsIsDeleted)
{
    const boost::intrusive_ptr<Texture> red = textureMan->get("/pictures/red");
    // The reference count before the call; if the failed patch were still alive it would hold the
    // texture.
    const int before = red->referenceCount();
    // The texture is applied before scale throws for its missing value.
    EXPECT_THROW(createScenePatch2dFromLayout(element("<patch><texture src='/pictures/red'/><scale/></patch>"), &scene),
        TiXmlExt::AttributeException);
    EXPECT_EQ(before, red->referenceCount()) << "the patch's picture was let go";
    // segments_x without segments_y is an error: both are required.
    EXPECT_THROW(createScenePatch2dFromLayout(element("<patch><discretization segments_x='2'/></patch>"), &scene),
        TiXmlExt::AttributeException);
    // A grid larger than any screen needs is refused before anything is built.
    EXPECT_THROW(createScenePatch2dFromLayout(
                     element("<patch><discretization segments_x='2' segments_y='4294967295'/></patch>"), &scene),
        TiXmlExt::ConversionException);
    // The limit is 1024 per axis: 1025 and 4294967295 are refused, while 1024 is accepted.
    EXPECT_THROW(createScenePatch2dFromLayout(
                     element("<patch><discretization segments_x='1025' segments_y='2'/></patch>"), &scene),
        TiXmlExt::ConversionException);
    std::unique_ptr<ScenePatch2d> largest(createScenePatch2dFromLayout(
        element("<patch><discretization segments_x='1024' segments_y='1'/></patch>"), &scene));
    EXPECT_EQ(1024u, largest->getSegmentsX());
}

TEST_F(SceneObjectLayoutTest, EveryParticlesChildAddsItsSystemInOrder)
{
    // Relative sources resolve against /layouts, so "../fx/lifetime.psysl" is
    // "/fx/lifetime.psysl".
    apply("<o><particles src='/fx/one_quad.psysl'/><particles src='../fx/lifetime.psysl' presim='0.5'/>"
          "<particles src='/fx/nothing.psysl'/></o>");
    const SceneNode::ComponentList& components = object->getComponents();
    ASSERT_EQ(3u, components.size()) << "the picture's mesh and two systems; the missing file adds none";
    ASSERT_TRUE(isParticleComponent(*components[1]));
    ASSERT_TRUE(isParticleComponent(*components[2]));
    // value_or(0.0) turns an absent presim into 0, so the first system, which has no presim
    // attribute, compares equal to 0.
    EXPECT_EQ(0.0, static_cast<ParticleMesh::Component*>(components[1])->getPendingPresim().value_or(0.0));
    EXPECT_EQ(0.5, static_cast<ParticleMesh::Component*>(components[2])->getPendingPresim().value_or(0.0));
}

TEST_F(SceneObjectLayoutTest, ASubScenesParticleSystemsGoToItsUnderscoreNodes)
{
    // The system named by the scene tag's particles attribute and the one from its particles child
    // both go to the copy's "_spark" node.
    apply("<o><scene src='/models/hut.dae' particles='/fx/one_quad.psysl'><particles src='/fx/lifetime.psysl' presim='1'/>"
          "</scene></o>");
    ASSERT_EQ(1u, object->getChildren().size());
    SceneNode* spark = object->getChildren()[0]->findChild(Name<SceneNode>("_spark"));
    ASSERT_TRUE(spark);
    ASSERT_EQ(2u, spark->getComponents().size());
    // The attribute's system comes first, then the child tag's system, carrying its presim of 1.
    EXPECT_EQ(0.0, static_cast<ParticleMesh::Component*>(spark->getComponents()[0])->getPendingPresim().value_or(0.0));
    EXPECT_EQ(1.0, static_cast<ParticleMesh::Component*>(spark->getComponents()[1])->getPendingPresim().value_or(0.0));
    // The hut's own node gets no particle system.
    for (SceneNodeComponent* component : object->getChildren()[0]->findChild(Name<SceneNode>("hut"))->getComponents())
        EXPECT_FALSE(isParticleComponent(*component));
}
