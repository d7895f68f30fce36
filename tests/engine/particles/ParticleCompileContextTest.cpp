/*
 * Compiles particle layouts read from test files into emitters and checks what comes out: which
 * parameters are created and in what order, which function outputs serve the constructor, how the
 * terminator and generator behave when stepping, and which broken links make compilation throw.
 * compileParticleLayout returns a context, and takeEmitter hands over the emitter from it. The
 * constructor's sources are compiled through the same context with compile and sourceFor before
 * the emitter is taken, which puts those function blocks into the emitter's functions list. Random
 * runs are seeded so the live counts repeat.
 */
#include "ParticleTestData.h"

#include "engine/particles/BlockConstructorGeneric.h"
#include "engine/particles/BlockFunctions.h"
#include "engine/particles/BlockGeneratorSimple.h"
#include "engine/particles/BlockModifiers.h"
#include "engine/particles/BlockParameterTyped.h"
#include "engine/particles/BlockTerminatorConditional.h"
#include "engine/particles/ParticleCompileContext.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleGenerator.h"
#include "engine/particles/ParticleLayout.h"
#include "engine/particles/ParticleModifier.h"
#include "engine/particles/ParticleParameterTypedSimple.h"
#include "engine/particles/ParticleTerminator.h"

#include "platform/Random.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Math::Vector3;

namespace
{
// Creates a default T and appends it to the list, which then owns it. The returned reference stays
// valid as long as the list holds that pointer.
template <class T, class Base>
T& add(std::vector<std::unique_ptr<Base>>& list)
{
    auto block = std::make_unique<T>();
    T& result = *block;
    list.push_back(std::move(block));
    return result;
}

// Names each parameter "float" if it has float storage and "vector" otherwise, so the test
// compares kinds only.
std::vector<std::string> parameterTypes(const ParticleEmitter& emitter)
{
    std::vector<std::string> types;
    for (const auto& parameter : emitter.parameters)
        types.push_back(dynamic_cast<ParticleParameterTypedSimple<float>*>(parameter.get()) ? "float" : "vector");
    return types;
}

// Reads one particle's float value from a parameter. at() and the reference dynamic_cast throw on
// a bad index or a non-float parameter, which fails the test loudly.
float storedAt(const ParticleEmitter& emitter, std::size_t parameter, int slot)
{
    return dynamic_cast<ParticleParameterTypedSimple<float>&>(*emitter.parameters.at(parameter))
        .storage.at(static_cast<std::size_t>(slot));
}
}

TEST(ParticleCompile, CompilesTheBlocksOnDemandInTheOrderTheyAreAsked)
{
    ParticleLayout layout;
    readLayoutFile("sample.psysl", layout);
    ASSERT_TRUE(layout.check());

    // A parameter is created the first time a block asks for it and is reused after that, so five
    // requests (age, pos, vel, age, life) give four parameters.
    auto context = compileParticleLayout(layout);
    std::unique_ptr<ParticleEmitter> emitter = context->takeEmitter();
    ASSERT_TRUE(emitter);
    EXPECT_FALSE(emitter->worldEmitting);
    // "Linear addition" asks for age; "Move" for pos, then vel; the terminator for age, then life.
    EXPECT_EQ(parameterTypes(*emitter), (std::vector<std::string>{"float", "vector", "vector", "float"}));
    EXPECT_EQ(emitter->modifiers.size(), 2u);
    // The function blocks feed only the constructor, which the mesh compiles later.
    EXPECT_TRUE(emitter->functions.empty());
    EXPECT_TRUE(emitter->generator && emitter->generator->enabled);
    EXPECT_TRUE(emitter->terminator);
    // Each parameter's storage is sized to the emitter's capacity, which is 100 for a new pool.
    for (const auto& parameter : emitter->parameters)
        EXPECT_EQ(dynamic_cast<ParticleParameterTypedSimple<float>*>(parameter.get())
                      ? dynamic_cast<ParticleParameterTypedSimple<float>&>(*parameter).storage.size()
                      : dynamic_cast<ParticleParameterTypedSimple<Vector3>&>(*parameter).storage.size(),
                  100u);
}

TEST(ParticleCompile, TheConstructorsSourcesAreServedAfterwards)
{
    ParticleLayout layout;
    readLayoutFile("sample.psysl", layout);
    auto context = compileParticleLayout(layout);
    // compileParticleLayout leaves the constructor uncompiled, so it is compiled here on the
    // context that still holds the emitter.
    auto& constructor = dynamic_cast<const BlockConstructorGeneric&>(*layout.constructor);
    context->compile(constructor);

    ParticleFunctionOutput<float>& size = context->sourceFor<float>(constructor.size);
    ParticleFunctionOutput<Vector3>& rgb = context->sourceFor<Vector3>(constructor.rgb);
    ParticleFunctionOutput<float>& alpha = context->sourceFor<float>(constructor.alpha);
    ParticleFunctionOutput<Vector3>& position = context->sourceFor<Vector3>(constructor.position);
    // Asking twice serves the same object.
    EXPECT_EQ(&context->sourceFor<float>(constructor.size), &size);

    // Taking the emitter after compiling the constructor gives it the three function blocks that
    // feed the constructor's sources.
    auto emitter = context->takeEmitter();
    EXPECT_EQ(emitter->functions.size(), 3u);
    // A single spawned particle is enough to sample every source at the head slot.
    emitter->spawn(1);
    const ParticleCursor cursor = emitter->first();
    EXPECT_EQ(size.value(cursor), 16.0f);
    EXPECT_EQ(rgb.value(cursor), (Vector3{1.0f, 0.8f, 0.2f}));
    // A new particle has age 0, where the track gives 1.
    EXPECT_EQ(alpha.value(cursor), 1.0f);
    // The position comes from a random spread, so only its bounds are checked.
    const Vector3 p = position.value(cursor);
    EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.y >= -5 && p.y <= 5 && p.z == 0);
}

TEST(ParticleCompile, TheLifetimeTerminatorKillsAtTheStepAfterTheAgePassesTheLife)
{
    ParticleLayout layout;
    readLayoutFile("lifetime.psysl", layout);
    ASSERT_TRUE(layout.check());
    auto emitter = compileParticleLayout(layout)->takeEmitter();

    // Born in the first step and aged in it; ages 0.1, 0.2, 0.3 (past 0.25), then removed.
    const unsigned liveAfterStep[] = {1, 1, 1, 0, 0};
    const float ageAfterStep[] = {0.1f, 0.2f, 0.3f};
    // After each 0.1 s step the live count is checked. The age is read from parameter 0, the first
    // one requested, at the only live slot.
    for (int step = 0; step < 5; ++step)
    {
        emitter->step(0.1);
        EXPECT_EQ(emitter->liveCount(), liveAfterStep[step]) << "step " << step + 1;
        if (step < 3)
        {
            // The tolerance absorbs float error from adding 0.1 repeatedly.
            EXPECT_NEAR(storedAt(*emitter, 0, emitter->liveHead()), ageAfterStep[step], 1e-6) << "step " << step + 1;
        }
    }
}

TEST(ParticleCompile, ADisabledGeneratorLetsTheParticlesDieOut)
{
    // Seeding makes the number of particles born over 40 steps of 0.05 s (2 s) repeat from run to
    // run.
    Random::srand(7);
    ParticleLayout layout;
    readLayoutFile("sample.psysl", layout);
    auto emitter = compileParticleLayout(layout)->takeEmitter();
    for (int i = 0; i < 40; ++i)
        emitter->step(0.05);
    const unsigned live = emitter->liveCount();
    // More than 20 live particles after 2 s shows that the generator was emitting.
    EXPECT_GT(live, 20u);

    emitter->generator->enabled = false;
    emitter->step(0.05);
    // Nobody is born any more, and every life is at most 2 s.
    EXPECT_LE(emitter->liveCount(), live);
    // The 46 steps since disabling add up to 2.3 s, more than the longest life, so every particle
    // must have died.
    for (int i = 0; i < 45; ++i)
        emitter->step(0.05);
    EXPECT_EQ(emitter->liveCount(), 0u);
}

TEST(ParticleCompile, LinksThatCannotBeServedStopTheCompilation)
{
    // Each case spoils a minimal valid system: age raised by "Linear addition", killed when a
    // fixed life is below it.
    struct Case
    {
        const char* what;
        std::function<void(ParticleLayout&)> spoil;
        bool typeMismatch;
    };
    // The first two cases feed a modifier's result where only an ordinary source may go. The last
    // two connect outputs and inputs of different value types.
    const Case cases[] = {
        {"a modifier's result feeding an ordinary input",
         [](ParticleLayout& l) {
             auto& v1 = dynamic_cast<BlockTerminatorConditional&>(*l.terminator).v1;
             v1.connect(dynamic_cast<BlockModifierLinearAddition&>(*l.modifiers[0]).changedValue);
         },
         false},
        {"a modifier's result driving a function's input",
         [](ParticleLayout& l) {
             auto& clamp = add<BlockFunctionClamp>(l.functions);
             auto& result = dynamic_cast<BlockModifierLinearAddition&>(*l.modifiers[0]).changedValue;
             result.connect(clamp.x);
         },
         false},
        {"an input without a source",
         [](ParticleLayout& l) {
             auto& v1 = dynamic_cast<BlockTerminatorConditional&>(*l.terminator).v1;
             // Removing the input's only link leaves it without a source.
             v1.disconnect(v1.link(0));
         },
         false},
        {"a vector feeding a float input",
         [](ParticleLayout& l) {
             auto& vector = add<BlockParameterTyped<Vector3>>(l.parameters);
             dynamic_cast<BlockTerminatorConditional&>(*l.terminator).v1.connect(vector.valueOutput);
         },
         true},
        {"a float result driving a vector parameter",
         [](ParticleLayout& l) {
             auto& vector = add<BlockParameterTyped<Vector3>>(l.parameters);
             auto& result = dynamic_cast<BlockModifierLinearAddition&>(*l.modifiers[0]).changedValue;
             result.connect(vector.modifierInput);
         },
         true},
    };
    // Each case reads a fresh layout and first proves that it compiles, so the exception comes
    // from the spoiling alone.
    for (const Case& c : cases)
    {
        ParticleLayout layout;
        readLayoutFile("lifetime.psysl", layout);
        ASSERT_NO_THROW(compileParticleLayout(layout));
        c.spoil(layout);
        // A type mismatch surfaces as boost::bad_any_cast rather than ParticleCompileError, so the
        // two kinds of failure are told apart.
        if (c.typeMismatch)
            EXPECT_THROW(compileParticleLayout(layout), boost::bad_any_cast) << c.what;
        else
            EXPECT_THROW(compileParticleLayout(layout), ParticleCompileError) << c.what;
    }
}

TEST(ParticleCompile, FunctionsFeedingEachOtherAreRejected)
{
    ParticleLayout layout;
    // cycle.psysl holds function blocks that feed one another in a loop.
    readLayoutFile("cycle.psysl", layout);
    EXPECT_THROW(compileParticleLayout(layout), ParticleCompileError);
}
