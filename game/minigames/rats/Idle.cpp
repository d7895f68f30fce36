#include "game/minigames/rats/Idle.h"

#include "game/minigames/puzzles/frame/UselessApply.h"

namespace
{
// Which of the two sounds the next turning mirror makes; it alternates over the whole run.
unsigned mirrorSoundIndex = 0;
}

const char* const FsmStates::RatsPuzzleStates::ControlStates::Idle::mirrorMoveSound1 =
    "sound/sfx/mg/rats/mg_mirror_move1";
const char* const FsmStates::RatsPuzzleStates::ControlStates::Idle::mirrorMoveSound2 =
    "sound/sfx/mg/rats/mg_mirror_move2";

FsmStates::sc::result FsmStates::RatsPuzzleStates::ControlStates::Idle::react(const RatsPuzzleEvents::MirrorClicked& event)
{
    MinigameRats& top = context<MinigameRats>();
    // Once every rat has fled the mirrors stand as the puzzle was left.
    if (top.data->solved)
        return discard_event();
    std::vector<Gamecore::Minigames::Puzzles::Rats::Mirror>& mirrors = top.data->mirrors;
    if (event.mirror < mirrors.size() && mirrors[event.mirror].turn())
    {
        top.playSound(mirrorSoundIndex == 0 ? mirrorMoveSound1 : mirrorMoveSound2);
        mirrorSoundIndex = 1 - mirrorSoundIndex;
    }
    return transit<Init>();
}

FsmStates::sc::result FsmStates::RatsPuzzleStates::ControlStates::Idle::react(const RatsPuzzleEvents::RatClicked&)
{
    // The hints count three rats.
    static const char* const hints[] = {"three_rats_left", "two_rats_left", "one_rat_left"};
    const std::uint32_t gone = context<MinigameRats>().data->countGone();
    if (gone < 3)
        outermost_context().showTextMessage(MinigameRats::hintText(hints[gone]));
    return discard_event();
}

FsmStates::sc::result FsmStates::RatsPuzzleStates::ControlStates::Idle::react(const RatsPuzzleEvents::SeedsClicked&)
{
    // Once every rat has fled the sack no longer says they are after it.
    const bool ratsGone = context<MinigameRats>().data->solved;
    outermost_context().showTextMessage(
        MinigameRats::hintText(ratsGone ? "sack_of_grain_clicked_rats_gone" : "sack_of_grain_clicked"));
    return discard_event();
}

FsmStates::sc::result FsmStates::RatsPuzzleStates::ControlStates::Idle::react(const FsmEvents::InventoryObjectClicked& event)
{
    return UselessApply<Control>::enter(*this, event.object);
}
