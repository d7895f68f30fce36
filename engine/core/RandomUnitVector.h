#pragma once

#include "platform/math/Vector3.h"

// A random direction, uniform on the unit sphere, from two draws of the project's generator.
Math::Vector3 randomUnitVector();
