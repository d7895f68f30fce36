#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/Name.h"
#include "engine/core/Serializable.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class LuaFsmInst;
class TiXmlElement;
struct AnimationSetTag;

namespace Gamecore
{
class Cursor;
class InventoryObject;
class Location;

// The lasting record of one scene object of a location: how it is drawn, whether it reacts to the
// pointer, and the script instance that gives it its behaviour. The location screen builds its scene
// object from the record and writes the changing state back; the script API changes the record; the
// saved progress keeps the record. Shared by reference between the location's two containers.
class Object : public virtual IntrusivePtrBase, public Serializable
{
public:
    // An animation set playing (or stopped) on the object.
    struct AttachedAnimation : public Serializable
    {
        AttachedAnimation() = default;
        AttachedAnimation(const Name<AnimationSetTag>& name, bool looped, bool playing, double time)
            : name(name), looped(looped), playing(playing), time(time)
        {
        }
        void serialize(SerializeArchive& archive) override;

        // The interned animation path; instance -1 stands for any instance.
        Name<AnimationSetTag> name;
        bool looped = true;
        bool playing = true;
        // Seconds: the playing position.
        double time = 0.0;
    };

    // A scene document shown with the object, and the particle systems placed inside it.
    struct AttachedScene : public Serializable
    {
        void serialize(SerializeArchive& archive) override;

        std::string path;
        std::vector<std::string> particleSystems;
        // Seconds of presimulation, parallel to `particleSystems`.
        std::vector<double> particlePresims;
    };

    enum SoundType
    {
        soundEffect = 0, // "sfx": the sound-effects group
        soundAmbient = 1, // "env": the ambient group
    };
    struct Sound
    {
        std::string path;
        SoundType type = soundEffect;
    };

    // A new object for the location, named `name` (its key is the name hash of the name).
    Object(Location* location, const std::string& name);
    // A copy with every member; the copy shares the script instance (used when a location file is
    // read again).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    ~Object() override;

    // Reads one "object" element of the ".loc" file `locationPath` (file paths resolve against it).
    // Throws TiXmlExt::Exception for a missing required attribute or element value, a text that does
    // not convert, or a sound type other than "sfx" and "env"; the partly built object is dropped.
    static boost::intrusive_ptr<Object> load(Location* location, const TiXmlElement* element,
                                             const std::string& locationPath);

    // The script reactions. Each runs its function in the instance's current state when that state
    // defines it, with the object's full name first; without a script instance nothing happens.
    // Mouse event types 0 to 6 (left, right, middle button down and up, move); others call nothing.
    void onMouseEvent(int type);
    void onInventoryApplied(const Name<InventoryObject>& object);
    void onSpiritRevealed();
    // The animation path goes to the script relative to the folder of the script's file.
    void onAnimationFinished(const std::string& animationPath);

    // "onStateLeave" in the current state when the machine has it, then the new state (also one the
    // machine lacks), then "onStateEnter" in it when the machine has it.
    void gotoState(std::uint32_t stateKey);

    void setTimer(double seconds) { timer = seconds; }
    // Counts the timer down; when it drops below 0 on an object with a script, the timer is cleared and
    // "onTimer" runs. Without a script the timer stays set below 0.
    void update(double dt);

    void addAttachedAnimation(const Name<AnimationSetTag>& name, bool looped, bool playing, double time);
    // The first attached animation of the same path whose instances are equal or either negative; null
    // when none.
    AttachedAnimation* findAttachedAnimation(const Name<AnimationSetTag>& name);
    // Erases the entry at `position`; a position past the end changes nothing.
    void removeAttachedAnimation(std::size_t position);

    // Position, pivot, rotation, size, pictures, animations, looks, flags, particle systems, the
    // attached scene, cursor, timer and the script's state; not the names, the sound or the
    // object's own presimulation times.
    void serialize(SerializeArchive& archive) override;

    Location* location;
    // "zone.location.object".
    std::string fullName;
    std::uint32_t key;
    boost::intrusive_ptr<LuaFsmInst> script;
    // z is the depth: the object with the smallest z is in front.
    Math::Vector3 position;
    Math::Vector2 pivot;
    // Radians.
    float rotation = 0.0f;
    boost::optional<float> width;
    boost::optional<float> height;
    boost::optional<std::string> texture;
    boost::optional<std::string> material;
    boost::optional<Sound> sound;
    std::vector<AttachedAnimation> attachedAnimations;
    float alpha = 1.0f;
    float scale = 1.0f;
    bool interactive = true;
    bool enabled = true;
    bool visible = true;
    std::vector<std::string> particleSystems;
    std::vector<double> particlePresims;
    boost::optional<AttachedScene> attachedScene;
    bool sceneLooped = true;
    boost::optional<Name<Cursor>> cursor;
    // Seconds left.
    boost::optional<double> timer;

private:
    void callScript(const char* function, const std::vector<std::string>& arguments);
};

typedef boost::intrusive_ptr<Object> ObjectPtr;
}
