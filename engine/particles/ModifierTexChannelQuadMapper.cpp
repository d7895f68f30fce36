/*
 * Writes texture coordinates that pick one atlas cell per particle. The cell's column and row are
 * scaled by the cell width 1/columns and height 1/rows, and the four corners are written to the
 * quad vertices in the particle's recorded range.
 */
#include "engine/particles/ModifierTexChannelQuadMapper.h"

#include "engine/particles/ParticleFunctionOutput.h"
#include "engine/render/DynamicMesh.h"

namespace ParticleMesh
{
namespace
{
std::uint8_t atLeastOne(std::uint8_t count)
{
    return count == 0 ? 1 : count;
}
}

ModifierTexChannelQuadMapper::ModifierTexChannelQuadMapper(std::uint8_t columns_, std::uint8_t rows_,
    ParticleFunctionOutput<IndexRange>& indexRange_, ParticleFunctionOutput<TextureLayoutPos>& cell_)
    : columns(atLeastOne(columns_)), rows(atLeastOne(rows_)), indexRange(indexRange_), cell(cell_)
{
}

void ModifierTexChannelQuadMapper::apply(ModifierContext& context)
{
    Mesh::VertexData& vertices = *context.vertices;
    // Adds the set with two components only if it is missing; an existing set keeps its component
    // count, and the stride below follows it.
    if (vertices.texCoordSets.size() < texCoordSet + 1)
    {
        context.mesh->setVertexFormat(vertices.flags, texCoordSet + 1);
        context.mesh->setTexCoordComponents(texCoordSet, 2);
    }
    Mesh::TexCoordSet& set = vertices.texCoordSets[texCoordSet];
    const unsigned int stride = set.components;

    const float su = 1.0f / static_cast<float>(columns);
    const float sv = 1.0f / static_cast<float>(rows);
    context.forEachParticle([&](const ParticleCursor& cursor, unsigned int) {
        const IndexRange range = indexRange.value(cursor);
        const TextureLayoutPos at = cell.value(cursor);
        // With 4 columns and 2 rows, column 1 and row 1 span u from 0.25 to 0.5 and v from 0.5 to
        // 1.
        const float uA = static_cast<float>(at.column) * su;
        const float uB = uA + su;
        const float vA = static_cast<float>(at.row) * sv;
        const float vB = vA + sv;
        const float corners[4][2] = {{uA, vB}, {uA, vA}, {uB, vA}, {uB, vB}};
        // At most four corners are written, even if a range holds more vertices.
        for (std::uint32_t i = 0; i < range.vertexCount && i < 4; ++i)
        {
            float* uv = set.data.data() + std::size_t(range.firstVertex + i) * stride;
            uv[0] = corners[i][0];
            uv[1] = corners[i][1];
        }
    });
}
}
