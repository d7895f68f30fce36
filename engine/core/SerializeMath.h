#pragma once

#include "engine/core/SerializeContainers.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// Vectors pass through the archive as one nested object holding their components as "float".

inline SerializeArchive& operator%(SerializeArchive& archive, Math::Vector2& vector)
{
    return SerializeDetail::nested(archive, [&vector](SerializeArchive& ar) { ar % vector.x % vector.y; });
}

inline SerializeArchive& operator%(SerializeArchive& archive, Math::Vector3& vector)
{
    return SerializeDetail::nested(archive,
        [&vector](SerializeArchive& ar) { ar % vector.x % vector.y % vector.z; });
}
