/*
 * Runs the piano minigame's top state and its Control region. A static name table maps the fixed
 * ids to scene objects; objectById, lightKey and keySound build on it. Clicks become key presses
 * while the piano is unsolved and a reward click once it is solved. The Open event fades in lid
 * and reward, plays sound, shows a hint and bursts sparks. Taking the reward adds the inventory
 * item once and runs the finish script. A cheat marks every round repeated, then posts Open and
 * Reinit in that order.
 */
#include "game/minigames/piano/MinigamePiano.h"

#include "game/minigames/piano/PianoEntry.h"
#include "game/minigames/piano/PianoIds.h"
#include "game/minigames/piano/PianoStates.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/ParticlesStartStopFx.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/MinigameConfig.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace
{
// Backs the static returnTarget reference defined below; it lives as long as the program.
FsmStates::MinigameReturnTarget target;

namespace Piano = Gamecore::Minigames::Puzzles::Piano;
using namespace FsmStates::PianoIds;

// "exit", "piano_open", "fx_piano_open", "reward", "notes_01" to "notes_10", "key001" to "key100".
const std::array<Name<SceneNode>, tableSize>& sceneNames()
{
    // Built once at first use: the four fixed names, then sheets and keys, each written at the
    // index notesId or keyId gives.
    static const std::array<Name<SceneNode>, tableSize> names = [] {
        std::array<Name<SceneNode>, tableSize> keys{{Name<SceneNode>("exit"), Name<SceneNode>("piano_open"),
                                                     Name<SceneNode>("fx_piano_open"), Name<SceneNode>("reward")}};
        // Sixteen bytes hold the longest name, "notes_10", with room to spare.
        char name[16];
        for (std::uint32_t r = 0; r < notesCount; ++r)
        {
            std::snprintf(name, sizeof(name), "notes_%02u", static_cast<unsigned>(r + 1));
            keys[notesId(r)] = Name<SceneNode>(name);
        }
        for (std::uint32_t k = 0; k < keyCount; ++k)
        {
            std::snprintf(name, sizeof(name), "key%03u", static_cast<unsigned>(k + 1));
            keys[keyId(k)] = Name<SceneNode>(name);
        }
        return keys;
    }();
    return names;
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigamePiano::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigamePiano::settings = {"scene_pz04", "piano", Piano::configRoot,
                                                                        "0800"};
const char* const FsmStates::MinigamePiano::keySoundPattern = "/minigames/piano/sounds/%03u";
const char* const FsmStates::MinigamePiano::errorSound = "/minigames/piano/sounds/error";
const char* const FsmStates::MinigamePiano::lidSound = "sound/sfx/mg/skulls_obey/mg_open_lid";
const char* const FsmStates::MinigamePiano::openedHint = "puzzles/piano/hints/opened";
const char* const FsmStates::MinigamePiano::nextTuneHint = "puzzles/piano/hints/next_tune";
const char* const FsmStates::MinigamePiano::rewardSound = "sound/sfx/sfx_item_found";

FsmStates::MinigamePiano::Record* FsmStates::MinigamePiano::findRecord()
{
    // Null when no game data exists, so the frame can tell a missing record from a present one.
    return gameData ? gameData->piano.get() : nullptr;
}

FsmStates::MinigamePiano::MinigamePiano(my_context context) : MinigameTopState(context, settings)
{
    // enter runs before the music stops, so anything its onEnter script starts is silenced as
    // well.
    enter();
    // After the onEnter script: only the piano is heard, whatever music that script started.
    this->context<GameplayScenario>().stopMusic();
}

void FsmStates::MinigamePiano::readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config)
{
    autoPlayTimeout = Piano::readAutoPlayTimeout(config);
    rewardItem = Name<Gamecore::InventoryObject>(Piano::readRewardItem(config));
}

void FsmStates::MinigamePiano::prepareScene()
{
    // An unsolved piano or one without a layout keeps the layout's own look.
    if (!layoutLoaded || !data->solved)
        return;
    if (SceneObject2d* lid = objectById(lidId))
        lid->setAlpha(1.0f);
    if (SceneObject2d* reward = objectById(rewardId))
    {
        // A reward once taken stays taken, whatever the layout shows.
        if (data->rewardTaken)
            reward->setVisible(false);
        else
            reward->setAlpha(1.0f);
    }
}

void FsmStates::MinigamePiano::offerSkipMeter()
{
    machine().postDeferredEvent(HudEvents::ResetSkipPuzzleProgress(data->skipProgress));
}

bool FsmStates::MinigamePiano::everythingLoaded() const
{
    return data->loaded && configLoaded && layoutLoaded;
}

bool FsmStates::MinigamePiano::cheatSolve()
{
    if (!everythingLoaded() || data->solved)
        return false;
    // max keeps a higher count: solvedRounds 3 with 5 rounds becomes 5, and a count already at 5
    // stays.
    data->solvedRounds = std::max(data->solvedRounds, static_cast<std::uint32_t>(data->rounds.size()));
    Fsm& fsm = machine();
    // Open is posted before Reinit, so the lid opens and the record says solved before Control is
    // rebuilt from it.
    fsm.postDeferredEvent(PianoPuzzleEvents::Open());
    fsm.postDeferredEvent(PianoPuzzleEvents::Reinit());
    return true;
}

FsmStates::sc::result FsmStates::MinigamePiano::react(const PianoPuzzleEvents::Open&)
{
    openLid();
    return discard_event();
}

void FsmStates::MinigamePiano::openLid()
{
    data->solved = true;
    // One fade set serves both the lid and the reward, so they appear together.
    boost::intrusive_ptr<AnimationSet<SceneNode>> fade(new AnimationSet<SceneNode>(""));
    addFadeInTrack(*fade, 1.0, true, 0.0f, 0.0);
    // Both effects delete themselves when played; the nodes' slots keep their instances.
    if (SceneObject2d* lid = objectById(lidId))
        new AnimationFx(fade, lid);
    if (SceneObject2d* reward = objectById(rewardId))
        new AnimationFx(fade, reward);
    playSound(lidSound);
    // The tune is played: the open lid says so, and that something lies inside.
    showTextMessage(openedHint);
    if (SceneObject2d* sparks = objectById(lidFxId))
    {
        sparks->setEnabled(true);
        // A component of the node, which deletes it once the burst has died out.
        new ParticlesStartStopFx(sparks, true);
    }
}

FsmStates::sc::result FsmStates::MinigamePiano::react(const PianoPuzzleEvents::RewardClicked&)
{
    if (data->rewardTaken)
        return discard_event();
    // With no configured item the click still plays its sound, hides the reward and marks it
    // taken.
    if (rewardItem)
        machine().addInventoryObject(*rewardItem, true);
    playSound(rewardSound);
    if (SceneObject2d* reward = objectById(rewardId))
        reward->setVisible(false);
    data->rewardTaken = true;
    runFinishScript();
    // An exit reason already set is kept; only an unset one becomes 0.
    if (!exitReason)
        exitReason = 0;
    return discard_event();
}

SceneObject2d* FsmStates::MinigamePiano::objectById(std::uint32_t id) const
{
    // Ids at tableSize or above index past the name table and yield null.
    if (id >= tableSize)
        return nullptr;
    return findObject(sceneNames()[id]);
}

void FsmStates::MinigamePiano::lightKey(std::uint32_t key, bool on) const
{
    // A key index of keyCount or more has no scene object and is ignored.
    if (key >= keyCount)
        return;
    if (SceneObject2d* object = objectById(keyId(key)))
        object->setAlpha(on ? 1.0f : 0.0f);
}

std::string FsmStates::MinigamePiano::keySound(std::uint32_t key)
{
    char name[64];
    // Key indices count from 0 and sound files from 1: key 0 gives "/minigames/piano/sounds/001".
    std::snprintf(name, sizeof(name), keySoundPattern, static_cast<unsigned>(key + 1));
    return name;
}

FsmStates::sc::result FsmStates::enterPiano(Location& location)
{
    return Location::enterMinigame<MinigamePiano>(location);
}

const NameIndexTable& FsmStates::PianoPuzzleStates::Control::nameTable()
{
    // Built once over the same names objectById uses, so both agree on each id.
    static const NameIndexTable table(sceneNames().data(), sceneNames().size());
    return table;
}

void FsmStates::PianoPuzzleStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    // An unsolved piano hears only keys; a solved one hears only its reward while it is not yet
    // taken.
    if (!data.solved)
    {
        // Object id to key index: id firstKeyId (14) is key 0, id 113 is key 99.
        if (isKeyId(id))
            machine.postDeferredEvent(PianoPuzzleEvents::PianoKeyPressed(id - firstKeyId));
    }
    else if (id == rewardId && !data.rewardTaken)
        machine.postDeferredEvent(PianoPuzzleEvents::RewardClicked());
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::PianoPuzzleStates::Control::cursorFor(std::uint32_t id) const
{
    // The interact cursor shows over the reward of a solved piano or a key of an unsolved one.
    if (data.solved ? id == rewardId : isKeyId(id))
        return MinigameFrame::interactCursor();
    return boost::none;
}

FsmStates::PianoPuzzleStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    // Nothing is posted while anything is unread, so Init stays and only leaving works.
    if (this->context<MinigamePiano>().everythingLoaded())
        outermost_context().postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::PianoPuzzleStates::ControlStates::Init::react(const EventContinue&)
{
    return transit<Idle>();
}
