#pragma once

#include "engine/core/InputMoment.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/StateLiveness.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/puzzles/frame/NameIndexTable.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>

namespace FsmStates
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

// The rules region C of a minigame's top state S, with its initial inner state Initial: it turns the
// player's clicks on the scene into the minigame's events and chooses the cursor over it (handlers of
// priority 6, asked after the HUD's and after the inner states' own), and starts over at Initial on
// S's Reinit event.
//
// A click counts when both its left press and its release reach the minigame: the release posts
// `FsmEvents::ExitMinigame` on "exit", IdleClick on nothing or on an object outside the minigame's
// table, and otherwise what C's `postClick(id)` posts. C supplies `static const NameIndexTable&
// nameTable()`, `void postClick(std::uint32_t id)` and may hide `cursorFor(id)`, which names the
// cursor over an object ("idle" by default).
//
// C may also hide these steps (the frame calls them on C), each defaulting to the behaviour above:
// `keepsHintOnRelease()` (false: a release ends the hint bubble), `onLeftPress(event)` (after the press
// set `pressed`), `onRightButton(event)` and `onPointerMove(event)` (nothing), `onPointerElsewhere(event)`
// (nothing; a pointer move that another handler took, such as the HUD over its widgets), `onRightClick()`
// (nothing; called when a right release follows a right press that reached the minigame), `mayExitNow()` (true;
// false makes a click on "exit" an IdleClick), `busyForgetsPress()` (false; true makes input while busy
// forget a press made before), `onReinit()` (nothing; runs on S's Reinit before Control starts over) and
// `postIdleClick()` (posts IdleClick; a minigame without idle clicks posts nothing).
template <class C, class S, class Initial, class IdleClick>
struct MinigameControl : sc::state<C, typename S::template orthogonal<1>, Initial>
{
    typedef sc::state<C, typename S::template orthogonal<1>, Initial> base_type;
    typedef typename base_type::my_context my_context;

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<typename S::ReinitEventType>>
        reactions;

    static const int handlerPriority = 6;

    explicit MinigameControl(my_context context)
        : base_type(context), top(this->template context<S>()), data(*top.data),
          keptInputTaker(top, [this](int type, int x, int y) { onMouse(FsmEvents::MouseEvent(type, x, y)); })
    {
    }

    sc::result react(const FsmEvents::MouseEvent& event)
    {
        this->outermost_context().addPrioritizedHandler(makePrioritizedHandler(
            handlerPriority, liveness, [this, event]() { return onMouse(event); },
            [this, event]() { onMousePassedOver(event); }));
        return this->forward_event();
    }

    sc::result react(const FsmEvents::SetCursor& event)
    {
        this->outermost_context().addPrioritizedHandler(
            makePrioritizedHandler(handlerPriority, liveness, [this, event]() { return onSetCursor(event); }));
        return this->forward_event();
    }

    sc::result react(const typename S::ReinitEventType&)
    {
        static_cast<C&>(*this).onReinit();
        return this->template transit<C>();
    }

    // The cursor over an object of the table other than "exit".
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t) const { return boost::none; }

    // The frame's defaults of the steps C may change.
    bool keepsHintOnRelease() const { return false; }
    void onLeftPress(const FsmEvents::MouseEvent&) {}
    void onRightButton(const FsmEvents::MouseEvent&) {}
    void onRightClick() {}
    void onPointerMove(const FsmEvents::MouseEvent&) {}
    void onPointerElsewhere(const FsmEvents::MouseEvent&) {}
    bool mayExitNow() const { return true; }
    bool busyForgetsPress() const { return false; }
    void onReinit() {}
    void postIdleClick() { this->outermost_context().postDeferredEvent(IdleClick()); }

    S& top;
    typename S::RecordType& data;
    // A left press reached the minigame and its release has not come yet.
    bool pressed = false;
    // The same for the right button; input while busy always forgets it.
    bool rightPressed = false;

protected:
    StateLiveness liveness;

private:
    // The input the frame kept comes back to onMouse.
    MinigameFrame::InputTaker keptInputTaker;

    static const int leftDown = 0;
    static const int leftUp = 1;
    static const int rightDown = 2;
    static const int rightUp = 3;
    static const int move = 6;

    bool onMouse(const FsmEvents::MouseEvent& event)
    {
        C& self = static_cast<C&>(*this);
        if (top.holdsInput(event.type, event.x, event.y) || top.asksExitWhileBusy(event.type, event.x, event.y))
            return true;
        if (top.busy)
        {
            if (self.busyForgetsPress())
                pressed = false;
            rightPressed = false;
            return true;
        }
        if (event.type == leftDown)
        {
            pressed = true;
            self.onLeftPress(event);
            return true;
        }
        if (event.type == rightDown || event.type == rightUp)
        {
            self.onRightButton(event);
            if (event.type == rightDown)
                rightPressed = true;
            else if (rightPressed)
            {
                rightPressed = false;
                self.onRightClick();
            }
            return true;
        }
        if (event.type == move)
        {
            self.onPointerMove(event);
            return true;
        }
        if (event.type != leftUp || !pressed)
            return true;
        pressed = false;
        Fsm& machine = this->outermost_context();
        if (!self.keepsHintOnRelease())
            machine.removeHint(true);
        const SceneObject2d* picked = top.pick(event.x, event.y);
        const boost::optional<std::uint32_t> id = picked ? C::nameTable().find(picked->getName()) : boost::none;
        if (!id)
            self.postIdleClick();
        else if (picked->getName().matches(MinigameFrame::exitObject()))
        {
            if (self.mayExitNow())
                machine.postDeferredEvent(FsmEvents::ExitMinigame());
            else
                self.postIdleClick();
        }
        else
        {
            top.noteClickPosted();
            self.postClick(*id);
        }
        return true;
    }

    // Another handler took the event: a release there ends the click, and a move there leaves the
    // minigame's objects.
    void onMousePassedOver(const FsmEvents::MouseEvent& event)
    {
        top.inputTakenElsewhere(event.type);
        if (event.type == move)
            static_cast<C&>(*this).onPointerElsewhere(event);
        if (event.type == rightUp)
            rightPressed = false;
        if (event.type != leftUp)
            return;
        pressed = false;
        if (!static_cast<C&>(*this).keepsHintOnRelease())
            this->outermost_context().removeHint(true);
    }

    bool onSetCursor(const FsmEvents::SetCursor& event)
    {
        CursorRequest& request = currentCursorRequest();
        if (top.busy)
        {
            request.cursor = MinigameFrame::waitCursor();
            return true;
        }
        request.cursor = MinigameFrame::idleCursor();
        const SceneObject2d* picked = top.pick(event.x, event.y);
        const boost::optional<std::uint32_t> id = picked ? C::nameTable().find(picked->getName()) : boost::none;
        if (!id)
            return true;
        if (picked->getName().matches(MinigameFrame::exitObject()))
            request.cursor = MinigameFrame::exitCursor();
        else if (const boost::optional<Name<Gamecore::Cursor>> cursor = static_cast<const C&>(*this).cursorFor(*id))
            request.cursor = *cursor;
        return true;
    }
};
}
