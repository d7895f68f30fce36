/*
 * Implements the rats minigame's top state, its rules region and Init, which redraws the puzzle.
 * The top state owns the ambient loop: it is started when the skip meter is offered and dropped on
 * finish, on clean-up and on destruction. Control turns a clicked object's id from RatsSceneNames
 * into the rats' events and chooses the cursor over it. Init is entered again after every mirror
 * click. It shows the record's mirrors, rats and beams, chases the rat the light reaches, and
 * posts EventContinue to reach Idle; on a win it does so only after the rat's fade.
 */
#include "game/minigames/rats/MinigameRats.h"

#include "game/minigames/rats/Idle.h"
#include "game/minigames/rats/RatsEntry.h"
#include "game/minigames/rats/RatsSceneNames.h"
#include "game/minigames/rats/RatsTrace.h"

#include "engine/anim/AnimationSetBuilders.h"
#include "engine/core/StringBase.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundInst.h"
#include "game/data/GameData.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/screens/dialog/DialogEvents.h"
#include "game/screens/location/Location.h"

namespace
{
// Storage for the static reference returnTarget, which is bound to it below.
FsmStates::MinigameReturnTarget target;

namespace Rats = Gamecore::Minigames::Puzzles::Rats;

// Length of each fleeing rat's fade; on a win, the finishing sound and EventContinue wait for it
// to end.
const double ratFadeSeconds = 2.5;

// Which of the two sounds the next fleeing rat makes; it alternates over the whole run.
unsigned ratSoundIndex = 0;
}

const char* const FsmStates::MinigameRats::ambientSound = "sound/sfx/mg/rats/sfx_rats";

FsmStates::MinigameReturnTarget& FsmStates::MinigameRats::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameRats::settings = {"scene_pz06", "rats", Rats::configRoot,
                                                                       "????"};

FsmStates::MinigameRats::Record* FsmStates::MinigameRats::findRecord()
{
    return gameData ? gameData->rats.get() : nullptr;
}

std::string FsmStates::MinigameRats::hintText(const char* name)
{
    // Without a string table the hint is an empty string rather than a failure.
    if (!stringBase)
        return std::string();
    return stringBase->get(Name<StringBase>(std::string("puzzles/rats/hints/") + name));
}

FsmStates::sc::result FsmStates::enterRats(Location& location)
{
    return Location::enterMinigame<MinigameRats>(location);
}

FsmStates::MinigameRats::MinigameRats(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

FsmStates::MinigameRats::~MinigameRats()
{
    stopAmbient();
}

void FsmStates::MinigameRats::offerSkipMeter()
{
    // A solved puzzle gets no loop, but the skip meter is still offered.
    if (!data->solved)
    {
        // Drops any loop still held, so repeated offers never keep two instances playing.
        stopAmbient();
        ambient = findSoundOrDefault(ambientSound)->createInstance(machine().ambientSounds);
        ambient->setLooping(true);
        ambient->play();
    }
    MinigameTopState::offerSkipMeter();
}

void FsmStates::MinigameRats::finishEffects()
{
    stopAmbient();
}

void FsmStates::MinigameRats::arrangeSolved()
{
    // Keeps the vector's size and sets every entry, so Init hides every rat and chase skips them
    // all.
    data->ratGone.assign(data->ratGone.size(), true);
}

void FsmStates::MinigameRats::cleanUp()
{
    stopAmbient();
}

void FsmStates::MinigameRats::stopAmbient()
{
    ambient.reset();
}

// Reached when the inner state does not react to the sack, as with Init or UselessApply; Idle
// answers the sack itself with a hint.
FsmStates::sc::result FsmStates::RatsPuzzleStates::Control::react(const RatsPuzzleEvents::SeedsClicked&)
{
    // Nothing takes an idle click here: the state stays, and nothing of it is touched after.
    outermost_context().processEvent(RatsPuzzleEvents::IdleClick());
    return discard_event();
}

const NameIndexTable& FsmStates::RatsPuzzleStates::Control::nameTable()
{
    return RatsSceneNames::table;
}

void FsmStates::RatsPuzzleStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    // A mirror id whose mirror the record lacks is not a mirror click and falls through to the
    // later checks. Rats are numbered from 0 by their offset from firstRatId.
    if (RatsSceneNames::isMirrorId(id) && RatsSceneNames::mirrorOf(id) < data.mirrors.size())
        machine.postDeferredEvent(RatsPuzzleEvents::MirrorClicked(RatsSceneNames::mirrorOf(id)));
    else if (RatsSceneNames::isRatId(id))
        machine.postDeferredEvent(RatsPuzzleEvents::RatClicked(id - RatsSceneNames::firstRatId));
    else if (id == RatsSceneNames::seedsId)
        machine.postDeferredEvent(RatsPuzzleEvents::SeedsClicked());
    else
        machine.postDeferredEvent(RatsPuzzleEvents::IdleClick());
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::RatsPuzzleStates::Control::cursorFor(std::uint32_t id) const
{
    // The sack always gets the interact cursor, mirrors only while the puzzle is unsolved, and
    // rats the view cursor whether or not they have fled.
    if (id == RatsSceneNames::seedsId ||
        (!data.solved && RatsSceneNames::isMirrorId(id) && RatsSceneNames::mirrorOf(id) < data.mirrors.size()))
        return MinigameFrame::interactCursor();
    if (RatsSceneNames::isRatId(id))
        return MinigameFrame::viewCursor();
    return boost::none;
}

const char* const FsmStates::RatsPuzzleStates::ControlStates::Init::ratGoneSound = "sound/sfx/mg/rats/mg_rat_gone";
const char* const FsmStates::RatsPuzzleStates::ControlStates::Init::ratGoneWithScrapeSound =
    "sound/sfx/mg/rats/mg_rat_gone_with_scrape";

FsmStates::RatsPuzzleStates::ControlStates::Init::Init(my_context context)
    : my_base(context), top(&this->context<MinigameRats>()), data(top->data),
      fadeOut(new AnimationSet<SceneNode>("fade_out"))
{
    addFadeOutTrack(*fadeOut, ratFadeSeconds, true, 1.0f, 0.0);
    // If the record, configuration or layout is missing, busy stays false and no EventContinue is
    // posted, so nothing here leaves the state.
    if (!data->loaded || !top->configLoaded || !top->layoutLoaded)
        return;
    // Cleared in the destructor, so the top state counts as busy for as long as this Init exists.
    top->busy = true;
    // A puzzle saved as solved with rats still there (a skip of an older game) shows them gone.
    if (data->solved)
        top->arrangeSolved();

    for (std::uint32_t mirror = 0; mirror < data->mirrors.size(); ++mirror)
    {
        const Rats::Mirror& record = data->mirrors[mirror];
        for (std::uint32_t position = 0; position < record.states.size(); ++position)
            if (SceneObject2d* picture = object(RatsSceneNames::mirrorId(mirror, position)))
                picture->setVisible(position == record.currentState);
    }
    for (std::uint32_t rat = 0; rat < data->ratGone.size(); ++rat)
        if (SceneObject2d* node = object(RatsSceneNames::firstRatId + rat))
            node->setVisible(!data->ratGone[rat]);

    // Traced from the record as it now stands, after any arrangeSolved above.
    const Rats::LightTrace trace = Rats::traceLight(*data);
    for (std::uint32_t beam = 0; beam < trace.beamsShown.size(); ++beam)
        if (SceneObject2d* node = object(RatsSceneNames::firstBeamId + beam))
            node->setVisible(trace.beamsShown[beam]);
    // At most one rat is chased per entry; the next mirror click re-enters Init and traces again.
    if (trace.ratReached)
        chase(*trace.ratReached);

    Fsm& machine = outermost_context();
    if (!wonHere)
        machine.postDeferredEvent(EventContinue());
    else if (fadesStarted == 0)
    {
        // No rat's picture to fade: the puzzle ends at once rather than waiting for nothing.
        top->playSound(MinigameFrame::finishSound);
        machine.postDeferredEvent(EventContinue());
    }
}

FsmStates::RatsPuzzleStates::ControlStates::Init::~Init()
{
    top->busy = false;
}

void FsmStates::RatsPuzzleStates::ControlStates::Init::exit()
{
    // Undoes the DisableDialogs that chase posts on the last rat; this is posted on every exit.
    outermost_context().postEvent(DialogEvents::EnableDialogs());
}

FsmStates::sc::result FsmStates::RatsPuzzleStates::ControlStates::Init::react(const EventContinue&)
{
    return transit<Idle>();
}

void FsmStates::RatsPuzzleStates::ControlStates::Init::finished(AnimationFx*)
{
    if (wonHere)
        top->playSound(MinigameFrame::finishSound);
    outermost_context().postDeferredEvent(EventContinue());
}

SceneObject2d* FsmStates::RatsPuzzleStates::ControlStates::Init::object(std::uint32_t id) const
{
    return id < RatsSceneNames::count ? top->findObject(RatsSceneNames::names[id]) : nullptr;
}

void FsmStates::RatsPuzzleStates::ControlStates::Init::chase(std::uint32_t rat)
{
    // Out-of-range rats and rats that have already fled are ignored, so a rat is never chased
    // twice.
    if (rat >= data->ratGone.size() || data->ratGone[rat])
        return;
    // Alternates over the whole run: the first flight plays ratGoneSound, the second the scrape,
    // the third ratGoneSound again.
    top->playSound(ratSoundIndex == 0 ? ratGoneSound : ratGoneWithScrapeSound);
    ratSoundIndex = 1 - ratSoundIndex;
    data->ratGone[rat] = true;

    Fsm& machine = outermost_context();
    const std::uint32_t gone = data->countGone();
    // A record already marked solved does not win a second time.
    const bool lastRat = gone == data->ratGone.size() && !data->solved;
    if (lastRat)
    {
        wonHere = true;
        // The count's bubble goes before the finish has its say, so the finish's word stays to be read.
        machine.postEvent(ScenarioEvents::RemoveTextMessage(false));
        machine.postEvent(DialogEvents::DisableDialogs());
        machine.postEvent(RatsPuzzleEvents::Finish());
    }
    // A rat missing from the layout starts no fade; on a win fadesStarted then stays 0, and the
    // constructor ends the puzzle at once.
    if (SceneObject2d* node = object(RatsSceneNames::firstRatId + rat))
    {
        // The effect deletes itself when the fade has played.
        new AnimationFx(fadeOut, node, this);
        ++fadesStarted;
    }
    if (lastRat)
        return;
    // With three rats, the first to flee shows two_rats_left and the second one_rat_left; the
    // third is the last and returned above, so the gone == 3 branch needs a fourth rat.
    if (gone == 1)
        machine.postDeferredEvent(FsmEvents::ShowTextMessage(MinigameRats::hintText("two_rats_left")));
    else if (gone == 2)
        machine.postDeferredEvent(FsmEvents::ShowTextMessage(MinigameRats::hintText("one_rat_left")));
    else if (gone == 3)
        machine.postDeferredEvent(ScenarioEvents::RemoveTextMessage(false));
}
