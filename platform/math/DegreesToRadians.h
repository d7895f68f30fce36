#pragma once

namespace Math
{
// Degrees as radians in single precision, by the factor the data files have always been read with.
constexpr float degreesToRadians(float degrees)
{
    return degrees * 0.017453292f;
}
}
