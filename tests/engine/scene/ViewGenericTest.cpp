/*
 * Checks the draw order and set-up of ViewGeneric as driven by a SceneOrtho camera.
 * RecordingMaterial logs begin, item and end calls, and Drawable logs each draw, so one log holds
 * the full sequence of a frame. The fixture sizes the camera to 64 by 48. place() puts a node at
 * (10, 10, z) with a Drawable, and draws() clears the log and renders once. Queue 1 materials draw
 * as opaque groups and queue 2 as blended items. Items of the queue-7 material never show in the
 * logs.
 */
#include "engine/render/Material.h"
#include "engine/render/MaterialInst.h"
#include "engine/scene/RenderItem.h"
#include "engine/scene/RenderableComponent.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneOrtho.h"
#include "engine/scene/ViewGeneric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The calls the view makes, as text, in order.
typedef std::vector<std::string> Log;

struct RecordingMaterial : Material
{
    // The render queue is chosen per instance: 1, 2 or 7 in these tests.
    RecordingMaterial(Log& log, const char* name, int queue) : Material(Name<Material>(name)), log(log), queue(queue) {}
    int getRenderQueue() const override { return queue; }
    int getPassCount() const override { return 2; }
    void begin(const View&) override { log.push_back(std::string("begin ") + getName().str()); }
    void setItem(const RenderItem& item) override { log.push_back("item " + label(item)); }
    void drawPass(int pass, const RenderItem& item) override
    {
        // Of the two passes only pass 0 draws, so each item logs exactly one draw.
        if (pass == 0)
            item.renderable->drawItem(item.item);
    }
    void end(const View&) override { log.push_back(std::string("end ") + getName().str()); }
    static std::string label(const RenderItem& item);

    Log& log;
    int queue;
};

// A renderable with one item per material instance; it logs its draws under its name.
struct Drawable : RenderableComponent
{
    Drawable(Log& log, std::string name, std::vector<boost::intrusive_ptr<MaterialInst>> materials)
        : log(log), name(std::move(name)), materials(std::move(materials))
    {
    }
    SceneNodeComponent* clone() const override { return new Drawable(log, name, materials); }
    void drawItem(unsigned int item) override { log.push_back("draw " + name + "#" + std::to_string(item)); }
    unsigned int getItemCount() const override { return static_cast<unsigned int>(materials.size()); }
    // The item index is an index into the list of material instances, one item per material.
    MaterialInst* getItemMaterial(unsigned int item) const override { return materials[item].get(); }
    const BoundingBox& getBounds() const override { return bounds; }

    Log& log;
    std::string name;
    std::vector<boost::intrusive_ptr<MaterialInst>> materials;
    BoundingBox bounds;
};

std::string RecordingMaterial::label(const RenderItem& item)
{
    // The cast holds only because every renderable drawn in these tests is a Drawable.
    return static_cast<Drawable*>(item.renderable)->name + "#" + std::to_string(item.item);
}

struct ViewGenericTest : ::testing::Test
{
    Log log;
    boost::intrusive_ptr<Material> opaque{new RecordingMaterial(log, "opaque", 1)};
    boost::intrusive_ptr<Material> blended{new RecordingMaterial(log, "blended", 2)};
    boost::intrusive_ptr<Material> ignored{new RecordingMaterial(log, "ignored", 7)};
    SceneOrtho scene{"view", true};

    ViewGenericTest() { resize(64, 48); }

    // What a game scene does when its window changes size.
    void resize(float width, float height)
    {
        scene.getOrthoCamera()->width = width;
        scene.getOrthoCamera()->height = height;
        // The camera is centred on the window at z -499.5. With the range of 999 seen in the
        // projection, scene z runs from -498.5 at the near plane to 500.5 at the far plane.
        scene.getOrthoCamera()->setPosition(Math::Vector3(width / 2, height / 2, -499.5f));
    }

    boost::intrusive_ptr<MaterialInst> use(const boost::intrusive_ptr<Material>& material)
    {
        return createMaterialInst(material);
    }

    SceneNode* place(SceneNode* parent, const std::string& name, float z,
        std::vector<boost::intrusive_ptr<MaterialInst>> materials)
    {
        SceneNode* node = SceneNode::create(&scene, Name<SceneNode>(name));
        node->setPosition(Math::Vector3(10, 10, z));
        node->addComponent(new Drawable(log, name, std::move(materials)));
        parent->addChild(node);
        return node;
    }

    Log draws()
    {
        log.clear();
        scene.getCamera()->render(0.0f);
        return log;
    }
};

TEST_F(ViewGenericTest, TheOrthographicCameraMapsSceneUnitsToPixelsWithYDown)
{
    SceneCameraOrtho& camera = *scene.getOrthoCamera();
    EXPECT_EQ("camera", camera.getNameText());
    EXPECT_EQ(scene.getRoot(), camera.getParent());
    EXPECT_TRUE(camera.flipY);
    resize(800, 600);

    camera.render(0.0f);
    const View& view = camera.getView();
    EXPECT_TRUE(view.orthographic);
    EXPECT_EQ(Math::Vector3(0, 0, 1), view.viewDirection);
    const auto& p = view.projectionMatrix.m;
    // 800 pixels span the 2 units of clip space.
    EXPECT_FLOAT_EQ(2.0f / 800.0f, p[0][0]);
    EXPECT_FLOAT_EQ(-2.0f / 600.0f, p[1][1]) << "flip-y: scene y runs down the screen";
    EXPECT_FLOAT_EQ(1.0f / 999.0f, p[2][2]);
    // The projection has no offset; the centring comes from the camera's position.
    EXPECT_FLOAT_EQ(0.0f, p[3][0]);
    EXPECT_FLOAT_EQ(0.0f, p[3][1]);
    // View depth d maps to (d - 1) / 999. Scene z 0 lies 499.5 in front of the camera, so it lands
    // at 498.5 / 999, about 0.499, which the corner check below relies on.
    EXPECT_FLOAT_EQ(-1.0f / 999.0f, p[3][2]);
    EXPECT_FLOAT_EQ(1.0f, p[3][3]);

    // A window pixel maps to its own place: the top left corner to (-1, 1), depth 0 inside the range.
    const Math::Vector3 corner = view.viewProjection.transformCoord(Math::Vector3(0, 0, 0));
    EXPECT_NEAR(-1.0f, corner.x, 1e-5f);
    EXPECT_NEAR(1.0f, corner.y, 1e-5f);
    EXPECT_GT(corner.z, 0.0f);
    EXPECT_LT(corner.z, 1.0f);
    // The bottom right corner of the window maps to (1, -1).
    const Math::Vector3 far = view.viewProjection.transformCoord(Math::Vector3(800, 600, 0));
    EXPECT_NEAR(1.0f, far.x, 1e-5f);
    EXPECT_NEAR(-1.0f, far.y, 1e-5f);
}

TEST_F(ViewGenericTest, ACopiedCameraDrawsItsOwnScene)
{
    place(scene.getRoot(), "thing", 0, {use(opaque)});
    SceneOrtho other("other", false);
    // The camera is cloned into a scene that holds no renderables.
    SceneNode* copy = scene.getOrthoCamera()->cloneTree(&other);
    SceneCameraOrtho* camera = dynamic_cast<SceneCameraOrtho*>(copy);
    ASSERT_NE(nullptr, camera);
    other.getRoot()->addChild(camera);
    // Width and flip-y come along in the copy, and the copy's view refers to the copy itself.
    EXPECT_EQ(64.0f, camera->width);
    EXPECT_TRUE(camera->flipY);
    EXPECT_EQ(camera, camera->getView().camera);
    log.clear();
    camera->render(0.0f);
    EXPECT_TRUE(log.empty()) << "the copy's scene has nothing to draw";
}

TEST_F(ViewGenericTest, ThePerspectiveSetUpMatchesTheOffCentreForm)
{
    ViewGeneric view(nullptr);
    Math::Matrix44 world = Math::Matrix44::identity();
    world.setRow(3, Math::Vector3(1, 2, 3));
    // A field of view of 90, an aspect of 2, near 1 and far 101, with the camera at (1, 2, 3).
    view.setupPerspective(world, 90.0f, 2.0f, 1.0f, 101.0f);
    EXPECT_FALSE(view.orthographic);
    const auto& p = view.projectionMatrix.m;
    EXPECT_NEAR(1.0f, p[0][0], 1e-5f);   // 2n / wn with wn = 2 n tan 45 degrees
    EXPECT_NEAR(2.0f, p[1][1], 1e-5f);   // hn = wn / aspect
    // f / (f - n) = 101 / 100, and the row below carries -n f / (f - n) = -101 / 100. The 1 at
    // [2][3] puts view z into w.
    EXPECT_NEAR(101.0f / 100.0f, p[2][2], 1e-5f);
    EXPECT_EQ(1.0f, p[2][3]);
    EXPECT_NEAR(-101.0f / 100.0f, p[3][2], 1e-5f);
    EXPECT_EQ(0.0f, p[3][3]);
    // The view matrix undoes the camera's z of 3.
    EXPECT_NEAR(-3.0f, view.viewMatrix.m[3][2], 1e-5f);
}

TEST_F(ViewGenericTest, BlendedItemsDrawFarthestFirstAfterTheOpaqueGroups)
{
    place(scene.getRoot(), "near", 10, {use(blended)});
    place(scene.getRoot(), "far", 20, {use(blended)});
    place(scene.getRoot(), "solid", 30, {use(opaque), use(ignored)});

    // The opaque group comes first. The blended items follow farthest first, z 20 before 10, each
    // in its own begin and end. The queue-7 item solid#1 is absent.
    EXPECT_EQ((Log{"begin opaque", "item solid#0", "draw solid#0", "end opaque",
                  "begin blended", "item far#0", "draw far#0", "end blended",
                  "begin blended", "item near#0", "draw near#0", "end blended"}),
        draws());
}

TEST_F(ViewGenericTest, BlendedItemsAtOneDepthKeepTheirTreeOrderEveryFrame)
{
    // Enough items that a sort which does not keep ties in order would shuffle them.
    Log expected;
    // The group sits at z 5 and its children at local z 0, so every item ends up at world depth 5.
    SceneNode* group = place(scene.getRoot(), "p0", 5, {use(blended)});
    expected.push_back("draw p0#0");
    for (int i = 1; i < 40; ++i)
    {
        const std::string name = "p" + std::to_string(i);
        place(i % 2 ? group : scene.getRoot(), name, i % 2 ? 0.0f : 5.0f, {use(blended)});
        expected.push_back("draw " + name + "#0");
    }
    // Pre-order: the parent's children first, then the root's later children.
    std::stable_partition(expected.begin() + 1, expected.end(), [](const std::string& line) {
        return std::stoi(line.substr(6)) % 2 == 1;
    });
    // One update before the frames; the ten frames then render without further updates, so each
    // must give the same order.
    scene.update(0.0);

    for (int frame = 0; frame < 10; ++frame)
    {
        Log drawn;
        for (const std::string& line : draws())
            if (line.compare(0, 5, "draw ") == 0)
                drawn.push_back(line);
        EXPECT_EQ(expected, drawn) << "frame " << frame;
    }
}

TEST_F(ViewGenericTest, OpaqueGroupsFollowTheMaterialsLoadOrder)
{
    boost::intrusive_ptr<Material> later{new RecordingMaterial(log, "later", 1)};
    place(scene.getRoot(), "x", 0, {use(later)});
    place(scene.getRoot(), "y", 0, {use(opaque)});
    place(scene.getRoot(), "z", 0, {use(later)});

    // opaque was made in the fixture before later, and its group comes first although x, which
    // uses later, is first in the tree. Within a group, items keep tree order, x then z.
    EXPECT_EQ((Log{"begin opaque", "item y#0", "draw y#0", "end opaque",
                  "begin later", "item x#0", "draw x#0", "item z#0", "draw z#0", "end later"}),
        draws());
}

TEST_F(ViewGenericTest, HiddenThingsAndTheCamerasOwnComponentsAreNotDrawn)
{
    SceneNode* off = place(scene.getRoot(), "off", 0, {use(opaque)});
    place(off, "below", 0, {use(opaque)});
    off->setEnabled(false);
    SceneNode* shown = place(scene.getRoot(), "shown", 0, {use(opaque)});
    SceneNode* invisible = place(shown, "invisible", 0, {use(opaque)});
    static_cast<RenderableComponent*>(invisible->getComponents()[0])->setVisible(false);
    scene.getCamera()->addComponent(new Drawable(log, "lens", {use(opaque)}));

    // A disabled node hides its whole subtree, a renderable set invisible is skipped, and
    // components on the camera itself are not drawn.
    EXPECT_EQ((Log{"begin opaque", "item shown#0", "draw shown#0", "end opaque"}), draws());
}

TEST_F(ViewGenericTest, AnEmptyClientAreaDrawsNothing)
{
    place(scene.getRoot(), "thing", 0, {use(opaque)});
    resize(0, 0);
    // With a zero-sized area nothing at all is logged, not even begin and end.
    EXPECT_TRUE(draws().empty());
    resize(10, 10);
    // Drawing resumes as soon as the area has a size again.
    EXPECT_FALSE(draws().empty());
}

TEST_F(ViewGenericTest, TheItemCarriesTheWorldMatrixAndTheTextureChannels)
{
    struct Inspecting : RecordingMaterial
    {
        using RecordingMaterial::RecordingMaterial;
        void setItem(const RenderItem& item) override
        {
            seen = item;
            RecordingMaterial::setItem(item);
        }
        RenderItem seen;
    };
    Inspecting* material = new Inspecting(log, "inspect", 1);
    boost::intrusive_ptr<Material> held(material);
    boost::intrusive_ptr<MaterialInst> instance = use(held);
    SceneNode* node = place(scene.getRoot(), "node", 7, {instance});
    draws();

    // The item points at the camera's view, at the node's own world matrix and at the instance's
    // textures rather than at copies.
    EXPECT_EQ(&scene.getCamera()->getView(), material->seen.view);
    EXPECT_EQ(&node->getWorldMatrix(), material->seen.worldMatrix);
    // The node's z of 7 sits in the translation row of its world matrix.
    EXPECT_EQ(7.0f, material->seen.worldMatrix->m[3][2]);
    EXPECT_EQ(&instance->textures, material->seen.textures);
}
}
