#pragma once

#include "engine/particles/Distribution.h"
#include "engine/particles/ParticleMeshRecords.h"

#include <cstdint>

namespace ParticleMesh
{
// A random cell of a texture sliced into columns x rows: the column is drawn first, then the row.
class DistributionRandomTexLayoutPos : public Distribution<TextureLayoutPos>
{
public:
    DistributionRandomTexLayoutPos(std::uint8_t columns_, std::uint8_t rows_) : columns(columns_), rows(rows_) {}

    // A count of 0 (a slice count cut to 8 bits can be) counts as 1: the draw is still made, so
    // the sequence of draws stays the same, and the cell is 0 instead of a division by zero.
    TextureLayoutPos sample() override;

    const std::uint8_t columns;
    const std::uint8_t rows;
};
}
