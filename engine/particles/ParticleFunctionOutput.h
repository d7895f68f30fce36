#pragma once

struct ParticleCursor;

// A per-particle value source: a parameter's current value or a function block's result.
template <class T>
class ParticleFunctionOutput
{
public:
    virtual ~ParticleFunctionOutput() = default;
    virtual T value(const ParticleCursor& cursor) = 0;
};
