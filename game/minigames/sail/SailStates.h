#pragma once

#include "game/minigames/sail/MinigameSail.h"
#include "game/minigames/sail/SailEvents.h"

#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/StateLiveness.h"
#include "platform/math/Vector2.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <cstddef>

namespace Gamecore
{
struct InventoryObject;
}

namespace FsmStates
{
namespace SailStates
{
// What every inner state of the sail does with the pointer: it registers a mouse and a cursor handler
// of priority 6 that take every event, with the pointer clamped to the window, and calls S's
// `onMouse(type, x, y)` and `onCursor(x, y)`.
template <class S>
struct SailInput : sc::state<S, MinigameSail>
{
    typedef sc::state<S, MinigameSail> base_type;
    typedef typename base_type::my_context my_context;

    static const int handlerPriority = 6;
    static const int leftDown = 0;
    static const int leftUp = 1;
    static const int rightDown = 2;
    static const int rightUp = 3;
    static const int move = 6;

    explicit SailInput(my_context context) : base_type(context), top(this->template context<MinigameSail>()) {}

    sc::result react(const FsmEvents::MouseEvent& event)
    {
        const int type = event.type;
        const int x = MinigameSail::clampX(event.x);
        const int y = MinigameSail::clampY(event.y);
        this->outermost_context().addPrioritizedHandler(
            makePrioritizedHandler(handlerPriority, liveness, [this, type, x, y]() {
                static_cast<S&>(*this).onMouse(type, x, y);
                return true;
            }));
        return this->forward_event();
    }

    sc::result react(const FsmEvents::SetCursor& event)
    {
        const int x = MinigameSail::clampX(event.x);
        const int y = MinigameSail::clampY(event.y);
        this->outermost_context().addPrioritizedHandler(
            makePrioritizedHandler(handlerPriority, liveness, [this, x, y]() {
                static_cast<S&>(*this).onCursor(x, y);
                return true;
            }));
        return this->forward_event();
    }

    // Input a state that has handed the pointer on hears again from the deferred queue, as it heard it.
    sc::result react(const SailEvents::HandedOn& event)
    {
        static_cast<S&>(*this).onMouse(event.type, event.x, event.y);
        return this->discard_event();
    }

    MinigameSail& top;

protected:
    // The pointer is the next state's, which is not entered yet: the input waits for it in the deferred
    // queue, behind the event that enters it. The input has been through the machine's routing once,
    // so only the sail hears it again. A release handed on is the lifted piece's, which answers it: the
    // idle click is not played for it.
    void handOn(int type, int x, int y)
    {
        Fsm& machine = this->outermost_context();
        machine.postDeferredEvent(SailEvents::HandedOn(type, x, y));
        if (type == leftUp)
            machine.clickSoundSuppressed = true;
    }

    StateLiveness liveness;
};

// Waiting: a press on a loose piece lifts it, a press on a piece in place only says so, a release
// below the exit line leaves, and an inventory object taken from the strip hangs on the cursor. On
// entry a solved sail finishes again (once a visit), and a sail with every piece in place is ready to be
// sewn. Nothing of a sewn sail is lifted.
struct Idle : SailInput<Idle>
{
    struct EventGotoBeforeMove : sc::event<EventGotoBeforeMove> {};
    struct EventGotoSew : sc::event<EventGotoSew> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<EventGotoBeforeMove>, sc::custom_reaction<EventGotoSew>>
        reactions;

    explicit Idle(my_context context);

    using SailInput::react;
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const EventGotoBeforeMove& event);
    sc::result react(const EventGotoSew& event);

    void onMouse(int type, int x, int y);
    void onCursor(int x, int y);

private:
    // A piece was pressed: the pointer's input until BeforeMove takes over is BeforeMove's.
    bool pressed = false;
};

// A loose piece is pressed: releasing it turns it a quarter turn about the pressed point, moving the
// pointer more than 5 pixels away starts a drag.
struct BeforeMove : SailInput<BeforeMove>
{
    struct EventGotoMove : sc::event<EventGotoMove> {};
    struct EventGotoIdle : sc::event<EventGotoIdle> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<SailEvents::HandedOn>, sc::custom_reaction<EventGotoMove>,
                      sc::custom_reaction<EventGotoIdle>, sc::transition<SailEvents::LetGo, Idle>>
        reactions;

    // From Idle: the pressed piece and the press point.
    static boost::optional<std::size_t> pressedPiece;
    static boost::optional<Math::Vector2> pressPoint;
    static void resetSlots();

    explicit BeforeMove(my_context context);

    using SailInput::react;
    sc::result react(const EventGotoMove& event);
    sc::result react(const EventGotoIdle& event);

    void onMouse(int type, int x, int y);
    void onCursor(int x, int y);

    std::size_t piece = 0;
    Math::Vector2 press;

private:
    void turn();
    // A drag began: the pointer's input until Move takes over is Move's.
    bool dragging = false;
};

// A piece follows the pointer until the release, which snaps it when it lies in place.
struct Move : SailInput<Move>
{
    struct EventGotoIdle : sc::event<EventGotoIdle> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<SailEvents::HandedOn>, sc::custom_reaction<EventGotoIdle>,
                      sc::transition<SailEvents::LetGo, Idle>>
        reactions;

    // From BeforeMove: the dragged piece and the press point less the piece's position.
    static boost::optional<std::size_t> draggedPiece;
    static boost::optional<Math::Vector2> grabOffset;
    static void resetSlots();

    explicit Move(my_context context);

    using SailInput::react;
    sc::result react(const EventGotoIdle& event);

    void onMouse(int type, int x, int y);
    void onCursor(int x, int y);

    std::size_t piece = 0;
    Math::Vector2 offset;
    bool released = false;
};

// An inventory object hangs on the cursor: released over the sail, a cloth object turns into its pieces
// at the pointer; any other object is refused; a right press or a click on the HUD puts it back.
struct Apply : SailInput<Apply>
{
    struct EventGotoIdle : sc::event<EventGotoIdle> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::transition<EventGotoIdle, Idle>,
                      sc::transition<FsmEvents::NonInteractiveHudAreaClicked, Idle>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>, sc::transition<SailEvents::LetGo, Idle>>
        reactions;

    // From Idle: the object taken from the strip.
    static const Gamecore::InventoryObject* appliedObject;
    static void resetSlots();

    explicit Apply(my_context context);
    ~Apply() override;
    void exit();

    using SailInput::react;
    sc::result react(const FsmEvents::InventoryObjectClicked& event);

    void onMouse(int type, int x, int y);
    void onCursor(int x, int y);

    const Gamecore::InventoryObject* object = nullptr;
};

// Every piece lies in place: the needle sews the sail, whose seam fades in, and the puzzle finishes
// three seconds later; the thread and other objects are refused and put back. Never left for another
// inner state.
struct Sew : SailInput<Sew>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<FsmEvents::MouseEvent>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<SailEvents::LetGo>>
        reactions;

    static const char* const threadHint;
    static const char* const wrongItemHint;
    static const double sewSeconds;
    static const double seamFadeSeconds;
    // "thread", which is told apart from the other wrong objects.
    static const Name<Gamecore::InventoryObject>& thread();

    explicit Sew(my_context context);
    ~Sew() override;

    using SailInput::react;
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const SailEvents::LetGo& event);

    void onMouse(int type, int x, int y);
    void onCursor(int x, int y);

    // The object on the cursor; none when nothing is held.
    boost::optional<Name<Gamecore::InventoryObject>> held;
    // Seconds left until the finish while the sail is sewn; none before.
    boost::optional<double> countdown;

private:
    void sew();
    void putBack();
};
}
}
