#pragma once

#include "game/fsm/states/GameplayInteractive.h"
#include "game/screens/dialog/DialogCloseCallback.h"
#include "game/screens/dialog/DialogEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/simple_state.hpp>

#include <cstdint>
#include <string>

namespace FsmStates
{
struct Carriage;
namespace DialogStates
{
struct Closed;
}

// The region of the dialogs and the travel map: at most one dialog is open; requests that arrive
// meanwhile, or while dialogs are disabled, wait and are delivered in their order.
struct Dialog : sc::simple_state<Dialog, GameplayInteractive::orthogonal<3>, DialogStates::Closed>
{
};

namespace DialogStates
{
// No dialog is open: a request opens one, the travel map opens, or dialogs are disabled.
struct Closed : sc::simple_state<Closed, Dialog>
{
    typedef mpl::list<sc::custom_reaction<DialogEvents::OpenDialog>, sc::custom_reaction<DialogEvents::CloseDialog>,
                      sc::custom_reaction<FsmEvents::GotoCarriage>, sc::custom_reaction<DialogEvents::DisableDialogs>>
        reactions;

    // The request the next `Open` shows, read and emptied by its entry.
    struct Slots
    {
        boost::optional<std::string> kind;
        boost::optional<std::string> text;
        boost::optional<std::string> image;
        boost::optional<std::string> sound;
        boost::optional<std::string> script;
        boost::optional<std::string> scriptName;
        boost::optional<bool> closeOnSoundEnd;
        DialogCloseCallback* closeCallback = nullptr;
        std::uint64_t closeCallbackLink = 0;
    };
    static Slots slots;
    static void clearSlots();

    sc::result react(const DialogEvents::OpenDialog& event);
    sc::result react(const DialogEvents::CloseDialog& event);
    sc::result react(const FsmEvents::GotoCarriage& event);
    sc::result react(const DialogEvents::DisableDialogs& event);
};
}
}
