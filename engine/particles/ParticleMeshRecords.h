#pragma once

#include <cstdint>

namespace ParticleMesh
{
// Where a particle's quad sits in the mesh: its indices and vertices.
struct IndexRange
{
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

// The cell of a sliced texture that a particle shows.
struct TextureLayoutPos
{
    std::uint8_t column = 0;
    std::uint8_t row = 0;
};
}
