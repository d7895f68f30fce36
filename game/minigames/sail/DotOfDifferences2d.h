#pragma once

#include "platform/math/Vector2.h"

// (a - b) . (c - d) of 2-D points, as (a.y - b.y) x (c.y - d.y) + (c.x - d.x) x (a.x - b.x) with every
// difference, product and the sum rounded to a 32-bit float; with a = c and b = d the squared distance.
// The sail's placement and drag tests compare against it, so its rounding is part of their answers.
float dotOfDifferences2d(const Math::Vector2& a, const Math::Vector2& b, const Math::Vector2& c,
                         const Math::Vector2& d);
