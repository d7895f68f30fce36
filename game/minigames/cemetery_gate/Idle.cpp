/*
 * Runs the gate's waiting state. A click on a block advances it one letter at once, plays the turn
 * animation on the block's object with the sparks moved onto its letter and the sound, and marks
 * the top state busy. The animation's end calls finished, which restores the block's view and
 * posts Finish when the shown letters spell the phrase. turningBlock and savedPicture carry the
 * turn from the click to its end; an inventory click ends a turn early through finished, and the
 * destructor ends its view.
 */
#include "game/minigames/cemetery_gate/Idle.h"

#include "engine/core/StringBase.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

const char* const FsmStates::CemeteryGateStates::ControlStates::Idle::turnSound =
    "sound/sfx/mg/cemetery_gate/mg_spin_letter";
const char* const FsmStates::CemeteryGateStates::ControlStates::Idle::lockedHint =
    "puzzles/cemetery_gate/hints/block_locked";

FsmStates::CemeteryGateStates::ControlStates::Idle::Idle(my_context context)
    : my_base(context), top(this->context<MinigameCemeteryGate>())
{
}

FsmStates::CemeteryGateStates::ControlStates::Idle::~Idle()
{
    // Left in the middle of a turn (a rebuild): the block is shown at rest; its effect runs out alone.
    disconnectAll();
    if (turningBlock)
        endTurnView();
}

void FsmStates::CemeteryGateStates::ControlStates::Idle::exit()
{
    // Cleared on leaving, so that the next state does not find the gate busy from an unfinished
    // turn.
    top.busy = false;
}

FsmStates::sc::result FsmStates::CemeteryGateStates::ControlStates::Idle::react(
    const CemeteryGateEvents::BlockClicked& event)
{
    MinigameCemeteryGate::Record& record = *top.data;
    // A solved gate passes the click to Control, which turns it into an idle click.
    if (record.solved)
        return forward_event();
    const std::uint32_t i = event.index;
    // While busy, further block clicks are dropped until the current turn ends.
    if (top.busy || i >= record.blocks.size())
        return discard_event();
    if (record.isBlockCorrect(i))
    {
        top.showTextMessage(lockedHint);
        return discard_event();
    }
    Gamecore::Minigames::Puzzles::CemeteryGate::Block& block = record.blocks[i];
    // The record changes at the click, before the animation: ring "abc" at position 2 wraps to 0.
    block.position = static_cast<std::uint32_t>((block.position + 1) % block.letters.size());
    turningBlock = i;
    SceneObject2d* object = top.blockObject(i);
    if (object)
    {
        // Kept so that endTurnView can put the block's own picture back after the animation.
        savedPicture = object->getPicture();
        // This state is given as the callback, so finished runs when the animation ends.
        new AnimationFx(top.turnSet, object, this);
    }
    // The letter stays hidden while the block turns and is drawn again by endTurnView.
    top.setLetterVisible(i, false);
    if (SceneObject2d* effect = top.effectObject())
    {
        if (object)
        {
            const Math::Vector3& at = object->getPosition();
            const Math::Vector3& offset = record.letterOffset;
            // The sparks are centred on the block plus the letter offset. A block at (100, 50), 80
            // by 60 with offset (0, -5), puts them at (140, 75), one step lower in z.
            effect->setPosition(Math::Vector3(at.x + object->getWidth() * 0.5f + offset.x,
                                              at.y + object->getHeight() * 0.5f + offset.y,
                                              at.z - 1.0f + offset.z));
        }
        enableParticleEmitters(effect, true);
    }
    top.playSound(turnSound);
    top.busy = true;
    if (object && top.turnSet)
        top.holdInputAfterClick(top.turnSet->length());
    // Without the block's object there is no animation to wait for.
    if (!object)
        finished(nullptr);
    return discard_event();
}

FsmStates::sc::result FsmStates::CemeteryGateStates::ControlStates::Idle::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    // A turn in progress ends at once, as its animation's end would have ended it: the block shows its
    // new letter and a turn that completes the phrase still finishes the puzzle.
    if (top.busy)
        finished(nullptr);
    return UselessApply<Control>::enter(*this, event.object);
}

void FsmStates::CemeteryGateStates::ControlStates::Idle::finished(AnimationFx*)
{
    // finished without a turn does nothing, for example after an inventory click already ended the
    // turn.
    if (!turningBlock)
        return;
    // endTurnView reads turningBlock, so it runs before turningBlock is cleared.
    endTurnView();
    top.busy = false;
    MinigameCemeteryGate::Record& record = *top.data;
    if (record.getShownLetters() == record.phrase)
        outermost_context().postDeferredEvent(CemeteryGateEvents::Finish());
    turningBlock = boost::none;
    savedPicture.reset();
}

void FsmStates::CemeteryGateStates::ControlStates::Idle::endTurnView()
{
    // Requires a turn in progress: both callers check turningBlock first.
    const std::uint32_t i = *turningBlock;
    if (SceneObject2d* object = top.blockObject(i))
        object->setPicture(savedPicture);
    top.showBlock(i);
    top.setLetterVisible(i, true);
    if (SceneObject2d* effect = top.effectObject())
        enableParticleEmitters(effect, false);
}
