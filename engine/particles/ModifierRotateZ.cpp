/*
 * Rotates the vertices of each particle's quad about the z axis through the particle's position,
 * using the vertex range recorded for that particle. It turns whatever positions are already
 * stored in that range, so the quad vertices must be written before it runs.
 */
#include "engine/particles/ModifierRotateZ.h"

#include "engine/particles/ParticleFunctionOutput.h"

#include <cmath>

namespace ParticleMesh
{
namespace
{
// Pi divided by 180.
const float radiansPerDegree = 0.017453292f;
}

ModifierRotateZ::ModifierRotateZ(ParticleFunctionOutput<IndexRange>& indexRange_,
    ParticleFunctionOutput<Math::Vector3>& position_, ParticleFunctionOutput<float>& rotation_)
    : indexRange(indexRange_), position(position_), rotation(rotation_)
{
}

void ModifierRotateZ::apply(ModifierContext& context)
{
    std::vector<Math::Vector3>& vertices = context.vertices->positions;
    context.forEachParticle([&](const ParticleCursor& cursor, unsigned int) {
        const IndexRange range = indexRange.value(cursor);
        const Math::Vector3 centre = position.value(cursor);
        const float angle = rotation.value(cursor) * radiansPerDegree;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (std::uint32_t i = 0; i < range.vertexCount; ++i)
        {
            Math::Vector3& vertex = vertices[range.firstVertex + i];
            const Math::Vector3 d = vertex - centre;
            // A 2D rotation of the offset from the centre, with z kept; 90 degrees turns offset
            // (1, 0) into (0, 1).
            vertex = centre + Math::Vector3(d.x * c - d.y * s, d.x * s + d.y * c, d.z);
        }
    });
}
}
