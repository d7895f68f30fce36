/*
 * Holds one scene object of a location: its transform, looks, attached animations, particles and
 * scene, sound, timer and script instance. load builds it from an object element of the location
 * file. It reads each child element only when present and otherwise keeps the defaults. The event
 * methods pass mouse, inventory, spirit, animation and timer events to the script's current state
 * through callScript, with the object's full name as the first argument. gotoState runs the leave
 * and enter callbacks around a state change. serialize writes the changing state in a fixed order,
 * which loading reads back in the same order.
 */
#include "game/data/Object.h"

#include "engine/core/NameHash.h"
#include "engine/core/PathUtil.h"
#include "engine/core/SerializeMath.h"
#include "engine/core/TiXmlExt.h"
#include "game/data/Location.h"
#include "game/data/OptionalAttribute.h"
#include "game/data/Zone.h"
#include "game/scripting/LuaFsmInst.h"
#include "game/scripting/LuaFsmMan.h"
#include "game/scripting/ScriptCalls.h"

#include <tinyxml.h>

namespace Gamecore
{
namespace
{
// Degrees to radians: a rotationZ of 90 degrees becomes about 1.5708.
const float radiansPerDegree = 0.017453292f;

std::string fullNameOf(const Location* location, const std::string& name)
{
    // The parts are joined with dots, and a missing location or zone leaves its part empty, so an
    // object "lamp" with no location becomes "..lamp".
    const std::string zoneName = location && location->zone ? location->zone->name : std::string();
    const std::string locationName = location ? location->name : std::string();
    return zoneName + "." + locationName + "." + name;
}

// The value of the element's required "value" attribute, or the default without the element.
template <class T>
T elementValue(const TiXmlElement* object, const char* tag, T fallback)
{
    const TiXmlElement* element = object->FirstChildElement(tag);
    return element ? TiXmlExt::attribute<T>(element, "value") : fallback;
}

// Indexed by the event type passed to onMouseEvent, from 0 to 6.
const char* const mouseFunctions[] = {
    "onLMouseDown", "onLMouseUp", "onRMouseDown", "onRMouseUp", "onMMouseDown", "onMMouseUp", "onMouseMove",
};

std::string withLeadingSlash(const std::string& path)
{
    // An empty path becomes "/".
    return !path.empty() && path[0] == '/' ? path : "/" + path;
}

std::string resolvedSource(const TiXmlElement* element, const std::string& basePath)
{
    return resolveRelativePath(basePath, TiXmlExt::attribute<std::string>(element, "src"));
}
}

void Object::AttachedAnimation::serialize(SerializeArchive& archive)
{
    archive % name % looped % playing % time;
}

void Object::AttachedScene::serialize(SerializeArchive& archive)
{
    archive % path;
    serializePlainContainer(archive, particleSystems);
    serializePlainContainer(archive, particlePresims);
}

Object::Object(Location* location, const std::string& name)
    : location(location)
    , fullName(fullNameOf(location, name))
    , key(nameHashString(name))
{
}

Object::Object(const Object& other) = default;

Object::~Object() = default;

boost::intrusive_ptr<Object> Object::load(Location* location, const TiXmlElement* element,
                                          const std::string& locationPath)
{
    // A missing "name" throws before anything else is read.
    boost::intrusive_ptr<Object> object(new Object(location, TiXmlExt::attribute<std::string>(element, "name")));

    if (const TiXmlElement* position = element->FirstChildElement("position"))
    {
        object->position.x = optionalAttribute(position, "x", 0.0f);
        object->position.y = optionalAttribute(position, "y", 0.0f);
        object->position.z = optionalAttribute(position, "z", 0.0f);
    }
    if (const TiXmlElement* rotation = element->FirstChildElement("rotationZ"))
        object->rotation = optionalAttribute(rotation, "degrees", 0.0f) * radiansPerDegree;

    if (const TiXmlElement* texture = element->FirstChildElement("texture"))
        object->texture = resolvedSource(texture, locationPath);
    if (const TiXmlElement* material = element->FirstChildElement("material"))
        object->material = resolvedSource(material, locationPath);

    if (const TiXmlElement* size = element->FirstChildElement("size"))
    {
        object->width = optionalAttribute<float>(size, "width");
        object->height = optionalAttribute<float>(size, "height");
    }

    if (const TiXmlElement* animation = element->FirstChildElement("animation"))
        object->addAttachedAnimation(Name<AnimationSetTag>(resolvedSource(animation, locationPath)), true, true, 0.0);

    if (const TiXmlElement* pivot = element->FirstChildElement("pivot"))
    {
        object->pivot.y = optionalAttribute(pivot, "y", 0.0f);
        object->pivot.x = optionalAttribute(pivot, "x", 0.0f);
    }
    // Each of these reads "value" from its own element. An element present without "value" throws,
    // and a missing element keeps the default: 1 for alpha and scale, true for the flags.
    object->alpha = elementValue(element, "alpha", 1.0f);
    object->scale = elementValue(element, "scale", 1.0f);
    object->interactive = elementValue(element, "interactive", true);
    object->enabled = elementValue(element, "enable", true);

    for (const TiXmlElement* particles = element->FirstChildElement("particles"); particles;
         particles = TiXmlExt::nextSiblingElement(particles))
    {
        // The two lists stay parallel: presim i belongs to system i and defaults to 0.
        object->particleSystems.push_back(resolvedSource(particles, locationPath));
        object->particlePresims.push_back(optionalAttribute(particles, "presim", 0.0));
    }

    if (const TiXmlElement* scene = element->FirstChildElement("scene"))
    {
        object->sceneLooped = optionalAttribute(scene, "looped", false);
        AttachedScene attached;
        // A system named on the scene element itself comes first. With particles="a" and two
        // particles children, the list is "a" followed by the two children.
        if (const char* first = scene->Attribute("particles"))
        {
            attached.particleSystems.push_back(resolveRelativePath(locationPath, first));
            attached.particlePresims.push_back(optionalAttribute(scene, "presim", 0.0));
        }
        for (const TiXmlElement* particles = scene->FirstChildElement("particles"); particles;
             particles = TiXmlExt::nextSiblingElement(particles))
        {
            attached.particleSystems.push_back(resolvedSource(particles, locationPath));
            attached.particlePresims.push_back(optionalAttribute(particles, "presim", 0.0));
        }
        attached.path = resolvedSource(scene, locationPath);
        object->attachedScene = std::move(attached);
    }

    object->visible = elementValue(element, "visible", true);

    if (const TiXmlElement* script = element->FirstChildElement("script"))
    {
        const std::string path = resolvedSource(script, locationPath);
        // Without a script manager (a tool reading data files) nothing can run, so no instance is made.
        if (luaFsmMan)
        {
            // An unknown path falls back to the manager's default machine; the object gets no
            // script only when that is missing too.
            LuaFsmPtr fsm = luaFsmMan->get(path);
            if (!fsm)
                fsm = luaFsmMan->getDefaultResource();
            if (fsm)
                object->script = fsm->createInstance();
        }
    }

    if (const TiXmlElement* sound = element->FirstChildElement("sound"))
    {
        const std::string type = TiXmlExt::attribute<std::string>(sound, "type");
        Sound entry;
        if (type == "sfx")
            entry.type = soundEffect;
        else if (type == "env")
            entry.type = soundAmbient;
        else
            throw TiXmlExt::ConversionException(sound->ValueStr(), "type", type);
        entry.path = resolvedSource(sound, locationPath);
        object->sound = std::move(entry);
    }
    return object;
}

void Object::addAttachedAnimation(const Name<AnimationSetTag>& name, bool looped, bool playing, double time)
{
    attachedAnimations.emplace_back(name, looped, playing, time);
}

Object::AttachedAnimation* Object::findAttachedAnimation(const Name<AnimationSetTag>& name)
{
    for (AttachedAnimation& animation : attachedAnimations)
    {
        // The first animation whose name matches is returned; any later matching animation is not
        // reached.
        if (animation.name.matches(name))
            return &animation;
    }
    return nullptr;
}

void Object::removeAttachedAnimation(std::size_t position)
{
    // A position past the end changes nothing.
    if (position < attachedAnimations.size())
        attachedAnimations.erase(attachedAnimations.begin() + static_cast<std::ptrdiff_t>(position));
}

void Object::callScript(const char* function, const std::vector<std::string>& arguments)
{
    // The event is dropped when there is no script or no current state.
    if (!script || !script->currentState)
        return;
    // Held for the call: the script may change this object, or drop it, while it runs.
    const LuaFsmPtr fsm = script->fsm;
    callStateCallback(arguments, *fsm, *script->currentState, function);
}

void Object::onMouseEvent(int type)
{
    // Types outside the table are ignored.
    if (type < 0 || type >= static_cast<int>(sizeof(mouseFunctions) / sizeof(mouseFunctions[0])))
        return;
    callScript(mouseFunctions[type], {fullName});
}

void Object::onInventoryApplied(const Name<InventoryObject>& object)
{
    callScript("onInventoryApplied", {fullName, object.str()});
}

void Object::onSpiritRevealed()
{
    callScript("onSpiritRevealed", {fullName});
}

void Object::onAnimationFinished(const std::string& animationPath)
{
    if (!script)
        return;
    const std::string scriptFile = withLeadingSlash(script->fsm->name);
    // The leading slash makes sure rfind finds a slash. A script at the root, such as "/door.lua",
    // gives slash 0 and the folder "/".
    const std::size_t slash = scriptFile.rfind('/');
    const std::string folder = slash == 0 ? std::string("/") : scriptFile.substr(0, slash);
    // The script gets the animation path relative to its own folder, e.g. relative to "/scripts"
    // for the script "scripts/door.lua".
    callScript("onAnimationFinished", {fullName, makeRelativePath(folder, withLeadingSlash(animationPath))});
}

void Object::gotoState(std::uint32_t stateKey)
{
    if (!script)
        return;
    // Copies: the callbacks may change this object's record, or drop the object, while they run.
    const boost::intrusive_ptr<LuaFsmInst> instance = script;
    const LuaFsmPtr fsm = instance->fsm;
    const std::vector<std::string> arguments{fullName};
    // onStateLeave runs only when the current state is one the machine has.
    if (instance->currentState && fsm->hasState(*instance->currentState))
        callStateCallback(arguments, *fsm, *instance->currentState, "onStateLeave");
    // The new state is stored even when the machine lacks it; in that case no onStateEnter runs.
    instance->currentState = stateKey;
    if (fsm->hasState(stateKey))
        callStateCallback(arguments, *fsm, stateKey, "onStateEnter");
}

void Object::update(double dt)
{
    // Nothing counts down while no timer is set.
    if (!timer)
        return;
    *timer -= dt;
    // Without a script the timer stays set and keeps going below zero. For example, a timer of 0.5
    // with frames of 0.3 reaches 0.2 and then -0.1, so it fires on the second frame.
    if (*timer < 0.0 && script)
    {
        // Cleared before the call, so a new timer that onTimer sets is not wiped.
        timer.reset();
        callScript("onTimer", {fullName});
    }
}

void Object::serialize(SerializeArchive& archive)
{
    // This order is the archive format for both saving and loading, so a field added in the middle
    // shifts every value read after it.
    archive % position % pivot % rotation % width % height % texture % material;
    serializePlainContainer(archive, attachedAnimations);
    archive % alpha % scale % interactive % enabled % visible;
    serializePlainContainer(archive, particleSystems);
    archive % attachedScene % sceneLooped % cursor % timer;

    // Records whether the saved object had a script, so loading knows whether a nested script
    // state follows.
    bool hasScript = static_cast<bool>(script);
    archive % hasScript;
    if (hasScript)
    {
        // A script removed from the ".loc" file since the save: its stored state has no instance to go to.
        if (script)
            archive % *script;
        else
            archive.skip();
    }
}
}
