#pragma once

#include "engine/anim/AnimationSetCallback.h"
#include "game/data/LocationUpdateCallback.h"
#include "game/fsm/StateLiveness.h"
#include "game/fsm/states/GameplayScenario.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list/list40.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SceneGame;
class SceneNode;
class SceneObject2d;
template <class N>
class AnimationSet;
class SoundInst;

namespace Gamecore
{
class Location;
class Object;
class Zone;
}

namespace FsmStates
{
struct MinigameReturnTarget;
namespace LocationStates
{
struct FadeIn;
}

// The adventure screen: one location of the current zone with its objects, or an inset drawn over the
// location behind it. The objects' records belong to the game data and outlive the screen; the screen
// builds scene objects from them at entry and writes their state back every frame. Going to another
// location of the zone, opening and closing an inset and a re-read location file all re-enter it.
struct Location : sc::state<Location, GameplayScenario, LocationStates::FadeIn>, Gamecore::LocationUpdateCallback
{
    // Runs a location script once the transition that posted it is complete.
    struct ExecuteScript : sc::event<ExecuteScript>
    {
        explicit ExecuteScript(std::string scriptPath) : scriptPath(std::move(scriptPath)) {}
        std::string scriptPath;
    };
    // The shown location's file was read again: the screen is built anew.
    struct EventReload : sc::event<EventReload> {};
    // Starts the minigame whose entry the event carries (an instance of `enterMinigame`). The game
    // starts its minigames by their own events; this one lets a minigame that the game does not list
    // be started the same way.
    struct EventEnterMinigame : sc::event<EventEnterMinigame>
    {
        typedef sc::result (*Entry)(Location& location);
        explicit EventEnterMinigame(Entry entry) : entry(entry) {}
        Entry entry;
    };

    // The twenty minigame starts come after the inset and before the hidden-object scene.
    typedef mpl::list32<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::GotoInZoneLocation>,
                        sc::custom_reaction<FsmEvents::GotoInSet>,
                        sc::custom_reaction<FsmEvents::GotoMinigameBanishSpirits>,
                        sc::custom_reaction<FsmEvents::GotoMinigameGraveyardGrease>,
                        sc::custom_reaction<FsmEvents::GotoMinigameSpiritRevealingMixture>,
                        sc::custom_reaction<FsmEvents::GotoMinigameAconiteAntidote>,
                        sc::custom_reaction<FsmEvents::GotoMinigameVoodooDoll>,
                        sc::custom_reaction<FsmEvents::GotoMinigameWindowCleaning>,
                        sc::custom_reaction<FsmEvents::GotoMinigameHexBones>,
                        sc::custom_reaction<FsmEvents::GotoMinigameOuijiBoard>,
                        sc::custom_reaction<FsmEvents::GotoMinigamePiano>,
                        sc::custom_reaction<FsmEvents::GotoMinigameDoveCote>,
                        sc::custom_reaction<FsmEvents::GotoMinigameRats>,
                        sc::custom_reaction<FsmEvents::GotoMinigameCellarDoors>,
                        sc::custom_reaction<FsmEvents::GotoMinigameSortApothecaryItems>,
                        sc::custom_reaction<FsmEvents::GotoMinigameSpiritLock>,
                        sc::custom_reaction<FsmEvents::GotoMinigameBlockedWell>,
                        sc::custom_reaction<FsmEvents::GotoMinigameSail>,
                        sc::custom_reaction<FsmEvents::GotoMinigameLeeches>,
                        sc::custom_reaction<FsmEvents::GotoMinigameCemeteryGate>,
                        sc::custom_reaction<FsmEvents::GotoMinigameVoodooCircle>,
                        sc::custom_reaction<FsmEvents::GotoMinigameSkullsObey>,
                        sc::custom_reaction<EventEnterMinigame>, sc::custom_reaction<FsmEvents::GotoHob>,
                        sc::custom_reaction<FsmEvents::GotoCutscene>, sc::custom_reaction<FsmEvents::SetCursor>,
                        sc::custom_reaction<FsmEvents::HintRequested>, sc::custom_reaction<FsmEvents::CloseInset>,
                        sc::custom_reaction<ExecuteScript>, sc::custom_reaction<FsmEvents::Update>,
                        sc::custom_reaction<EventReload>>
        reactions;

    // What the next entry shows (zone and location name hashes; a back location of 0 is none), read
    // and cleared by the entry.
    static boost::optional<std::uint32_t> nextZone;
    static boost::optional<std::uint32_t> nextLocation;
    static boost::optional<std::uint32_t> nextBackLocation;
    // Handed over by a hidden-object scene as it ends: a script to run once entered, and a fade from
    // black.
    static boost::optional<std::string> pendingScript;
    static bool fadeInOnEntry;
    static void clearSlots();

    // One scene object per object of the shown location, in the location's file order.
    struct ObjectEntry
    {
        boost::intrusive_ptr<Gamecore::Object> object;
        SceneObject2d* node = nullptr;
        std::unique_ptr<SoundInst> sound;
    };

    explicit Location(my_context context);
    ~Location() override;
    // Leaving by a transition (a re-entry too): the location's exit script and the exit notices.
    void exit();

    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::GotoInZoneLocation& event);
    sc::result react(const FsmEvents::GotoInSet& event);
    sc::result react(const FsmEvents::GotoMinigameBanishSpirits& event);
    sc::result react(const FsmEvents::GotoMinigameGraveyardGrease& event);
    sc::result react(const FsmEvents::GotoMinigameSpiritRevealingMixture& event);
    sc::result react(const FsmEvents::GotoMinigameAconiteAntidote& event);
    sc::result react(const FsmEvents::GotoMinigameVoodooDoll& event);
    sc::result react(const FsmEvents::GotoMinigameWindowCleaning& event);
    sc::result react(const FsmEvents::GotoMinigameHexBones& event);
    sc::result react(const FsmEvents::GotoMinigameOuijiBoard& event);
    sc::result react(const FsmEvents::GotoMinigamePiano& event);
    sc::result react(const FsmEvents::GotoMinigameDoveCote& event);
    sc::result react(const FsmEvents::GotoMinigameRats& event);
    sc::result react(const FsmEvents::GotoMinigameCellarDoors& event);
    sc::result react(const FsmEvents::GotoMinigameSortApothecaryItems& event);
    sc::result react(const FsmEvents::GotoMinigameSpiritLock& event);
    sc::result react(const FsmEvents::GotoMinigameBlockedWell& event);
    sc::result react(const FsmEvents::GotoMinigameSail& event);
    sc::result react(const FsmEvents::GotoMinigameLeeches& event);
    sc::result react(const FsmEvents::GotoMinigameCemeteryGate& event);
    sc::result react(const FsmEvents::GotoMinigameVoodooCircle& event);
    sc::result react(const FsmEvents::GotoMinigameSkullsObey& event);
    sc::result react(const EventEnterMinigame& event);
    sc::result react(const FsmEvents::GotoHob& event);
    sc::result react(const FsmEvents::GotoCutscene& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const FsmEvents::HintRequested& event);
    sc::result react(const FsmEvents::CloseInset& event);
    sc::result react(const ExecuteScript& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const EventReload& event);

    void onLocationUpdated(std::uint32_t locationKey) override;

    // The start of a minigame, the same for all of them: the text message goes, the minigame's return
    // target remembers where the player stands, the carried object goes back to the strip, and the
    // minigame's top state `Target` follows (`Target::returnTarget`).
    template <class Target>
    static sc::result enterMinigame(Location& location)
    {
        location.prepareMinigame(Target::returnTarget);
        return location.template transit<Target>();
    }

    // The objects under the point (window pixels) are appended to the list, in file order.
    void collectObjectsAt(std::vector<Gamecore::Object*>& objects, float x, float y) const;
    // The object in front: the smallest z, the earlier one on equal z; null for an empty list.
    static Gamecore::Object* frontmostObject(const std::vector<Gamecore::Object*>& objects);
    Gamecore::Object* findObjectOfNode(const SceneObject2d* node) const;
    SceneObject2d* findObjectNode(const Gamecore::Object* object) const;
    SoundInst* findObjectSound(const Gamecore::Object* object) const;
    // The cursor handler: "idle", or the cursor of the object in front under the pointer.
    bool onSetCursor(int x, int y);

    // Copies the scene object's changing state into the object's record.
    static void storeObjectState(SceneObject2d& node, Gamecore::Object& object);

    Gamecore::Location* getCurrentLocation() const { return currentLocation; }
    Gamecore::Location* getBackLocation() const { return backLocation; }
    SceneGame* getLocationScene() const { return locationScene.get(); }
    SceneGame* getBackScene() const { return backScene.get(); }
    SceneGame* getFadeInScene() const { return fadeInScene.get(); }
    SceneObject2d* getBlackOverlay() const { return blackOverlay; }
    bool isFadeInRequested() const { return fadeInRequested; }
    const std::vector<ObjectEntry>& getObjectEntries() const { return objectEntries; }

    // The location screen while it exists, else null.
    static Location* live();

private:
    void prepareMinigame(MinigameReturnTarget& target);
    // Builds the location's objects into the scene; only front objects keep entries and sounds. A back
    // scene (the room behind an inset) leaves out the objects a player would click.
    void buildObjects(SceneGame& scene, Gamecore::Location& location, bool front);
    void applyObjectState(SceneObject2d& node, std::unique_ptr<SoundInst>* sound, Gamecore::Object& object);
    // The location's music and ambient loop through the scenario.
    void startLocationSound();
    void createBlackOverlay();
    void onGotoInZoneLocation(std::uint32_t zone, std::uint32_t location);
    // The zone of the shown location, else the gameplay's.
    Gamecore::Zone* currentZone() const;

    std::unique_ptr<SceneGame> locationScene;
    std::vector<ObjectEntry> objectEntries;
    std::map<const Gamecore::Object*, std::size_t> entryIndex;
    std::unique_ptr<SceneGame> backScene;
    std::unique_ptr<SceneGame> fadeInScene;
    SceneObject2d* blackOverlay = nullptr;
    bool fadeInRequested = false;
    Gamecore::Location* currentLocation = nullptr;
    Gamecore::Location* backLocation = nullptr;
    StateLiveness liveness;
};

namespace LocationStates
{
struct Normal;

// The location's first mode: when the screen was asked to fade in, the black overlay fades out over a
// second, then the player takes over in `Normal`. Nothing reaches the objects meanwhile.
struct FadeIn : sc::state<FadeIn, Location>, AnimationSetCallback<SceneNode>
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef sc::custom_reaction<EventEnd> reactions;

    static constexpr double fadeSeconds = 1.0;

    explicit FadeIn(my_context context);
    ~FadeIn() override;

    sc::result react(const EventEnd& event);

    void finished(AnimationSetInst<SceneNode>* instance) override;

    // The fade's animation set while it runs, else null.
    const AnimationSet<SceneNode>* getFade() const { return fade.get(); }

private:
    boost::intrusive_ptr<AnimationSet<SceneNode>> fade;
};
}
}
