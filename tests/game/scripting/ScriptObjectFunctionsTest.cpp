#include "ScriptFunctionsRig.h"

#include "engine/particles/ParticleMeshComponent.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureMan.h"
#include "engine/sound/SoundInst.h"
#include "game/screens/location/LocationModes.h"
#include "game/scripting/LuaFsmInst.h"

#include <gtest/gtest.h>

namespace
{
const char* const lamp = "village.square.lamp";
const char* const shelf = "village.apothecary.shelf";
}

TEST_F(ScriptFunctionsTest, StatesChangeWithTheirCallbacksAndOnlyBooleansSetFlags)
{
    playIntoSquare();

    // To the current state: leaving and entering both run.
    run("gotoState('village.square.lamp', 'off')");
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"leave off", "enter off"}));
    // To a state the script lacks: the state is set all the same, and nothing is entered.
    run("gotoState('village.square.lamp', 'nowhere') probe('in', isInState('village.square.lamp', 'nowhere'))");
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"leave off", "in true"}));
    run("gotoState('village.square.lamp', 'off')");
    EXPECT_EQ(newProbes(), std::vector<std::string>{"enter off"});

    // Inside a click, the state change runs its callbacks before the click's own code goes on.
    game->click(120, 130);
    EXPECT_EQ(newProbes(),
              (std::vector<std::string>{"down begins", "leave off", "enter on", "down ends true"}));

    // No script: the script queries give nil; a zone that does not exist finds nothing.
    run("probe(isInState('village.square.plain', 'on'), isObjectFsmInitialized('village.square.plain'), "
        "isObjectFsmInitialized('village.square.lamp'), isInState('nozone.square.lamp', 'on'), 'end')");
    EXPECT_EQ(newProbes(), std::vector<std::string>{"nil nil true nil end"});

    // An instance without a current state answers for its initial state and takes no state change.
    Gamecore::Object* record = object(lamp);
    ASSERT_NE(record, nullptr);
    record->script->currentState = boost::none;
    run("gotoState('village.square.lamp', 'on') probe(isInState('village.square.lamp', 'off'), "
        "isObjectFsmInitialized('village.square.lamp'))");
    EXPECT_EQ(newProbes(), std::vector<std::string>{"true false"});

    // The boolean setters take a boolean and nothing else.
    run("setVisible('village.square.plain', 1) setVisible('village.square.plain', nil) "
        "setEnabled('village.square.plain', 0) setInteractive('village.square.plain', 'false')");
    const Gamecore::Object* plain = object("village.square.plain");
    EXPECT_TRUE(plain->visible && plain->enabled && plain->interactive);
    EXPECT_TRUE(node("village.square.plain")->isVisible());
    run("setInteractive('village.square.plain', false)");
    EXPECT_FALSE(plain->interactive);
    EXPECT_FALSE(node("village.square.plain")->isInteractive());

    // Cursors and timers go to the record.
    run("setCursor('village.square.plain', 'interact_taking') setTimer('village.square.lamp', -1)");
    ASSERT_TRUE(plain->cursor);
    EXPECT_EQ(plain->cursor->str(), "interact_taking");
    ASSERT_TRUE(record->timer);
    EXPECT_EQ(*record->timer, -1.0);
    run("setDefaultCursor('village.square.plain')");
    EXPECT_FALSE(plain->cursor);
}

TEST_F(ScriptFunctionsTest, LooksChangeTheRecordAndTheSceneObjectOnlyWhileShown)
{
    playIntoSquare();

    // Hidden, an object with a looping sound falls silent; shown again, it plays.
    SoundInst* hum = game->state<FsmStates::Location>()->findObjectSound(object("village.square.hum"));
    ASSERT_NE(hum, nullptr);
    run("setVisible('village.square.hum', false)");
    EXPECT_FALSE(object("village.square.hum")->visible);
    EXPECT_FALSE(node("village.square.hum")->isVisible());
    EXPECT_FALSE(hum->isPlaying());
    run("setVisible('village.square.hum', true)");
    EXPECT_TRUE(node("village.square.hum")->isVisible());
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_TRUE(hum->isLooping());

    // A picture at once; a missing one shows the default texture while the record keeps its path.
    run("setTexture('village.square.lamp', 'stall')");
    EXPECT_EQ(*object(lamp)->texture, "/locations/square/stall");
    ASSERT_NE(node(lamp)->getPicture(), nullptr);
    EXPECT_NE(node(lamp)->getPicture()->getTexture()->name.str().find("stall"), std::string::npos);
    run("setTexture('village.square.lamp', 'missing')");
    EXPECT_EQ(*object(lamp)->texture, "/locations/square/missing");
    EXPECT_EQ(node(lamp)->getPicture()->getTexture(), textureMan->getDefaultResource().get());

    // Alpha is clamped to [0, 1], NaN included; the scene object takes the stored value.
    const struct
    {
        const char* value;
        float stored;
        const char* answer;
    } alphas[] = {{"-0.2", 0.0f, "0"}, {"1.5", 1.0f, "1"}, {"0/0", 0.0f, "0"}, {"0.25", 0.25f, "0.25"}};
    for (const auto& alpha : alphas)
    {
        run(std::string("setAlpha('village.square.lamp', ") + alpha.value + ") probe(getAlpha('village.square.lamp'))");
        EXPECT_EQ(object(lamp)->alpha, alpha.stored) << alpha.value;
        EXPECT_EQ(node(lamp)->getAlpha(), alpha.stored) << alpha.value;
        EXPECT_EQ(newProbes(), std::vector<std::string>{alpha.answer}) << alpha.value;
    }
    // While shown, the scene object's alpha is the answer.
    node(lamp)->setAlpha(0.5f);
    run("probe(getAlpha('village.square.lamp'))");
    EXPECT_EQ(newProbes(), std::vector<std::string>{"0.5"});

    // An object of a location not shown: the record changes, and the next visit builds the scene
    // object with it.
    ASSERT_NE(object(shelf), nullptr);
    run("setEnabled('village.apothecary.shelf', false) setAlpha('village.apothecary.shelf', 0.5) "
        "probe(getAlpha('village.apothecary.shelf'))");
    EXPECT_EQ(newProbes(), std::vector<std::string>{"0.5"});
    EXPECT_FALSE(object(shelf)->enabled);
    EXPECT_EQ(node(shelf), nullptr);
    game->machine().processEvent(FsmEvents::GotoLocation(nameHashString("village"), nameHashString("apothecary")));
    game->step();
    ASSERT_NE(node(shelf), nullptr);
    EXPECT_FALSE(node(shelf)->isEnabled());
    EXPECT_EQ(node(shelf)->getAlpha(), 0.5f);
}

TEST_F(ScriptFunctionsTest, AnimationsPlayOnTheSceneOrWaitInTheRecord)
{
    playIntoSquare();
    const std::string blink = "/locations/square/anim/blink";
    const std::string once = "/locations/square/anim/once";

    // Shown: one slot however often it is played, looped as its file says.
    run("playAnimation('village.square.lamp', 'anim/blink') playAnimation('village.square.lamp', 'anim/blink')");
    std::vector<AnimationSetSlot*> slots = slotsOf(*node(lamp), blink);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_TRUE(slots[0]->active && slots[0]->instance->playing && slots[0]->instance->looped);
    run("stopAnimation('village.square.lamp', 'anim/blink')");
    EXPECT_FALSE(slots[0]->instance->playing);
    run("removeAnimation('village.square.lamp', 'anim/blink')");
    game->step();
    EXPECT_TRUE(slotsOf(*node(lamp), blink).empty());

    // A set that ends tells the script its path relative to the script's folder; played again it
    // stays at its end until it is rewound.
    run("playAnimation('village.square.lamp', 'anim/once')");
    game->stepSeconds(0.5);
    EXPECT_EQ(newProbes(), std::vector<std::string>{"finished anim/once"});
    slots = slotsOf(*node(lamp), once);
    ASSERT_EQ(slots.size(), 1u);
    run("playAnimation('village.square.lamp', 'anim/once')");
    EXPECT_DOUBLE_EQ(slots[0]->instance->getTime(), 0.25);
    run("rewindAnimation('village.square.lamp', 'anim/once', 0) playAnimation('village.square.lamp', 'anim/once')");
    EXPECT_DOUBLE_EQ(slots[0]->instance->getTime(), 0.0);
    EXPECT_TRUE(slots[0]->instance->playing);

    // Not shown: one record however often it is played, not looped, from 0.
    Gamecore::Object* record = object(shelf);
    record->attachedAnimations.clear();
    run("playAnimation('village.apothecary.shelf', 'anim/blink') playAnimation('village.apothecary.shelf', 'anim/blink') "
        "stopAnimation('village.apothecary.shelf', 'anim/blink') rewindAnimation('village.apothecary.shelf', 'anim/blink', 7) "
        "playAnimation('village.apothecary.shelf', 'anim/blink') rewindAnimation('village.apothecary.shelf', 'anim/blink', 0)");
    ASSERT_EQ(record->attachedAnimations.size(), 1u);
    EXPECT_EQ(record->attachedAnimations[0].name.str(), blink);
    EXPECT_FALSE(record->attachedAnimations[0].looped);
    EXPECT_TRUE(record->attachedAnimations[0].playing);
    EXPECT_EQ(record->attachedAnimations[0].time, 0.0);
    // Removed off screen: the first record of the set only.
    record->addAttachedAnimation(Name<AnimationSetTag>(blink), true, false, 3.0);
    run("removeAnimation('village.apothecary.shelf', 'anim/blink')");
    ASSERT_EQ(record->attachedAnimations.size(), 1u);
    EXPECT_EQ(record->attachedAnimations[0].time, 3.0);
    record->attachedAnimations[0] = Gamecore::Object::AttachedAnimation(Name<AnimationSetTag>(blink), false, true, 0.0);

    // The tree and particle functions do nothing off screen.
    run("playTreeAnimation('village.apothecary.shelf', true, true) requestParticlesPresim('village.apothecary.shelf', 5)");

    // Shown at last, the recorded set plays once from the start.
    game->machine().processEvent(FsmEvents::GotoLocation(nameHashString("village"), nameHashString("apothecary")));
    ASSERT_NE(node(shelf), nullptr);
    slots = slotsOf(*node(shelf), blink);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_FALSE(slots[0]->instance->looped);
    EXPECT_TRUE(slots[0]->instance->playing);
    EXPECT_EQ(slots[0]->instance->getTime(), 0.0);
}

TEST_F(ScriptFunctionsTest, PresimulationGoesToEachParticleSystemOfTheNode)
{
    playIntoSquare();
    SceneObject2d* sparks = node("village.square.sparks");
    ASSERT_NE(sparks, nullptr);
    std::vector<ParticleMesh::Component*> systems;
    for (SceneNodeComponent* component : sparks->getComponents())
        if (auto* system = dynamic_cast<ParticleMesh::Component*>(component))
            systems.push_back(system);
    ASSERT_EQ(systems.size(), 2u);

    run("requestParticlesPresim('village.square.sparks', 5)");
    for (ParticleMesh::Component* system : systems)
        EXPECT_EQ(system->getPendingPresim().value_or(0.0), 1.0);
    game->step();
    run("requestParticlesPresim('village.square.sparks', 0)");
    for (ParticleMesh::Component* system : systems)
        EXPECT_EQ(system->getPendingPresim().value_or(0.0), 0.0);

    run("setParticleEmittersEnabled('village.square.sparks', false)");
    for (ParticleMesh::Component* system : systems)
        EXPECT_FALSE(system->isEmitting());
    run("setParticleEmittersEnabled('village.square.sparks', true)");
    for (ParticleMesh::Component* system : systems)
        EXPECT_TRUE(system->isEmitting());
}
