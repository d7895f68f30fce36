/*
 * Picks a random texture cell by taking one platform random number modulo the column count, then
 * another modulo the row count.
 */
#include "engine/particles/DistributionRandomTexLayoutPos.h"

#include "platform/Random.h"

namespace ParticleMesh
{
namespace
{
std::uint8_t drawBelow(std::uint8_t count)
{
    const int value = Random::rand();
    return static_cast<std::uint8_t>(count == 0 ? 0 : value % count);
}
}

TextureLayoutPos DistributionRandomTexLayoutPos::sample()
{
    TextureLayoutPos cell;
    cell.column = drawBelow(columns);
    cell.row = drawBelow(rows);
    return cell;
}
}
