#pragma once

#include "engine/particles/Distribution.h"
#include "platform/math/Vector3.h"

// One draw u = rand() / 32767 (in single precision, so both ends occur) and the point
// (1 - u) * from + u * to: a float, a double, an unsigned truncated toward zero, or for vectors a
// point on the segment between the two.
template <class T>
class DistributionRandomRange : public Distribution<T>
{
public:
    DistributionRandomRange(const T& from_, const T& to_) : from(from_), to(to_) {}

    T sample() override;

    const T from;
    const T to;
};

// The parameter u of one draw, k / 32767 for k = 0 .. 32767.
float randomUnitInterval();

template <>
Math::Vector3 DistributionRandomRange<Math::Vector3>::sample();

extern template class DistributionRandomRange<float>;
extern template class DistributionRandomRange<double>;
extern template class DistributionRandomRange<unsigned int>;
extern template class DistributionRandomRange<Math::Vector3>;
