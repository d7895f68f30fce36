#pragma once

#include "engine/anim/AnimationSetCallback.h"
#include "game/data/HobGroup.h"
#include "game/screens/hob/Hob.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <memory>
#include <utility>
#include <vector>

class SoundInst;
template <class N>
class AnimationSet;

namespace Gamecore
{
struct InventoryObject;
}

namespace FsmStates
{
namespace HobStates
{
// A piece was found: its animation and sound play, then it leaves the picture and the list. Left before
// the animation ends, the piece stays in the round as it was, to be found again. A hand does not wait for
// the fade: presses elsewhere meanwhile are kept and judged by the search when it is back.
struct Found : sc::state<Found, Hob>, AnimationSetCallback<SceneNode>
{
    struct EventGotoSeek : sc::event<EventGotoSeek> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<EventGotoSeek>, sc::custom_reaction<HobEvents::FadeOut>>
        reactions;

    // The piece, a record of the round's slot; read and cleared by the entry.
    static Gamecore::HobGroup::Part* nextPart;

    explicit Found(my_context context);
    ~Found() override;

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const EventGotoSeek& event);
    sc::result react(const HobEvents::FadeOut& event);

    void finished(AnimationSetInst<SceneNode>* instance) override;

    const Gamecore::HobGroup::Part* getPart() const { return part; }
    // The round is about to be deleted: the piece is no longer this state's to touch.
    void dropPart() { part = nullptr; }

private:
    Gamecore::HobGroup::Part* part;
    // The piece's own alpha, given back when the screen is left before the animation ends.
    float alphaBefore = 1.0f;
    // Left presses that came during the fade, in their order, for the search.
    std::vector<std::pair<int, int>> keptPresses;
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
    std::unique_ptr<SoundInst> sound;
    StateLiveness liveness;
};

// An inventory object hangs on the cursor: pieces that need it are taken with it.
struct Apply : sc::state<Apply, Hob>
{
    struct EventGotoSeek : sc::event<EventGotoSeek> {};
    struct EventGotoPenalty : sc::event<EventGotoPenalty> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<EventGotoSeek>,
                      sc::custom_reaction<EventGotoPenalty>>
        reactions;

    // The held object (owned by the inventory); read and cleared by the entry.
    static const Gamecore::InventoryObject* nextObject;

    explicit Apply(my_context context);
    ~Apply();
    // The object goes back or was used: the cursor lets go of it.
    void exit();

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const EventGotoSeek& event);
    sc::result react(const EventGotoPenalty& event);

    bool onClick(int type, int x, int y);
    bool onCursor(int x, int y);
    // The piece's inventory use names the held object.
    bool matches(const Gamecore::HobGroup::Part& part) const;

    const Gamecore::InventoryObject* getObject() const { return object; }

private:
    const Gamecore::InventoryObject* object;
    StateLiveness liveness;
};

// Five quick misses: for two seconds the cursor leaves the mouse and turns on a spiral.
struct Penalty : sc::state<Penalty, Hob>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<HobEvents::FadeOut>,
                      sc::custom_reaction<FsmEvents::Update>>
        reactions;

    static constexpr double seconds = 2.0;
    static constexpr float radius = 100.0f;

    // The click that completed the penalty; read and cleared by the entry.
    static boost::optional<std::pair<float, float>> nextPoint;

    explicit Penalty(my_context context);
    ~Penalty();

    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const HobEvents::FadeOut& event);
    sc::result react(const FsmEvents::Update& event);

    double getRemaining() const { return remaining; }
    float getClickX() const { return clickX; }
    float getClickY() const { return clickY; }
    bool isPaused() const { return paused; }

private:
    double remaining = seconds;
    float clickX = 0.0f;
    float clickY = 0.0f;
    bool paused = false;
    StateLiveness liveness;
};

// After the congratulation dialog the screen darkens over a second, then leaves.
struct FadeOut : sc::state<FadeOut, Hob>, AnimationSetCallback<SceneNode>
{
    static constexpr double seconds = 1.0;

    explicit FadeOut(my_context context);
    ~FadeOut() override;

    void finished(AnimationSetInst<SceneNode>* instance) override;

private:
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
};
}
}
