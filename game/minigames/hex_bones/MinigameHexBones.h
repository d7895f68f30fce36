#pragma once

#include "game/minigames/hex_bones/HexBonesBoard.h"
#include "game/minigames/hex_bones/HexBonesEvents.h"
#include "game/minigames/hex_bones/HexBonesRecord.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <cstdint>
#include <string>
#include <vector>

class SceneObject2d;
class TextureInst;

namespace FsmStates
{
namespace HexBonesStates
{
struct Control;
}

// The hex bones minigame: letter bones are thrown from a sack onto the board's slots, scrambled, and
// swapped two at a time until they spell the phrase. The frame's top state with the board: the slots
// and their tilts from the configuration, one scene object per bone below the scene's root, and the
// operations that scramble, restore, swap and redraw the bones.
struct MinigameHexBones
    : MinigameTopState<MinigameHexBones, HexBonesStates::Control, Gamecore::Minigames::Puzzles::HexBones::Minigame,
                       HexBonesEvents::Finish, HexBonesEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::HexBones::Minigame Record;

    // The pictures of a bone.
    enum class Picture
    {
        normal,
        highlighted,
        locked
    };

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();

    explicit MinigameHexBones(my_context context);

    // The alphabet and the slots with new tilts.
    void readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config);
    // The bones, thrown or restored, and the first entry's hint.
    void prepareScene();
    // Only the meter's level: Init shows or hides the meter.
    void offerSkipMeter();
    // Only a thrown, unsolved board is solved at once.
    bool cheatSolve();
    // The phrase in order, the bones redrawn there.
    void arrangeSolved();
    // Left while the swap that spells the phrase flies: the puzzle finishes now, as the landing would.
    void beforeExit();

    // One hidden bone object per letter below the scene's root; false when the record was not read.
    bool createBones();
    // A fresh (or forced) puzzle is scrambled, a running one restored; nothing unless the record, the
    // configuration and the layout were read and the bones exist.
    void throwOrRestore(bool force);
    void swapRandomBones();
    void swapBones(std::uint32_t first, std::uint32_t second);
    // Every bone in its slot's place and tilt, locked when its slot is correct, the depths folded back.
    void rebuildBones();
    void showAllBones();
    // The bone 1.0 in front of its slot until the next rebuild.
    void liftBone(std::uint32_t bone);
    boost::intrusive_ptr<TextureInst> bonePicture(std::uint32_t bone, Picture kind) const;
    void setBonePicture(std::uint32_t bone, Picture kind);
    // The bone lies on a slot whose letter is wrong.
    bool isBoneWrong(std::uint32_t bone) const;
    // The bone of a scene-table id; none for other ids and for bones the phrase does not have.
    boost::optional<std::uint32_t> boneOfId(std::uint32_t id) const;
    // Null for a bone the phrase does not have.
    SceneObject2d* boneObject(std::uint32_t bone) const;
    bool isBoardReady() const { return data->loaded && configLoaded && layoutLoaded && bonesCreated; }
    // The bones spell the phrase but the finish has not run: the swap that spelled it was still in
    // flight when the player left (or the game ended).
    bool isSpelledUnfinished() const;

    bool bonesCreated = false;
    Gamecore::Minigames::Puzzles::HexBones::Board board;
    std::vector<SceneObject2d*> boneObjects;
    std::string alphabet;
};

namespace HexBonesStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: turns clicks into the minigame's events (the sack, a wrong bone) and shows the
// scrambled-board hint for a click on nothing while the puzzle runs.
struct Control : MinigameControl<Control, MinigameHexBones, ControlStates::Init, HexBonesEvents::IdleClick>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::transition<HexBonesEvents::Reinit, Control>, sc::custom_reaction<HexBonesEvents::IdleClick>>
        reactions;

    using MinigameControl::react;

    explicit Control(my_context context) : MinigameControl(context) {}

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;

    sc::result react(const HexBonesEvents::IdleClick& event);
};

namespace ControlStates
{
// Shows the board as the record has it once everything was read, then goes on to the throw or to
// the play, finishing a board that spells the phrase unfinished; otherwise it stays, holding back the
// inventory clicks.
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
