#pragma once

#include "engine/core/Name.h"
#include "game/minigames/mixing/Config.h"

#include <boost/optional.hpp>
#include <boost/statechart/event.hpp>

class SceneNode;

// Events of the mortar minigames.
namespace SpellmixingEvents
{
namespace sc = boost::statechart;

// A click on a scene object with an id that no inner state used; x and y in scene pixels.
struct SceneObjectClicked : sc::event<SceneObjectClicked>
{
    SceneObjectClicked(unsigned int id, int x, int y) : id(id), x(x), y(y) {}
    unsigned int id;
    int x;
    int y;
};

// A click that does nothing in the current state, on the named object or on nothing.
struct WrongAction : sc::event<WrongAction>
{
    explicit WrongAction(boost::optional<Name<SceneNode>> object = boost::none) : object(object) {}
    boost::optional<Name<SceneNode>> object;
};

// The situations the hint provider words (the control region shows its text).
struct TooEarlyToPutIngredientInMortar : sc::event<TooEarlyToPutIngredientInMortar> {};
struct WrongLoaSlotForIngredient : sc::event<WrongLoaSlotForIngredient> {};
struct WrongLoaSlotForBottle : sc::event<WrongLoaSlotForBottle> {};
// Every ingredient and the bottle lie on the loa.
struct LoaFull : sc::event<LoaFull> {};
struct WrongIngredientsOrder : sc::event<WrongIngredientsOrder> {};
// The round's ingredients are all in the mortar.
struct ReadyForMixing : sc::event<ReadyForMixing>
{
    explicit ReadyForMixing(unsigned int round) : round(round) {}
    unsigned int round;
};
// The last round is mixed.
struct MixtureReady : sc::event<MixtureReady> {};
// The potion is done: the model is finished and the finish script runs.
struct Finish : sc::event<Finish> {};

// Asks the reset state to lay the current round out again.
struct ResetCurrentRound : sc::event<ResetCurrentRound> {};
// The reset actions have run.
struct ResetComplete : sc::event<ResetComplete> {};

// The pestle and its circles.
namespace MixEvents
{
struct PestleTaken : sc::event<PestleTaken>
{
    explicit PestleTaken(int angle) : angle(angle) {}
    int angle;
};

struct PestleMoved : sc::event<PestleMoved>
{
    explicit PestleMoved(int angle) : angle(angle) {}
    int angle;
};

struct MixGestureSuccess : sc::event<MixGestureSuccess>
{
    explicit MixGestureSuccess(int angle) : angle(angle) {}
    int angle;
};

// A circle went wrong (with the direction the pestle turned), or the pestle was dropped (without).
struct MixFailure : sc::event<MixFailure>
{
    explicit MixFailure(boost::optional<Gamecore::Minigames::Spellmixing::EMixDirection> direction = boost::none)
        : direction(direction)
    {
    }
    boost::optional<Gamecore::Minigames::Spellmixing::EMixDirection> direction;
};

struct NextMixGesture : sc::event<NextMixGesture> {};
struct MixSuccess : sc::event<MixSuccess> {};
}
}
