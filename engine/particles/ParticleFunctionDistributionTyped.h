#pragma once

#include "engine/particles/Distribution.h"
#include "engine/particles/ParticleFunction.h"
#include "engine/particles/ParticleFunctionOutput.h"

// A fresh sample of the distribution on every evaluation, so two consumers get two samples.
template <class T>
class ParticleFunctionDistributionTyped : public ParticleFunction, public ParticleFunctionOutput<T>
{
public:
    explicit ParticleFunctionDistributionTyped(DistributionPtr<T> distribution) : distribution_(std::move(distribution)) {}

    T value(const ParticleCursor&) override { return distribution_->sample(); }

private:
    DistributionPtr<T> distribution_;
};
