#pragma once

#include "game/minigames/blocked_well/BlockedWellEvents.h"
#include "game/minigames/blocked_well/BlockedWellRecord.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"

#include "game/fsm/FsmEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SceneNode;
class SceneObject2d;

namespace FsmStates
{
namespace BlockedWellStates
{
struct Control;
}

// The blocked well: the player spells names by clicking letters; a word that becomes a name the player
// knows goes onto its plaque, and once every configured name is spelled the puzzle is solved. The
// frame's top state with one plaque per configured name, a message on the first visit, and a skip
// meter only once every name is known.
struct MinigameBlockedWell
    : MinigameTopState<MinigameBlockedWell, BlockedWellStates::Control,
                       Gamecore::Minigames::Puzzles::BlockedWell::Minigame, BlockedWellEvents::Finish,
                       BlockedWellEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::BlockedWell::Minigame Record;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();
    static const char* const firstEnterHint;

    // Scene-object ids: positions in the name table.
    static const std::uint32_t exitId = 1;
    static const std::uint32_t firstLetterId = 2;
    static const std::uint32_t firstHighlightId = 42;
    static const std::uint32_t firstPlaqueId = 82;
    // "progress_01" has id firstProgressId + 1.
    static const std::uint32_t firstProgressId = 101;
    static const std::uint32_t letterCount = 40;
    static const std::uint32_t tableSize = 122;
    static const Name<SceneNode>& sceneName(std::uint32_t id);

    explicit MinigameBlockedWell(my_context context);

    // The first visit's message and the plaques of the names, hidden, below "scene_root".
    void prepareScene();
    // The puzzle may be skipped only once the player knows every name.
    bool isSkipAllowed() const { return data->areAllNamesKnown(); }
    // The names not spelled yet follow the spelled ones, in name order.
    void arrangeSolved();

    // A text object in the scene, not yet attached: an object of the given name holding a text child in
    // the font (the default one when the path gives none), the colour and the box width. The object
    // takes the text's box. A failure after the object was made marks it for deletion and throws on.
    SceneObject2d* createNamePlaque(const Name<SceneNode>& name, const std::string& text,
                                    const boost::optional<std::string>& fontPath, std::uint32_t colour,
                                    int layoutOption, boost::optional<float> boxWidth);
    // Every object of the scene with the name of that id.
    std::vector<SceneObject2d*> collectNamedObjects(std::uint32_t id) const;
    SceneObject2d* objectOf(std::uint32_t id) const;

    bool everythingLoaded() const { return data->loaded && configLoaded && layoutLoaded; }
};

namespace BlockedWellStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: a click on a letter of an unsolved puzzle is that letter's click; the letter under
// the pointer shows its highlight while the puzzle is not busy.
struct Control : MinigameControl<Control, MinigameBlockedWell, ControlStates::Init, BlockedWellEvents::IdleClick>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::transition<BlockedWellEvents::Reinit, Control>,
                      sc::custom_reaction<BlockedWellEvents::UpdateLetterHighlights>>
        reactions;

    explicit Control(my_context context) : MinigameControl(context) {}
    // The highlight goes with the region: a Control entered anew knows no letter under the pointer.
    ~Control();

    // Every mouse event keeps the pointer's position for the highlights.
    sc::result react(const FsmEvents::MouseEvent& event);
    using MinigameControl::react;
    sc::result react(const BlockedWellEvents::UpdateLetterHighlights& event);

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
    void onPointerMove(const FsmEvents::MouseEvent& event);
    // The pointer rests on something drawn over the well (the HUD, a dialog): no letter is under it.
    void onPointerElsewhere(const FsmEvents::MouseEvent& event);

    // The letter whose highlight shows (or would, while busy); none over no letter.
    const boost::optional<std::uint32_t>& getHighlighted() const { return highlighted; }
    // The highlight goes dark and its letter is forgotten, as in a Control entered anew: the next pointer
    // move lights the letter under it.
    void forgetHighlight();

private:
    // The letter index of a table id, when it is a letter of the alphabet.
    boost::optional<std::uint32_t> letterOf(std::uint32_t id) const;
    void showHighlight(std::uint32_t letter, bool on) const;

    boost::optional<std::pair<int, int>> pointer;
    boost::optional<std::uint32_t> highlighted;
};

namespace ControlStates
{
// Shows the spelled names on their plaques and the progress they reached once the record and both
// files were read, then goes on to play; otherwise it stays, holding back the inventory clicks. A
// letter clicked while it rebuilds waits for the next Idle.
struct Init : sc::state<Init, Control>
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<EventContinue>, sc::deferral<FsmEvents::InventoryObjectClicked>,
                      sc::deferral<BlockedWellEvents::LetterClicked>>
        reactions;

    explicit Init(my_context context);

    sc::result react(const EventContinue& event);
};
}
}
}
