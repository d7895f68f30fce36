/*
 * Runs the leeches control region's resting state, which routes inventory clicks and scene clicks.
 * An orange is handed to ApplyBloodOrange through its static slot; any other object goes through
 * UselessApply, with wrongItem set. When Idle is entered again after such a useless apply, the
 * release position is picked against the scene table, and a leech under it brings up the
 * wrong-item hint. Clicks on scene objects show hints and are forwarded, except the roll once the
 * puzzle is solved, which posts Finish a single time.
 */
#include "game/minigames/leeches/Idle.h"

#include "game/minigames/leeches/ApplyStates.h"

#include "engine/core/StringBase.h"
#include "game/minigames/puzzles/frame/CountSetFlags.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

#include <string>

// Static so that it survives Idle's destruction while UselessApply runs, until Idle is entered
// again.
bool FsmStates::LeechesPuzzleStates::ControlStates::Idle::wrongItem = false;

namespace
{
const MinigameSlots::Registration wrongItemReset(&FsmStates::LeechesPuzzleStates::ControlStates::Idle::clearSlots);

void showHint(Fsm& machine, const char* name)
{
    const std::string key = std::string("puzzles/leeches/hints/") + name;
    machine.showTextMessage(stringBase ? stringBase->get(Name<StringBase>(key)) : std::string());
}
}

FsmStates::LeechesPuzzleStates::ControlStates::Idle::Idle(my_context context)
    : my_base(context), top(this->context<MinigameLeeches>())
{
    if (!wrongItem)
        return;
    // Cleared at once, so the hint belongs to this return alone.
    wrongItem = false;
    // The object of no use was put down on a leech that is up.
    const boost::optional<std::pair<int, int>>& released = UselessApply<Control>::releasePosition;
    if (!released)
        return;
    const boost::optional<std::uint32_t> id = top.pickId(Control::nameTable(), released->first, released->second);
    // Ids from firstLeechId on are leeches; a release elsewhere shows nothing.
    if (id && *id >= MinigameLeeches::firstLeechId)
    {
        const std::string text =
            stringBase ? stringBase->get(Name<StringBase>("puzzles/leeches/hints/use_wrong_item")) : std::string();
        outermost_context().postDeferredEvent(FsmEvents::ShowTextMessage(text));
    }
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::Idle::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    if (MinigameLeeches::isOrange(event.object))
    {
        ApplyBloodOrange::offered = event.object;
        return transit<ApplyBloodOrange>();
    }
    wrongItem = true;
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::Idle::react(const LeechesPuzzleEvents::LeechClicked&)
{
    showHint(outermost_context(), "leech_click_no_blood_orange");
    // forward_event lets the enclosing states react to the click as well.
    return forward_event();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::Idle::react(const LeechesPuzzleEvents::BucketClicked&)
{
    const MinigameLeeches::Record& record = *top.data;
    // The hint shows only while some leech is still unthrown.
    if (Gamecore::Minigames::Puzzles::countSetFlags(record.thrown) < record.thrown.size())
        showHint(outermost_context(), "bucket_click_leeches_still_there");
    return forward_event();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::Idle::react(
    const LeechesPuzzleEvents::TableClothClicked&)
{
    showHint(outermost_context(), top.data->solved ? "tablecloth_stuck" : "tablecloth_covered_with_leeches");
    return forward_event();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::Idle::react(const LeechesPuzzleEvents::RollClicked&)
{
    const MinigameLeeches::Record& record = *top.data;
    if (!record.solved)
    {
        showHint(outermost_context(), "tablecloth_covered_with_leeches");
        return forward_event();
    }
    // Once finished, the roll click is only forwarded; a solved but unfinished puzzle posts Finish
    // and consumes the click.
    if (record.finished)
        return forward_event();
    outermost_context().postDeferredEvent(LeechesPuzzleEvents::Finish());
    return discard_event();
}
