#pragma once

#include "engine/particles/ParticleFunction.h"
#include "engine/particles/ParticleFunctionOutput.h"
#include "platform/math/Vector3.h"

// A value source that forwards to a member function of its owner: one object with several outputs.
template <class T, class Owner>
class ParticleFunctionOutputMethod : public ParticleFunctionOutput<T>
{
public:
    using Method = T (Owner::*)(const ParticleCursor&);

    ParticleFunctionOutputMethod(Owner& owner, Method method) : owner_(owner), method_(method) {}

    T value(const ParticleCursor& cursor) override { return (owner_.*method_)(cursor); }

private:
    Owner& owner_;
    Method method_;
};

// Splits a vector into its components; each of the three outputs evaluates the input anew, so a
// random input gives each component from a different sample.
class ParticleFunctionSplit : public ParticleFunction
{
public:
    explicit ParticleFunctionSplit(ParticleFunctionOutput<Math::Vector3>& vector)
        : vector_(vector), outX(*this, &ParticleFunctionSplit::x), outY(*this, &ParticleFunctionSplit::y),
          outZ(*this, &ParticleFunctionSplit::z)
    {
    }

    ParticleFunctionOutput<float>& outputX() { return outX; }
    ParticleFunctionOutput<float>& outputY() { return outY; }
    ParticleFunctionOutput<float>& outputZ() { return outZ; }

private:
    float x(const ParticleCursor& cursor) { return vector_.value(cursor).x; }
    float y(const ParticleCursor& cursor) { return vector_.value(cursor).y; }
    float z(const ParticleCursor& cursor) { return vector_.value(cursor).z; }

    ParticleFunctionOutput<Math::Vector3>& vector_;
    ParticleFunctionOutputMethod<float, ParticleFunctionSplit> outX;
    ParticleFunctionOutputMethod<float, ParticleFunctionSplit> outY;
    ParticleFunctionOutputMethod<float, ParticleFunctionSplit> outZ;
};
