/*
 * Three per-step modifiers, each computing a value from particle outputs and writing it into a
 * parameter's storage. The emitter's step calls apply with the frame's dt. Each modifier holds
 * only references to the outputs and storage it was built with.
 */
#pragma once

#include "engine/particles/ParticleFunctionOutput.h"
#include "engine/particles/ParticleModifier.h"
#include "engine/particles/ParticleStorageTyped.h"
#include "platform/math/Vector3.h"

// The modifiers of a compiled system. Each visits the live particles newest first and works in
// single precision, as the particle values do.

// target = value + speed * dt.
class ParticleModifierLinearAddition : public ParticleModifier
{
public:
    // The output and storage are held by reference, so the parameters that provide them must
    // outlive the modifier. Value and target may be the two sides of one parameter.
    ParticleModifierLinearAddition(ParticleFunctionOutput<float>& value, ParticleStorageTyped<float>& target,
                                   float speed)
        : speed(speed), value_(value), target_(target)
    {
    }

    void apply(ParticleEmitter& emitter, double dt) override;

    // The amount added per unit of dt, fixed when the modifier is built.
    const float speed;

private:
    ParticleFunctionOutput<float>& value_;
    ParticleStorageTyped<float>& target_;
};

// target = position + velocity * dt.
class ParticleModifierVelocityMove : public ParticleModifier
{
public:
    ParticleModifierVelocityMove(ParticleFunctionOutput<Math::Vector3>& position,
                                 ParticleFunctionOutput<Math::Vector3>& velocity,
                                 ParticleStorageTyped<Math::Vector3>& target)
        : position_(position), velocity_(velocity), target_(target)
    {
    }

    void apply(ParticleEmitter& emitter, double dt) override;

private:
    ParticleFunctionOutput<Math::Vector3>& position_;
    ParticleFunctionOutput<Math::Vector3>& velocity_;
    ParticleStorageTyped<Math::Vector3>& target_;
};

// target = velocity + gravity * dt.
class ParticleModifierGravity : public ParticleModifier
{
public:
    // With gravity (0, -9.8, 0) and dt 0.5, every velocity gains (0, -4.9, 0).
    ParticleModifierGravity(ParticleFunctionOutput<Math::Vector3>& velocity,
                            ParticleStorageTyped<Math::Vector3>& target, const Math::Vector3& gravity)
        : gravity(gravity), velocity_(velocity), target_(target)
    {
    }

    void apply(ParticleEmitter& emitter, double dt) override;

    const Math::Vector3 gravity;

private:
    ParticleFunctionOutput<Math::Vector3>& velocity_;
    ParticleStorageTyped<Math::Vector3>& target_;
};
