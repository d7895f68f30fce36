#pragma once

#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"
#include "game/minigames/ouiji_board/PlanchetteGlide.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetCallback.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>

namespace FsmStates
{
namespace OuijiBoardStates
{
namespace ControlStates
{
// The planchette glides to what was clicked, the board busy meanwhile. A symbol's letter that continues
// the phrase is typed at once; when the planchette arrives the letter is judged by sound, "goodbye"
// leaves, and Init shows the result.
struct PlanchetteMoving : sc::state<PlanchetteMoving, Control>, AnimationSetCallback<SceneNode>
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef sc::custom_reaction<EventEnd> reactions;

    // The scene-object id to glide to; emptied by the entry.
    static boost::optional<std::uint32_t> nextTarget;

    explicit PlanchetteMoving(my_context context);
    ~PlanchetteMoving() override;

    sc::result react(const EventEnd& event);

    void finished(AnimationSetInst<SceneNode>* instance) override;

    std::uint32_t getTarget() const { return target; }
    const Gamecore::Minigames::Puzzles::OuijiBoard::PlanchetteGlide& getGlide() const { return glide; }

private:
    std::uint32_t target = 0;
    SceneObject2d* planchette = nullptr;
    Gamecore::Minigames::Puzzles::OuijiBoard::PlanchetteGlide glide{};
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
    // The symbol's letter continues the phrase.
    bool rightLetter = false;
};
}
}
}
