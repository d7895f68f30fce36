/*
 * Builds a Location from its XML file and keeps its objects' state between visits. load parses the
 * file and hands the root to readLocation. readLocation fills the tallycode, the four scripts,
 * music and ambient, then adds the objects in file order and indexes each one by its name hash.
 * operator= takes the state of a location read again, with fresh copies of its objects. serialize
 * stores each object's state under its hash, so it can be applied to the data read on the next
 * start.
 */
#include "game/data/Location.h"

#include "engine/core/FileRead.h"
#include "engine/core/NameHash.h"
#include "engine/core/PathUtil.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "game/data/KeyedCollection.h"
#include "game/data/OptionalAttribute.h"
#include "game/scripting/LuaFsmInst.h"

#include <boost/filesystem/path.hpp>

#include <tinyxml.h>

namespace Gamecore
{
namespace
{
// The resolved path of the element's required attribute, when the element is there.
void readScript(const TiXmlElement* root, const char* tag, const std::string& path,
                boost::optional<std::string>& script)
{
    // Only the element is optional: an element without "script" throws, and load catches that, so
    // reading ends there.
    if (const TiXmlElement* element = root->FirstChildElement(tag))
        script = resolveRelativePath(path, TiXmlExt::attribute<std::string>(element, "script"));
}

// The file's elements in order, from the tallycode to the objects.
void readLocation(Location& location, const TiXmlElement* root, const std::string& path)
{
    if (const char* tallycode = root->Attribute("tallycode"))
        location.tallycode = tallycode;

    readScript(root, "onFirstVisit", path, location.onFirstVisit);
    readScript(root, "onEnter", path, location.onEnter);
    readScript(root, "onExit", path, location.onExit);
    readScript(root, "onHintRequest", path, location.onHintRequest);

    location.music.reset();
    if (const TiXmlElement* music = root->FirstChildElement("music"))
    {
        location.music.emplace();
        for (const TiXmlElement* track = music->FirstChildElement("track"); track;
             track = TiXmlExt::nextSiblingElement(track))
        {
            MusicTrack entry;
            entry.path = resolveRelativePath(path, TiXmlExt::attribute<std::string>(track, "src"));
            // silence_after defaults to 0, so the next track starts right after this one.
            entry.silenceAfter = optionalAttribute(track, "silence_after", 0.0);
            location.music->push_back(std::move(entry));
        }
    }

    location.ambient.reset();
    if (const TiXmlElement* ambient = root->FirstChildElement("ambient"))
        location.ambient = resolveRelativePath(path, TiXmlExt::attribute<std::string>(ambient, "src"));

    // Read through TiXmlExt::childElement, unlike the optional elements above, which use
    // FirstChildElement.
    const TiXmlElement* objects = TiXmlExt::childElement(root, "objects");
    for (const TiXmlElement* element = objects->FirstChildElement("object"); element;
         element = TiXmlExt::nextSiblingElement(element))
    {
        ObjectPtr object;
        try
        {
            object = Object::load(&location, element, path);
        }
        catch (const TiXmlExt::Exception&)
        {
            continue; // a bad object is left out; the others still load
        }
        // Two objects of one name share a key: the map keeps the later one, while the vector keeps
        // both.
        location.objectsByKey[object->key] = object;
        location.objects.push_back(object);
    }
}
}

Location::Location(Zone* zone, const std::string& name)
    : zone(zone)
    , name(name)
    , key(nameHashString(name))
{
}

Location::~Location() = default;

std::unique_ptr<Location> Location::load(Zone* zone, const std::string& name, const std::string& path)
{
    std::unique_ptr<Location> location(new Location(zone, name));
    const std::unique_ptr<char[]> text = readFileText(path);
    if (!text)
        return location;
    TiXmlDocument document;
    document.Parse(text.get(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error())
        return location;
    const TiXmlElement* root = document.FirstChildElement("location");
    if (!root)
        return location;
    try
    {
        readLocation(*location, root, path);
    }
    catch (const TiXmlExt::Exception&)
    {
        // The location keeps what was read before the error.
    }
    return location;
}

Location& Location::operator=(const Location& other)
{
    // Without this check, self-assignment would clear the objects before copying them, and every
    // object would be lost.
    if (this == &other)
        return *this;
    zone = other.zone;
    name = other.name;
    key = other.key;
    visited = other.visited;
    onFirstVisit = other.onFirstVisit;
    onEnter = other.onEnter;
    onExit = other.onExit;
    onHintRequest = other.onHintRequest;

    objectsByKey.clear();
    objects.clear();
    for (const ObjectPtr& source : other.objects)
    {
        ObjectPtr copy(new Object(*source));
        // Re-parented, so the copies refer to this location and not to the other one.
        copy->location = this;
        objects.push_back(copy);
        // Rebuilt from the vector, so for duplicate names the map again holds the later object, as
        // after reading.
        objectsByKey[copy->key] = copy;
    }
    return *this;
}

Object* Location::findObject(std::uint32_t objectKey) const
{
    auto found = objectsByKey.find(objectKey);
    return found != objectsByKey.end() ? found->second.get() : nullptr;
}

void Location::update(double dt)
{
    // By reference counted copies: a timer's script may change the location's objects.
    const std::vector<ObjectPtr> current = objects;
    for (const ObjectPtr& object : current)
        object->update(dt);
}

void Location::initObjectScripts()
{
    // A copy of the map for the same reason as in update: gotoState runs state callbacks that may
    // change the objects.
    const std::map<std::uint32_t, ObjectPtr> current = objectsByKey;
    for (const auto& entry : current)
    {
        const boost::intrusive_ptr<LuaFsmInst> script = entry.second->script;
        if (!script)
            continue;
        // A current state that the machine does not have counts as no state.
        if (!script->currentState || !script->fsm->hasState(*script->currentState))
            entry.second->gotoState(script->fsm->initialState);
    }
}

bool Location::isAnywhereAppliable(const Name<InventoryObject>& object) const
{
    return anywhereAppliable.count(object) != 0;
}

std::string Location::getAnywhereAppliableScript(const Name<InventoryObject>& object) const
{
    auto found = anywhereAppliable.find(object);
    return found != anywhereAppliable.end() ? found->second : std::string();
}

void Location::serialize(SerializeArchive& archive)
{
    archive % name % visited;
    // Only the objects in objectsByKey are saved, so of two objects sharing a name only the later
    // one's state is kept.
    serializeKeyedCollection(archive, objectsByKey, [](ObjectPtr& object) -> Serializable& { return *object; });

    // The scripts travel as file paths, each a nested object of its own.
    std::map<Name<InventoryObject>, boost::filesystem::path> scripts;
    if (archive.isSaving())
    {
        // Saving copies the strings into paths; loading below turns the paths back into strings.
        for (const auto& entry : anywhereAppliable)
            scripts.emplace(entry.first, entry.second);
    }
    serializeMapContainer(archive, scripts);
    if (archive.isLoading())
    {
        // Loading replaces every apply-anywhere entry with the saved ones.
        anywhereAppliable.clear();
        for (const auto& entry : scripts)
            anywhereAppliable.emplace(entry.first, entry.second.string());
    }
}
}
