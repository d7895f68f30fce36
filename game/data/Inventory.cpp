/*
 * Loads the carryable objects from the objects file and moves each one between the definitions map
 * and the carried strip. take moves an exact definition to the end of the strip and marks it
 * taken, and remove moves the first matching carried object back under its own name. moveTo
 * reorders the strip. Lookups check the strip by matching first and the definitions by exact key
 * second. Loading replays take on a freshly read inventory, then restores the taken flags of
 * objects that are not carried.
 */
#include "game/data/Inventory.h"

#include "engine/core/PathUtil.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureMan.h"
#include "game/data/XmlDataFile.h"

#include <tinyxml.h>

#include <algorithm>
#include <utility>

namespace Gamecore
{
namespace
{
const char* const objectsFile = "/inventory/_objects.xml";

// The picture, or the manager's default when it has none of that name. Without a texture manager (no
// render system, as in tests of the rules alone) the object has no picture.
boost::intrusive_ptr<Texture> loadPicture(const std::string& path)
{
    if (!textureMan)
        return nullptr;
    boost::intrusive_ptr<Texture> texture = textureMan->get(path);
    return texture ? texture : textureMan->getDefaultResource();
}
} // namespace

Inventory::Inventory()
{
    TiXmlDocument document;
    if (!readXmlDataFile(objectsFile, document))
        return;
    const TiXmlElement* root = document.FirstChildElement();
    if (!root)
        return;
    // Each child's tag becomes the object's name; a tag that repeats replaces the earlier
    // definition in the map.
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        std::unique_ptr<InventoryObject> object(new InventoryObject);
        object->name = ObjectName(child->ValueStr());
        const std::string picture = TiXmlExt::attribute<std::string>(child, "texture");
        object->tooltip = TiXmlExt::attribute<std::string>(child, "tooltip");
        // The texture attribute is a path relative to the objects file.
        object->texture = loadPicture(resolveRelativePath(objectsFile, picture));
        definitions[object->name] = std::move(object);
    }
}

Inventory::~Inventory() = default;

Inventory::CarriedList::const_iterator Inventory::findCarried(const ObjectName& name) const
{
    // Compares with matches, while the definitions are looked up by exact key.
    return std::find_if(carried.begin(), carried.end(),
        [&name](const std::unique_ptr<InventoryObject>& object) { return object->name.matches(name); });
}

const InventoryObject* Inventory::find(const ObjectName& name) const
{
    const auto inStrip = findCarried(name);
    if (inStrip != carried.end())
        return inStrip->get();
    const auto defined = definitions.find(name);
    return defined != definitions.end() ? defined->second.get() : nullptr;
}

bool Inventory::isKnownObject(const ObjectName& name) const
{
    return find(name) != nullptr;
}

bool Inventory::isCarried(const ObjectName& name) const
{
    return findCarried(name) != carried.end();
}

bool Inventory::wasTaken(const ObjectName& name) const
{
    if (isCarried(name))
        return true;
    const auto defined = definitions.find(name);
    return defined != definitions.end() && defined->second->taken;
}

unsigned int Inventory::indexOf(const ObjectName& name) const
{
    // With no match findCarried returns end, so the result is the strip's size, e.g. 3 for a strip
    // of three.
    return static_cast<unsigned int>(findCarried(name) - carried.begin());
}

bool Inventory::take(const ObjectName& name)
{
    const auto defined = definitions.find(name);
    if (defined == definitions.end())
        return false;
    // Set before the move and never reset by remove, which is what wasTaken reads for an object
    // put back.
    defined->second->taken = true;
    carried.push_back(std::move(defined->second));
    definitions.erase(defined);
    return true;
}

bool Inventory::remove(const ObjectName& name)
{
    const auto inStrip = findCarried(name);
    if (inStrip == carried.end())
        return false;
    // Turns the const iterator into a mutable one at the same offset.
    const auto at = carried.begin() + (inStrip - carried.cbegin());
    std::unique_ptr<InventoryObject> object = std::move(*at);
    carried.erase(at);
    // The object goes back under its own stored name, which may differ from the name it was found
    // by.
    const ObjectName key = object->name;
    definitions[key] = std::move(object);
    return true;
}

void Inventory::moveTo(const ObjectName& name, int index)
{
    const auto inStrip = findCarried(name);
    const int count = static_cast<int>(carried.size());
    if (inStrip == carried.end() || index < 0 || index >= count)
        return;
    const auto from = carried.begin() + (inStrip - carried.cbegin());
    // The index counts from the end. With the strip [A, B, C, D], moveTo(A, 0) puts to at D and
    // the first rotate gives [B, C, D, A]; moveTo(D, 3) puts to at A and the second gives [D, A,
    // B, C].
    const auto to = carried.begin() + (count - 1 - index);
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else if (to < from)
        std::rotate(to, from, from + 1);
}

void Inventory::serialize(SerializeArchive& archive)
{
    if (archive.isSaving())
    {
        unsigned int count = static_cast<unsigned int>(carried.size());
        archive % count;
        for (const std::unique_ptr<InventoryObject>& object : carried)
        {
            ObjectName name = object->name;
            archive % name;
        }
        count = static_cast<unsigned int>(definitions.size());
        archive % count;
        for (const auto& entry : definitions)
        {
            ObjectName name = entry.first;
            archive % name % entry.second->taken;
        }
    }
    else if (archive.isLoading())
    {
        // A count is only an upper bound: reading past the stored values throws, so a damaged count can
        // neither allocate nor loop beyond the archive.
        unsigned int count = 0;
        archive % count;
        for (unsigned int i = 0; i < count; ++i)
        {
            ObjectName name;
            archive % name;
            // A name no longer defined, or already taken by an earlier entry, makes take return
            // false and is dropped.
            take(name);
        }
        // The same variable now reads the count of the definitions.
        archive % count;
        for (unsigned int i = 0; i < count; ++i)
        {
            ObjectName name;
            bool taken = false;
            archive % name % taken;
            const auto defined = definitions.find(name);
            // Only sets the flag: every flag of a freshly read inventory is false, so there is
            // nothing to clear.
            if (taken && defined != definitions.end())
                defined->second->taken = true;
        }
    }
}
}
