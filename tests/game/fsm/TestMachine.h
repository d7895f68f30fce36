#pragma once

#include "game/fsm/FsmBase.h"
#include "game/fsm/FsmExceptionTranslator.h"

#include <boost/statechart/state_machine.hpp>

#include <string>
#include <vector>

// A state machine built like the game's (FsmBase first) over states of a test's own, so the event and
// input machinery can be watched without the game's screens. Tests declare their states in an
// anonymous namespace.
template <class InitialState>
struct TestMachine : FsmBase,
                     boost::statechart::state_machine<TestMachine<InitialState>, InitialState,
                                                      std::allocator<boost::statechart::none>, FsmExceptionTranslator>
{
    ~TestMachine() override { destroyStatesWithoutExitHooks(*this); }

    void processEvent(const boost::statechart::event_base& event) override { this->process_event(event); }

    void hideHintBubble() override { log.push_back("hideHintBubble"); }
    void removeHint(bool flag) override { log.push_back(flag ? "removeHint(true)" : "removeHint(false)"); }

    // Like the one-shot player: any effects sound marks the click as heard.
    void playEffectsSound(const std::string& name) override
    {
        log.push_back("sound " + name);
        clickSoundSuppressed = true;
    }
    bool idleCursorRequested() const override { return idleCursor; }
    void setSoundGroupsPaused(bool paused) override { log.push_back(paused ? "pause sounds" : "resume sounds"); }

    std::vector<std::string> log;
    bool idleCursor = true;
};
