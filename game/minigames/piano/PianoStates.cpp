/*
 * Runs the piano minigame's control states as a cycle. Idle waits for a key press, or for its
 * countdown to post a timeout. Demo then plays the current round key by key, and Reproduce checks
 * the player's keys against that round. NotesAppearFx fades in the round's sheet and returns to
 * Demo. Each key sounds inside a KeyPressed substate that calls its parent's pressKey and, when
 * the sound ends, sends PianoKeyReleased; the parent answers by moving its position on. All states
 * read progress from top.data's solvedRounds, which Reproduce raises. After the final playback
 * Demo opens the lid and goes to Init.
 */
#include "game/minigames/piano/PianoStates.h"

#include "game/minigames/piano/PianoIds.h"

#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/screens/HudEvents.h"

#include <boost/optional.hpp>

namespace
{
namespace Piano = Gamecore::Minigames::Puzzles::Piano;
using namespace FsmStates::PianoIds;

void playKeySound(Fsm& machine, const std::string& name, SoundFxCallback& hook)
{
    // The hook is the KeyPressed state, so it learns when this sound ends and can release the key.
    playSoundFx(machine.effectsSounds, soundFxList(), name, &hook);
}
}

namespace FsmStates
{
namespace PianoPuzzleStates
{
namespace ControlStates
{
Idle::Idle(my_context context)
    : my_base(context), top(this->context<MinigamePiano>()), countdown(top.autoPlayTimeout)
{
    const Piano::Minigame& data = *top.data;
    // Sheets of rounds already repeated are shown fully opaque; r also stops at notesCount, so no
    // sheet beyond that count is looked up.
    for (std::uint32_t r = 0; r < data.solvedRounds && r < notesCount; ++r)
        if (SceneObject2d* notes = top.objectById(notesId(r)))
            notes->setAlpha(1.0f);
    Fsm& machine = outermost_context();
    // Solved: the lid shows, the reward shows until taken, and the skip HUD goes off. Unsolved:
    // the skip HUD is offered.
    if (data.solved)
    {
        if (SceneObject2d* lid = top.objectById(lidId))
            lid->setVisible(true);
        if (SceneObject2d* reward = top.objectById(rewardId))
            reward->setVisible(!data.rewardTaken);
        machine.postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    }
    else
        machine.postDeferredEvent(HudEvents::ActivateSkipPuzzleHud());
}

sc::result Idle::react(const PianoPuzzleEvents::PianoKeyPressed&)
{
    // Once solved, a key press no longer replays anything.
    if (top.data->solved)
        return discard_event();
    return transit<Demo>();
}

sc::result Idle::react(const EventTimeOut&)
{
    // A timeout posted before the puzzle was solved is ignored once it is solved.
    if (top.data->solved)
        return discard_event();
    return transit<Demo>();
}

sc::result Idle::react(const FsmEvents::InventoryObjectClicked& event)
{
    return UselessApply<Control>::enter(*this, event.object);
}

sc::result Idle::react(const FsmEvents::Update& event)
{
    // The update reaches Idle once through each region's forwarding; the countdown runs once a frame.
    static boost::optional<std::uint32_t> lastFrame;
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    // At 0 or below nothing fires. Example: countdown 0.5 with frames of 0.3 leaves 0.2; the next
    // frame sets it to 0 and posts one timeout, and no later frame posts another.
    if (countdown > 0.0)
    {
        if (countdown > event.seconds)
            countdown -= event.seconds;
        else
        {
            countdown = 0.0;
            outermost_context().postDeferredEvent(EventTimeOut());
        }
    }
    return forward_event();
}

Demo::Demo(my_context context) : my_base(context), top(this->context<MinigamePiano>()), data(*top.data)
{
    // Cleared in the destructor, so the whole playback, including each KeyPressed inside it,
    // counts as busy for the Control.
    top.busy = true;
    // All rounds repeated: the final playback starts with the first.
    round = data.solvedRounds < data.rounds.size() ? data.solvedRounds : 0;
    // With no rounds keys stays null, and pressKey then returns 0 without light or sound.
    keys = round < data.rounds.size() ? &data.rounds[round] : nullptr;
    position = 0;
}

Demo::~Demo()
{
    top.busy = false;
}

std::uint32_t Demo::pressKey(SoundFxCallback& hook)
{
    // Past the round's end, or with no round, nothing is lit or played and key 0 is returned.
    if (!keys || position >= keys->size())
        return 0;
    const std::uint32_t key = (*keys)[position];
    top.lightKey(key, true);
    playKeySound(outermost_context(), MinigamePiano::keySound(key), hook);
    return key;
}

sc::result Demo::react(const PianoPuzzleEvents::PianoKeyReleased&)
{
    Fsm& machine = outermost_context();
    // Each release moves one key on; an EventNextKey without a transition makes KeyPressed
    // re-enter itself and press the next key.
    ++position;
    if (keys && position < keys->size())
    {
        machine.postDeferredEvent(KeyPressed<Demo>::EventNextKey(nullptr));
        return discard_event();
    }
    // A round not yet repeated is handed to the player. Example: 3 rounds with solvedRounds 1, so
    // round 1 was just played and Reproduce follows.
    if (data.solvedRounds < data.rounds.size())
        return transit<Reproduce>();
    // The final playback goes on with the next round, and after the last one the lid opens.
    ++round;
    position = 0;
    // Example: 3 rounds, all repeated: round goes 0, 1, 2, then 3 ends the playback and the lid
    // opens.
    if (round >= data.rounds.size())
    {
        top.openLid();
        return transit<Init>();
    }
    keys = &data.rounds[round];
    machine.postDeferredEvent(KeyPressed<Demo>::EventNextKey(nullptr));
    return discard_event();
}

Reproduce::Reproduce(my_context context) : my_base(context), top(this->context<MinigamePiano>()), data(*top.data)
{
    // The round to repeat is the one Demo just played, solvedRounds.
    round = data.solvedRounds;
    keys = round < data.rounds.size() ? &data.rounds[round] : nullptr;
    position = 0;
}

bool Reproduce::expected(std::uint32_t key) const
{
    // False when there is no round or the position is past its end.
    return keys && position < keys->size() && (*keys)[position] == key;
}

std::uint32_t Reproduce::pressKey(SoundFxCallback& hook)
{
    // With no recorded press, key 0 is checked against the round.
    const std::uint32_t key = pressedKey ? *pressedKey : 0;
    const bool right = expected(key);
    // The round counts from the press of its last key: a player who leaves while it sounds keeps it.
    if (right && position + 1 == keys->size())
        ++data.solvedRounds;
    top.lightKey(key, true);
    // A wrong key is lit too, but plays the error sound; its KeyPressed still waits for that sound
    // to end.
    playKeySound(outermost_context(), right ? MinigamePiano::keySound(key) : MinigamePiano::errorSound, hook);
    return key;
}

sc::result Reproduce::react(const PianoPuzzleEvents::PianoKeyReleased&)
{
    // A wrong key, once its sound ends, abandons the attempt back to Init.
    if (!pressedKey || !expected(*pressedKey))
        return transit<Init>();
    ++position;
    if (position < keys->size())
    {
        // The transition sends KeyPressed to ReproduceIdle instead of re-entering itself, so the
        // next key waits for the player.
        static const TransiterTyped<KeyPressed<Reproduce>, ReproduceIdle> backToIdle;
        outermost_context().postDeferredEvent(KeyPressed<Reproduce>::EventNextKey(&backToIdle));
        return discard_event();
    }
    // solvedRounds was already raised in pressKey, so NotesAppearFx sees the new count.
    return transit<NotesAppearFx>();
}

sc::result ReproduceIdle::react(const PianoPuzzleEvents::PianoKeyPressed& event)
{
    // Stored before KeyPressed<Reproduce> is built, because its constructor calls pressKey, which
    // reads pressedKey.
    context<Reproduce>().pressedKey = event.key;
    return transit<KeyPressed<Reproduce>>();
}

sc::result ReproduceIdle::react(const FsmEvents::InventoryObjectClicked& event)
{
    return UselessApply<Reproduce>::enter(*this, event.object);
}

NotesAppearFx::NotesAppearFx(my_context context) : my_base(context), top(this->context<MinigamePiano>())
{
    top.busy = true;
    const std::uint32_t repeated = top.data->solvedRounds;
    if (repeated < top.data->rounds.size())
        top.showTextMessage(MinigamePiano::nextTuneHint);
    // Example: after the first round repeated is 1, so sheet notesId(0) fades in; 0 or counts
    // above notesCount give no sheet.
    notes = repeated > 0 && repeated <= notesCount ? top.objectById(notesId(repeated - 1)) : nullptr;
    if (!notes)
    {
        // Without its sheet the round goes on at once.
        outermost_context().postDeferredEvent(EventEnd());
        return;
    }
    // The fade-in set goes into the sheet's slots with this state as callback, and finished later
    // posts EventEnd.
    set.reset(new AnimationSet<SceneNode>(""));
    addFadeInTrack(*set, fadeSeconds, true, 0.0f, 0.0);
    AnimationSetSlotList& slots = notes->getAnimationSetSlots();
    addAnimationSetInst(slots, set->createInstance(this, false), 1.0f);
    startAnimationSetSlot(slots, set.get(), true);
}

NotesAppearFx::~NotesAppearFx()
{
    // Left before the fade ended, the slot is removed here; finished resets set first, so the slot
    // is never removed twice.
    if (notes && set)
        removeAnimationSetSlot(notes->getAnimationSetSlots(), set.get());
    top.busy = false;
}

void NotesAppearFx::finished(AnimationSetInst<SceneNode>*)
{
    if (notes && set)
        removeAnimationSetSlot(notes->getAnimationSetSlots(), set.get());
    set.reset();
    outermost_context().postDeferredEvent(EventEnd());
}

sc::result NotesAppearFx::react(const EventEnd&)
{
    // Demo plays the next round, or, with every round repeated, the final playback from round 0.
    return transit<Demo>();
}
}
}
}
