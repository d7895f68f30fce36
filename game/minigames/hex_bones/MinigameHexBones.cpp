/*
 * Runs the hex bones top state's scene side: it reads the alphabet and the slot positions, creates
 * one hidden scene object per phrase letter, and hands scrambling, restoring, swapping and lifting
 * to the board, which works on the shared record `data`. Bones are redrawn from the board's
 * bone-to-slot mapping, and each picture is picked by the letter's index in the alphabet.
 * isBoardReady guards every board operation until the record, the configuration and the layout
 * were read and the bones exist. Control turns clicks on the sack or on a wrong bone into events,
 * and Init shows a started board before moving on to SelectFirst or ThrowBones.
 */
#include "game/minigames/hex_bones/MinigameHexBones.h"

#include "game/minigames/hex_bones/HexBonesEntry.h"
#include "game/minigames/hex_bones/HexBonesIds.h"
#include "game/minigames/hex_bones/HexBonesPlay.h"
#include "game/minigames/hex_bones/HexBonesText.h"

#include "engine/core/TiXmlExt.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"
#include "game/screens/location/Location.h"

#include <tinyxml.h>

#include <cstdio>

namespace
{
// The storage that the static returnTarget reference is bound to.
FsmStates::MinigameReturnTarget target;

namespace HexBones = Gamecore::Minigames::Puzzles::HexBones;

using HexBonesIds::sackId;
using HexBonesIds::sparkleId;
// The hint shown for a click on nothing while the puzzle runs unsolved.
const char* const scrambledHint = "message_scrambled";
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameHexBones::returnTarget = target;

// The scene, the minigame's name and the configuration root that this top state hands to its base.
const FsmStates::MinigameSettings FsmStates::MinigameHexBones::settings = {"scene_pz02", "hex_bones",
                                                                           HexBones::configRoot, "1000"};

FsmStates::MinigameHexBones::Record* FsmStates::MinigameHexBones::findRecord()
{
    // Null when there is no game data.
    return gameData ? gameData->hexBones.get() : nullptr;
}

FsmStates::sc::result FsmStates::enterHexBones(Location& location)
{
    return Location::enterMinigame<MinigameHexBones>(location);
}

FsmStates::MinigameHexBones::MinigameHexBones(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

void FsmStates::MinigameHexBones::readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config)
{
    const TiXmlElement* root = config.root();
    // GetText gives null for an element with no text, so that case becomes the empty string and is
    // refused just below.
    const char* text = TiXmlExt::childElement(root, "alphabet")->GetText();
    // Lower-cased because bonePicture looks the phrase's letters up in this string by exact match.
    alphabet = HexBones::lowerCased(text ? text : "");
    if (alphabet.empty())
        throw Gamecore::Minigames::MinigameConfig::InvalidValue("alphabet", "");
    // One position per phrase letter, so the record's phrase must already have been read.
    board.readPositions(TiXmlExt::childElement(root, "positions"), data->phrase.size());
}

void FsmStates::MinigameHexBones::prepareScene()
{
    // When the bones cannot be created, clearing layoutLoaded keeps isBoardReady false, and the
    // board calls after this point do nothing.
    if (layoutLoaded && !createBones())
        layoutLoaded = false;
    // A fresh board is scrambled and a running one is restored from the saved arrangement.
    throwOrRestore(false);
    if (!data->entered)
        machine().postDeferredEvent(FsmEvents::ShowTextMessage(HexBonesStates::hintText("first_enter")));
}

void FsmStates::MinigameHexBones::offerSkipMeter()
{
    // Only the saved level is posted; Init decides whether the meter is shown.
    machine().postDeferredEvent(HudEvents::ResetSkipPuzzleProgress(data->skipProgress));
}

bool FsmStates::MinigameHexBones::cheatSolve()
{
    if (!data->started || data->solved)
        return false;
    return MinigameTopState::cheatSolve();
}

void FsmStates::MinigameHexBones::arrangeSolved()
{
    // This relies on started being set, which cheatSolve checks. With started false, an
    // arrangement equal to the phrase would be scrambled instead of restored.
    data->arrangement = data->phrase;
    throwOrRestore(false);
}

void FsmStates::MinigameHexBones::beforeExit()
{
    // processEvent, not a deferred post, so the finish runs before the state is left.
    if (isSpelledUnfinished())
        machine().processEvent(HexBonesEvents::Finish());
}

bool FsmStates::MinigameHexBones::isSpelledUnfinished() const
{
    // Example: loaded, started, not solved, and an arrangement of "bone" matching the phrase
    // "bone" gives true.
    return data->loaded && data->started && !data->solved && data->isArrangementSolved();
}

bool FsmStates::MinigameHexBones::createBones()
{
    boneObjects.clear();
    // Cleared first, so any early return leaves isBoardReady false.
    bonesCreated = false;
    if (!data->loaded)
        return false;
    SceneGame& scene = getScene();
    for (std::uint32_t bone = 0; bone < data->phrase.size(); ++bone)
    {
        // Bone n uses the scene name at hexBonesFirstBone + n. The record refuses phrases longer
        // than the scene's bones, so the index stays inside the table.
        const Name<SceneNode>& name = MinigameSceneNames::hexBones[MinigameSceneNames::hexBonesFirstBone + bone];
        SceneObject2d* object = SceneObject2d::create(&scene, name);
        object->setName(name.withInstance(-1));
        scene.getRoot()->addChild(object);
        boneObjects.push_back(object);
        setBonePicture(bone, Picture::normal);
        // Hidden until showAllBones runs, either after the throw or when Init finds the board
        // already thrown.
        object->setVisible(false);
    }
    bonesCreated = true;
    return true;
}

void FsmStates::MinigameHexBones::throwOrRestore(bool force)
{
    if (!isBoardReady())
        return;
    // Example: not started, with arrangement "abc" equal to phrase "abc", means a fresh puzzle and
    // a scramble. Once started, even a solved arrangement is restored as saved.
    if (force || (!data->started && data->arrangement == data->phrase))
        board.scramble(*data);
    else
        board.restore(*data);
}

void FsmStates::MinigameHexBones::swapRandomBones()
{
    board.swapRandomBones(*data);
}

void FsmStates::MinigameHexBones::swapBones(std::uint32_t first, std::uint32_t second)
{
    board.swapBones(*data, first, second);
}

void FsmStates::MinigameHexBones::rebuildBones()
{
    if (!isBoardReady())
        return;
    // Folded first so that a bone raised by liftBone goes back to its slot's depth before it is
    // placed again.
    board.foldDepths();
    for (std::uint32_t bone = 0; bone < boneObjects.size(); ++bone)
    {
        const std::uint32_t slot = board.slotOf(bone);
        // A bone on a slot holding its right letter gets the locked picture.
        setBonePicture(bone, data->isSlotCorrect(slot) ? Picture::locked : Picture::normal);
        boneObjects[bone]->setPosition(board.slotPositions[slot]);
        boneObjects[bone]->setRotation(board.slotRotations[slot]);
    }
}

void FsmStates::MinigameHexBones::showAllBones()
{
    for (SceneObject2d* object : boneObjects)
        object->setVisible(true);
}

void FsmStates::MinigameHexBones::liftBone(std::uint32_t bone)
{
    if (!isBoardReady() || bone >= boneObjects.size())
        return;
    board.liftBone(bone);
    // The slot's position is read after the board's lift, so the object takes the raised depth.
    boneObjects[bone]->setPosition(board.slotPositions[board.slotOf(bone)]);
}

boost::intrusive_ptr<TextureInst> FsmStates::MinigameHexBones::bonePicture(std::uint32_t bone, Picture kind) const
{
    // Ordered like the Picture enum, which indexes this array through the cast below.
    static const char* const formats[] = {"/minigames/hex_bones/bones/%02d",
                                          "/minigames/hex_bones/bones/highlighted/%02d",
                                          "/minigames/hex_bones/bones/locked/%02d"};
    if (!textureMan)
        return nullptr;
    boost::intrusive_ptr<Texture> texture;
    // Example: with alphabet "abc", a bone whose letter is 'c' gets index 2 and the path
    // ".../bones/02". A bone past the phrase, or a letter missing from the alphabet, gives npos
    // and the default texture.
    const std::size_t letter = bone < data->phrase.size() ? alphabet.find(data->phrase[bone]) : std::string::npos;
    if (letter != std::string::npos)
    {
        char path[64];
        // snprintf truncates rather than overruns the 64-byte buffer.
        std::snprintf(path, sizeof(path), formats[static_cast<int>(kind)], static_cast<int>(letter));
        texture = textureMan->get(path);
    }
    if (!texture)
        texture = textureMan->getDefaultResource();
    // Null only when neither the letter's texture nor the default resource exists.
    return texture ? createTextureInst(texture) : nullptr;
}

void FsmStates::MinigameHexBones::setBonePicture(std::uint32_t bone, Picture kind)
{
    if (bone >= boneObjects.size())
        return;
    // Without a picture the object keeps the one it has.
    if (const boost::intrusive_ptr<TextureInst> picture = bonePicture(bone, kind))
        boneObjects[bone]->setPicture(picture);
}

bool FsmStates::MinigameHexBones::isBoneWrong(std::uint32_t bone) const
{
    // A bone outside the board never counts as wrong, so it is not clickable.
    return bone < board.boneCount() && !data->isSlotCorrect(board.slotOf(bone));
}

boost::optional<std::uint32_t> FsmStates::MinigameHexBones::boneOfId(std::uint32_t id) const
{
    if (id < MinigameSceneNames::hexBonesFirstBone)
        return boost::none;
    // Example: the id hexBonesFirstBone + 3 gives bone 3, provided there are at least four bone
    // objects and four board bones.
    const std::uint32_t bone = id - MinigameSceneNames::hexBonesFirstBone;
    if (bone >= boneObjects.size() || bone >= board.boneCount())
        return boost::none;
    return bone;
}

SceneObject2d* FsmStates::MinigameHexBones::boneObject(std::uint32_t bone) const
{
    return bone < boneObjects.size() ? boneObjects[bone] : nullptr;
}

const NameIndexTable& FsmStates::HexBonesStates::Control::nameTable()
{
    return MinigameSceneNames::hexBonesTable;
}

void FsmStates::HexBonesStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    // The sack is checked first, since it is not a bone id.
    if (id == sackId)
    {
        machine.postDeferredEvent(HexBonesEvents::SackClicked());
        return;
    }
    const boost::optional<std::uint32_t> bone = top.boneOfId(id);
    // An id that is not a bone is an idle click. A correct bone posts nothing at all.
    if (!bone)
        machine.postDeferredEvent(HexBonesEvents::IdleClick());
    else if (top.isBoneWrong(*bone))
        machine.postDeferredEvent(HexBonesEvents::BoneClicked(*bone));
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::HexBonesStates::Control::cursorFor(std::uint32_t id) const
{
    // Follows the same rule as postClick: only the sack and wrong bones show the interact cursor.
    if (id == sackId)
        return MinigameFrame::interactCursor();
    const boost::optional<std::uint32_t> bone = top.boneOfId(id);
    if (bone && top.isBoneWrong(*bone))
        return MinigameFrame::interactCursor();
    return boost::none;
}

FsmStates::sc::result FsmStates::HexBonesStates::Control::react(const HexBonesEvents::IdleClick&)
{
    // When the puzzle has not started or is solved, the click is dropped without a hint.
    if (data.started && !data.solved)
        outermost_context().showTextMessage(hintText(scrambledHint));
    return discard_event();
}

FsmStates::HexBonesStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    MinigameHexBones& top = this->context<MinigameHexBones>();
    // No EventContinue is posted here, so Init stays and keeps deferring inventory clicks.
    if (!top.isBoardReady())
        return;
    Fsm& machine = outermost_context();
    const HexBones::Minigame& record = *top.data;
    if (record.started)
    {
        if (record.solved)
            machine.postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
        else if (top.isSpelledUnfinished())
            machine.postDeferredEvent(HexBonesEvents::Finish());
        else
            machine.postDeferredEvent(HudEvents::ActivateSkipPuzzleHud());
        // The bones already lie on the board, so the sack and its sparkle are turned off.
        if (SceneObject2d* sack = top.findObject(MinigameSceneNames::hexBones[sackId]))
            sack->setVisible(false);
        if (SceneNode* sparkle = top.findNode(MinigameSceneNames::hexBones[sparkleId]))
            sparkle->setEnabled(false);
        top.showAllBones();
        top.rebuildBones();
    }
    // Posted after the HUD or Finish event, so that event is queued first.
    machine.postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::HexBonesStates::ControlStates::Init::react(const EventContinue&)
{
    // A thrown board goes straight to the play; a fresh one goes to the throw.
    if (context<MinigameHexBones>().data->started)
        return transit<SelectFirst>();
    return transit<ThrowBones>();
}
