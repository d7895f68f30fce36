#pragma once

#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"
#include "engine/core/Serializable.h"
#include "game/minigames/MinigameRecord.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Gamecore
{
struct InventoryObject;

namespace Minigames
{
namespace Puzzles
{
namespace Sail
{
// "/minigames/sail/config.xml" and its root element.
extern const char* const configPath;
extern const char* const configRoot;
// The string keys of the sail's hints.
extern const char* const readyToSewHint;
extern const char* const correctPlaceHint;
// A piece's depth steps: one place in the stacking order, and the lift per piece that brings a piece in
// front of (or, added, behind) every other.
const float depthStep = -0.01f;
const float liftStep = 0.1f;

// One cloth piece of the sail: where it belongs, where it lies now and how it is turned.
class IngameObject : public Serializable
{
public:
    // name, final x, final y, x, y, orientation, placed, depth.
    void serialize(SerializeArchive& archive) override;

    // The tag of its element under "ingame_objects"; also its scene object's name.
    std::string name;
    float finalX = 0.0f;
    float finalY = 0.0f;
    // 0, 0 until it is placed.
    float x = 0.0f;
    float y = 0.0f;
    // Quarter turns away from the final orientation, 0 to 3.
    std::uint32_t orientation = 0;
    // Its inventory object was applied: it lies in the scene.
    bool placed = false;
    // Stacking key: the smaller, the nearer the viewer.
    float depth = 0.0f;
};

// The sail between its visits: the cloth pieces as the player laid them, and from the configuration the
// inventory objects that turn into them and how near its place a piece must lie.
class Minigame : public MinigameRecord, public ResourceUpdateCallback
{
public:
    typedef Name<InventoryObject> ObjectName;

    // Reads the configuration.
    Minigame();

    // Reads the configuration into emptied lists (the flags and the skip progress stay); a failure keeps
    // what was read before it. `loaded` tells whether everything was read.
    void loadConfig();
    // The re-read notice: reads the configuration again, whatever the path.
    void reloadFile(const std::string& path) override;

    // Piece i (below the number of pieces) is placed, not turned and at most `threshold` pixels from its
    // final position.
    bool isAtFinalPosition(std::size_t i) const;
    // Every piece that passes the placement test lies exactly on its final position.
    void snapToFinalPositions();
    // Every piece passes the placement test (also when there is none). The first time it holds in this
    // game it posts the ready-to-sew message.
    bool checkReadyToSew();
    // The first configured inventory object that the name matches (any instance on either side); null
    // when none does.
    const ObjectName* findConfigured(const ObjectName& object) const;
    // Places the pieces the object turns into at the point, each lowered by n x 0.1 per mention, in
    // front of the others. False, with nothing changed, when the object is not a configured one.
    bool applyInventoryObject(const ObjectName& object, float x, float y);

    // ready to sew shown, entered, solved, skip progress, the number of pieces, then each piece. A loaded
    // record whose pieces do not fit the configuration (another count, an orientation above 3) leaves
    // the pieces as configured and keeps the flags.
    void serialize(SerializeArchive& archive) override;

    // 20 until the configuration sets it.
    float threshold = 20.0f;
    // In file order; a piece's index is its place here.
    std::vector<IngameObject> pieces;
    // The piece names of each configured inventory object, in file order.
    std::map<ObjectName, std::vector<std::string>> transformations;
    std::vector<ObjectName> inventoryObjects;
    // The ready-to-sew message was shown in this game. Saved.
    bool readyToSewShown = false;
};
}
}
}
}
