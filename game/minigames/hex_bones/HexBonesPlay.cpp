/*
 * Implements the play states of the hex bones control region and their animation callbacks.
 * ThrowBones waits for the sack. FxThrowBones hides the sack and sparkle, fades the fader in,
 * shows and rebuilds the bones at the turn, fades out and ends in Init. SelectFirst and
 * SelectSecond pick two bones. Because transit takes no arguments, the chosen bone reaches the
 * next state through a static optional, and FxSwapBones receives its pair the same way.
 * FxSwapBones swaps the pair in the record at once, flies the two bones along mirrored arcs and
 * returns to Init through EventEnd once both have landed.
 */
#include "game/minigames/hex_bones/HexBonesPlay.h"

#include "game/minigames/hex_bones/HexBonesIds.h"
#include "game/minigames/hex_bones/HexBonesText.h"

#include "engine/anim/AnimationKeys.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/anim/SceneNodeAnimationAppliers.h"
#include "engine/scene/SceneObject2d.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"
#include "game/minigames/puzzles/frame/SlotResets.h"


namespace
{
using namespace FsmStates::HexBonesStates::ControlStates;
namespace HexBones = Gamecore::Minigames::Puzzles::HexBones;

// Registers each state's clearSlots with MinigameSlots at static initialisation, so that the
// handed-over bone indices can be emptied from outside these states.
const MinigameSlots::Registration selectedBoneSlot(&SelectSecond::clearSlots);
const MinigameSlots::Registration swapPairSlots(&FxSwapBones::clearSlots);

const char* const fadeInSet = "/minigames/hex_bones/fade_in";
const char* const fadeOutSet = "/minigames/hex_bones/fade_out";
const char* const clickIdleSound = "sound/sfx/sfx_m_click_idle";
const char* const boardMoveSound = "sound/sfx/mg/mg_board_move";
const char* const highlightSound = "sound/sfx/mg/mg_high_light";
const char* const bonesThrownSound = "sound/sfx/mg/hex_bones/mg_bones_thrown";
using HexBonesIds::sackId;
using HexBonesIds::sparkleId;
// Index of the fader in the hex bones scene name table, next to sackId and sparkleId.
const std::uint32_t faderId = 3;
// The depth the swapped bones travel at, in front of everything on the board.
const float travelDepth = -20.0f;

// Returns null only when there is no animation set manager; a set that is not found is replaced by
// the manager's default resource.
boost::intrusive_ptr<AnimationSet<SceneNode>> loadSet(const char* path)
{
    if (!animationSetMan)
        return nullptr;
    boost::intrusive_ptr<AnimationSet<SceneNode>> set = animationSetMan->get(path);
    return set ? set : animationSetMan->getDefaultResource();
}

void playOn(SceneNode& node, AnimationSet<SceneNode>& set, AnimationSetCallback<SceneNode>* listener)
{
    AnimationSetSlotList& slots = node.getAnimationSetSlots();
    // Adds an instance of the set that reports its end to listener, then starts the slot for that
    // set.
    addAnimationSetInst(slots, set.createInstance(listener, false), 1.0f);
    startAnimationSetSlot(slots, &set, true);
}

// The sideways bulge of a swap, a track of keys mixed over the straight move at priority 1.
void addArcTrack(AnimationSet<SceneNode>& set, const Math::Vector3& offset, double duration, std::uint32_t segments)
{
    boost::intrusive_ptr<AnimationKeys<Math::Vector3>> track(new AnimationKeys<Math::Vector3>);
    track->setLinearInterpolation();
    double last = 0.0;
    // appendKey takes the time since the previous key rather than an absolute time, hence the
    // running last: keys at 0, 0.25 and 0.5 become steps of 0, 0.25 and 0.25.
    for (const std::pair<double, Math::Vector3>& key : HexBones::Board::arcKeys(offset, duration, segments))
    {
        track->appendKey(key.second, key.first - last);
        last = key.first;
    }
    set.addAnimation(0.0, 1, 1.0f, false, &SceneNodePositionAnimationApplier::instance(), track);
}
}

boost::optional<std::uint32_t> FsmStates::HexBonesStates::ControlStates::SelectSecond::selectedBone;
boost::optional<std::uint32_t> FsmStates::HexBonesStates::ControlStates::FxSwapBones::swapFirst;
boost::optional<std::uint32_t> FsmStates::HexBonesStates::ControlStates::FxSwapBones::swapSecond;

FsmStates::sc::result FsmStates::HexBonesStates::ControlStates::ThrowBones::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    // An inventory item applied here is handed to the Control region's useless-apply handling.
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::HexBonesStates::ControlStates::FxThrowBones::FxThrowBones(my_context context)
    : my_base(context), top(this->context<MinigameHexBones>())
{
    // Marked started before any animation, so the record already counts the bones as thrown if the
    // fade is cut short.
    top.data->started = true;
    if (SceneObject2d* sack = top.findObject(MinigameSceneNames::hexBones[sackId]))
        sack->setVisible(false);
    if (SceneObject2d* sparkle = top.findObject(MinigameSceneNames::hexBones[sparkleId]))
        sparkle->setVisible(false);
    // May be null; play then fails and the constructor finishes at once.
    fader = top.findObject(MinigameSceneNames::hexBones[faderId]);
    if (fader)
        fader->setVisible(true);
    fadeIn = loadSet(fadeInSet);
    fadeOut = loadSet(fadeOutSet);
    // Without the fader or its sets the bones simply appear.
    if (!play(fadeIn))
        finished(nullptr);
}

FsmStates::HexBonesStates::ControlStates::FxThrowBones::~FxThrowBones()
{
    // Left before the fade ended (a cheat solves the board): the fader goes with its fades.
    if (fader)
    {
        if (fadeIn)
            removeAnimationSetSlot(fader->getAnimationSetSlots(), fadeIn.get());
        if (fadeOut)
            removeAnimationSetSlot(fader->getAnimationSetSlots(), fadeOut.get());
        fader->setVisible(false);
    }
    fadeIn.reset();
    fadeOut.reset();
}

bool FsmStates::HexBonesStates::ControlStates::FxThrowBones::play(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set)
{
    if (!fader || !set)
        return false;
    playOn(*fader, *set, this);
    return true;
}

void FsmStates::HexBonesStates::ControlStates::FxThrowBones::finished(AnimationSetInst<SceneNode>*)
{
    // Runs at most twice. The end of the fade-in shows and rebuilds the bones and starts the
    // fade-out. The end of the fade-out, or a fade-in with no fade-out to play, hides the fader
    // and ends the state. fadingOut tells the two calls apart, and the constructor's direct call
    // with null takes the first path.
    if (!fadingOut)
    {
        fadingOut = true;
        if (fader && fadeIn)
            removeAnimationSetSlot(fader->getAnimationSetSlots(), fadeIn.get());
        top.showAllBones();
        top.rebuildBones();
        top.playSound(bonesThrownSound);
        if (play(fadeOut))
            return;
    }
    else if (fader && fadeOut)
        removeAnimationSetSlot(fader->getAnimationSetSlots(), fadeOut.get());
    if (fader)
        fader->setVisible(false);
    // Posted rather than processed, since the transition to Init destroys this state, which may
    // still be inside its constructor or its callback.
    Fsm& machine = outermost_context();
    machine.showTextMessage(hintText("message_scrambled"));
    machine.postDeferredEvent(EventEnd());
}

FsmStates::sc::result FsmStates::HexBonesStates::ControlStates::SelectFirst::react(const HexBonesEvents::BoneClicked& event)
{
    MinigameHexBones& top = context<MinigameHexBones>();
    top.setBonePicture(event.bone, MinigameHexBones::Picture::highlighted);
    top.playSound(clickIdleSound);
    // Set just before transit; SelectSecond's constructor reads this value and clears it.
    SelectSecond::selectedBone = event.bone;
    return transit<SelectSecond>();
}

FsmStates::sc::result FsmStates::HexBonesStates::ControlStates::SelectFirst::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::HexBonesStates::ControlStates::SelectSecond::SelectSecond(my_context context)
    : my_base(context), firstBone(selectedBone.value_or(0))
{
    selectedBone = boost::none;
}

FsmStates::sc::result FsmStates::HexBonesStates::ControlStates::SelectSecond::react(const HexBonesEvents::BoneClicked& event)
{
    MinigameHexBones& top = context<MinigameHexBones>();
    // A second click on the selected bone only deselects it.
    if (event.bone == firstBone)
    {
        top.setBonePicture(event.bone, MinigameHexBones::Picture::normal);
        top.playSound(clickIdleSound);
        return transit<SelectFirst>();
    }
    top.setBonePicture(event.bone, MinigameHexBones::Picture::highlighted);
    top.playSound(boardMoveSound);
    // Handed over through statics, which FxSwapBones' constructor reads.
    FxSwapBones::swapFirst = firstBone;
    FxSwapBones::swapSecond = event.bone;
    return transit<FxSwapBones>();
}

FsmStates::sc::result FsmStates::HexBonesStates::ControlStates::SelectSecond::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    // The way back through the useless item finds the same bone selected.
    selectedBone = firstBone;
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::HexBonesStates::ControlStates::FxSwapBones::FxSwapBones(my_context context)
    : my_base(context), top(this->context<MinigameHexBones>())
{
    moves[0].bone = swapFirst.value_or(0);
    moves[1].bone = swapSecond.value_or(0);
    // The statics are emptied right after being read, so a later entry without a fresh pair cannot
    // reuse this one.
    clearSlots();
    moves[0].object = top.boneObject(moves[0].bone);
    moves[1].object = top.boneObject(moves[1].bone);
    // Without a scene object for either bone, or with one bone twice, nothing animates, the record
    // stays unchanged and the state ends through a deferred EventEnd.
    if (!moves[0].object || !moves[1].object || moves[0].bone == moves[1].bone)
    {
        outermost_context().postDeferredEvent(EventEnd());
        return;
    }
    // The swap counts from its decision: a player who leaves while the bones fly keeps it.
    HexBones::Minigame& record = *top.data;
    const std::size_t before = record.countCorrectSlots();
    top.swapBones(moves[0].bone, moves[1].bone);
    // The highlight sound on landing depends on whether the swap raised the correct-slot count,
    // for example from 3 to 4.
    bringsLetterHome = record.countCorrectSlots() > before;
    const Math::Vector3 p1 = moves[0].object->getPosition();
    const Math::Vector3 p2 = moves[1].object->getPosition();
    const Math::Vector3 offset = HexBones::Board::arcOffset(p1, p2, static_cast<float>(record.arcDeviation));
    const Math::Quaternion rotations[2] = {moves[0].object->getRotation(), moves[1].object->getRotation()};
    const Math::Vector3 positions[2] = {p1, p2};
    for (int i = 0; i < 2; ++i)
    {
        const int other = 1 - i;
        moves[i].set = new AnimationSet<SceneNode>("hex_bones_swap");
        // Each bone flies at travelDepth from its own x, y to the other bone's, so both pass in
        // front of the board.
        addLinearPositionTrack(*moves[i].set, Math::Vector3(positions[i].x, positions[i].y, travelDepth),
                               Math::Vector3(positions[other].x, positions[other].y, travelDepth), record.swapTime);
        // The second bone gets the negated offset, which mirrors the two arcs.
        addArcTrack(*moves[i].set, i == 0 ? offset : -offset, record.swapTime, record.arcSegments);
        // The rotations are exchanged too, so each bone lands with the other's tilt.
        addLinearRotationTrack(*moves[i].set, rotations[i], rotations[other], record.swapTime);
    }
    // Both sets start only after both are built, each reporting to this state.
    for (Move& move : moves)
        playOn(*move.object, *move.set, this);
}

FsmStates::HexBonesStates::ControlStates::FxSwapBones::~FxSwapBones()
{
    // Left before the bones landed (a skip solves the board): their flights stop, so that the rebuilt
    // board places them.
    for (Move& move : moves)
    {
        if (!move.done && move.object && move.set)
            removeAnimationSetSlot(move.object->getAnimationSetSlots(), move.set.get());
        move.set.reset();
    }
}

void FsmStates::HexBonesStates::ControlStates::FxSwapBones::finished(AnimationSetInst<SceneNode>* instance)
{
    for (Move& move : moves)
        if (!move.done && move.set && instance && &instance->getSet() == move.set.get())
        {
            removeAnimationSetSlot(move.object->getAnimationSetSlots(), move.set.get());
            move.done = true;
            ++finishedCount;
        }
    // Lands only after both flights have reported.
    if (finishedCount == 2)
        land();
}

void FsmStates::HexBonesStates::ControlStates::FxSwapBones::land()
{
    const HexBones::Minigame& record = *top.data;
    Fsm& machine = outermost_context();
    if (bringsLetterHome)
        top.playSound(highlightSound);
    top.liftBone(moves[0].bone);
    top.liftBone(moves[1].bone);
    // The finish may leave the minigame: nothing of this state is touched after it.
    if (record.isArrangementSolved())
        machine.processEvent(HexBonesEvents::Finish());
    // Finish has already been handled at this point; the deferred EventEnd then returns the play
    // to Init.
    machine.postDeferredEvent(EventEnd());
}
