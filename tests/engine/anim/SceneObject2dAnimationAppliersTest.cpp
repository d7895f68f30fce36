/*
 * Drives the SceneObject2d animation appliers through scene updates and checks what each one
 * writes: visibility from a float, the object's own and per-frame alpha and scale, the picture
 * picked among weighted tracks, which applier wins when two write one property, and that 2d
 * appliers leave plain scene nodes alone. The fixture builds a scene on a SceneTestRig and hangs
 * each new object under its root. play wraps constant tracks in a one-off AnimationSet whose
 * instance joins the node's slots. Nothing is applied until scene.update runs. A second fixture
 * sets up a texture manager over a render system without a device, so that the picture key reader
 * can be tested.
 */
#include "engine/anim/AnimationConstant.h"
#include "engine/anim/AnimationKeys.h"
#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationReader.h"
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/SceneNodeAnimationAppliers.h"
#include "engine/anim/SceneObject2dAnimationAppliers.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject2d.h"

#include "support/MountedTree.h"
#include "tests/engine/scene/SceneTestRig.h"

#include <IL/il.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace
{
typedef boost::intrusive_ptr<AnimationSet<SceneNode>> SetPtr;

struct SceneObject2dAnimationAppliersTest : ::testing::Test
{
    SceneTestRig rig;
    Scene scene{"animated"};

    SceneObject2d* object(const char* name)
    {
        // Each call makes a fresh object, so every case in a loop starts with empty animation
        // slots.
        SceneObject2d* created = SceneObject2d::create(&scene, Name<SceneNode>(name));
        scene.getRoot()->addChild(created);
        return created;
    }

    // Gives the node a set of constant tracks, each (applier, priority, weight, value).
    template <class T>
    void play(SceneNode& node, const AnimationApplier<SceneNode>& applier,
        std::initializer_list<std::tuple<unsigned int, float, T>> tracks)
    {
        SetPtr set(new AnimationSet<SceneNode>("/sets/test"));
        // Each tuple becomes one track starting at time 0 on the same applier. addAnimation takes
        // the applier by non-const pointer, hence the const_cast.
        for (const auto& track : tracks)
            set->addAnimation(0.0, std::get<0>(track), std::get<1>(track), false,
                const_cast<AnimationApplier<SceneNode>*>(&applier), new AnimationConstant<T>(std::get<2>(track)));
        addAnimationSetInst(node.getAnimationSetSlots(), set->createInstance(nullptr, false), 1.0f);
    }
};
}

TEST_F(SceneObject2dAnimationAppliersTest, VisibleNeedsAValueAboveZero)
{
    // Only a strictly positive value shows the object: 0.5 does, while 0, -1 and NaN (which fails
    // every comparison) hide it.
    const struct
    {
        float value;
        bool visible;
    } cases[] = {{0.5f, true}, {0.0f, false}, {-1.0f, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : cases)
    {
        SceneObject2d* target = object("visible");
        // Starting from the opposite state shows that the applier wrote the flag rather than
        // leaving it as it was.
        target->setVisible(!c.visible);
        play<float>(*target, SceneObject2dVisibleApplier::instance(), {{0u, 1.0f, c.value}});
        // The tracks are constant, so the length of the step does not change the applied value.
        scene.update(0.1);
        EXPECT_EQ(target->isVisible(), c.visible) << c.value;
    }
}

TEST_F(SceneObject2dAnimationAppliersTest, RelativeAlphaAndScaleActPerFrame)
{
    SceneObject2d* faded = object("faded");
    SceneObject2d* scaled = object("scaled");
    scaled->setPicture(rig.picture("ten", 10, 10));
    // Drawn quad width from vertex 0 to vertex 3: for the 10-pixel picture at scale 2 and frame
    // scale 1.5 it is 10 × 2 × 1.5 = 30.
    const auto drawnWidth = [scaled] {
        const auto& positions = scaled->getMesh()->vertices().positions;
        return positions[3].x - positions[0].x;
    };
    // The top byte of the first vertex's packed colour, which the test reads as the drawn alpha.
    const auto drawnAlpha = [faded] { return faded->getMesh()->vertices().colors[0] >> 24; };
    // With these tracks, the one numbered 0 sets the object's own alpha and scale, while 1 and 3
    // set the per-frame factors that getInheritedAlpha and getFrameScale read back.
    play<float>(*faded, SceneObject2dAlphaApplier::instance(), {{0u, 1.0f, 0.8f}, {1u, 1.0f, 0.5f}});
    play<float>(*scaled, SceneObject2dScaleApplier::instance(), {{0u, 1.0f, 2.0f}, {3u, 1.0f, 1.5f}});
    // Four frames in a row must give the same values. If the factors compounded, the inherited
    // alpha would drop from 0.5 to 0.25 on the second frame and the width would grow past 30.
    for (int frame = 0; frame < 4; ++frame)
    {
        scene.update(0.1);
        EXPECT_EQ(faded->getAlpha(), 0.8f);
        EXPECT_EQ(faded->getInheritedAlpha(), 0.5f) << "frame " << frame;
        EXPECT_EQ(scaled->getScale(), 2.0f);
        EXPECT_EQ(scaled->getFrameScale(), 1.5f) << "frame " << frame;
        EXPECT_EQ(drawnWidth(), 30.0f) << "frame " << frame;
    }
    // Kept so it can be compared with the alpha drawn after the relative factors are gone.
    const std::uint32_t animatedAlpha = drawnAlpha();

    // Without relative tracks both factors go back to 1, and the quads are drawn accordingly.
    faded->getAnimationSetSlots().clear();
    scaled->getAnimationSetSlots().clear();
    // The own values stay, so the width becomes 10 × 2 = 20, and the alpha byte is no longer
    // scaled by 0.5.
    scene.update(0.1);
    EXPECT_EQ(faded->getInheritedAlpha(), 1.0f);
    EXPECT_GT(drawnAlpha(), animatedAlpha);
    EXPECT_EQ(scaled->getFrameScale(), 1.0f);
    EXPECT_EQ(drawnWidth(), 20.0f);
}

TEST_F(SceneObject2dAnimationAppliersTest, PictureOfTheLightestTrackWins)
{
    const auto first = rig.picture("first", 4, 4);
    const auto second = rig.picture("second", 4, 4);
    // With both tracks at priority 0, the smaller weight wins: 2 against 1 shows second, and 1
    // against 2 shows first.
    const struct
    {
        float firstWeight;
        float secondWeight;
        TextureInst* shown;
    } cases[] = {
        {2.0f, 1.0f, second.get()},
        {1.0f, 2.0f, first.get()},
        {1.0f, 1.0f, first.get()},    // equal weights: the one pushed first
    };
    for (const auto& c : cases)
    {
        SceneObject2d* target = object("pictured");
        play<AnimationPicture>(*target, SceneObject2dPictureApplier::instance(),
            {{0u, c.firstWeight, first}, {0u, c.secondWeight, second}});
        scene.update(0.1);
        EXPECT_EQ(target->getPicture(), c.shown) << c.firstWeight << " " << c.secondWeight;
    }
}

TEST_F(SceneObject2dAnimationAppliersTest, LaterAppliersOfTheFixedOrderWin)
{
    SceneObject2d* target = object("ordered");
    // A single key at time 0 holds the node rotation at one quaternion for the whole track.
    boost::intrusive_ptr<AnimationKeys<Math::Quaternion>> turned(new AnimationKeys<Math::Quaternion>);
    turned->appendKey(Math::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), 0.0);
    // Pushed against the order in which the appliers write.
    SetPtr set(new AnimationSet<SceneNode>("/sets/order"));
    // All four tracks share priority and weight, so only the appliers' fixed order decides which
    // write stays.
    set->addAnimation(0.0, 0, 1.0f, false, &SceneNodeRecursiveAlphaApplier::instance(), new AnimationConstant<float>(0.25f));
    set->addAnimation(0.0, 0, 1.0f, false, &SceneObject2dAlphaApplier::instance(), new AnimationConstant<float>(0.75f));
    set->addAnimation(0.0, 0, 1.0f, false, &SceneObject2dRotationApplier::instance(), new AnimationConstant<float>(180.0f));
    set->addAnimation(0.0, 0, 1.0f, false, &SceneNodeRotationAnimationApplier::instance(), turned);
    addAnimationSetInst(target->getAnimationSetSlots(), set->createInstance(nullptr, false), 1.0f);
    scene.update(0.1);

    // The recursive node alpha's 0.25 replaced the 2d applier's 0.75.
    EXPECT_EQ(target->getAlpha(), 0.25f);
    // The 2d rotation of 180 degrees replaced the key quaternion. It shows as a z component near 1
    // with no x part.
    EXPECT_EQ(target->getRotation().x, 0.0f);
    EXPECT_NEAR(target->getRotation().z, 1.0f, 1e-6f);
}

TEST_F(SceneObject2dAnimationAppliersTest, TwoDimensionalAppliersSkipOtherNodes)
{
    // The only check is that an update with every 2d applier on a node that is no SceneObject2d
    // runs through and leaves the node enabled.
    SceneNode* plain = SceneNode::create(&scene, Name<SceneNode>("plain"));
    scene.getRoot()->addChild(plain);
    play<float>(*plain, SceneObject2dAlphaApplier::instance(), {{0u, 1.0f, 0.5f}, {1u, 1.0f, 0.5f}});
    play<float>(*plain, SceneObject2dScaleApplier::instance(), {{0u, 1.0f, 0.5f}});
    play<float>(*plain, SceneObject2dVisibleApplier::instance(), {{0u, 1.0f, 0.0f}});
    play<AnimationPicture>(*plain, SceneObject2dPictureApplier::instance(), {{0u, 1.0f, rig.picture("p", 2, 2)}});
    scene.update(0.1);
    EXPECT_TRUE(plain->isEnabled());
}

namespace
{
// A render system that makes frames without device textures, so that the texture manager can be
// built without a device.
struct FrameMakingRenderSystem : SceneTestRig::HeadlessRenderSystem
{
    // Every frame is an 8×8 sized frame with no device texture behind it.
    TextureFramePlain* createTextureFramePlain(const std::string& name) override
    {
        return new SceneTestRig::SizedFrame(name, 8, 8);
    }
};

struct PictureReaderTest : ::testing::Test
{
    // The tree is mounted first. The constructor then points the global renderSystem and
    // textureMan at this fixture's objects.
    PictureReaderTest() : tree({MW_TEST_DATA_DIR})
    {
        // ilInit initialises the DevIL image library before any texture is made.
        ilInit();
        renderSystem = &system;
        textures.reset(new TextureMan);
        textureMan = textures.get();
    }
    ~PictureReaderTest() override
    {
        // Clears the globals in reverse order of setup, before the members they point at are
        // destroyed.
        textureMan = nullptr;
        textures.reset();
        renderSystem = nullptr;
    }

    MountedTree tree;
    FrameMakingRenderSystem system;
    std::unique_ptr<TextureMan> textures;
};
}

TEST_F(PictureReaderTest, PictureKeysStepAndMissingPicturesShowTheDefault)
{
    // Created up front so that the key "frames/known", relative to the animation's
    // "/anim/pictures" path, resolves to this very texture.
    const boost::intrusive_ptr<Texture> known = textureMan->createTexture("/anim/frames/known");
    const std::string text = "<animation type=\"keys\"><keys type=\"picture\"><picture>"
                             "<key>frames/known</key><key relative_time=\"0.5\">/nowhere/missing</key>"
                             "</picture></keys></animation>";
    const auto track = boost::dynamic_pointer_cast<AnimationKeys<AnimationPicture>>(
        readAnimation("/anim/pictures", text.data(), text.size()));
    ASSERT_TRUE(track);
    ASSERT_EQ(track->getKeys().size(), 2u);
    // The constant interpolator makes each picture hold until the next key's time, which is 0.5
    // here.
    EXPECT_EQ(track->getInterpolator(), &AnimationKeysInterpolatorConst<AnimationPicture>::instance());
    EXPECT_EQ(track->getKeys()[0].value->getTexture(), known);
    // A path with no texture behind it yields the manager's default resource rather than an empty
    // key.
    EXPECT_EQ(track->getKeys()[1].value->getTexture(), textureMan->getDefaultResource());

    AnimationMan animations;
    // Loading through AnimationMan reads the track from the mounted test data. Its picture also
    // comes out as the default resource.
    const auto constant = boost::dynamic_pointer_cast<AnimationConstant<AnimationPicture>>(animations.get("/anim/picture"));
    ASSERT_TRUE(constant);
    EXPECT_EQ(constant->getValue()->getTexture(), textureMan->getDefaultResource());
}
