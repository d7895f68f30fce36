#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/intrusive_ptr.hpp>

// A source of values that may involve chance: birth values of parameters, the generator's timing
// and burst sizes, the distribution function blocks and the texture cell of each particle. Shared
// between block prototypes and their run-time copies, and never changed after loading. Random
// kinds draw from the project's one generator in a fixed order that effects rely on.
template <class T>
class Distribution : public virtual IntrusivePtrBase
{
public:
    Distribution() = default;
    Distribution(const Distribution&) = delete;
    Distribution& operator=(const Distribution&) = delete;

    virtual T sample() = 0;
};

template <class T>
using DistributionPtr = boost::intrusive_ptr<Distribution<T>>;

// Always the same value.
template <class T>
class DistributionFixed : public Distribution<T>
{
public:
    explicit DistributionFixed(const T& value_) : value(value_) {}

    T sample() override { return value; }

    const T value;
};
