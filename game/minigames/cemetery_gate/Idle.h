#pragma once

#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"

#include "engine/scene/AnimationFxCallback.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>

class TextureInst;

namespace FsmStates
{
namespace CemeteryGateStates
{
namespace ControlStates
{
// The blocks wait for clicks: a click turns a block on to its next letter with the turn's animation,
// sparks and sound, the puzzle busy meanwhile; a block on its phrase letter is locked. The turn that
// completes the phrase finishes the puzzle once its animation is over.
struct Idle : sc::state<Idle, Control>, AnimationFxCallback
{
    typedef mpl::list<sc::custom_reaction<CemeteryGateEvents::BlockClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    static const char* const turnSound;
    static const char* const lockedHint;

    explicit Idle(my_context context);
    ~Idle() override;
    void exit();

    sc::result react(const CemeteryGateEvents::BlockClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);

    // The turn's animation is over.
    void finished(AnimationFx* effect) override;

    // The block that turns now; none while the blocks rest.
    const boost::optional<std::uint32_t>& getTurningBlock() const { return turningBlock; }

private:
    // The block's own picture back, its letter drawn and the sparks off.
    void endTurnView();

    MinigameCemeteryGate& top;
    boost::optional<std::uint32_t> turningBlock;
    boost::intrusive_ptr<TextureInst> savedPicture;
};
}
}
}
