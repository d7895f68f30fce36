#pragma once

#include "game/fsm/FsmBase.h"
#include "game/fsm/FsmExceptionTranslator.h"

#include <boost/statechart/state_machine.hpp>

namespace FsmStates
{
struct Main;
}

// The single game object: the root state machine of the game. Its destructor first destroys the states
// still active (without their exit hooks), so their destructors may still use everything it owns.
class Fsm : public FsmBase,
            public boost::statechart::state_machine<Fsm, FsmStates::Main, std::allocator<boost::statechart::none>,
                                                    FsmExceptionTranslator>
{
public:
    Fsm();
    ~Fsm() override;

    // Enters the main state and its initial inner states.
    void start();

    void processEvent(const boost::statechart::event_base& event) override { process_event(event); }
    // Queues the event until the processing under way drains the queue.
    void postEvent(const boost::statechart::event_base& event) { post_event(event); }
};

// The game's state machine; null before createFsm and after shutdown.
extern Fsm* fsm;
