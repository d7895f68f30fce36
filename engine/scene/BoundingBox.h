#pragma once

#include "platform/math/Vector3.h"

#include <cfloat>

// An axis-aligned box; a new one is empty (its minimum above its maximum) until a point extends it.
struct BoundingBox
{
    Math::Vector3 minimum{FLT_MAX, FLT_MAX, FLT_MAX};
    Math::Vector3 maximum{-FLT_MAX, -FLT_MAX, -FLT_MAX};
};

void extendBoundingBox(const Math::Vector3& point, BoundingBox& box);
