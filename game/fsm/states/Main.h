#pragma once

#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>

#include <string>

namespace FsmStates
{
struct Intro;

// The outermost state: it lives as long as the machine runs and answers the game-wide events. The
// game starts with the splash sequence.
struct Main : boost::statechart::simple_state<Main, Fsm, Intro>
{
    typedef boost::mpl::list<boost::statechart::custom_reaction<FsmEvents::Quit>,
                             boost::statechart::custom_reaction<FsmEvents::ShowTextMessage>,
                             boost::statechart::custom_reaction<FsmEvents::DeferredMouseEvent>,
                             boost::statechart::custom_reaction<FsmEvents::TallyhookEnterLevel>,
                             boost::statechart::custom_reaction<FsmEvents::TallyhookExitLevel>,
                             boost::statechart::custom_reaction<FsmEvents::ChapterChanged>>
        reactions;

    // Loads every font under "/fonts" with its glyphs, so that no screen renders glyphs while shown.
    Main();

    // Ends the frame loop after this frame.
    boost::statechart::result react(const FsmEvents::Quit& event);
    boost::statechart::result react(const FsmEvents::ShowTextMessage& event);
    // The running game's chapter (the level-tracking names use it); the event goes on outward.
    boost::statechart::result react(const FsmEvents::ChapterChanged& event);
    // A mouse input handed on from an earlier delivery.
    boost::statechart::result react(const FsmEvents::DeferredMouseEvent& event);
    // The entered level becomes the current tracking level; both records go to the machine's
    // tracking listener, when it has one.
    boost::statechart::result react(const FsmEvents::TallyhookEnterLevel& event);
    boost::statechart::result react(const FsmEvents::TallyhookExitLevel& event);

    const std::wstring& getCurrentTrackingLevel() const { return currentTrackingLevel; }

    // The profile (by name) whose saved game could not be continued in this run: the main menu offers it
    // a new game instead. None once a new game starts.
    boost::optional<std::string> unreadableProgressProfile;

private:
    std::wstring currentTrackingLevel = L"110100";
};
}
