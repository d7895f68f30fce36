#pragma once

#include "game/fsm/FsmBase.h"
#include "game/minigames/mixing/SpellmixingEvents.h"

#include <boost/statechart/event_base.hpp>

#include <functional>
#include <string>
#include <vector>

// A machine without states that writes down, in words, each mixing event it processes ("taken 90",
// "failure ccw", "next", ...), and runs a reaction on each.
struct MixingEventLog : FsmBase
{
    void processEvent(const boost::statechart::event_base& event) override
    {
        namespace Mix = SpellmixingEvents::MixEvents;
        using Gamecore::Minigames::Spellmixing::EMixDirection;
        std::string entry = "other";
        if (auto* taken = dynamic_cast<const Mix::PestleTaken*>(&event))
            entry = "taken " + std::to_string(taken->angle);
        else if (auto* moved = dynamic_cast<const Mix::PestleMoved*>(&event))
            entry = "moved " + std::to_string(moved->angle);
        else if (auto* gesture = dynamic_cast<const Mix::MixGestureSuccess*>(&event))
            entry = "gesture " + std::to_string(gesture->angle);
        else if (auto* failure = dynamic_cast<const Mix::MixFailure*>(&event))
            entry = !failure->direction ? "failure" : *failure->direction == EMixDirection::Cw ? "failure cw" : "failure ccw";
        else if (dynamic_cast<const Mix::NextMixGesture*>(&event))
            entry = "next";
        else if (dynamic_cast<const Mix::MixSuccess*>(&event))
            entry = "success";
        else if (dynamic_cast<const SpellmixingEvents::ResetCurrentRound*>(&event))
            entry = "reset";
        else if (dynamic_cast<const SpellmixingEvents::ResetComplete*>(&event))
            entry = "reset complete";
        events.push_back(entry);
        if (react)
            react(entry);
    }

    // The events delivered so far and those waiting for the next delivery, which this delivers; the list
    // is emptied.
    std::vector<std::string> take()
    {
        flushDeferredEvents();
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    std::vector<std::string> events;
    std::function<void(const std::string&)> react;
};
