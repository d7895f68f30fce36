#pragma once

#include "game/minigames/cellar_doors/CellarDoorsEvents.h"
#include "game/minigames/cellar_doors/CellarDoorsRecord.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"

#include "engine/core/Name.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>
#include <string>

class SceneObject2d;

namespace Gamecore
{
struct InventoryObject;
}

namespace FsmStates
{
namespace CellarDoorsStates
{
struct Control;
}

// The cellar doors: the syllables carved in a door lie under a cover until the player puts ash on the
// door; then the syllables are clicked in the order of the configured word, each lighting up. The
// frame's top state with the view of an uncovered door for a record that was revealed before, and the
// skip, offered once the ash was found, that finishes the puzzle as it stands.
struct MinigameCellarDoors
    : MinigameTopState<MinigameCellarDoors, CellarDoorsStates::Control,
                       Gamecore::Minigames::Puzzles::CellarDoors::Minigame, CellarDoorsEvents::Finish,
                       CellarDoorsEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::CellarDoors::Minigame Record;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();
    // The inventory object that uncovers the letters.
    static const Name<Gamecore::InventoryObject>& ash();
    // The hint texts of the string table, by their last key part ("letters_revealed").
    static std::string hintText(const char* key);

    explicit MinigameCellarDoors(my_context context);

    // A complete wrong choice saved earlier is dropped, and a solved door spells its word; then the door
    // is shown as the record has it.
    void prepareScene();
    // Unsolved, and the ash was found at some time.
    bool isSkipAllowed() const;
    // The ash leaves the cursor and the inventory, the door is uncovered and its word chosen, as the
    // right word leaves it; the rebuilt Control shows it so.
    void arrangeSolved();
    // A revealed door uncovered, its chosen syllables lit and the others dark.
    void showRecord();
    // Stops every fade still running on the configured syllables' highlights and leaves them dark.
    void darkenHighlights();

    // The object of a table id; null when the layout lacks it.
    SceneObject2d* object(std::uint32_t id) const;
    SceneObject2d* syllableObject(std::uint32_t syllable) const;
    SceneObject2d* highlightObject(std::uint32_t syllable) const;
    // The record, the configuration and the layout were read.
    bool everythingLoaded() const { return data->loaded && configLoaded && layoutLoaded; }

    // Set by a skip: the fades a choice started outlive the states that started them, and a skip cuts
    // the judgement that would have ended them; the Control the skip rebuilds ends them in its Init and
    // shows the solved door.
    bool choiceEndedBySkip = false;
};

namespace CellarDoorsStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: a click on the door or on a configured syllable is heard as such.
struct Control : MinigameControl<Control, MinigameCellarDoors, ControlStates::Init, CellarDoorsEvents::IdleClick>
{
    explicit Control(my_context context) : MinigameControl(context) {}

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;

private:
    // Syllable objects beyond the configured syllables take no part.
    bool isConfiguredSyllable(std::uint32_t id) const;
};

namespace ControlStates
{
// Makes the syllables of a revealed door clickable once the record and both files were read, then goes
// on to play; otherwise it stays, holding back the inventory clicks.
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
