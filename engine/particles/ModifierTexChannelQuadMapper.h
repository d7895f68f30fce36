#pragma once

#include "engine/particles/ParticleMeshModifier.h"
#include "engine/particles/ParticleMeshRecords.h"

#include <cstdint>

template <class T>
class ParticleFunctionOutput;

namespace ParticleMesh
{
// Maps one cell of a texture sliced into columns x rows onto every particle's quad, in a
// texture-coordinate set with two components; v grows downward, so the quad's upper edge (higher
// y) gets the cell's upper row of texels.
class ModifierTexChannelQuadMapper : public Modifier
{
public:
    // A count of 0 (a slice count cut to 8 bits can be) counts as 1: one cell spanning the texture.
    ModifierTexChannelQuadMapper(std::uint8_t columns, std::uint8_t rows, ParticleFunctionOutput<IndexRange>& indexRange,
        ParticleFunctionOutput<TextureLayoutPos>& cell);

    void apply(ModifierContext& context) override;

    const unsigned int texCoordSet = 0;
    const std::uint8_t columns;
    const std::uint8_t rows;

private:
    ParticleFunctionOutput<IndexRange>& indexRange;
    ParticleFunctionOutput<TextureLayoutPos>& cell;
};
}
