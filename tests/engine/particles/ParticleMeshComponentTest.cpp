/*
 * Tests ParticleMesh::Component as loaded through loadParticleSystem: presimulation slicing,
 * world-space versus local drawing, vertex colours and texture coordinates, the material and
 * diffuse texture chosen, and clones of nodes that hold a component. It also tests
 * particleResourceName. Tests that only watch time steps swap the emitter's generator for a
 * RecordingGenerator. Tests that need real particles put the component on a node under the scene
 * root and let scene.update drive it. The mesh is read only after getWorldMatrix, which refreshes
 * it; the alpha change below shows this.
 */
#include "ParticleTestRig.h"

#include "engine/particles/CompileParticleSystem.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleGenerator.h"
#include "engine/particles/ParticleMeshComponent.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MeshInst.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/core/NameHash.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

using Math::Vector3;

namespace
{
// Stands in for a system's generator to see how the component steps its emitter.
struct RecordingGenerator : ParticleGenerator
{
    // Records each step instead of spawning, so the emitter stays empty.
    void update(ParticleEmitter&, double dt) override { steps.push_back(dt); }
    void enabledChanged(bool) override {}
    std::vector<double> steps;
};

struct ParticleMeshComponentTest : testing::Test
{
    std::unique_ptr<ParticleMesh::Component> load(const char* path, double presim = 0.0)
    {
        // Presimulation time given here is only stored; the tests below see it run at the first
        // update.
        std::unique_ptr<ParticleMesh::Component> component(loadParticleSystem(presim, path));
        EXPECT_NE(nullptr, component) << path;
        return component;
    }

    RecordingGenerator& record(ParticleMesh::Component& component)
    {
        auto recorder = std::make_unique<RecordingGenerator>();
        RecordingGenerator& result = *recorder;
        // Swapping the generator after loading still catches the presimulation steps, because they
        // run at the first update.
        component.getEmitter()->generator = std::move(recorder);
        return result;
    }

    Mesh& mesh(ParticleMesh::Component& component) { return *component.getMeshInst()->getMesh(); }

    // A node of a scene at a world position, holding the component.
    SceneNode* place(ParticleMesh::Component* component, const Vector3& at)
    {
        // The node is created in the test's scene, attached to the root and positioned before the
        // component is added.
        SceneNode* node = SceneNode::create(&scene, Name<SceneNode>("_fx"));
        scene.getRoot()->addChild(node);
        node->setPosition(at);
        node->addComponent(component);
        return node;
    }

    ParticleTestRig rig;
    Scene scene{"particles"};
};
}

TEST_F(ParticleMeshComponentTest, ASystemWithoutLiveParticlesDrawsAnEmptyMesh)
{
    auto component = load("/fx/lifetime.psysl");
    ASSERT_TRUE(component);
    EXPECT_EQ(1u, component->getItemCount());
    // Refreshes the mesh; with no live particles it stays empty.
    component->getWorldMatrix();
    EXPECT_EQ(0u, mesh(*component).getVertexCount());
    EXPECT_TRUE(mesh(*component).indices().empty());
}

TEST_F(ParticleMeshComponentTest, PresimulationRunsInSlicesOfATenthBeforeTheFrameStep)
{
    struct Case
    {
        double atLoad;
        std::vector<double> requested;
        double presimTotal;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // Expected totals: load time and requests add up (1 + 1 = 2, 0.25 + 0.1 = 0.35). Infinite, NaN
    // and negative values are ignored (-1 at load with a 0.5 request leaves 0.5). Totals over 60 s
    // are capped: 1e15, 1e300 + 1e300, and 50 + 50 = 100 all give 60.
    const Case cases[] = {{0.35, {}, 0.35}, {0.0, {}, 0.0}, {1.0, {1.0}, 2.0}, {0.0, {0.25, 0.1}, 0.35},
        // Values a data file may hold that would never finish: ignored, or capped at a minute.
        {infinity, {}, 0.0}, {std::nan(""), {}, 0.0}, {-1.0, {0.5}, 0.5}, {1.0, {-infinity, infinity}, 1.0},
        {1e15, {}, 60.0}, {1e300, {1e300}, 60.0}, {50.0, {50.0}, 60.0}};
    for (const Case& c : cases)
    {
        auto component = load("/fx/lifetime.psysl", c.atLoad);
        ASSERT_TRUE(component);
        RecordingGenerator& generator = record(*component);
        for (double seconds : c.requested)
            component->requestPresim(seconds);
        component->update(0.016);
        ASSERT_FALSE(generator.steps.empty());
        // The frame's own step comes last, after all presimulation slices.
        EXPECT_EQ(0.016, generator.steps.back()) << c.presimTotal;
        generator.steps.pop_back();
        for (double step : generator.steps)
            EXPECT_LE(step, 0.1 + 1e-12) << c.presimTotal;
        EXPECT_NEAR(c.presimTotal, std::accumulate(generator.steps.begin(), generator.steps.end(), 0.0), 1e-9);
        EXPECT_FALSE(component->getPendingPresim());

        // Presimulation runs once: the next update is a plain step.
        generator.steps.clear();
        component->update(0.02);
        EXPECT_EQ(std::vector<double>{0.02}, generator.steps);
    }
}

TEST_F(ParticleMeshComponentTest, PresimulationOfThirtyFiveHundredthsStepsThreeTenthsThenTheRest)
{
    auto component = load("/fx/lifetime.psysl", 0.35);
    ASSERT_TRUE(component);
    RecordingGenerator& generator = record(*component);
    component->update(0.016);
    // 0.35 s becomes 0.1, 0.1, 0.1 and a remainder near 0.05, then the 0.016 frame step.
    ASSERT_EQ(5u, generator.steps.size());
    EXPECT_EQ(0.1, generator.steps[0]);
    EXPECT_EQ(0.1, generator.steps[1]);
    EXPECT_EQ(0.1, generator.steps[2]);
    EXPECT_NEAR(0.05, generator.steps[3], 1e-9);
    EXPECT_EQ(0.016, generator.steps[4]);
}

TEST_F(ParticleMeshComponentTest, AWorldSpaceSystemKeepsItsParticlesWhereTheyWereBorn)
{
    // release hands the raw pointer to the node; the test keeps no owner of its own.
    SceneNode* node = place(load("/fx/lifetime.psysl").release(), Vector3(5, 6, 2));
    auto& component = static_cast<ParticleMesh::Component&>(*node->getComponents()[0]);
    // The first update spawns at (5, 6, 2); after the move, the second spawns at (50, 60, 2).
    scene.update(0.1);
    node->setPosition(Vector3(50, 60, 2));
    scene.update(0.1);

    // A world-space system draws with the identity matrix, because its vertices are already in
    // world coordinates.
    EXPECT_TRUE(component.getWorldMatrix() == Math::Matrix44::identity());
    const std::vector<Vector3>& v = mesh(component).vertices().positions;
    // Newest first: the particle born at the new position, then the one born at the old position,
    // each a 4 x 4 quad about its birth place.
    ASSERT_EQ(8u, v.size());
    // A 4 x 4 quad about (50, 60, 2) runs from (48, 58) to (52, 62).
    EXPECT_EQ(Vector3(48, 58, 2), v[0]);
    EXPECT_EQ(Vector3(52, 62, 2), v[2]);
    EXPECT_EQ(Vector3(3, 4, 2), v[4]);
    EXPECT_EQ(Vector3(7, 8, 2), v[6]);
}

TEST_F(ParticleMeshComponentTest, ALocalSystemDrawsInItsNodesSpace)
{
    SceneNode* node = place(load("/fx/one_quad.psysl").release(), Vector3(5, 6, 0));
    auto& component = static_cast<ParticleMesh::Component&>(*node->getComponents()[0]);
    scene.update(0.1);
    // A local system hands out its node's own matrix, the same object rather than a copy.
    EXPECT_EQ(&node->getWorldMatrix(), &component.getWorldMatrix());
    const Mesh& drawn = mesh(component);
    ASSERT_EQ(4u, drawn.getVertexCount());
    // The quad spans -4 to 4 about the node's origin, in node space.
    EXPECT_EQ(Vector3(-4, -4, 0), drawn.vertices().positions[0]);
    EXPECT_EQ(Vector3(4, 4, 0), drawn.vertices().positions[2]);
    // rgb (1, 0.5, 1) at alpha 1 on every corner.
    ASSERT_EQ(4u, drawn.vertices().colors.size());
    for (std::uint32_t colour : drawn.vertices().colors)
        EXPECT_EQ(0xFFFF7FFFu, colour);
    // One cell spanning the picture.
    const float* uv = const_cast<Mesh&>(drawn).getTexCoords(0);
    // uv[1] is v of the lower-left corner and uv[4] is u of the upper-right corner; both are 1 for
    // a single cell.
    EXPECT_FLOAT_EQ(1.0f, uv[1]);
    EXPECT_FLOAT_EQ(1.0f, uv[4]);

    // The component's alpha fades the particles.
    component.setAlpha(0.5f);
    component.getWorldMatrix();
    // Alpha 1 * 0.5 * 255 = 127.5, truncated to 0x7F; the other channels keep their bytes.
    EXPECT_EQ(0x7FFF7FFFu, drawn.vertices().colors[0]);
}

TEST_F(ParticleMeshComponentTest, TheConstructorsPictureIsOnTheDiffuseChannelWithTheDefaultForAMissingOne)
{
    // The diffuse channel is keyed by the name hash of "textureDiffuse".
    const std::uint32_t diffuse = nameHashString("textureDiffuse");
    struct Case
    {
        const char* path;
        bool defaultPicture;
    };
    for (const Case& c : {Case{"/fx/one_quad.psysl", false}, Case{"/fx/lifetime.psysl", true}})
    {
        auto component = load(c.path);
        ASSERT_TRUE(component);
        MaterialInst* material = component->getItemMaterial(0);
        ASSERT_NE(nullptr, material);
        // Neither material is in the tree: both draw with the manager's default.
        EXPECT_EQ(materialMan->getDefaultResource().get(), material->getMaterial());
        auto found = material->textures.find(diffuse);
        ASSERT_NE(material->textures.end(), found) << c.path;
        Texture* picture = found->second->getTexture().get();
        // lifetime.psysl names no picture and gets the texture manager's default; one_quad.psysl
        // gets the picture named by its path without the extension.
        if (c.defaultPicture)
            EXPECT_EQ(textureMan->getDefaultResource().get(), picture) << c.path;
        else
            EXPECT_EQ(textureMan->get("/pictures/green").get(), picture) << c.path;
    }
}

TEST_F(ParticleMeshComponentTest, ACopiedNodeGetsAnInertComponentWithTheDrawingFlags)
{
    SceneNode* node = place(load("/fx/lifetime.psysl").release(), Vector3(1, 2, 0));
    auto& source = static_cast<ParticleMesh::Component&>(*node->getComponents()[0]);
    source.setAlpha(0.25f);
    source.setVisible(false);
    scene.update(0.1);

    SceneNode* copy = node->cloneTree(&scene);
    scene.getRoot()->addChild(copy);
    ASSERT_EQ(1u, copy->getComponents().size());
    auto* cloned = dynamic_cast<ParticleMesh::Component*>(copy->getComponents()[0]);
    ASSERT_NE(nullptr, cloned);
    // The clone has no emitter, so it has no items and no particles and is not emitting; only
    // alpha and visibility carry over.
    EXPECT_EQ(nullptr, cloned->getEmitter());
    EXPECT_EQ(0.25f, cloned->getAlpha());
    EXPECT_FALSE(cloned->isVisible());
    EXPECT_EQ(0u, cloned->getItemCount());
    EXPECT_FALSE(cloned->isEmitting());
    EXPECT_FALSE(cloned->hasLiveParticles());
    // The clone is updated and refreshed with nothing to step.
    scene.update(0.1);
    cloned->getWorldMatrix();
    // The source goes on as before.
    EXPECT_TRUE(source.hasLiveParticles());
}

TEST_F(ParticleMeshComponentTest, ASliceCountThatIsZeroInEightBitsCountsAsOne)
{
    // sliced_256.psysl holds 256 columns, which read as 0 in eight bits and are treated as 1, and
    // 4 rows.
    SceneNode* node = place(load("/fx/sliced_256.psysl").release(), Vector3());
    auto& component = static_cast<ParticleMesh::Component&>(*node->getComponents()[0]);
    scene.update(0.1);
    component.getWorldMatrix();
    Mesh& drawn = mesh(component);
    ASSERT_EQ(4u, drawn.getVertexCount());
    const float* uv = drawn.getTexCoords(0);
    // Lower left corner: u from 0 across the whole width, v one row of four high.
    EXPECT_FLOAT_EQ(0.0f, uv[0]);
    EXPECT_FLOAT_EQ(1.0f, uv[4]);
    // uv[1] and uv[3] are v of the lower-left and upper-left corners; one row of four spans 0.25.
    EXPECT_FLOAT_EQ(0.25f, uv[1] - uv[3]);
}

TEST(ParticleResourceName, OnlyTheFileNamesLastExtensionIsDropped)
{
    // Only the extension of the last path part is dropped: the dot in the "fx.old" directory
    // stays, a backslash also separates parts, and a name without an extension, or an empty one,
    // is returned unchanged.
    const std::pair<const char*, const char*> cases[] = {{"/pictures/green.png", "/pictures/green"},
        {"default", "default"}, {"fx.old/spark", "fx.old/spark"}, {"fx\\spark.tar.png", "fx\\spark.tar"},
        {"materials/particle.mat", "materials/particle"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, particleResourceName(c.first)) << c.first;
}
