/*
 * Closed state of the dialog region. An open request is copied field by field into the static
 * slots, then the state moves to Open, whose entry reads and empties them, so the slots carry the
 * request across the transition. A close request is dropped, and the travel map and disabling move
 * to their own states.
 */
#include "game/screens/dialog/Dialog.h"

#include "game/screens/dialog/Carriage.h"
#include "game/screens/dialog/DialogOpen.h"

#include <boost/statechart/result.hpp>

FsmStates::DialogStates::Closed::Slots FsmStates::DialogStates::Closed::slots;

void FsmStates::DialogStates::Closed::clearSlots()
{
    slots = Slots();
}

FsmStates::sc::result FsmStates::DialogStates::Closed::react(const DialogEvents::OpenDialog& event)
{
    slots.kind = event.kind;
    slots.text = event.text;
    slots.image = event.image;
    // An empty sound is not stored in the slot.
    if (!event.sound.empty())
        slots.sound = event.sound;
    slots.script = event.script;
    slots.scriptName = event.scriptName;
    slots.closeOnSoundEnd = event.closeOnSoundEnd;
    slots.closeCallback = event.closeCallback;
    slots.closeCallbackLink = event.closeCallbackLink;
    return transit<Open>();
}

FsmStates::sc::result FsmStates::DialogStates::Closed::react(const DialogEvents::CloseDialog&)
{
    return discard_event();
}

FsmStates::sc::result FsmStates::DialogStates::Closed::react(const FsmEvents::GotoCarriage&)
{
    return transit<Carriage>();
}

FsmStates::sc::result FsmStates::DialogStates::Closed::react(const DialogEvents::DisableDialogs&)
{
    return transit<Disabled>();
}
