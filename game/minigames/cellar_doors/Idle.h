#pragma once

#include "game/minigames/cellar_doors/MinigameCellarDoors.h"

#include "engine/anim/AnimationSet.h"
#include "engine/scene/AnimationFxCallback.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace CellarDoorsStates
{
namespace ControlStates
{
// The door waits for the player: the ash taken from the inventory goes onto the cursor, another object
// hangs there uselessly, the covered door answers with a hint, and a syllable not chosen yet is chosen
// with its sound while its highlight fades in. The fade-in of the syllable that completes the word's
// length leads to the judgement, the door busy meanwhile; so does an entry that finds a complete choice
// never judged.
struct Idle : sc::state<Idle, Control>, AnimationFxCallback
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<CellarDoorsEvents::DoorsClicked>,
                      sc::custom_reaction<CellarDoorsEvents::SyllableClicked>, sc::custom_reaction<EventContinue>>
        reactions;

    // Set when an object without use here is taken; the next entry tells the player so when the object
    // was put back with a click on the scene, and clears it.
    static bool wrongItemTaken;
    static void clearSlots() { wrongItemTaken = false; }

    explicit Idle(my_context context);
    ~Idle() override;

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const CellarDoorsEvents::DoorsClicked& event);
    sc::result react(const CellarDoorsEvents::SyllableClicked& event);
    sc::result react(const EventContinue& event);

    // The fade-in of the syllable that made the choice as long as the word is over.
    void finished(AnimationFx* effect) override;

private:
    MinigameCellarDoors& top;
    boost::intrusive_ptr<AnimationSet<SceneNode>> fadeIn;
};
}
}
}
