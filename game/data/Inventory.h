#pragma once

#include "engine/core/Name.h"
#include "engine/core/Serializable.h"

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

class Texture;

namespace Gamecore
{
// One object the player can carry, as "/inventory/_objects.xml" defines it.
struct InventoryObject
{
    Name<InventoryObject> name;
    // The picture of the strip and the cursor (the texture manager's default when the file is missing).
    boost::intrusive_ptr<Texture> texture;
    // Text key of the tooltip.
    std::string tooltip;
    // Set when the object is taken, never cleared.
    bool taken = false;
};

// Every object the player can carry: the ones carried now in strip order, and the definitions of the
// others. Each object is in exactly one of the two.
class Inventory : public Serializable
{
public:
    typedef Name<InventoryObject> ObjectName;
    typedef std::vector<std::unique_ptr<InventoryObject>> CarriedList;
    typedef std::map<ObjectName, std::unique_ptr<InventoryObject>> DefinitionMap;

    // Reads "/inventory/_objects.xml"; a missing or unparsable file gives an empty inventory. An object
    // without "texture" or "tooltip" throws TiXmlExt::AttributeException.
    Inventory();
    ~Inventory();
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // The first carried object that matches, else the definition stored under exactly that name.
    const InventoryObject* find(const ObjectName& name) const;
    // Carried (matching) or defined (exactly).
    bool isKnownObject(const ObjectName& name) const;
    bool isCarried(const ObjectName& name) const;
    // Carried (matching), or the exact definition has been taken before.
    bool wasTaken(const ObjectName& name) const;
    // Place of the first matching carried object; the carried count when none matches.
    unsigned int indexOf(const ObjectName& name) const;

    // Moves the definition stored under exactly that name to the end of the strip; false when there is
    // none (an object already carried cannot be taken twice).
    bool take(const ObjectName& name);
    // Puts the first matching carried object back among the definitions; false when none matches.
    bool remove(const ObjectName& name);
    // Moves the first matching carried object to place `index` counted from the end of the strip
    // (0 = last); the others keep their order. Nothing happens for a name not carried or an index
    // outside the strip.
    void moveTo(const ObjectName& name, int index);

    const CarriedList& getCarried() const { return carried; }
    const DefinitionMap& getDefinitions() const { return definitions; }

    // The carried names in strip order, then each definition not carried with its taken flag. Loading
    // takes the saved names again in their order, onto a freshly read inventory.
    void serialize(SerializeArchive& archive) override;

private:
    CarriedList::const_iterator findCarried(const ObjectName& name) const;

    CarriedList carried;
    DefinitionMap definitions;
};
}
