/*
 * Checks 2D scene objects through a Scene: the quad mesh built from picture, pivot, scale, texture
 * rectangle and alpha; hit tests and scene.pick; visibility; lines set up from two points; copies;
 * and patch grids. SceneTestRig supplies pictures of a given size, optionally with transparent
 * columns, and the diffuse slot used to read textures back from material instances. Most values
 * are only checked after scene.update, because the objects rebuild their meshes during it.
 */
#include "engine/render/DynamicMesh.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMaskMan.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/ScenePatch2d.h"
#include "engine/scene/SceneTexturedLine2d.h"

#include "SceneTestRig.h"

#include <IL/il.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
struct SceneObject2dTest : ::testing::Test
{
    // Declared before the scene, so that it is built first and destroyed last.
    SceneTestRig rig;
    Scene scene{"2d"};

    SceneObject2d* object(const char* name, SceneNode* parent = nullptr)
    {
        SceneObject2d* created = SceneObject2d::create(&scene, Name<SceneNode>(name));
        (parent ? parent : scene.getRoot())->addChild(created);
        return created;
    }
};

const float pi = 3.14159265f;

TEST_F(SceneObject2dTest, TheQuadFollowsSizePivotScaleTextureRectAndAlpha)
{
    SceneObject2d* quad = object("quad");
    quad->setPicture(rig.picture("quad16x8", 16, 8));
    quad->setPivot(2, 3);
    quad->setScale(2);
    quad->setTextureRect(0.25f, 0.0f, 0.75f, 1.0f);
    quad->setAlpha(0.5f);
    scene.update(0.0);

    EXPECT_EQ(16.0f, quad->getWidth());
    EXPECT_EQ(8.0f, quad->getHeight());
    const Mesh& mesh = *quad->getMesh();
    ASSERT_EQ(4u, mesh.getVertexCount());
    // Each corner lies at minus the pivot minus 0.5 and spans the picture size times the scale.
    // For x that is -2 - 0.5 = -2.5 to -2.5 + 16 × 2 = 29.5, and for y -3.5 to -3.5 + 8 × 2 =
    // 12.5. The pivot itself is not scaled.
    const std::vector<Math::Vector3> corners = {{-2.5f, -3.5f, 0}, {-2.5f, 12.5f, 0}, {29.5f, -3.5f, 0}, {29.5f, 12.5f, 0}};
    EXPECT_EQ(corners, mesh.vertices().positions);
    // The u values come from the texture rectangle, 0.25 on the left and 0.75 on the right, in the
    // same left-top, left-bottom, right-top, right-bottom order as the positions.
    EXPECT_EQ((std::vector<float>{0.25f, 0, 0.25f, 1, 0.75f, 0, 0.75f, 1}), mesh.vertices().texCoordSets.at(0).data);
    EXPECT_EQ(2u, mesh.vertices().texCoordSets.at(0).components);
    // An alpha of 0.5 gives 0x7F in the top byte (0.5 × 255 = 127.5, with the fraction dropped),
    // while the other bytes stay at 0xFF.
    EXPECT_EQ(std::vector<std::uint32_t>(4, 0x7FFFFFFFu), mesh.vertices().colors);
    // Two triangles share the edge from vertex 2 to vertex 1.
    EXPECT_EQ((std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1}), mesh.indices());
    EXPECT_EQ(0.5f, quad->getMeshComponent()->getAlpha());
    EXPECT_EQ(quad->getPicture(), quad->getMaterialInst()->getTexture(rig.diffuse));
}

TEST_F(SceneObject2dTest, WithoutPictureTheSizeBecomesZero)
{
    SceneObject2d* empty = object("empty");
    scene.update(0.0);
    EXPECT_EQ(0.0f, empty->getWidth());
    EXPECT_EQ(0.0f, empty->getHeight());
    EXPECT_FALSE(empty->hitTest(0, 0));

    // A fixed size is kept while there is a picture, and the other side still follows it.
    empty->setPicture(rig.picture("sized", 10, 20));
    // Only the width is fixed; the height is still taken from the picture.
    empty->setWidth(4);
    scene.update(0.0);
    EXPECT_EQ(4.0f, empty->getWidth());
    EXPECT_EQ(20.0f, empty->getHeight());
}

TEST_F(SceneObject2dTest, HitTestsUseTheUnscaledRectangleAndThePictureMask)
{
    // 4 x 2 pixels whose rightmost column is transparent.
    SceneObject2d* target = object("target");
    target->setPicture(rig.maskedPicture("holed4x2", 4, 2, {3}));
    target->setPosition(Math::Vector3(100, 50, 0));
    target->setScale(3);
    scene.update(0.0);

    struct Case
    {
        float x, y;
        bool hit;
        const char* what;
    };
    // The hit area is the picture rectangle at its unscaled size, from (100, 50) to (104, 52),
    // with every border excluded. Inside it, pixels of the transparent column 3, x 103 to 104,
    // miss.
    const Case cases[] = {
        {100.5f, 50.5f, true, "inside"},
        {102.5f, 51.5f, true, "inside, opaque column"},
        {100.0f, 50.5f, false, "left border"},
        {101.0f, 50.0f, false, "top border"},
        {104.0f, 51.0f, false, "right border"},
        {101.0f, 52.0f, false, "bottom border"},
        {103.5f, 50.5f, false, "transparent pixel"},
        {106.0f, 51.0f, false, "only inside the scaled quad"},
        {99.5f, 51.0f, false, "outside"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, target->hitTest(c.x, c.y)) << c.what;

    // These checks need no update: hit testing reads the interactive, visible and picture state
    // directly.
    target->setInteractive(false);
    EXPECT_FALSE(target->hitTest(100.5f, 50.5f)) << "not interactive";
    target->setInteractive(true);
    target->setVisible(false);
    EXPECT_FALSE(target->hitTest(100.5f, 50.5f)) << "invisible";
    target->setVisible(true);
    target->clearPicture();
    EXPECT_FALSE(target->hitTest(100.5f, 50.5f)) << "no picture";
}

TEST_F(SceneObject2dTest, HitTestsFollowTheWorldRotationAndPivot)
{
    SceneObject2d* turned = object("turned");
    turned->setPicture(rig.maskedPicture("turned4x2", 4, 2, {}));
    turned->setPivot(1, 1);
    turned->setPosition(Math::Vector3(100, 50, 0));
    turned->setRotation(Math::Quaternion::fromAxisAngle(Math::Vector3(0, 0, 1), pi / 2));
    scene.update(0.0);

    // Local x runs down world y: local (2.5, 0.5) minus the pivot lands at (100 + 0.5, 50 + 1.5).
    EXPECT_TRUE(turned->hitTest(100.5f, 51.5f));
    // To test a point, the code undoes the turn and then adds the pivot. (101.5, 50.5) is offset
    // (1.5, 0.5) from the position, which maps to local (0.5, -1.5) + (1, 1) = (1.5, -0.5); a
    // negative y misses.
    EXPECT_FALSE(turned->hitTest(101.5f, 50.5f));
    // Offset (-0.5, -0.5) maps to local (-0.5, 0.5) + (1, 1) = (0.5, 1.5), inside the 4 by 2
    // rectangle. One pixel further left, y becomes 2.5 and misses.
    EXPECT_TRUE(turned->hitTest(99.5f, 49.5f));
    EXPECT_FALSE(turned->hitTest(98.5f, 49.5f));
}

TEST_F(SceneObject2dTest, PickPrefersTheNearestThenTheLaterAndSkipsHiddenSubtrees)
{
    const boost::intrusive_ptr<TextureInst> picture = rig.maskedPicture("pick8x8", 8, 8, {});
    auto placed = [&](const char* name, float z, SceneNode* parent = nullptr) {
        SceneObject2d* o = object(name, parent);
        o->setPicture(picture);
        o->setPosition(Math::Vector3(10, 10, z));
        return o;
    };
    SceneObject2d* back = placed("back", 20);
    SceneObject2d* front = placed("front", 10);
    scene.update(0.0);
    // The smaller z is nearer: front at 10 wins over back at 20, and no object covers (30, 30).
    EXPECT_EQ(front, scene.pick(12, 12));
    EXPECT_EQ(nullptr, scene.pick(30, 30));

    SceneObject2d* twin = placed("twin", 10);
    scene.update(0.0);
    EXPECT_EQ(twin, scene.pick(12, 12)) << "at equal depth the later node wins";

    // A child drawn on top of everything, under a parent that is hidden.
    back->setPosition(Math::Vector3(0, 0, 0));
    // The child's world z is its parent's 0 plus its own 1, which makes it the nearest of all.
    SceneObject2d* child = placed("child", 1, back);
    scene.update(0.0);
    EXPECT_EQ(child, scene.pick(12, 12));
    back->setVisible(false);
    // Hiding a parent disables its direct children, and pick skips disabled nodes.
    EXPECT_FALSE(child->isEnabled());
    EXPECT_EQ(twin, scene.pick(12, 12)) << "a hidden parent's children are not clickable";

    ScenePatch2d* patch = ScenePatch2d::create(&scene, Name<SceneNode>("patch"), 1, 1, 1.0f);
    patch->setPicture(picture);
    patch->setPosition(Math::Vector3(10, 10, -100));
    scene.getRoot()->addChild(patch);
    scene.update(0.0);
    // The patch's z of -100 is nearer than any other node's, yet pick still returns twin.
    EXPECT_EQ(twin, scene.pick(12, 12)) << "patches are never picked";
}

TEST_F(SceneObject2dTest, SetVisibleSwitchesTheQuadAndTheDirectChildren)
{
    SceneObject2d* parent = object("parent");
    SceneObject2d* child = object("child", parent);
    SceneObject2d* grandchild = object("grandchild", child);
    grandchild->setEnabled(false);
    child->setEnabled(false);

    // Only the quad's mesh component is hidden; the object stays enabled.
    parent->setVisible(false);
    EXPECT_FALSE(parent->isVisible());
    EXPECT_TRUE(parent->isEnabled()) << "the object itself keeps updating";
    EXPECT_FALSE(parent->getMeshComponent()->isVisible());
    EXPECT_FALSE(child->isEnabled());

    parent->setVisible(true);
    EXPECT_TRUE(parent->getMeshComponent()->isVisible());
    // Showing sets each direct child enabled even if it had been disabled before, but leaves
    // deeper levels as they were.
    EXPECT_TRUE(child->isEnabled()) << "showing enables the direct children, whatever they were";
    EXPECT_FALSE(grandchild->isEnabled());
}

TEST_F(SceneObject2dTest, SetAlphaRecursiveReachesTheObjectsAtTheirNextUpdate)
{
    SceneObject2d* parent = object("parent");
    SceneObject2d* child = object("child", parent);
    parent->setPicture(rig.picture("alpha2x2", 2, 2));
    child->setPicture(rig.picture("alpha2x2", 2, 2));
    scene.update(0.0);

    parent->setAlphaRecursive(0.25f);
    // The new alpha lands only at this update: 0.25 × 255 = 63.75 gives 0x3F in the top byte.
    scene.update(0.0);
    EXPECT_EQ(0.25f, child->getAlpha());
    EXPECT_EQ(std::vector<std::uint32_t>(4, 0x3FFFFFFFu), child->getMesh()->vertices().colors);
}

TEST_F(SceneObject2dTest, LinesPointFromTheFirstToTheSecondPoint)
{
    struct Case
    {
        float x1, y1;
        float degrees;
    };
    const Case cases[] = {{10, 0, 0}, {0, 10, 90}, {-10, 0, 180}, {-10, 10, 135}, {0, -10, -90}, {-10, -10, -135}};
    for (const Case& c : cases)
    {
        SceneTexturedLine2d* line = SceneTexturedLine2d::create(&scene, Name<SceneNode>("line"));
        scene.getRoot()->addChild(line);
        // Arguments are the first point, the second point and z. The object sits at the first
        // point, its width is the distance between the points, and its turn about z points from
        // the first point to the second. For example, an offset of (-10, 10) gives 135 degrees.
        line->setLine(5, 6, 5 + c.x1, 6 + c.y1, 7);
        EXPECT_EQ(Math::Vector3(5, 6, 7), line->getPosition());
        EXPECT_FLOAT_EQ(std::sqrt(c.x1 * c.x1 + c.y1 * c.y1), line->getWidth());
        EXPECT_FALSE(line->isAutoWidth());
        const Math::Quaternion expected =
            Math::Quaternion::fromAxisAngle(Math::Vector3(0, 0, 1), c.degrees * pi / 180.0f);
        // Only z and w are compared, because a turn about the z axis leaves x and y of the
        // quaternion at zero.
        EXPECT_NEAR(expected.z, line->getRotation().z, 1e-5f) << c.degrees;
        EXPECT_NEAR(expected.w, line->getRotation().w, 1e-5f) << c.degrees;
    }
}

TEST_F(SceneObject2dTest, AZeroLengthLineKeepsItsDirectionAndStaysFinite)
{
    SceneTexturedLine2d* line = SceneTexturedLine2d::create(&scene, Name<SceneNode>("line"));
    scene.getRoot()->addChild(line);
    SceneObject2d* child = object("child", line);
    child->setPosition(Math::Vector3(1, 0, 0));
    line->setLine(0, 0, 0, 10, 0);
    const Math::Quaternion down = line->getRotation();

    // A zero-length line keeps the quarter turn of the previous call, so the direction never
    // becomes undefined.
    line->setLine(3, 3, 3, 3, 0);
    scene.update(0.0);

    EXPECT_EQ(0.0f, line->getWidth());
    EXPECT_EQ(down, line->getRotation());
    EXPECT_TRUE(std::isfinite(child->getWorldPosition().x));
    // The child's local (1, 0) turned a quarter turn becomes (0, 1); added to (3, 3) that gives
    // (3, 4). The zero width does not squash it.
    EXPECT_NEAR(3.0f, child->getWorldPosition().x, 1e-5f);
    EXPECT_NEAR(4.0f, child->getWorldPosition().y, 1e-5f);
}

TEST_F(SceneObject2dTest, ALineCentresItsPictureAcrossItself)
{
    SceneTexturedLine2d* line = SceneTexturedLine2d::create(&scene, Name<SceneNode>("line"));
    scene.getRoot()->addChild(line);
    line->setPicture(rig.picture("rope8x5", 8, 5));
    line->setLine(0, 0, 20, 0, 0);
    scene.update(0.0);

    EXPECT_EQ(0.0f, line->getPivotX());
    // The pivot sits across the line at half the picture's 5-pixel height: 2, the result of 5 / 2
    // with the fraction dropped.
    EXPECT_EQ(2.0f, line->getPivotY());
    // The width comes from the line's length, 20, not from the picture's width of 8.
    EXPECT_EQ(20.0f, line->getWidth());
    EXPECT_EQ(5.0f, line->getHeight());
}

TEST_F(SceneObject2dTest, CopiesDrawWithTheirOwnMeshAndMaterialInstance)
{
    SceneObject2d* source = object("source");
    source->setPicture(rig.picture("copy4x4", 4, 4));
    source->setPosition(Math::Vector3(1, 2, 3));
    scene.update(0.0);

    // cloneTree gives an unattached copy in the same scene; the test attaches it so that the scene
    // updates it and later deletes it.
    SceneObject2d* copy = dynamic_cast<SceneObject2d*>(source->cloneTree(&scene));
    ASSERT_NE(nullptr, copy);
    scene.getRoot()->addChild(copy);
    EXPECT_NE(source->getMesh(), copy->getMesh());
    EXPECT_NE(source->getMaterialInst(), copy->getMaterialInst());
    EXPECT_EQ(source->getMaterialInst()->getMaterial(), copy->getMaterialInst()->getMaterial());
    EXPECT_EQ(source->getPicture(), copy->getPicture()) << "the picture is shared";
    EXPECT_EQ(source->getPicture(), copy->getMaterialInst()->getTexture(rig.diffuse));
    ASSERT_EQ(1u, copy->getComponents().size());
    // The copy's only component is its own mesh component, and that component draws with the
    // copy's own material instance.
    EXPECT_EQ(copy->getMeshComponent(), copy->getComponents()[0]);
    EXPECT_EQ(copy->getMaterialInst(), copy->getMeshComponent()->getItemMaterial(0));

    copy->setAlpha(0.0f);
    copy->setPicture(rig.picture("other2x2", 2, 2));
    scene.update(0.0);
    // Changes to the copy leave the source alone: the source stays opaque and 4 wide, while the
    // copy becomes transparent and 2 wide.
    EXPECT_EQ(std::vector<std::uint32_t>(4, 0xFFFFFFFFu), source->getMesh()->vertices().colors);
    EXPECT_EQ(std::vector<std::uint32_t>(4, 0x00FFFFFFu), copy->getMesh()->vertices().colors);
    EXPECT_EQ(4.0f, source->getWidth());
    EXPECT_EQ(4.0f, source->getMesh()->vertices().positions[3].x - source->getMesh()->vertices().positions[0].x);
    EXPECT_EQ(2.0f, copy->getWidth());
    EXPECT_NE(source->getMaterialInst()->getTexture(rig.diffuse), copy->getMaterialInst()->getTexture(rig.diffuse));
    EXPECT_EQ((std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1}), copy->getMesh()->indices());
}

TEST_F(SceneObject2dTest, PatchesSpreadTheirGridOverThePicture)
{
    // Two segments across and one down over a 4 by 2 picture; the 0.5 becomes the starting value
    // of every vertexAlpha entry.
    ScenePatch2d* patch = ScenePatch2d::create(&scene, Name<SceneNode>("patch"), 2, 1, 0.5f);
    scene.getRoot()->addChild(patch);
    patch->setPicture(rig.picture("patch4x2", 4, 2));
    ASSERT_EQ(3u, patch->vertexAlpha.size());
    ASSERT_EQ(2u, patch->vertexAlpha[0].size());
    // vertexAlpha is indexed by column, then row, with one more column than there are segments
    // across. Entry [2][1] is therefore the bottom-right vertex, number 5.
    patch->vertexAlpha[2][1] = 1.0f;
    // Writing to vertexAlpha directly does not change the mesh; the rebuild request makes the next
    // update rebuild it.
    patch->requestRebuild();
    scene.update(0.0);

    const Mesh& mesh = *patch->getMesh();
    ASSERT_EQ(6u, mesh.getVertexCount());
    const std::vector<Math::Vector3> positions = {{-0.5f, -0.5f, 0}, {1.5f, -0.5f, 0}, {3.5f, -0.5f, 0},
        {-0.5f, 1.5f, 0}, {1.5f, 1.5f, 0}, {3.5f, 1.5f, 0}};
    // Vertices run row by row, offset by -0.5 and spaced by the picture size over the segments: 4
    // / 2 = 2 across and 2 / 1 = 2 down.
    EXPECT_EQ(positions, mesh.vertices().positions);
    EXPECT_EQ((std::vector<float>{0, 0, 0.5f, 0, 1, 0, 0, 1, 0.5f, 1, 1, 1}), mesh.vertices().texCoordSets.at(0).data);
    EXPECT_EQ((std::vector<std::uint32_t>{0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFF}),
        mesh.vertices().colors);
    // Each cell gives two triangles; the first cell uses vertices 0, 1, 3 and 1, 4, 3.
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4}), mesh.indices());
}

TEST_F(SceneObject2dTest, PatchesWithoutSegmentsAndCopiedPatchesStillBuild)
{
    ScenePatch2d* flat = ScenePatch2d::create(&scene, Name<SceneNode>("flat"), 0, 0, 1.0f);
    scene.getRoot()->addChild(flat);
    // A segment count of zero is raised to one, so the patch still has one cell and four vertices.
    EXPECT_EQ(1u, flat->getSegmentsX());
    EXPECT_EQ(1u, flat->getSegmentsY());
    // The mesh already exists before any update.
    EXPECT_EQ(4u, flat->getMesh()->getVertexCount());

    flat->vertexAlpha[1][1] = 0.0f;
    ScenePatch2d* copy = dynamic_cast<ScenePatch2d*>(flat->cloneTree(&scene));
    ASSERT_NE(nullptr, copy);
    scene.getRoot()->addChild(copy);
    EXPECT_EQ(flat->vertexAlpha, copy->vertexAlpha);
    EXPECT_NE(flat->getMesh(), copy->getMesh());
    copy->setPicture(rig.picture("patched2x2", 2, 2));
    copy->requestRebuild();
    scene.update(0.0);
    EXPECT_EQ(4u, copy->getMesh()->getVertexCount());
    // Entry [1][1] is column 1 of row 1, vertex 1 × 2 + 1 = 3; its alpha of 0 clears the top byte,
    // while the patch's starting alpha of 1.0 leaves the others fully opaque.
    EXPECT_EQ(0x00FFFFFFu, copy->getMesh()->vertices().colors.at(3));
}
}
