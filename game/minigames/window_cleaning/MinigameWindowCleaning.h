#pragma once

#include "game/minigames/puzzles/frame/MinigameTopState.h"
#include "game/minigames/window_cleaning/WindowCleaningConfig.h"
#include "game/minigames/window_cleaning/WindowCleaningEvents.h"
#include "game/minigames/window_cleaning/WindowCleaningRecord.h"

#include "game/fsm/FsmEvents.h"
#include "game/fsm/StateLiveness.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace WindowCleaningStates
{
struct Control;
}

// The window-cleaning minigame: the bowl of cleaning mixture goes on the table, the sponge is wetted
// in it and rubbed over the ten greasy sections of the window until all are clean. The frame's top
// state with the effect offset of the rubbing, the glow on the table, its own skip test and cheat,
// and a wet sponge that dries when the player leaves.
//
// The frame's Reinit slot names Finish: nothing here rebuilds Control, the cheat finishes and leaves.
struct MinigameWindowCleaning
    : MinigameTopState<MinigameWindowCleaning, WindowCleaningStates::Control,
                       Gamecore::Minigames::Puzzles::WindowCleaning::Minigame, WindowCleaningEvents::Finish,
                       WindowCleaningEvents::Finish>
{
    typedef Gamecore::Minigames::Puzzles::WindowCleaning::Minigame Record;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();

    explicit MinigameWindowCleaning(my_context context);

    // Both the bowl of cleaning mixture and the sponge have been taken, now or before.
    bool isSkipAllowed() const;
    void readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config);
    // The glow on the table shows only while the bowl is taken and not placed.
    void prepareScene();
    // An unsolved minigame: the record becomes that of a cleaned window, the bowl and the sponge leave
    // the inventory, then Finish and the way out are posted. False, with nothing done, when solved.
    bool cheatSolve();
    // A wet sponge dries on the way out.
    void cleanUp();

    Gamecore::Minigames::Puzzles::WindowCleaning::CorrectFxOffset correctFxOffset;
};

namespace WindowCleaningStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: it remembers where the pointer was last and turns clicks on the scene into the
// minigame's events (handlers of priority 6); a click on an object completes when its release event
// comes back here, on "exit" by leaving, elsewhere as an unresolved click that the inner state hears
// at once.
struct Control : sc::simple_state<Control, MinigameWindowCleaning::orthogonal<1>, ControlStates::Init>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<WindowCleaningEvents::SceneObjectMouseDown>,
                      sc::custom_reaction<WindowCleaningEvents::SceneObjectMouseUp>>
        reactions;

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const WindowCleaningEvents::SceneObjectMouseDown& event);
    sc::result react(const WindowCleaningEvents::SceneObjectMouseUp& event);

    // A left press reached the minigame and its release has not come yet.
    bool pressed = false;
    // The left button is down, as the last left press or release that reached the handlers says, whoever
    // took it: a state entered from a press the frame delivers late learns whether its release has come.
    bool buttonDown = false;
    // The pointer at the last mouse event; at first a point off the screen.
    int mouseX = 10000;
    int mouseY = 10000;

private:
    bool onMouse(const FsmEvents::MouseEvent& event);
    void onMousePassedOver(const FsmEvents::MouseEvent& event);
    bool onSetCursor(const FsmEvents::SetCursor& event);

    StateLiveness liveness;
};

namespace ControlStates
{
// Shows the bowl and the grease as the record has them, once both files were read, and goes on to
// Idle (a window clean but unsolved finishes first); otherwise it stays, holding back the inventory
// clicks.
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
