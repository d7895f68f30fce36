/*
 * Keeps the window's state between visits: the three flags and skip progress are saved with the
 * ten grease cells, and grid queries are checked against the bounds.
 */
#include "game/minigames/window_cleaning/WindowCleaningRecord.h"

#include "engine/core/SerializeArchive.h"

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace WindowCleaning
{
std::string sectionObjectName(int column, int row)
{
    return "grease_" + std::to_string(column) + "_" + std::to_string(row);
}

void Minigame::serialize(SerializeArchive& archive)
{
    // Reading and writing share this one sequence, so changing the order changes the saved layout.
    archive % bowlPlaced % entered % solved % skipProgress;
    for (auto& column : dirty)
        for (bool& flag : column)
            archive % flag;
}

bool Minigame::isDirty(int column, int row) const
{
    // Out-of-range cells read as clean: column 2 or row -1 gives false without touching the array.
    return column >= 0 && column < columns && row >= 0 && row < rows && dirty[column][row];
}

bool Minigame::anyDirty() const
{
    for (const auto& column : dirty)
        for (bool flag : column)
            if (flag)
                return true;
    return false;
}
}
}
}
}
