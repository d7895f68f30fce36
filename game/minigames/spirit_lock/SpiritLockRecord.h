#pragma once

#include "engine/core/Name.h"
#include "game/minigames/MinigameRecord.h"

#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Gamecore
{
struct InventoryObject;

namespace Minigames
{
namespace Puzzles
{
namespace SpiritLock
{
// "/minigames/spirit_lock/_config.xml" and the root element of the minigame's part of it.
extern const char* const configPath;
extern const char* const configRoot;
// The scene names no more piece slots than this ("piece_01" to "piece_20").
const std::size_t maxPieces = 20;

// An angle the lock must be turned to (radians), and the sound heard when it is reached.
struct Step
{
    float angle = 0.0f;
    std::string sound;
};

// The spirit lock between its visits: the inventory objects that are its missing pieces and which of
// them sit in the lock, and from the configuration how the assembled lock follows a drag round its
// centre and the angles it must be turned through.
class Minigame : public MinigameRecord
{
public:
    // The defaults, then the configuration read.
    Minigame();

    // Reads the configuration; `loaded` tells whether it succeeded. Refused besides a missing or
    // unconvertible value: no piece or more than the scene has, a velocity not above 0, radius ratios
    // outside 0 <= min < 1, min < max, angle limits outside 0 <= min < max, and no step. The placed flags
    // follow the number of pieces, those kept keeping their values. Never throws.
    void readConfiguration();

    // entered, solved, skipProgress, piecePlaced. Loaded flags of another count are cut or filled up
    // (false) to the number of pieces.
    void serialize(SerializeArchive& archive) override;

    // The first piece of that name, the instances equal or either of them any.
    boost::optional<std::uint32_t> findPiece(const Name<InventoryObject>& object) const;
    std::uint32_t countPlacedPieces() const;
    bool allPiecesPlaced() const { return countPlacedPieces() == pieces.size(); }

    // Instance -1, in piece order.
    std::vector<Name<InventoryObject>> pieces;
    // Radians per second.
    float turnVelocity = 0.0f;
    // The ring a drag must keep to, as fractions of the lock's radius.
    float minRadiusRatio = 0.0f;
    float maxRadiusRatio = 0.0f;
    // Radians: the lock does not follow a smaller difference; a larger change of direction between two
    // pointer samples is not taken.
    float minAngleDifference = 0.0f;
    float maxAngleDifference = 0.0f;
    float swingBackVelocity = 0.0f;
    std::vector<Step> sequence;
    // Saved; one per piece.
    std::vector<bool> piecePlaced;
};
}
}
}
}
