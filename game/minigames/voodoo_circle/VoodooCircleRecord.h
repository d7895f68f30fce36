#pragma once

#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"
#include "game/minigames/MinigameRecord.h"

#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Gamecore
{
class Spell;
struct InventoryObject;

namespace Minigames
{
namespace Puzzles
{
namespace VoodooCircle
{
// "/minigames/voodoo_circle/_config.xml" and its root element.
extern const char* const configPath;
extern const char* const configRoot;
// The scene has objects for no more than these.
const std::size_t maxGarbageObjects = 20;
const std::size_t maxSpellItems = 10;
const std::size_t maxShapes = 20;

enum ESpellItemState
{
    SpellItemInitial = 0,
    SpellItemTaken = 1,
    SpellItemPlaced = 2
};

// One thing that belongs into the circle: where it starts, what became of it and where it was put.
struct SpellItem
{
    // It lies in the circle at the start (else it comes from the inventory).
    bool onScene = true;
    ESpellItemState state = SpellItemInitial;
    boost::optional<unsigned int> slot;
    Name<InventoryObject> object;
};

// How one chalk shape is drawn.
struct ShapeRules
{
    float maxDistance = 0.0f;
    // 0: a stroke never breaks.
    float stopDrawingDistance = 0.0f;
    // The visited share of the control points that completes the shape, 0 to 1 and beyond.
    float minFraction = 1.0f;
    float strokeLength = 0.0f;
    float strokeThickness = 0.0f;
};

// The voodoo circle between its visits: the garbage moved aside, the spell items taken and placed, the
// moss, the chalk shapes drawn with the control points visited so far, and from the configuration the
// spell, the items and the rules of the drawing.
//
// Slots: n items have the regular slots 0 to n - 2 ("spell_item_slot_01" onward) and the central slot
// n - 1, which takes the conduit and nothing else.
class Minigame : public MinigameRecord, public ResourceUpdateCallback
{
public:
    // Reads the configuration; `loaded` tells whether it succeeded.
    Minigame();

    // Reads the configuration again; every list starts fresh. A failure clears `loaded` and keeps what
    // was read before it.
    void loadConfig();
    void reloadFile(const std::string& path) override;

    // entered, solved, skipProgress, the visited lists (their number, then one nested list each),
    // garbage moved, slots, states, moss taken, shapes drawn. A loaded record that does not fit the
    // configuration starts its play over; its flags stay.
    void serialize(SerializeArchive& archive) override;

    std::size_t countSpellItemsWithState() const;
    std::size_t countSpellItemsOnScene() const;
    std::size_t countPlacedSpellItems() const;
    std::size_t countDrawnShapes() const;
    bool isCircleCleared() const;
    bool isReadyForDrawing() const;
    bool isReadyForSpellItems() const;
    // The first item with the object; none when no item has it.
    boost::optional<std::size_t> findSpellItem(const Name<InventoryObject>& object) const;
    // The first item with the object that is not placed: items that share an object go in one by one.
    boost::optional<std::size_t> findUnplacedSpellItem(const Name<InventoryObject>& object) const;
    boost::optional<unsigned int> getSpellItemSlotIndex(std::size_t item) const;
    unsigned int centralSlot() const;
    void placeSpellItem(unsigned int slot, std::size_t item);
    void placeConduit();
    boost::optional<std::size_t> findSpellItemInSlot(unsigned int slot) const;
    // The lowest regular slot no placed item holds; none when all are taken.
    boost::optional<unsigned int> findFreeSpellSlot() const;
    bool isControlPointVisited(std::size_t shape, unsigned int point) const;
    // Every list of play fresh: nothing moved, taken, placed, drawn or visited.
    void resetProgress();

    Name<Spell> spell;
    std::vector<bool> garbageMoved;
    std::vector<SpellItem> spellItems;
    boost::optional<std::size_t> conduit;
    bool mossTaken = false;
    std::vector<bool> shapesDrawn;
    std::size_t numShapes = 0;
    std::vector<std::vector<unsigned int>> visited;
    bool strokeAlgorithm = false;
    std::vector<ShapeRules> shapes;
    // Seconds the chalk may rest before its sound stops.
    double stopSoundTime = 0.0;

private:
    // The lists and slots agree with the configuration.
    bool fitsConfiguration() const;
};
}
}
}
}
