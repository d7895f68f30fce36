/*
 * Writes the base geometry of the particle mesh. It sizes the mesh streams to four vertices and
 * six indices per live particle and writes each particle's quad at position k of the walk. It
 * stores the quad's vertex and index ranges in the particle's IndexRange storage, so modifiers
 * that later work on a particle's vertices can find them.
 */
#include "engine/particles/ModifierQuadBuilder.h"

#include "engine/particles/ParticleFunctionOutput.h"
#include "engine/particles/ParticleStorageTyped.h"
#include "engine/render/DynamicMesh.h"

namespace ParticleMesh
{
namespace
{
// Buffers sized for the whole pool plus this much, so that they are not made again while the
// pool keeps its size.
const unsigned int headroomPercent = 20;
}

ModifierQuadBuilder::ModifierQuadBuilder(ParticleFunctionOutput<Math::Vector3>& position_,
    ParticleFunctionOutput<float>& size_, ParticleStorageTyped<IndexRange>& indexRange_)
    : position(position_), size(size_), indexRange(indexRange_)
{
}

void ModifierQuadBuilder::apply(ModifierContext& context)
{
    // Capacities follow the whole pool, not the live count, so spawning up to the pool's size does
    // not force new buffers; a pool of 100 reserves 400 vertices and 600 indices.
    const unsigned int capacity = static_cast<unsigned int>(context.emitter->capacity());
    context.mesh->vertexCapacity = 4 * capacity;
    context.mesh->vertexGrowth = headroomPercent;
    context.mesh->indexCapacity = 6 * capacity;
    context.mesh->indexGrowth = headroomPercent;

    // The streams hold exactly the live particles, and quad k sits at vertices 4k to 4k+3 and
    // indices 6k to 6k+5.
    const std::size_t live = context.emitter->liveCount();
    context.mesh->resizeStreams(4 * live);
    context.indices->resize(6 * live);

    Math::Vector3* vertices = context.vertices->positions.data();
    std::uint32_t* indices = context.indices->data();
    context.forEachParticle([&](const ParticleCursor& cursor, unsigned int k) {
        const Math::Vector3 centre = position.value(cursor);
        const float half = size.value(cursor) * 0.5f;
        const Math::Vector3 a(half, 0.0f, 0.0f);
        const Math::Vector3 b(0.0f, half, 0.0f);

        IndexRange range;
        range.firstIndex = 6 * k;
        range.indexCount = 6;
        range.firstVertex = 4 * k;
        range.vertexCount = 4;
        indexRange.set(cursor, range);

        // Corners go bottom-left, top-left, top-right, bottom-right with y up, the order the
        // texture mapper's corner table follows.
        Math::Vector3* quad = vertices + 4 * std::size_t(k);
        quad[0] = centre - a - b;
        quad[1] = centre - a + b;
        quad[2] = centre + a + b;
        quad[3] = centre + a - b;

        std::uint32_t* corner = indices + 6 * std::size_t(k);
        // The two triangles 0-1-2 and 0-2-3 share the diagonal from corner 0 to corner 2; for k =
        // 2 the indices are 8, 9, 10, 8, 10, 11.
        const std::uint32_t first = 4 * k;
        corner[0] = first;
        corner[1] = first + 1;
        corner[2] = first + 2;
        corner[3] = first;
        corner[4] = first + 2;
        corner[5] = first + 3;
    });
}
}
