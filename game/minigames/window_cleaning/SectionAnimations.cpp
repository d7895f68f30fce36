/*
 * Holds the two section animation states. Their shared base takes the section from static slots
 * and, while playing, queues priority-5 handlers on every mouse and cursor event. AnimClean
 * updates the record at once, then plays the fade-out. When the fade ends, it either chains to
 * AnimDirty for the section below, puts the dried sponge back on the cursor, or finishes.
 * AnimDirty plays the grease coming back and returns to Idle with the dry sponge. Each animation
 * ends by removing its slot in finished and posting EventEnd; with no object or set, EventEnd is
 * posted straight away.
 */
#include "game/minigames/window_cleaning/SectionAnimations.h"

#include "game/minigames/window_cleaning/Idle.h"
#include "game/minigames/window_cleaning/SectionAnimation.h"
#include "game/minigames/window_cleaning/WindowCleaningHelpers.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"
#include "game/screens/HudEvents.h"

namespace
{
namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;
using namespace MinigameSceneNames;

const int animationPriority = 5;
const char* const cleanSound = "sound/sfx/mg/mg_section_clean";
const char* const dirtySound = "sound/sfx/mg/window_cleaning/mg_section_dirty";

template <class State>
void swallowInput(State& state, StateLiveness& liveness)
{
    // The queued callback does nothing with the event.
    state.outermost_context().addPrioritizedHandler(makePrioritizedHandler(animationPriority, liveness, []() { return true; }));
}

template <class State>
void hideCursor(State& state, StateLiveness& liveness)
{
    state.outermost_context().addPrioritizedHandler(makePrioritizedHandler(animationPriority, liveness, []() {
        currentCursorRequest().cursor = Name<Gamecore::Cursor>("");
        return true;
    }));
}

// The section's object, from the argument slots; null when the layout lacks it.
SceneObject2d* sectionObject(const FsmStates::MinigameWindowCleaning& top, int column, int row)
{
    // For example, -1 from an empty slot gives null here.
    if (column < 0 || column >= WindowCleaning::columns || row < 0 || row >= WindowCleaning::rows)
        return nullptr;
    return FsmStates::WindowCleaningStates::findObjectById(top, WindowCleaning::sectionId(column, row));
}

void selectDrySponge(Fsm& machine)
{
    // Posted rather than sent, so they are handled after the transition to Idle. The click then
    // reaches Idle::react and takes the sponge into Apply.
    machine.postDeferredEvent(HudEvents::SelectInventoryObject(windowCleaningSponge));
    machine.postDeferredEvent(FsmEvents::InventoryObjectClicked(windowCleaningSponge));
}
}

template <class State>
FsmStates::WindowCleaningStates::ControlStates::SectionAnimationState<State>::SectionAnimationState(
    typename sc::state<State, Control>::my_context context)
    : sc::state<State, Control>(context), column(nextColumn.value_or(-1)), row(nextRow.value_or(-1))
{
    // The slots are emptied so the next entry cannot reuse a stale section.
    nextColumn = boost::none;
    nextRow = boost::none;
    greaseObject = sectionObject(this->template context<MinigameWindowCleaning>(), column, row);
}

template <class State>
FsmStates::sc::result
FsmStates::WindowCleaningStates::ControlStates::SectionAnimationState<State>::react(const FsmEvents::MouseEvent&)
{
    // The event is still forwarded after the handler is queued, so outer states see it too.
    swallowInput(*this, liveness);
    return this->forward_event();
}

template <class State>
FsmStates::sc::result
FsmStates::WindowCleaningStates::ControlStates::SectionAnimationState<State>::react(const FsmEvents::SetCursor&)
{
    hideCursor(*this, liveness);
    return this->forward_event();
}

// The template's members are defined in this file, so both uses are instantiated here.
template struct FsmStates::WindowCleaningStates::ControlStates::SectionAnimationState<
    FsmStates::WindowCleaningStates::ControlStates::AnimClean>;
template struct FsmStates::WindowCleaningStates::ControlStates::SectionAnimationState<
    FsmStates::WindowCleaningStates::ControlStates::AnimDirty>;

FsmStates::WindowCleaningStates::ControlStates::AnimClean::AnimClean(my_context context)
    : SectionAnimationState<AnimClean>(context)
{
    // The rub decides everything at once: the section is clean, and a clean section below it is greasy
    // again. A game that ends or a trip taken while the grease fades keeps what the rules leave; the
    // fades only show it.
    if (column >= 0 && column < WindowCleaning::columns && row >= 0 && row < WindowCleaning::rows)
    {
        // For example, rubbing column 2, row 0 while row 1 is clean marks row 0 clean and row 1
        // dirty, with greasesBelow true. The bottom row never greases anything.
        WindowCleaning::Minigame& record = *this->context<MinigameWindowCleaning>().data;
        record.dirty[column][row] = false;
        greasesBelow = row < WindowCleaning::rows - 1 && !record.isDirty(column, row + 1);
        if (greasesBelow)
            record.dirty[column][row + 1] = true;
    }
    Fsm& machine = outermost_context();
    if (greaseObject)
        set = WindowCleaning::playSectionAnimation(*greaseObject, WindowCleaning::greaseDisappearSet, this);
    // Nothing to play on: the cleaning completes at once.
    if (!set)
        machine.postDeferredEvent(EventEnd());
    // The sound plays whether or not an animation runs.
    playEffect(machine, cleanSound);
}

void FsmStates::WindowCleaningStates::ControlStates::AnimClean::finished(AnimationSetInst<SceneNode>*)
{
    // The slot is removed through the set returned when play started.
    if (greaseObject)
        removeAnimationSetSlot(greaseObject->getAnimationSetSlots(), set.get());
    outermost_context().postDeferredEvent(EventEnd());
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::AnimClean::react(const EventEnd&)
{
    MinigameWindowCleaning& top = context<MinigameWindowCleaning>();
    WindowCleaning::Minigame& record = *top.data;
    Fsm& machine = outermost_context();
    // The section below goes into AnimDirty's slots before the transit that constructs it.
    if (greasesBelow)
    {
        AnimDirty::nextColumn = column;
        AnimDirty::nextRow = row + 1;
        return transit<AnimDirty>();
    }
    // Some grease remains, so the sponge is spent and reselected dry.
    if (record.anyDirty())
    {
        selectDrySponge(machine);
        postHint(machine, "sponge_dried_out");
    }
    else
    {
        // The window is clean: the sponge is used up, the selection is cleared, and Finish is
        // posted.
        machine.removeInventoryObject(windowCleaningSponge);
        machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
        machine.postDeferredEvent(WindowCleaningEvents::Finish());
    }
    // On the chained path, AnimDirty posts this itself.
    machine.postDeferredEvent(HudEvents::ActivateSkipPuzzleHud());
    return transit<Idle>();
}

FsmStates::WindowCleaningStates::ControlStates::AnimDirty::AnimDirty(my_context context)
    : SectionAnimationState<AnimDirty>(context)
{
    Fsm& machine = outermost_context();
    if (greaseObject)
    {
        // The object may have been hidden by Init as clean, so it is shown before grease comes
        // back.
        greaseObject->setVisible(true);
        set = WindowCleaning::playSectionAnimation(*greaseObject, WindowCleaning::greaseReappearSet, this);
    }
    // Without a set, what finished would post is posted at once.
    if (!set)
    {
        machine.postDeferredEvent(HudEvents::ActivateSkipPuzzleHud());
        machine.postDeferredEvent(EventEnd());
        postHint(machine, "section_dirtied");
    }
    playEffect(machine, dirtySound);
}

void FsmStates::WindowCleaningStates::ControlStates::AnimDirty::finished(AnimationSetInst<SceneNode>*)
{
    Fsm& machine = outermost_context();
    machine.postDeferredEvent(HudEvents::ActivateSkipPuzzleHud());
    if (greaseObject)
        removeAnimationSetSlot(greaseObject->getAnimationSetSlots(), set.get());
    machine.postDeferredEvent(EventEnd());
    postHint(machine, "section_dirtied");
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::AnimDirty::react(const EventEnd&)
{
    selectDrySponge(outermost_context());
    return transit<Idle>();
}
