#pragma once

#include <cstdint>

namespace Gfx
{

// Where each element of a vertex in a flexible vertex format lies, and the vertex size.
struct VertexLayout
{
    static constexpr unsigned maxTexCoordSets = 8;

    unsigned stride = 0;
    unsigned blendWeights = 0;   // floats after the position (bone indices, if any, are the last of them)
    bool boneIndices = false;    // the last blend value is four bytes of bone indices
    int normalOffset = -1;       // -1: absent
    int diffuseOffset = -1;
    int specularOffset = -1;
    unsigned texCoordSets = 0;
    unsigned texCoordComponents[maxTexCoordSets] = {};
    unsigned texCoordOffsets[maxTexCoordSets] = {};

    // The layout of a format code; false for codes without a 3-float position or with unknown bits.
    static bool fromFvf(std::uint32_t fvf, VertexLayout& layout);
};

} // namespace Gfx
