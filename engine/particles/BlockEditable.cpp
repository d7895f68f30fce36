#include "engine/particles/BlockEditable.h"

#include <algorithm>

namespace
{
// The height that n stacked connectors need: 15 per connector after the first, plus margins.
int stackHeight(int connectors)
{
    return connectors < 2 ? 20 : 15 * (connectors - 1) + 20;
}
}

int BlockEditable::nextPortY() const
{
    return 15 * static_cast<int>(inputCount() + outputCount()) + 10;
}

void BlockEditable::fitPorts()
{
    setSize(170, std::max(50, stackHeight(static_cast<int>(inputCount() + outputCount()))));
}

void BlockFunction::fitPorts()
{
    const int rows = std::max(static_cast<int>(inputCount()), static_cast<int>(outputCount()));
    setSize(100, std::max(25, stackHeight(rows)));
}
