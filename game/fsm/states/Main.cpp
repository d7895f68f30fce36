/*
 * Main is the outermost state and reacts to the game-wide events. Its constructor loads the font
 * package. Its reactions set the quit flag, show text messages, store the chapter, replay deferred
 * mouse input and pass level entry and exit records to the tracking listener. Every reaction
 * except the chapter change consumes its event.
 */
#include "game/fsm/states/Main.h"

#include "engine/core/InputMoment.h"
#include "engine/core/QuitRequested.h"
#include "engine/resources/ResourcePackage.h"
#include "game/data/GameData.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/Tallyhook.h"
#include "game/fsm/states/Intro.h"
#include "game/fsm/states/MainIdle.h"

#include <boost/intrusive_ptr.hpp>

namespace sc = boost::statechart;

FsmStates::Main::Main()
{
    boost::intrusive_ptr<ResourcePackage> fonts(new ResourcePackage);
    fonts->addFolder("/fonts", true);
    fonts->load(0);
}

sc::result FsmStates::Main::react(const FsmEvents::Quit&)
{
    // quitRequested() hands back a flag that is written directly, so the state change happens only
    // here.
    quitRequested() = true;
    return discard_event();
}

sc::result FsmStates::Main::react(const FsmEvents::ShowTextMessage& event)
{
    outermost_context().showTextMessage(event.text, event.seconds);
    return discard_event();
}

sc::result FsmStates::Main::react(const FsmEvents::ChapterChanged& event)
{
    // With no running game there is no game data and the chapter is dropped, but the event is
    // still forwarded.
    if (gameData)
        gameData->chapter = static_cast<std::uint32_t>(event.chapter);
    return forward_event();
}

sc::result FsmStates::Main::react(const FsmEvents::DeferredMouseEvent& event)
{
    // The scope keeps the deferred event's input moment in force while the input is processed
    // again.
    InputMoment::Scope moment(event.moment);
    outermost_context().processMouseInput(event.type, event.x, event.y);
    // Processing at once may have changed the active states: this event must not travel further.
    return discard_event();
}

sc::result FsmStates::Main::react(const FsmEvents::TallyhookEnterLevel& event)
{
    // The level is stored even when there is no listener to receive the record.
    currentTrackingLevel = event.levelName;
    if (TallyhookListener* listener = outermost_context().tallyhookListener)
        listener->enterLevel(event.levelName, event.kind, event.playTime);
    return discard_event();
}

sc::result FsmStates::Main::react(const FsmEvents::TallyhookExitLevel& event)
{
    if (TallyhookListener* listener = outermost_context().tallyhookListener)
        listener->exitLevel(event.levelName, event.kind, tallyhookReasonText(event.reason), event.playTime);
    return discard_event();
}
