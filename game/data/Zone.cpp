/*
 * Builds a zone from its XML file. The dependency folders are resolved relative to that file and
 * put into the zone's resource package. Each listed location is loaded and stored under its key,
 * and its resolved file path is recorded against its name. reloadFile uses that record to map a
 * changed file back to its Location. It then copies a fresh load into the existing object, reruns
 * its scripts and notifies the listeners. serialize writes name and flag, then each location's
 * state.
 */
#include "game/data/Zone.h"

#include "engine/core/FileRead.h"
#include "engine/core/NameHash.h"
#include "engine/core/PathUtil.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "engine/core/Timer.h"
#include "engine/resources/ResourcePackage.h"
#include "game/data/KeyedCollection.h"
#include "game/data/Location.h"

#include <tinyxml.h>

namespace Gamecore
{
Zone::Zone(const std::string& name)
    : name(name)
    , key(nameHashString(name))
    , package(new ResourcePackage())
{
}

Zone::~Zone()
{
    // Without this, member destruction would destroy the locations after the later-declared
    // locationFiles and locationListeners; resetting here runs each Location's destructor while
    // every member still exists.
    for (auto& entry : locations)
        entry.second.reset();
}

std::unique_ptr<Zone> Zone::load(const std::string& name, const std::string& path)
{
    std::unique_ptr<Zone> zone(new Zone(name));
    TiXmlDocument document;
    // A missing file leaves the document empty, so the root lookup below fails and the empty zone
    // is returned.
    if (const std::unique_ptr<char[]> text = readFileText(path))
        document.Parse(text.get(), nullptr, TIXML_ENCODING_UTF8);
    // A parse error keeps whatever was read before it.
    const TiXmlElement* root = document.FirstChildElement("zone");
    if (!root)
        return zone;

    if (const TiXmlElement* dependencies = root->FirstChildElement("dependencies"))
    {
        for (const TiXmlElement* dir = dependencies->FirstChildElement("dir"); dir;
             dir = TiXmlExt::nextSiblingElement(dir))
        {
            try
            {
                // src is resolved against the zone file's own path.
                zone->dependencyDirs.push_back(resolveRelativePath(path, TiXmlExt::attribute<std::string>(dir, "src")));
            }
            catch (const TiXmlExt::Exception&)
            {
                continue; // an entry without its folder is left out
            }
        }
        // The package is refilled from the whole list, and only when a dependencies element
        // exists; a zone without one keeps an empty package.
        zone->package->clear();
        for (const std::string& dir : zone->dependencyDirs)
            zone->package->addFolder(dir, true);
    }

    if (const TiXmlElement* locations = root->FirstChildElement("locations"))
    {
        for (const TiXmlElement* entry = locations->FirstChildElement("location"); entry;
             entry = TiXmlExt::nextSiblingElement(entry))
        {
            std::string locationName;
            std::string locationPath;
            try
            {
                locationName = TiXmlExt::attribute<std::string>(entry, "name");
                // The extension is appended before resolving: src "rooms/hall" becomes the
                // resolved path of "rooms/hall.loc", and that resolved string is what reloadFile
                // is later called with.
                locationPath = resolveRelativePath(path, TiXmlExt::attribute<std::string>(entry, "src") + ".loc");
            }
            catch (const TiXmlExt::Exception&)
            {
                continue; // an entry without its name or file is left out
            }
            std::unique_ptr<Location> location = Location::load(zone.get(), locationName, locationPath);
            const std::uint32_t locationKey = location->key;
            // An entry whose location has the key of an earlier one replaces it in the map, while
            // both paths stay recorded in locationFiles.
            zone->locations[locationKey] = std::move(location);
            zone->locationFiles[locationPath] = locationName;
        }
    }
    return zone;
}

Location* Zone::findLocation(std::uint32_t locationKey) const
{
    auto found = locations.find(locationKey);
    return found != locations.end() ? found->second.get() : nullptr;
}

void Zone::initObjectScripts()
{
    for (auto& entry : locations)
        entry.second->initObjectScripts();
}

void Zone::reloadFile(const std::string& path)
{
    auto recorded = locationFiles.find(path);
    const std::string locationName = recorded != locationFiles.end() ? recorded->second : std::string();
    // The location is found through the hash of the recorded name; no match returns before any
    // file is read.
    Location* location = findLocation(nameHashString(locationName));
    if (!location)
        return;
    // The fresh copy's visited flag comes from the file, so the player's progress is kept here and
    // restored after the copy.
    const bool wasVisited = location->visited;
    // The new data is copied into the existing object rather than swapped in, so pointers to the
    // Location held elsewhere stay valid.
    const std::unique_ptr<Location> fresh = Location::load(this, locationName, path);
    *location = *fresh;
    if (wasVisited)
        location->visited = true;
    // The copied-in script instances may have no state yet; this gives them their machine's
    // initial state.
    location->initObjectScripts();
    // Listeners run only after the location is fully updated and its scripts initialized.
    locationListeners.call(&LocationUpdateCallback::onLocationUpdated, location->key);
    // Reading the file is no frame time.
    if (frameTimer)
        frameTimer->reset();
}

void Zone::serialize(SerializeArchive& archive)
{
    // Name and flag precede the locations; saving and loading must follow this same order.
    archive % name % accessible;
    serializeKeyedCollection(archive, locations,
                             [](std::unique_ptr<Location>& location) -> Serializable& { return *location; });
}
}
