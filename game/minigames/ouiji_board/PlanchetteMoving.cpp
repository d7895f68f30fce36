#include "game/minigames/ouiji_board/PlanchetteMoving.h"

#include "game/minigames/ouiji_board/OuijiBoardIds.h"

#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/SceneObject2d.h"
#include "game/minigames/puzzles/frame/SlotResets.h"

#include <string>

namespace
{
using namespace FsmStates::OuijiBoardIds;

const char* const moveSound = "sound/sfx/mg/mg_board_move";
const char* const rightLetterSound = "sound/sfx/mg/mg_high_light";
const char* const wrongLetterSound = "sound/sfx/mg/mg_wrong_name";

void clearTarget()
{
    FsmStates::OuijiBoardStates::ControlStates::PlanchetteMoving::nextTarget = boost::none;
}

const MinigameSlots::Registration registration(&clearTarget);
}

boost::optional<std::uint32_t> FsmStates::OuijiBoardStates::ControlStates::PlanchetteMoving::nextTarget;

FsmStates::OuijiBoardStates::ControlStates::PlanchetteMoving::PlanchetteMoving(my_context context)
    : my_base(context), target(nextTarget.value_or(0))
{
    nextTarget = boost::none;
    MinigameOuijiBoard& top = this->context<MinigameOuijiBoard>();
    top.busy = true;
    // A letter that continues the phrase is typed from its click: a player who travels or a game that
    // ends while the planchette glides keeps it. A wrong one is never kept.
    if (const boost::optional<char> letter = top.letterOf(target))
    {
        Gamecore::Minigames::Puzzles::OuijiBoard::Minigame& record = *top.data;
        const std::string typed = record.typedText + *letter;
        rightLetter = record.commonPrefix(typed) == typed;
        if (rightLetter)
            record.typedText = typed;
    }
    planchette = top.objectById(planchetteId);
    const SceneObject2d* goal = top.objectById(target);
    if (planchette && goal)
    {
        glide = Gamecore::Minigames::Puzzles::OuijiBoard::planPlanchetteGlide(*planchette, *goal,
                                                                               top.data->planchetteSpeed);
        set.reset(new AnimationSet<SceneNode>(""));
        addLinearPositionTrack(*set, glide.from, glide.to, glide.seconds);
        addLinearRotationTrack(*set, glide.fromRotation, glide.toRotation, glide.seconds);
        AnimationSetSlotList& slots = planchette->getAnimationSetSlots();
        addAnimationSetInst(slots, set->createInstance(this, false), 1.0f);
        startAnimationSetSlot(slots, set.get(), true);
        top.holdInputAfterClick(glide.seconds);
    }
    else
    {
        // Nothing to move: the planchette arrives at once.
        planchette = nullptr;
        outermost_context().postDeferredEvent(EventEnd());
    }
    top.playSound(moveSound);
}

FsmStates::OuijiBoardStates::ControlStates::PlanchetteMoving::~PlanchetteMoving()
{
    // Left before the planchette arrived (a skip opens the board): its glide stops where it is.
    if (planchette && set)
        removeAnimationSetSlot(planchette->getAnimationSetSlots(), set.get());
    context<MinigameOuijiBoard>().busy = false;
}

void FsmStates::OuijiBoardStates::ControlStates::PlanchetteMoving::finished(AnimationSetInst<SceneNode>*)
{
    if (planchette && set)
    {
        removeAnimationSetSlot(planchette->getAnimationSetSlots(), set.get());
        // The slot goes before the end of the glide is written: the planchette is put there itself.
        planchette->setPosition(glide.to);
        planchette->setRotation(glide.toRotation);
        planchette->setTransformDirty();
    }
    set.reset();
    outermost_context().postDeferredEvent(EventEnd());
}

FsmStates::sc::result FsmStates::OuijiBoardStates::ControlStates::PlanchetteMoving::react(const EventEnd&)
{
    MinigameOuijiBoard& top = context<MinigameOuijiBoard>();
    if (target == goodbyeId)
        outermost_context().postDeferredEvent(FsmEvents::ExitMinigame());
    else if (top.letterOf(target))
        top.playSound(rightLetter ? rightLetterSound : wrongLetterSound);
    return transit<Init>();
}
