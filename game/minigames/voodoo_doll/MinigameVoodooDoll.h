#pragma once

#include "game/minigames/puzzles/frame/MinigameTopState.h"
#include "game/minigames/voodoo_doll/VoodooDollEvents.h"
#include "game/minigames/voodoo_doll/VoodooDollRecord.h"

#include "game/fsm/FsmEvents.h"
#include "game/fsm/StateLiveness.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>
#include <string>

class SceneObject2d;

namespace FsmStates
{
namespace VoodooDollStates
{
struct Control;
}

// The voodoo doll minigame: the ingredients are laid on a pentagram around the doll, the central one
// straight into its middle; once all lie there they are added into the middle one by one in the
// configured order, each with its effect, and the finishing effect completes the doll. The frame's top
// state with its own skip test, finish and cheat: the finish reports no reason (only a skip does), and
// the cheat finishes and leaves.
//
// The frame's Reinit slot names Finish: nothing here rebuilds Control from the top.
struct MinigameVoodooDoll
    : MinigameTopState<MinigameVoodooDoll, VoodooDollStates::Control,
                       Gamecore::Minigames::Spellmixing::VoodooDoll::Minigame, VoodooDollEvents::Finish,
                       VoodooDollEvents::Finish>
{
    typedef Gamecore::Minigames::Spellmixing::VoodooDoll::Minigame Record;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();

    explicit MinigameVoodooDoll(my_context context);

    using MinigameTopState::react;
    // The skip meter goes, the record is solved, the finish sound and the onFinish script; the exit
    // reason stays as it is. The doll stays on show.
    sc::result react(const VoodooDollEvents::Finish& event);

    // Every ingredient has been taken, now or before.
    bool isSkipAllowed() const;
    // An unsolved doll: the carried ingredients go, then Finish and the way out are posted. False, with
    // nothing done, when solved.
    bool cheatSolve();

    // The record, the scripts and the layout were all read: the doll can be built.
    bool isReady() const { return data->loaded && configLoaded && layoutLoaded; }
    // The object of an id of the name table below the scene's root; null when the layout lacks it.
    SceneObject2d* objectById(std::uint32_t id) const;
    // The object that shows ingredient k on the doll; null beyond the ingredients or when missing.
    SceneObject2d* ingredientObject(unsigned ingredient) const;
    SceneObject2d* spotObject(unsigned spot) const;
    // The free side spot nearest to the window point (the lower one of two as near); none when no side
    // spot is free.
    boost::optional<unsigned> chooseSideSpot(std::uint32_t x, std::uint32_t y) const;
    // The text of a string-table key, shown as a message.
    void showHint(const std::string& key) const;
};

namespace VoodooDollStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: turns the player's clicks into the minigame's events (handlers of priority 6): a
// release on an object of the name table clicks it, a press on an ingredient that is held for the drag
// delay clicks it while the button is still down (so that it can be dragged onto the middle). It shows
// the ingredients' tooltips and chooses the cursor. While an effect plays (`busy`) it takes input and
// does nothing.
struct Control : sc::state<Control, MinigameVoodooDoll::orthogonal<1>, ControlStates::Init>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<FsmEvents::Update>>
        reactions;

    explicit Control(my_context context);

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const FsmEvents::Update& event);

    MinigameVoodooDoll& minigame;
    MinigameVoodooDoll::Record& data;
    // A left press reached the minigame and its release has not come yet.
    bool pressed = false;
    // The ingredient object pressed on while its hold runs, and the moment of the press (see InputMoment).
    boost::optional<std::uint32_t> holdObject;
    double holdPressed = 0.0;
    // A hold that has lasted past the drag delay by `moment` runs out: the held ingredient counts as
    // clicked.
    void holdUntil(double moment);
    // The pointer at the last mouse event; at first a point off the screen.
    int mouseX = 10000;
    int mouseY = 10000;

private:
    bool onMouse(const FsmEvents::MouseEvent& event);
    void onMousePassedOver(const FsmEvents::MouseEvent& event);
    bool onSetCursor(const FsmEvents::SetCursor& event);
    void showTooltip(int x, int y);
    // An ingredient object of an ingredient the configuration has.
    bool isKnownIngredient(std::uint32_t id) const;

    boost::optional<std::uint32_t> lastFrame;
    StateLiveness liveness;
    // The input kept during an effect comes back to onMouse.
    MinigameFrame::InputTaker keptInputTaker;
};

namespace ControlStates
{
// Builds the doll as the record has it, once everything was read, and goes on to Idle, or to the
// finishing effect when everything was added but the finish has not run; otherwise it stays, holding
// back the inventory clicks.
struct Init : sc::state<Init, Control>
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<EventContinue>, sc::deferral<FsmEvents::InventoryObjectClicked>> reactions;

    explicit Init(my_context context);

    sc::result react(const EventContinue& event);

private:
    void rebuild(MinigameVoodooDoll& top);
};
}
}
}
