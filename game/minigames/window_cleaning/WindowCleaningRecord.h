#pragma once

#include "engine/core/Serializable.h"

#include <boost/noncopyable.hpp>

#include <string>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace WindowCleaning
{
// The window's grid: two columns of five greasy sections; row r + 1 lies below row r.
const int columns = 2;
const int rows = 5;

// Scene-object ids of the sections: 3 + 2 * row + column, so 3 to 12.
const unsigned firstSectionId = 3;
const unsigned lastSectionId = 12;
inline bool isSectionId(unsigned id) { return id >= firstSectionId && id <= lastSectionId; }
inline unsigned sectionId(int column, int row) { return firstSectionId + 2u * static_cast<unsigned>(row) + static_cast<unsigned>(column); }
inline int sectionColumn(unsigned id) { return static_cast<int>((id - firstSectionId) % 2u); }
inline int sectionRow(unsigned id) { return static_cast<int>((id - firstSectionId) / 2u); }
// "grease_<column>_<row>", the scene object that shows the section's grease.
std::string sectionObjectName(int column, int row);

// The window-cleaning minigame between its visits: the bowl on the table and the grease left on the
// window. Its states read the configuration; the record reads no file.
class Minigame final : public Serializable, private boost::noncopyable
{
public:
    // bowlPlaced, entered, solved, skipProgress, then the grease of column 0 rows 0 to 4 and of
    // column 1 rows 0 to 4.
    void serialize(SerializeArchive& archive) override;

    bool isDirty(int column, int row) const;
    bool anyDirty() const;

    bool bowlPlaced = false;
    bool entered = false;
    bool solved = false;
    float skipProgress = 0.0f;
    // Indexed [column][row].
    bool dirty[columns][rows] = {{true, true, true, true, true}, {true, true, true, true, true}};
};
}
}
}
}
