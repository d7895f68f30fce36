/*
 * Checks particle modifiers, the less-than terminator and the spawn-position parameter against a
 * bare emitter with no loaded system. Each test adds zero-filled parameters through the helper,
 * spawns a few particles, writes the slot values it needs, and then applies a modifier or
 * terminator once with a fixed time step. The emitter owns the parameters and modifiers, and each
 * test keeps references into them. Modifiers run in the order they were pushed, so one modifier's
 * output is the next one's input.
 */
#include "engine/particles/Distribution.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleModifiers.h"
#include "engine/particles/ParticleParameterSpawnGlobalPosition.h"
#include "engine/particles/ParticleParameterTypedSimple.h"
#include "engine/particles/ParticleTerminatorLess.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <memory>
#include <vector>

using Math::Vector3;

namespace
{
// An emitter whose parameters are all born zero; tests write the values they need per slot.
template <class T>
ParticleParameterTypedSimple<T>& addParameter(ParticleEmitter& emitter)
{
    auto parameter = std::make_unique<ParticleParameterTypedSimple<T>>(new DistributionFixed<T>(T()), false);
    // Sized to the emitter's capacity so that every slot index the emitter can hand out has
    // storage, including free slots that the tests read back.
    parameter->resize(emitter.capacity());
    // The reference is taken before the move, because the unique_ptr is empty afterwards while the
    // object itself stays where it is.
    auto& result = *parameter;
    emitter.parameters.push_back(std::move(parameter));
    return result;
}
}

TEST(ParticleModifiers, MoveAndGravityStepEveryLiveParticle)
{
    ParticleEmitter emitter;
    auto& position = addParameter<Vector3>(emitter);
    auto& velocity = addParameter<Vector3>(emitter);
    // Gravity reads and writes the same velocity parameter, so the change lands in place.
    emitter.modifiers.push_back(std::make_unique<ParticleModifierGravity>(velocity, velocity, Vector3{0, -10, 0}));
    // Reads position and velocity and writes position.
    emitter.modifiers.push_back(std::make_unique<ParticleModifierVelocityMove>(position, velocity, position));
    emitter.spawn(2);
    // Values are written after spawn, since spawning fills new slots from the parameter's
    // distribution.
    position.storage[0] = {1, 2, 3};
    velocity.storage[0] = {2, 0, -4};
    velocity.storage[1] = {0, 10, 0};

    for (const auto& modifier : emitter.modifiers)
        modifier->apply(emitter, 0.5);
    // Gravity first (as listed), so the move uses the new velocity.
    EXPECT_EQ(velocity.storage[0], (Vector3{2, -5, -4}));
    // Slot 0: velocity {2,0,-4} plus {0,-10,0}×0.5 gives {2,-5,-4}; position {1,2,3} plus
    // {2,-5,-4}×0.5 gives {2,-0.5,1}.
    EXPECT_EQ(position.storage[0], (Vector3{2, -0.5f, 1}));
    EXPECT_EQ(velocity.storage[1], (Vector3{0, 5, 0}));
    // Slot 1 starts at position zero: velocity 10 − 10×0.5 = 5, position 0 + 5×0.5 = 2.5.
    EXPECT_EQ(position.storage[1], (Vector3{0, 2.5f, 0}));
    // Free slots are left alone.
    EXPECT_EQ(velocity.storage[2], Vector3());
}

TEST(ParticleModifiers, LinearAdditionScalesTheStepBySpeed)
{
    ParticleEmitter emitter;
    auto& value = addParameter<float>(emitter);
    auto& target = addParameter<float>(emitter);
    ParticleModifierLinearAddition modifier(value, target, 3.0f);
    emitter.spawn(1);
    value.storage[0] = 1.0f;
    modifier.apply(emitter, 0.25);
    // target = value + speed × dt = 1 + 3×0.25 = 1.75, while the source value stays untouched.
    EXPECT_EQ(target.storage[0], 1.75f);
    EXPECT_EQ(value.storage[0], 1.0f);
}

TEST(ParticleTerminatorLess, KillsWhereV1IsBelowV2AndNeverOnNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float v1;
        float v2;
        bool dies;
    };
    // Comparisons with NaN are false, so those slots live; 1 < infinity is true, so that slot
    // dies.
    const Case cases[] = {{1, 2, true}, {2, 2, false}, {3, 2, false}, {nan, 0, false}, {0, nan, false},
                          {1, std::numeric_limits<float>::infinity(), true}};
    ParticleEmitter emitter;
    auto& v1 = addParameter<float>(emitter);
    auto& v2 = addParameter<float>(emitter);
    ParticleTerminatorLess terminator(v1, v2);
    const int count = static_cast<int>(std::size(cases));
    // One particle per case, and the loop below relies on case i sitting in slot i.
    emitter.spawn(static_cast<unsigned>(count));
    for (int slot = 0; slot < count; ++slot)
    {
        v1.storage[slot] = cases[slot].v1;
        v2.storage[slot] = cases[slot].v2;
    }
    terminator.apply(emitter, 0.1);

    std::vector<bool> alive(static_cast<std::size_t>(count), false);
    // Walks the live list until the cursor reads -1; slots the terminator freed stay false.
    for (ParticleCursor cursor = emitter.first(); cursor.current != -1; emitter.advance(cursor))
        alive[cursor.current] = true;
    for (int slot = 0; slot < count; ++slot)
        EXPECT_EQ(alive[slot], !cases[slot].dies) << cases[slot].v1 << " < " << cases[slot].v2;
}

TEST(ParticleParameterSpawnGlobalPosition, NewParticlesKeepWhereTheEmitterStoodAtTheirBirth)
{
    ParticleEmitter emitter;
    // Built with the emitter so it can read spawnPosition at the moment each particle is born.
    auto parameter = std::make_unique<ParticleParameterSpawnGlobalPosition>(emitter);
    parameter->resize(emitter.capacity());
    auto& origin = *parameter;
    emitter.parameters.push_back(std::move(parameter));

    emitter.spawnPosition = {1, 2, 3};
    emitter.spawn(1);
    emitter.spawnPosition = {4, 5, 6};
    // The second spawn takes the slots after slot 0; slot 0 keeps the position it was born with.
    emitter.spawn(2);
    EXPECT_EQ(origin.storage[0], (Vector3{1, 2, 3}));
    EXPECT_EQ(origin.storage[1], (Vector3{4, 5, 6}));
    // The first live particle comes from the latest spawn, not from slot 0.
    EXPECT_EQ(origin.value(emitter.first()), (Vector3{4, 5, 6}));
}
