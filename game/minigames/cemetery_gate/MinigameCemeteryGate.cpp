/*
 * Ties the gate's record to its scene. Objects are found through a name table (exit, the sparks
 * effect, then up to 30 blocks), a text is built on each block, letters and locked pictures are
 * drawn, and clicks become gate events. The top state loads the turn animation set once.
 * prepareScene resets the busy flag and the sparks, then builds the texts and arranges the record.
 * Control maps object ids to BlockClicked or IdleClick. Init draws every block before moving to
 * Idle. cheatSolve puts the blocks on the phrase, then posts Finish and Reinit.
 */
#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"

#include "game/minigames/cemetery_gate/CemeteryGateEntry.h"
#include "game/minigames/cemetery_gate/Idle.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/data/GameData.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
FsmStates::MinigameReturnTarget target;

namespace CemeteryGate = Gamecore::Minigames::Puzzles::CemeteryGate;

// Scene-object ids: positions in the name table.
constexpr std::uint32_t effectId = 1;
// Ids 0 and 1 are the exit and the effect, so block i has id i + 2 and the table holds 32 names.
constexpr std::uint32_t firstBlockId = 2;
constexpr std::size_t tableSize = firstBlockId + CemeteryGate::maxBlocks;

const char* const idleClickSound = "sound/sfx/sfx_m_click_idle";

// "exit", "fx_block_rotation", then "block_01" to "block_30".
const std::array<Name<SceneNode>, tableSize>& sceneNames()
{
    // Built once, on the first call, and shared by every lookup and by the name table.
    static const std::array<Name<SceneNode>, tableSize> names = [] {
        std::array<Name<SceneNode>, tableSize> keys{{Name<SceneNode>("exit"), Name<SceneNode>("fx_block_rotation")}};
        for (std::size_t i = 0; i < CemeteryGate::maxBlocks; ++i)
        {
            char name[16];
            // i = 0 gives "block_01" and i = 29 gives "block_30". The 16-byte buffer holds these
            // names.
            std::snprintf(name, sizeof(name), "block_%02u", static_cast<unsigned>(i + 1));
            keys[firstBlockId + i] = Name<SceneNode>(name);
        }
        return keys;
    }();
    return names;
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameCemeteryGate::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameCemeteryGate::settings = {"scene_pz13", "cemetery_gate",
                                                                               CemeteryGate::configRoot, "????"};
const char* const FsmStates::MinigameCemeteryGate::lockedPicture = "minigames/cemetery_gate/block_O";
const char* const FsmStates::MinigameCemeteryGate::turnAnimation = "minigames/cemetery_gate/block_rotation";

FsmStates::MinigameCemeteryGate::Record* FsmStates::MinigameCemeteryGate::findRecord()
{
    // Null while no game data exists.
    return gameData ? gameData->cemeteryGate.get() : nullptr;
}

FsmStates::MinigameCemeteryGate::MinigameCemeteryGate(my_context context) : MinigameTopState(context, settings)
{
    // Without an animation set manager, turnSet stays null and turns run without holding input.
    if (animationSetMan)
    {
        turnSet = animationSetMan->get(turnAnimation);
        if (!turnSet)
            turnSet = animationSetMan->getDefaultResource();
    }
    enter();
}

void FsmStates::MinigameCemeteryGate::prepareScene()
{
    // A fresh visit starts idle, even when the last one ended mid-turn.
    busy = false;
    if (SceneObject2d* effect = effectObject())
        enableParticleEmitters(effect, false);
    buildLetterTexts();
    // Only a read configuration is arranged, and only when the record has no arrangement. This
    // includes a record that serialize marked unarranged.
    if (data->loaded && !data->arranged)
        data->arrangeRandomly();
}

bool FsmStates::MinigameCemeteryGate::cheatSolve()
{
    // A solved gate refuses the cheat and reports false.
    if (data->solved)
        return false;
    if (data->loaded)
        data->arrangeSolved();
    Fsm& fsm = machine();
    // Posted in this order, Finish reaches the machine before Reinit rebuilds the control region.
    fsm.postDeferredEvent(CemeteryGateEvents::Finish());
    fsm.postDeferredEvent(CemeteryGateEvents::Reinit());
    return true;
}

SceneObject2d* FsmStates::MinigameCemeteryGate::blockObject(std::size_t i) const
{
    // An id beyond the name table gives null instead of reading past it.
    if (i >= CemeteryGate::maxBlocks)
        return nullptr;
    return findObject(sceneNames()[firstBlockId + i]);
}

SceneObject2d* FsmStates::MinigameCemeteryGate::effectObject() const
{
    return findObject(sceneNames()[effectId]);
}

bool FsmStates::MinigameCemeteryGate::everythingLoaded() const
{
    // The texts match the blocks in number only when buildLetterTexts got an object for every
    // block.
    return data->loaded && configLoaded && layoutLoaded && letterTexts.size() == data->blocks.size();
}

void FsmStates::MinigameCemeteryGate::showBlock(std::size_t i)
{
    if (!everythingLoaded() || i >= data->blocks.size())
        return;
    const CemeteryGate::Block& block = data->blocks[i];
    // A position outside the ring draws a space, as getShownLetters does.
    const char letter = block.position < block.letters.size() ? block.letters[block.position] : ' ';
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    letterTexts[i]->setTextAndColor(std::string(1, upper), data->colour);
    // Only a correct block changes picture here. Other blocks keep the picture they have.
    if (!data->isBlockCorrect(i))
        return;
    SceneObject2d* object = blockObject(i);
    if (!object || !textureMan)
        return;
    // The default texture stands in when the locked picture is missing.
    boost::intrusive_ptr<Texture> texture = textureMan->get(lockedPicture);
    if (!texture)
        texture = textureMan->getDefaultResource();
    if (texture)
        object->setPicture(createTextureInst(texture));
}

void FsmStates::MinigameCemeteryGate::setLetterVisible(std::size_t i, bool on)
{
    // Indexes beyond the built texts, for example after a failed layout, are ignored.
    if (i < letterTexts.size())
        if (MeshComponent* mesh = letterTexts[i]->getMeshComponent())
            mesh->setVisible(on);
}

void FsmStates::MinigameCemeteryGate::buildLetterTexts()
{
    letterTexts.clear();
    if (!layoutLoaded || data->blocks.empty())
        return;
    // Every configured block needs its object: a layout without one shows no letters at all.
    for (std::size_t i = 0; i < data->blocks.size(); ++i)
        if (!blockObject(i))
        {
            layoutLoaded = false;
            return;
        }
    boost::intrusive_ptr<Font> font;
    if (fontMan)
    {
        if (data->font)
            font = fontMan->get(*data->font);
        if (!font)
            font = fontMan->getDefaultResource();
    }
    boost::intrusive_ptr<Material> material;
    if (materialMan)
    {
        material = materialMan->get("materials/quad_tex");
        if (!material)
            material = materialMan->getDefaultResource();
    }
    // The ascent is rounded to whole pixels: 11.6 becomes 12. It stays 0 without a font.
    const float ascent = font ? std::floor(font->getAscent() + 0.5f) : 0.0f;
    const Math::Vector3& offset = data->letterOffset;
    for (std::size_t i = 0; i < data->blocks.size(); ++i)
    {
        SceneObject2d* block = blockObject(i);
        SceneText* text = SceneText::create(&getScene(), Name<SceneNode>(""));
        block->addChild(text);
        text->setMaterial(material.get());
        text->setFont(font.get());
        // The text sits 0.1 lower in z than its block and is shifted down by the ascent from the
        // configured offset.
        text->setPosition(Math::Vector3(offset.x, offset.y + ascent, offset.z - 0.1f));
        text->setWidth(block->getWidth());
        text->setHeight(block->getHeight());
        text->setAlignment(1, 1);
        // The texts stay empty until showBlock writes the letters.
        text->setTextAndColor(std::string(), data->colour);
        letterTexts.push_back(text);
    }
}

FsmStates::sc::result FsmStates::enterCemeteryGate(Location& location)
{
    return Location::enterMinigame<MinigameCemeteryGate>(location);
}

const NameIndexTable& FsmStates::CemeteryGateStates::Control::nameTable()
{
    // Built once from the same names, so a table index equals an id used here.
    static const NameIndexTable table(sceneNames().data(), sceneNames().size());
    return table;
}

void FsmStates::CemeteryGateStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    // Ids 0 and 1, the exit and the effect, give only an idle click.
    if (id < firstBlockId)
        machine.postDeferredEvent(CemeteryGateEvents::IdleClick());
    // Block objects beyond the configured blocks take no part.
    else if (id - firstBlockId < data.blocks.size())
        machine.postDeferredEvent(CemeteryGateEvents::BlockClicked(id - firstBlockId));
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::CemeteryGateStates::Control::cursorFor(std::uint32_t id) const
{
    // Every block id gets the interact cursor, configured or not.
    if (id >= firstBlockId)
        return MinigameFrame::interactCursor();
    return boost::none;
}

FsmStates::sc::result FsmStates::CemeteryGateStates::Control::react(const CemeteryGateEvents::BlockClicked&)
{
    Fsm& machine = outermost_context();
    // Reached when the inner state passes a block click on, as Idle does for a solved gate, or
    // does not react to it, as Init does.
    machine.postEvent(CemeteryGateEvents::IdleClick());
    top.playSound(idleClickSound);
    return discard_event();
}

FsmStates::CemeteryGateStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    MinigameCemeteryGate& top = this->context<MinigameCemeteryGate>();
    // An incomplete load leaves Init in place with no EventContinue, so play never starts.
    if (!top.everythingLoaded())
        return;
    // Draws every block's letter, and the locked picture for each correct one, from the record.
    for (std::size_t i = 0; i < top.data->blocks.size(); ++i)
        top.showBlock(i);
    Fsm& machine = outermost_context();
    // The phrase shown but unsolved (the game ended while the block that completed it turned): the gate
    // finishes now, as the end of that turn would have finished it.
    if (!top.data->solved && top.data->getShownLetters() == top.data->phrase)
        machine.postDeferredEvent(CemeteryGateEvents::Finish());
    // Posted after any Finish, so the finish is handled before the move to Idle.
    machine.postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::CemeteryGateStates::ControlStates::Init::react(const EventContinue&)
{
    return transit<Idle>();
}
