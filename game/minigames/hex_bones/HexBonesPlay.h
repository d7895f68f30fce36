#pragma once

#include "game/minigames/hex_bones/MinigameHexBones.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetCallback.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <cstdint>

class SceneObject2d;

namespace FsmStates
{
namespace HexBonesStates
{
namespace ControlStates
{
struct FxThrowBones;
struct FxSwapBones;
struct SelectSecond;

// The bones are still in the sack: a click on it throws them.
struct ThrowBones : sc::simple_state<ThrowBones, Control>
{
    typedef mpl::list<sc::transition<HexBonesEvents::SackClicked, FxThrowBones>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
};

// The board fades dark and back while the bones appear in their scrambled places.
struct FxThrowBones : sc::state<FxThrowBones, Control>, AnimationSetCallback<SceneNode>
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef sc::transition<EventEnd, ControlStates::Init> reactions;

    explicit FxThrowBones(my_context context);
    ~FxThrowBones() override;

    void finished(AnimationSetInst<SceneNode>* instance) override;

private:
    // Plays the set on the fader; false when there is nothing to play it with or on.
    bool play(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set);

    MinigameHexBones& top;
    SceneObject2d* fader = nullptr;
    boost::intrusive_ptr<AnimationSet<SceneNode>> fadeIn;
    boost::intrusive_ptr<AnimationSet<SceneNode>> fadeOut;
    bool fadingOut = false;
};

// No bone is selected: a click on a wrong bone selects it.
struct SelectFirst : sc::simple_state<SelectFirst, Control>
{
    typedef mpl::list<sc::custom_reaction<HexBonesEvents::BoneClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    sc::result react(const HexBonesEvents::BoneClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
};

// One bone is selected: a click on it lets it go, a click on another swaps the two.
struct SelectSecond : sc::state<SelectSecond, Control>
{
    typedef mpl::list<sc::custom_reaction<HexBonesEvents::BoneClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    // The selected bone handed over to this state; emptied by the entry.
    static boost::optional<std::uint32_t> selectedBone;
    static void clearSlots() { selectedBone = boost::none; }

    explicit SelectSecond(my_context context);

    sc::result react(const HexBonesEvents::BoneClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);

    std::uint32_t getFirstBone() const { return firstBone; }

private:
    std::uint32_t firstBone = 0;
};

// The two selected bones change places in the arrangement at once, then leave the board, pass each other
// along mirrored arcs and land in each other's place and tilt; then the play goes on, or the puzzle
// finishes.
struct FxSwapBones : sc::state<FxSwapBones, Control>, AnimationSetCallback<SceneNode>
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef sc::transition<EventEnd, ControlStates::Init> reactions;

    // The pair handed over to this state; emptied by the entry.
    static boost::optional<std::uint32_t> swapFirst;
    static boost::optional<std::uint32_t> swapSecond;
    static void clearSlots()
    {
        swapFirst = boost::none;
        swapSecond = boost::none;
    }

    explicit FxSwapBones(my_context context);
    ~FxSwapBones() override;

    void finished(AnimationSetInst<SceneNode>* instance) override;

private:
    struct Move
    {
        std::uint32_t bone = 0;
        SceneObject2d* object = nullptr;
        boost::intrusive_ptr<AnimationSet<SceneNode>> set;
        bool done = false;
    };

    // Both moves are over: the bones lie in their new slots.
    void land();

    MinigameHexBones& top;
    Move moves[2];
    unsigned finishedCount = 0;
    // The swap put a bone on the slot its letter belongs to.
    bool bringsLetterHome = false;
};
}
}
}
