#pragma once

#include "engine/gui/GuiRoot.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/StateLiveness.h"
#include "game/screens/menu/MenuGui.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

#include <utility>

namespace FsmStates
{
namespace BookStates
{
// Takes every mouse, keyboard and cursor event while a book is open (priority 3): the controls get them
// unless the book is busy; the page GUIs, the HUD and the scene below get none. `Open` is the book's open
// state, with its `controls` and its `busy` flag; the control lives in its second region.
template <class Self, class Open>
struct BookControl : boost::statechart::state<Self, typename Open::template orthogonal<1>>
{
    typedef boost::statechart::state<Self, typename Open::template orthogonal<1>> Base;
    typedef boost::mpl::list<boost::statechart::custom_reaction<FsmEvents::MouseEvent>,
                             boost::statechart::custom_reaction<FsmEvents::KeyboardEvent>,
                             boost::statechart::custom_reaction<FsmEvents::SetCursor>>
        reactions;

    explicit BookControl(typename Base::my_context context) : Base(context) {}

    boost::statechart::result react(const FsmEvents::MouseEvent& event)
    {
        const int type = event.type;
        const int x = event.x;
        const int y = event.y;
        Open* open = &this->template context<Open>();
        this->outermost_context().addPrioritizedHandler(
            makePrioritizedHandler(handlerPriority, liveness, [this, open, type, x, y] {
                pointer = std::make_pair(x, y);
                if (!open->busy)
                    open->controls->root().handleMouseEvent(type, x, y);
                return true;
            }));
        return this->forward_event();
    }

    boost::statechart::result react(const FsmEvents::KeyboardEvent& event)
    {
        const int type = event.type;
        const int key = event.key;
        Open* open = &this->template context<Open>();
        this->outermost_context().addPrioritizedHandler(
            makePrioritizedHandler(handlerPriority, liveness, [open, type, key] {
                if (!open->busy)
                    open->controls->root().handleKeyboardEvent(type, key);
                return true;
            }));
        return this->forward_event();
    }

    boost::statechart::result react(const FsmEvents::SetCursor&)
    {
        this->outermost_context().addPrioritizedHandler(makePrioritizedHandler(handlerPriority, liveness, [] {
            requestIdleCursor();
            return true;
        }));
        return this->forward_event();
    }

    // The pointer position of the last mouse event the book heard.
    const boost::optional<std::pair<int, int>>& getPointer() const { return pointer; }

private:
    static const int handlerPriority = 3;

    boost::optional<std::pair<int, int>> pointer;
    StateLiveness liveness;
};
}
}
