/*
 * Runs the blocked well's waiting state, where letter clicks build a word shown as a plaque. Each
 * click makes a new plaque, fades the old one out and the new one in, and marks the game busy.
 * When the reporting fade ends, judge decides the outcome. A word that starts no open known name
 * fades out and is rebuilt empty. A prefix or repeated name is rebuilt keeping the word. A new
 * known name is recorded, fades in its plaque and progress objects, and sends Finish when every
 * name is spelled. A rebuild leaves the word in the static carriedWord and posts EventUpdateWord;
 * a later Idle constructor takes the word over.
 */
#include "game/minigames/blocked_well/Idle.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

const char* const FsmStates::BlockedWellStates::ControlStates::Idle::letterSound = "sound/sfx/sfx_m_click_idle";
const char* const FsmStates::BlockedWellStates::ControlStates::Idle::wrongNameSound = "sound/sfx/mg/mg_wrong_name";
const char* const FsmStates::BlockedWellStates::ControlStates::Idle::nameSound = "sound/sfx/mg/mg_high_light";

// Shared by all Idle instances: rebuildWith writes it and the constructor takes it over.
std::string FsmStates::BlockedWellStates::ControlStates::Idle::carriedWord;

namespace
{
// The registered slot reset calls clearSlots.
const MinigameSlots::Registration carriedWordReset(&FsmStates::BlockedWellStates::ControlStates::Idle::clearSlots);
}

FsmStates::BlockedWellStates::ControlStates::Idle::Idle(my_context context)
    : my_base(context), top(this->context<MinigameBlockedWell>()), data(*top.data)
{
    // Swapping and then clearing hands the carried word to this state once, so a later Idle starts
    // empty unless another rebuild sets it.
    word.swap(carriedWord);
    carriedWord.clear();
    top.rebuilding = false;
    showWord();
}

FsmStates::BlockedWellStates::ControlStates::Idle::~Idle()
{
    // Fades still running report to nobody.
    disconnectAll();
}

void FsmStates::BlockedWellStates::ControlStates::Idle::exit()
{
    // Clears busy so the next state accepts clicks, then asks for the highlight to be shown again
    // and marks both word plaques for deletion.
    top.busy = false;
    outermost_context().postEvent(BlockedWellEvents::UpdateLetterHighlights(true));
    if (current)
        current->markForDeletion();
    if (previous)
        previous->markForDeletion();
    current = nullptr;
    previous = nullptr;
}

FsmStates::sc::result FsmStates::BlockedWellStates::ControlStates::Idle::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::sc::result FsmStates::BlockedWellStates::ControlStates::Idle::react(
    const BlockedWellEvents::LetterClicked& event)
{
    // A cheat may have solved the puzzle between the click and its delivery.
    if (data.solved || event.index >= data.alphabet.size() || top.busy)
        return discard_event();
    word += data.alphabet[event.index];
    showWord();
    top.playSound(letterSound);
    if (current)
        current->setAlphaRecursive(0.0f);
    startFade(previous, false, data.newLetterTime, true);
    judging = true;
    top.busy = true;
    // Holds input for the length of the letter fade.
    top.holdInputAfterClick(data.newLetterTime);
    startFade(current, true, data.newLetterTime, false);
    return discard_event();
}

void FsmStates::BlockedWellStates::ControlStates::Idle::showWord()
{
    if (data.solved)
        return;
    SceneObject2d* shown = nullptr;
    try
    {
        // A creation failure returns before current and previous change, so the shown plaques stay
        // as they were.
        shown = top.createNamePlaque(Name<SceneNode>(word), word, data.font, data.colour, 0,
                                     static_cast<float>(data.plaqueWidth));
    }
    catch (const std::exception&)
    {
        return;
    }
    top.getSceneRoot()->addChild(shown);
    // The word is no target of clicks, whatever it spells.
    shown->setInteractive(false);
    // The word stands where the next spelled name will stand; for example, with two names spelled
    // it takes position 2, and it keeps the default position once the positions run out.
    const std::size_t at = data.spelled.size();
    if (at < data.namePositions.size())
        shown->setPosition(data.namePositions[at]);
    shown->setAlphaRecursive(1.0f);
    // Deleting the old previous before shifting keeps at most two word plaques alive.
    if (previous)
        previous->markForDeletion();
    previous = current;
    current = shown;
}

void FsmStates::BlockedWellStates::ControlStates::Idle::startFade(SceneObject2d* object, bool report, double seconds,
                                                                   bool fadeOut)
{
    // A missing object with report set calls finished straight away, so the flow continues without
    // a fade.
    if (!object)
    {
        // Nothing to fade: its end comes at once.
        if (report)
            finished(nullptr);
        return;
    }
    boost::intrusive_ptr<AnimationSet<SceneNode>> set(new AnimationSet<SceneNode>(fadeOut ? "fade_out" : "fade_in"));
    if (fadeOut)
        addFadeOutTrack(*set, seconds, false, 1.0f, 0.0);
    else
        addFadeInTrack(*set, seconds, false, 0.0f, 0.0);
    // Only a reporting fade passes this state as its listener, which is how finished gets called.
    new AnimationFx(set, object, report ? this : nullptr);
}

void FsmStates::BlockedWellStates::ControlStates::Idle::finished(AnimationFx*)
{
    top.busy = false;
    // The end of a letter fade leads to judging; any other fade's end rebuilds with an empty word,
    // unless the puzzle is solved.
    if (judging)
    {
        judging = false;
        judge();
        return;
    }
    if (data.solved)
    {
        // The well stays as it is, not rebuilt: its highlight settles as a skip's rebuild leaves it, dark,
        // wherever the pointer went while the last name faded in.
        context<Control>().forgetHighlight();
        return;
    }
    rebuildWith(std::string());
}

// For example, with known, unspelled names "ANNA" and "BOB": "AX" plays the wrong sound and fades
// out, after which finished rebuilds empty. "AN" is rebuilt keeping the word. "ANNA" is recorded
// as spelled.
void FsmStates::BlockedWellStates::ControlStates::Idle::judge()
{
    if (!canContinueWord(word))
    {
        top.playSound(wrongNameSound);
        top.busy = true;
        top.holdInputLonger(data.invalidNameTime);
        startFade(current, true, data.invalidNameTime, true);
        return;
    }
    const boost::optional<std::uint32_t> index = data.findKnownName(word);
    if (!index || data.isNameFound(*index))
    {
        rebuildWith(word);
        return;
    }
    data.spelled.push_back(*index);
    top.playSound(nameSound);
    // Finish is processed synchronously, before any of the fades below start.
    if (data.spelled.size() == data.names.size())
        outermost_context().processEvent(BlockedWellEvents::Finish());
    // The plaque id is offset by the name index, and the progress objects by the new spelled
    // count.
    SceneObject2d* plaque = top.objectOf(MinigameBlockedWell::firstPlaqueId + *index);
    const std::vector<SceneObject2d*> progress =
        top.collectNamedObjects(MinigameBlockedWell::firstProgressId + static_cast<std::uint32_t>(data.spelled.size()));
    // The longer of the fades tells the end; without a progress object (or a plaque) the other one does.
    const bool byPlaque = (data.correctNameTime > data.progressTime && plaque) || progress.empty();
    top.busy = true;
    top.holdInputLonger(byPlaque ? data.correctNameTime : data.progressTime);
    startFade(current, false, data.correctNameTime, true);
    if (plaque)
    {
        if (current)
            plaque->setPosition(current->getPosition());
        startFade(plaque, byPlaque, data.correctNameTime, false);
    }
    else if (byPlaque)
        finished(nullptr);
    // Only the first progress object reports, so finished runs once.
    for (std::size_t i = 0; i < progress.size(); ++i)
        startFade(progress[i], i == 0 && !byPlaque, data.progressTime, false);
}

// Stores the word for the next Idle constructor, sets the rebuilding flag and posts
// EventUpdateWord deferred.
void FsmStates::BlockedWellStates::ControlStates::Idle::rebuildWith(const std::string& text)
{
    carriedWord = text;
    top.rebuilding = true;
    outermost_context().postDeferredEvent(EventUpdateWord());
}

// True when the text is a prefix of any known, unspelled name; for example, "AN" continues "ANNA"
// but "ANNAS" does not. Empty text is true whenever such a name exists.
bool FsmStates::BlockedWellStates::ControlStates::Idle::canContinueWord(const std::string& text) const
{
    for (std::uint32_t i = 0; i < data.names.size(); ++i)
    {
        if (data.isNameFound(i) || !data.isNameKnown(i))
            continue;
        const std::string& name = data.names[i];
        if (text.size() <= name.size() && name.compare(0, text.size(), text) == 0)
            return true;
    }
    return false;
}
