#pragma once

#include "engine/core/CallbackSystem.h"
#include "engine/core/ResourceUpdateCallback.h"
#include "engine/core/Serializable.h"
#include "engine/resources/ResourcePackage.h"
#include "game/data/LocationUpdateCallback.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Gamecore
{
class Location;

// A group of locations played without a loading screen between them, read from its ".zone" file,
// with the resource folders that must be loaded before any of its locations is shown.
class Zone final : public ResourceUpdateCallback, public Serializable
{
public:
    explicit Zone(const std::string& name);
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;
    // The locations go first, in ascending key order.
    ~Zone() override;

    // Reads the zone file at `path`. Never throws: a missing file, or one whose root is not "zone",
    // gives the empty zone; a "dir" or "location" entry without its attributes is left out.
    static std::unique_ptr<Zone> load(const std::string& name, const std::string& path);

    // The location of the key, or null.
    Location* findLocation(std::uint32_t locationKey) const;
    boost::intrusive_ptr<ResourcePackage> getResourcePackage() const { return package; }
    // Puts every script instance of every location (ascending key) that has no state of its machine
    // into the machine's initial state.
    void initObjectScripts();

    // Reads the location file at `path` again into its location, keeping the visited flag, and tells
    // the listeners the location's key. A path that is no location file of this zone changes nothing.
    void reloadFile(const std::string& path) override;

    void addLocationListener(LocationUpdateCallback* listener) { locationListeners.connect(listener); }

    // Name, accessible flag, then each location's state under its key.
    void serialize(SerializeArchive& archive) override;

    std::string name;
    std::uint32_t key;
    // The player may travel into the zone.
    bool accessible = false;
    std::vector<std::string> dependencyDirs;
    boost::intrusive_ptr<ResourcePackage> package;
    std::map<std::uint32_t, std::unique_ptr<Location>> locations;
    // Resolved ".loc" path -> location name.
    std::map<std::string, std::string> locationFiles;
    CallbackSystem<LocationUpdateCallback> locationListeners;
};
}
