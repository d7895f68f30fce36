/*
 * Grows an axis-aligned box per axis to take in a point; on an empty box the first point becomes
 * both corners.
 */
#include "engine/scene/BoundingBox.h"

#include <algorithm>

void extendBoundingBox(const Math::Vector3& point, BoundingBox& box)
{
    box.minimum = Math::Vector3(std::min(box.minimum.x, point.x), std::min(box.minimum.y, point.y),
        std::min(box.minimum.z, point.z));
    box.maximum = Math::Vector3(std::max(box.maximum.x, point.x), std::max(box.maximum.y, point.y),
        std::max(box.maximum.z, point.z));
}
