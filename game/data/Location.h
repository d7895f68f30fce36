#pragma once

#include "engine/core/Name.h"
#include "engine/core/Serializable.h"
#include "game/data/Object.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Gamecore
{
class InventoryObject;
class Zone;

// One track of a location's playlist.
struct MusicTrack
{
    std::string path;
    // Seconds of silence after the track before the next one starts.
    double silenceAfter = 0.0;
};

// One adventure screen of a zone, read from its ".loc" file: the scene objects with their scripts, the
// scripts run on entering, leaving and asking for a hint, the music and ambient loop, and the inventory
// objects that may be applied anywhere on it. Lives with its zone and keeps its objects' state between
// visits.
class Location final : public Serializable
{
public:
    Location(Zone* zone, const std::string& name);
    Location(const Location&) = delete;
    ~Location();

    // Reads the location file at `path`. Never throws: a file that is missing or does not parse gives
    // the empty location, and a reading error outside an object element ends the reading there, so the
    // location keeps what was read before it. A bad object element is left out.
    static std::unique_ptr<Location> load(Zone* zone, const std::string& name, const std::string& path);

    // Takes the other location's read state when its file is read again: zone, name, key, visited flag,
    // the four scripts, and copies of its objects, which then belong to this location. Music, ambient,
    // apply-anywhere scripts and tallycode stay.
    Location& operator=(const Location& other);

    // The object of the key, or null.
    Object* findObject(std::uint32_t objectKey) const;

    // One frame of every object, in file order.
    void update(double dt);
    // Puts every object (ascending key) whose script instance has no state, or one its machine lacks,
    // into the machine's initial state.
    void initObjectScripts();

    bool isAnywhereAppliable(const Name<InventoryObject>& object) const;
    // The script stored for the object; empty when there is none.
    std::string getAnywhereAppliableScript(const Name<InventoryObject>& object) const;

    // Name, visited flag, each object's state under its key, and the apply-anywhere scripts.
    void serialize(SerializeArchive& archive) override;

    Zone* zone;
    std::string name;
    std::uint32_t key;
    bool visited = false;
    boost::optional<std::string> onFirstVisit;
    boost::optional<std::string> onEnter;
    boost::optional<std::string> onExit;
    boost::optional<std::string> onHintRequest;
    std::map<std::uint32_t, ObjectPtr> objectsByKey;
    // Not set when the file has no "music": entering the location then leaves the playlist running.
    boost::optional<std::vector<MusicTrack>> music;
    boost::optional<std::string> ambient;
    // File order: the drawing and update order. Two objects of one name are both here.
    std::vector<ObjectPtr> objects;
    std::map<Name<InventoryObject>, std::string> anywhereAppliable;
    // Level code for the tracking events; empty sends none.
    std::string tallycode;
};
}
