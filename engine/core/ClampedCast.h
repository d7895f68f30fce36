#pragma once

#include <limits>
#include <type_traits>

// A floating-point value from data converted to an integer type: clamped to the type's range first (a
// plain conversion of a value out of range is undefined), NaN as 0.
template <class I, class F>
I clampedCast(F value)
{
    static_assert(std::is_integral<I>::value && std::is_floating_point<F>::value, "float to integer only");
    if (value != value)
        return 0;
    // The type's top converts to the power of two above it, so values at or beyond it are out of range.
    if (value >= static_cast<F>(std::numeric_limits<I>::max()))
        return std::numeric_limits<I>::max();
    if (value <= static_cast<F>(std::numeric_limits<I>::min()))
        return std::numeric_limits<I>::min();
    return static_cast<I>(value);
}
