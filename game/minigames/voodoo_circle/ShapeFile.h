#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace VoodooCircle
{
// Reads a shape file (root "points", each "point" {x, y} an unsigned offset) into window points: each
// offset plus (x, y), truncated toward zero. False, with `points` untouched, when the file is missing,
// does not parse or a point does not convert (or lands beyond what an int holds); never throws.
bool readShapeFile(const std::string& path, double x, double y, std::vector<std::pair<int, int>>& points);
}
}
}
}
