/*
 * Tests the particle services that load systems from files, attach them under underscore-named
 * nodes, switch emission across subtrees, detect dead particles, stop effects, reloading and
 * 2d-object visibility. The fixture's rig installs headless render, texture and material globals
 * over a tree of test files, and the scene is built on top of them. Tests drive time through run,
 * which updates the scene in fixed 0.05 s steps. Emission switches are observed by swapping each
 * emitter's generator for a recorder.
 */
#include "ParticleTestRig.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleGenerator.h"
#include "engine/particles/ParticleMeshComponent.h"
#include "engine/particles/ParticleServices.h"
#include "engine/particles/ParticleSystemReloader.h"
#include "engine/render/MeshInst.h"
#include "engine/scene/ParticlesStopFx.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Stands in for a system's generator to see the emission switch.
struct SwitchRecorder : ParticleGenerator
{
    // Creates no particles, so only the emission switch is observed.
    void update(ParticleEmitter&, double) override {}
    void enabledChanged(bool on) override { switches.push_back(on); }
    std::vector<bool> switches;
};

// The rig is declared before the scene, so the scene is destroyed first while the render and
// material globals it used are still installed.
struct ParticleServicesTest : testing::Test
{
    SceneNode* node(const char* name, SceneNode* parent)
    {
        SceneNode* created = SceneNode::create(&scene, Name<SceneNode>(name));
        parent->addChild(created);
        return created;
    }

    // Gives null when the index is past the node's components or the component there is no
    // particle mesh.
    ParticleMesh::Component* particlesOf(SceneNode* target, std::size_t index = 0)
    {
        return index < target->getComponents().size()
            ? dynamic_cast<ParticleMesh::Component*>(target->getComponents()[index])
            : nullptr;
    }

    // A node under the root holding one system that lives 0.5 s per particle.
    SceneNode* emitter()
    {
        SceneNode* target = node("_emitter", scene.getRoot());
        target->addComponent(loadParticleSystem(0.0, "/fx/lifetime.psysl"));
        return target;
    }

    // Steps in fixed 0.05 s updates while t < seconds, so float drift in t can add one step.
    void run(double seconds)
    {
        for (double t = 0.0; t < seconds; t += 0.05)
            scene.update(0.05);
    }

    ParticleTestRig rig;
    Scene scene{"particles"};
};
}

TEST_F(ParticleServicesTest, SystemsGoOnEveryNodeWhoseNameBeginsWithAnUnderscore)
{
    SceneNode* fx = node("_fx", scene.getRoot());
    SceneNode* a = node("_a", fx);
    SceneNode* b = node("b", fx);
    SceneNode* deep = node("_deep", b);
    // Three systems: fx, _a and _deep; "b" gets none, yet the walk still reaches its child _deep.
    EXPECT_EQ(3u, attachParticleSystems(fx, "/fx/one_quad.psysl", 0.0));
    for (SceneNode* withSystem : {fx, a, deep})
    {
        ASSERT_EQ(1u, withSystem->getComponents().size()) << withSystem->getNameText();
        EXPECT_EQ(withSystem, particlesOf(withSystem)->getOwner());
    }
    EXPECT_TRUE(b->getComponents().empty());
    // Each node has its own system.
    EXPECT_NE(particlesOf(fx)->getEmitter(), particlesOf(a)->getEmitter());

    // A missing file attaches nothing, even where names match, and leaves _deep's existing system
    // alone.
    EXPECT_EQ(0u, attachParticleSystems(b, "/fx/missing.psysl", 0.0));
    EXPECT_EQ(1u, deep->getComponents().size());
    EXPECT_EQ(0u, attachParticleSystems(nullptr, "/fx/one_quad.psysl", 0.0));
}

TEST_F(ParticleServicesTest, FilesThatAreNoSoundSystemGiveNothingAndThrowNothing)
{
    const char* const paths[] = {"/fx/missing.psysl", "/fx/broken/not_xml.psysl", "/fx/broken/unchecked.psysl",
        "/fx/broken/unknown_type.psysl", "/fx/broken/bad_index.psysl", "/fx/broken/mixed_types.psysl",
        "/fx/broken/bad_number.psysl", "/fx/broken/no_generator.psysl"};
    for (const char* path : paths)
    {
        ParticleMesh::Component* component = nullptr;
        // Every broken file must come back null without throwing; deleting null does nothing.
        EXPECT_NO_THROW(component = loadParticleSystem(0.0, path)) << path;
        EXPECT_EQ(nullptr, component) << path;
        delete component;
    }
}

TEST_F(ParticleServicesTest, LoadingTwiceGivesIndependentSystems)
{
    // Held by unique_ptr because neither system is attached to a node that would own it.
    std::unique_ptr<ParticleMesh::Component> first(loadParticleSystem(0.0, "/fx/lifetime.psysl"));
    std::unique_ptr<ParticleMesh::Component> second(loadParticleSystem(0.0, "/fx/lifetime.psysl"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->getEmitter(), second->getEmitter());
    // Mesh and material are separate per load, so updating one system does not touch the other.
    EXPECT_NE(first->getMeshInst()->getMesh(), second->getMeshInst()->getMesh());
    EXPECT_NE(first->getItemMaterial(0), second->getItemMaterial(0));
    // Only the updated system has particles; the other has not yet run.
    first->update(0.3);
    EXPECT_TRUE(first->hasLiveParticles());
    EXPECT_FALSE(second->hasLiveParticles());
    first->setEmitting(false);
    EXPECT_TRUE(second->isEmitting());
}

TEST_F(ParticleServicesTest, SwitchingEmissionTellsOnlyGeneratorsWhoseFlagChanges)
{
    SceneNode* parent = emitter();
    SceneNode* child = node("child", parent);
    child->addComponent(loadParticleSystem(0.0, "/fx/one_quad.psysl"));
    std::vector<SwitchRecorder*> recorders;
    for (SceneNode* target : {parent, child})
    {
        auto recorder = std::make_unique<SwitchRecorder>();
        recorders.push_back(recorder.get());
        // Replaces each emitter's generator so enabledChanged calls land in the recorders.
        particlesOf(target)->getEmitter()->generator = std::move(recorder);
    }
    EXPECT_TRUE(isAnyParticleEmitterEnabled(parent));

    // Already on: no new interval is drawn.
    enableParticleEmitters(parent, true);
    EXPECT_TRUE(recorders[0]->switches.empty());
    EXPECT_TRUE(recorders[1]->switches.empty());

    enableParticleEmitters(child, false);
    // Only the child's generator hears the switch, and the parent keeps emitting.
    EXPECT_EQ(std::vector<bool>{false}, recorders[1]->switches);
    EXPECT_TRUE(isAnyParticleEmitterEnabled(parent));
    EXPECT_FALSE(isAnyParticleEmitterEnabled(child));

    // The parent's switch reaches the whole subtree, but the child, already off, records no second
    // false.
    enableParticleEmitters(parent, false);
    EXPECT_EQ(std::vector<bool>{false}, recorders[0]->switches);
    EXPECT_EQ(std::vector<bool>{false}, recorders[1]->switches);
    EXPECT_FALSE(isAnyParticleEmitterEnabled(parent));

    enableParticleEmitters(parent, true);
    // Both were off, so each records the turn back on.
    EXPECT_EQ((std::vector<bool>{false, true}), recorders[0]->switches);
    EXPECT_EQ((std::vector<bool>{false, true}), recorders[1]->switches);
}

TEST_F(ParticleServicesTest, ParticlesDieOutOnceEmissionIsOff)
{
    SceneNode* target = emitter();
    SceneNode* parent = scene.getRoot();
    // Before any update no particle has been born, so the tree counts as dead.
    EXPECT_TRUE(areParticlesDead(parent));
    run(0.3);
    EXPECT_FALSE(areParticlesDead(parent));
    enableParticleEmitters(parent, false);
    run(0.3);
    // Births have stopped, the last particles are not 0.5 s old yet.
    EXPECT_FALSE(areParticlesDead(target));
    // Another 0.5 s makes the youngest particles older than their 0.5 s lifetime.
    run(0.5);
    EXPECT_TRUE(areParticlesDead(parent));
    // A null node counts as dead and as not emitting.
    EXPECT_TRUE(areParticlesDead(nullptr));
    EXPECT_FALSE(isAnyParticleEmitterEnabled(nullptr));
}

TEST_F(ParticleServicesTest, AStopEffectFinishesAndHidesTheNodeWhenTheLastParticleHasDied)
{
    SceneNode* target = emitter();
    run(0.3);
    // The stop effect turns emission off at once and sits on the node as a second component.
    new ParticlesStopFx(target, true);
    EXPECT_FALSE(isAnyParticleEmitterEnabled(target));
    run(0.3);
    EXPECT_TRUE(target->isEnabled());
    EXPECT_EQ(2u, target->getComponents().size());
    run(0.5);
    // Once the last particle dies, the node is disabled and the effect leaves, taking the
    // component count back to one.
    EXPECT_FALSE(target->isEnabled());
    EXPECT_EQ(1u, target->getComponents().size());
}

TEST_F(ParticleServicesTest, TheReloaderReplacesItsSystemOnItsNodeKeepingTheEmissionSwitch)
{
    SceneNode* target = emitter();
    ParticleMesh::Component* old = particlesOf(target);
    ASSERT_NE(nullptr, old->getReloader());
    EXPECT_EQ("/fx/lifetime.psysl", old->getReloader()->getPath());
    old->setEmitting(false);

    // Another file's notice changes nothing.
    old->getReloader()->reloadFile("/fx/one_quad.psysl");
    EXPECT_EQ(1u, target->getComponents().size());

    // A matching path adds the replacement as a second component, marks the old one finished and
    // carries over its emission switch.
    old->getReloader()->reloadFile("/fx/lifetime.psysl");
    ASSERT_EQ(2u, target->getComponents().size());
    EXPECT_TRUE(old->isFinished());
    ParticleMesh::Component* replacement = particlesOf(target, 1);
    ASSERT_NE(nullptr, replacement);
    EXPECT_FALSE(replacement->isEmitting());

    // One scene update removes the finished old component, leaving the replacement at index 0.
    scene.update(0.05);
    ASSERT_EQ(1u, target->getComponents().size());
    EXPECT_EQ(replacement, target->getComponents()[0]);
}

TEST_F(ParticleServicesTest, AHidden2dObjectStopsEmittingAndKeepsDrawingItsLastParticles)
{
    // The underscore name is what makes attachParticleSystems put a system on this object.
    SceneObject2d* object = SceneObject2d::create(&scene, Name<SceneNode>("_picture"));
    scene.getRoot()->addChild(object);
    ASSERT_EQ(1u, attachParticleSystems(object, "/fx/lifetime.psysl", 0.0));
    ParticleMesh::Component* particles = nullptr;
    // The object may hold other components, so the particle one is looked up by kind.
    for (SceneNodeComponent* component : object->getComponents())
        if (isParticleComponent(*component))
            particles = static_cast<ParticleMesh::Component*>(component);
    ASSERT_NE(nullptr, particles);

    // Hiding stops births but leaves the component visible, so particles already alive keep being
    // drawn.
    object->setVisible(false);
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_TRUE(particles->isVisible());
    object->setVisible(true);
    EXPECT_TRUE(particles->isEmitting());
}
