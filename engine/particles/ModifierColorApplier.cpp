#include "engine/particles/ModifierColorApplier.h"

#include "engine/particles/ParticleFunctionOutput.h"
#include "engine/render/DynamicMesh.h"

#include <algorithm>

namespace ParticleMesh
{
namespace
{
// NaN becomes 0, so that the conversion to an integer is always defined.
float clamp01(float value)
{
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

std::uint32_t channel(float value)
{
    return static_cast<std::uint32_t>(clamp01(value) * 255.0f);
}
}

ModifierColorApplier::ModifierColorApplier(ParticleFunctionOutput<IndexRange>& indexRange_,
    ParticleFunctionOutput<Math::Vector3>& rgb_, ParticleFunctionOutput<float>& alpha_)
    : indexRange(indexRange_), rgb(rgb_), alpha(alpha_)
{
}

std::uint32_t ModifierColorApplier::colorWord(const Math::Vector3& rgb, float alpha)
{
    return channel(alpha) << 24 | channel(rgb.x) << 16 | channel(rgb.y) << 8 | channel(rgb.z);
}

void ModifierColorApplier::apply(ModifierContext& context)
{
    Mesh::VertexData& vertices = *context.vertices;
    if (!(vertices.flags & Mesh::VertexColors))
        context.mesh->setVertexFormat(vertices.flags | Mesh::VertexColors, vertices.texCoordSets.size());

    context.forEachParticle([&](const ParticleCursor& cursor, unsigned int) {
        const IndexRange range = indexRange.value(cursor);
        const Math::Vector3 colour = rgb.value(cursor);
        // The component's alpha (fades of the whole subtree) scales the particle's own, which is
        // clamped first; the product is clamped again so that an alpha outside [0, 1] set on the
        // component cannot spill into the colour bits.
        const std::uint32_t word = colorWord(colour, clamp01(alpha.value(cursor)) * context.alpha);
        std::fill_n(vertices.colors.begin() + range.firstVertex, range.vertexCount, word);
    });
}
}
