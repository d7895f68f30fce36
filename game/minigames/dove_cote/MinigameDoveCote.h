#pragma once

#include "game/minigames/dove_cote/DoveCoteEvents.h"
#include "game/minigames/dove_cote/DoveCoteRecord.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"

#include "game/fsm/FsmEvents.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>
#include <string>
#include <vector>

class SceneNode;
class SceneObject2d;
class SceneTexturedLine2d;
template <class N>
class AnimationSet;
class TextureInst;

namespace FsmStates
{
namespace DoveCoteStates
{
struct Control;
}

// The dove cote: seeds on the feeder lure the dove in, the lock pipes shut the cote's doors, and a rope
// threaded from ring to ring over the rolls must run straight between the two rolls of every lock pair.
// The frame's top state with the board it builds over the layout: a rope tile per pair of rolls, made
// when first shown, the loose rope end and the pictures of the lock pipes.
struct MinigameDoveCote
    : MinigameTopState<MinigameDoveCote, DoveCoteStates::Control, Gamecore::Minigames::Puzzles::DoveCote::Minigame,
                       DoveCoteEvents::Finish, DoveCoteEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::DoveCote::Minigame Record;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();
    static const char* const ropeTilePicture;
    static const char* const clickSound;
    // The string table's text of "puzzles/dove_cote/hints/<name>".
    static std::string hintText(const char* name);

    explicit MinigameDoveCote(my_context context);

    // Both the rope and the seeds have been taken, now or before.
    bool isSkipAllowed() const;
    // The board over the layout just read, and the entry's text that no dove is inside. Seeds laid for
    // a dove that never came in (the game was left during its flight) are back in the strip.
    void prepareScene();
    // The finishing sound; a carried rope and seeds are used up.
    void finishEffects();
    // A skipped or cheated cote looks as a won one does: the dove lured in, every door shut and the rope
    // run from ring to ring along the configured sequence.
    void arrangeSolved();

    // The lock pipes' pictures, the tile matrix and the rope end, once; false without a loaded record.
    bool buildBoard();
    // The record, both files and the board are ready: the cote can be shown and played.
    bool everythingLoaded() const;
    void hideRopeTiles();
    // The tile between rolls a and b (either order), made hidden on first use; null for a roll outside
    // the configuration.
    SceneTexturedLine2d* ropeTile(std::uint32_t a, std::uint32_t b);
    // The scene object of that id of the name table; null when the scene lacks it.
    SceneObject2d* findSceneNodeById(std::uint32_t id) const;
    // The flying dove out of sight, its flight (that set, when it still plays on the dove) stopped: a
    // flight left unfinished leaves no dove in the air.
    void hideDove(const AnimationSet<SceneNode>* flight) const;
    // The centre of roll r's object; none when the layout lacks it.
    boost::optional<std::pair<float, float>> rollCentre(std::uint32_t r) const;
    // The summed distances between the positions of consecutive rolls of the list.
    float ropeLength(const std::vector<std::uint32_t>& rolls) const;

    // The seeds leave the feeder for the strip, where they are to be laid again; nothing when they are
    // there already.
    void returnSeeds() const;

    // The text now, or at the next delivery.
    void showHint(const char* name) const;
    void postHint(const char* name) const;

    bool boardBuilt = false;
    SceneTexturedLine2d* ropeEnd = nullptr;
    // [a][b] with a < b; null where no tile was made yet.
    std::vector<std::vector<SceneTexturedLine2d*>> ropeTiles;
    std::vector<boost::intrusive_ptr<TextureInst>> lockPipeDownPictures;
    std::vector<boost::intrusive_ptr<TextureInst>> lockPipeUpPictures;
};

namespace DoveCoteStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: clicks on the rolls, the pipes, the doors and the feeder become the dove cote's
// events, a right click its RightClick; while busy every press is forgotten.
struct Control : MinigameControl<Control, MinigameDoveCote, ControlStates::Init, DoveCoteEvents::IdleClick>
{
    explicit Control(my_context context) : MinigameControl(context) {}

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
    bool busyForgetsPress() const { return true; }
    void onRightClick();
};

namespace ControlStates
{
// Shows the cote as the record has it once the record, both files and the board are ready, then goes
// on where the record stands; otherwise it stays, holding back the inventory clicks.
struct Init : sc::state<Init, Control>
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<EventContinue>, sc::deferral<FsmEvents::InventoryObjectClicked>> reactions;

    explicit Init(my_context context);

    sc::result react(const EventContinue& event);
};
}
}
}
