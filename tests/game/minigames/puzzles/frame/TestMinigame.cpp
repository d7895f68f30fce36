/*
 * Defines the shared data and the reactions of a minigame that exists only for the tests and is
 * built on the minigame frame. Control turns a click's scene id into a deferred event, and Idle
 * reacts to those events. The lever posts Finish, and the box plays a sound whose end callback
 * posts BoxSoundEnded, which Idle counts in the record. Init moves on only when the top state has
 * both its configuration and its layout. The frame reaches the record through liveRecord, which
 * starts null.
 */
#include "TestMinigame.h"

#include "engine/sound/SoundFx.h"

#include <stdexcept>

namespace
{
// Tells the machine that the box's sound has ended; the sound's record owns it.
class BoxSoundEnd : public SoundFxCallback
{
public:
    explicit BoxSoundEnd(Fsm& machine) : machine(machine) {}
    // The callback only posts an event, so the record is changed by Idle's reaction inside the
    // machine.
    void onSoundFxFinished(SoundFx&) override { machine.postDeferredEvent(TestFrame::BoxSoundEnded()); }

private:
    Fsm& machine;
};
}

const char* const TestFrame::boxSound = "sound/sfx/sfx_spirits_brush";

TestFrame::Record* TestFrame::liveRecord = nullptr;

// A name's position in this array is its id, so 0 background, 1 lever, 2 box and 3 exit must match
// what postClick and cursorFor test.
const std::array<Name<SceneNode>, 4> TestFrame::sceneNames{
    {Name<SceneNode>("background"), Name<SceneNode>("lever"), Name<SceneNode>("box"), Name<SceneNode>("exit")}};
// Built from sceneNames, which is defined above it in this file, so it is already initialised when
// this runs.
const NameIndexTable TestFrame::nameTable(sceneNames.data(), sceneNames.size());

FsmStates::MinigameReturnTarget TestFrame::Minigame::returnTarget;
const FsmStates::MinigameSettings TestFrame::Minigame::settings{"scene_test", "test_frame", "test_frame", "4200"};

// Any id other than 1 or 2 posts IdleClick, including 0 background, 3 exit and any id the table
// does not name.
void TestFrame::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    if (id == 1)
        machine.postDeferredEvent(LeverClicked());
    else if (id == 2)
        machine.postDeferredEvent(BoxClicked());
    else
        machine.postDeferredEvent(IdleClick());
}

// Only the lever and the box get a cursor of their own; every other id returns none.
boost::optional<Name<Gamecore::Cursor>> TestFrame::Control::cursorFor(std::uint32_t id) const
{
    if (id == 1)
        return FsmStates::MinigameFrame::interactCursor();
    if (id == 2)
        return FsmStates::MinigameFrame::viewCursor();
    return boost::none;
}

// If either file is still missing, no EventContinue is posted and the state stays Init.
TestFrame::Init::Init(my_context ctx) : my_base(ctx)
{
    Minigame& top = context<Minigame>();
    if (top.configLoaded && top.layoutLoaded)
        outermost_context().postDeferredEvent(EventContinue());
}

TestFrame::sc::result TestFrame::Idle::react(const LeverClicked&)
{
    // Finish is the top state's finish event, so the frame ends the minigame once this is
    // delivered.
    outermost_context().postDeferredEvent(Finish());
    return discard_event();
}

// The configuration is never read; the only effect is the throw when the record's readerThrows is
// set.
void TestFrame::Minigame::readOwnConfiguration(const Gamecore::Minigames::MinigameConfig&)
{
    if (data->readerThrows)
        throw std::runtime_error("the test minigame's reader fails");
}

TestFrame::sc::result TestFrame::Idle::react(const BoxClicked&)
{
    Fsm& machine = outermost_context();
    // The BoxSoundEnd created with new is handed to playSoundFx, and its end later feeds the
    // BoxSoundEnded reaction.
    playSoundFx(machine.effectsSounds, soundFxList(), boxSound, new BoxSoundEnd(machine), true);
    return discard_event();
}

TestFrame::sc::result TestFrame::Idle::react(const BoxSoundEnded&)
{
    ++context<Minigame>().data->boxSoundsEnded;
    return discard_event();
}

TestFrame::sc::result TestFrame::Idle::react(const FsmEvents::InventoryObjectClicked& event)
{
    // Inventory clicks go to UselessApply only once Idle is reached, because Init defers them.
    return FsmStates::UselessApply<Control>::enter(*this, event.object);
}
