#pragma once

#include "engine/core/Name.h"
#include "engine/core/Serializable.h"

#include <boost/optional.hpp>

#include <list>
#include <string>
#include <vector>

class SceneObject2d;

namespace Gamecore
{
class InventoryObject;

// One of the twelve slots of a hidden-object round: the item picked for it, the pieces of that item
// still hidden in the scene, and the positions of the pieces found so far. The found positions are
// all that is saved; the pieces come back from the scene file and the round's seed.
class HobGroup : public Serializable
{
public:
    // A piece that has to be taken with an inventory object instead of a plain click.
    struct InventoryUse
    {
        Name<InventoryObject> object;
        // The held object goes back into the inventory after use.
        bool drop = false;
        // The held object leaves the inventory after use.
        bool remove = false;
        // Text key shown when the piece is clicked without the object.
        std::string message;
        bool messageShown = false;
    };

    struct Part
    {
        std::string name;
        // Owned by the round's scene.
        SceneObject2d* sceneObject = nullptr;
        boost::optional<InventoryUse> inventoryUse;
    };

    // A list, so that a record the screen holds keeps its address while other pieces go.
    typedef std::list<Part> PartList;

    bool isEmpty() const { return parts.empty(); }

    // Takes the piece at the position out of the list and records the position; a position past the
    // end changes nothing.
    void removePart(unsigned int index);

    // The found positions as a plain container. Loading hides and removes the pieces at the saved
    // positions in their order, skipping a position that is past the pieces left at that point.
    void serialize(SerializeArchive& archive) override;

    // The picked item's name, also its label in the item list (it may hold catalogue keys).
    std::string name;
    PartList parts;
    std::vector<unsigned int> foundIndices;
};
}
