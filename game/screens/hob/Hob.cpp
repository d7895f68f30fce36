/*
 * Runs the hidden-object screen over a round handed in through the static next-slots, which the
 * constructor reads and clears. The entry builds an overlay scene holding the item list laid out
 * from the screen config, disables the inventory, and posts tracking and hint bubbles; every
 * update and render drives both the round's scene and the overlay. finish opens the
 * congratulations dialog with this screen as its close listener, whose closing posts the fade out,
 * and leave returns to the zone location. A reset swaps in a new round from the registry and
 * re-enters this state through the same slots; the exit records the round and hands a finished one
 * to the registry.
 */
#include "game/screens/hob/Hob.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/StringBase.h"
#include "engine/core/Timer.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/data/Hob.h"
#include "game/data/HobRegistry.h"
#include "game/data/Inventory.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/Tallyhook.h"
#include "game/fsm/states/Game.h"
#include "game/fsm/states/TransiterToLocation.h"
#include "game/screens/HudEvents.h"
#include "game/screens/dialog/DialogEvents.h"
#include "game/screens/hob/HobScreenConfig.h"
#include "game/screens/hob/HobStates.h"
#include "game/screens/location/Location.h"
#include "platform/Random.h"

#include <boost/statechart/result.hpp>

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
const char* const configPath = "hobs/_config.xml";
const char* const textMaterial = "materials/quad_tex";
const char* const finishSound = "sound/sfx/mg/mg_finish";
const char* const congratulationsKind = "message_with_image";
const wchar_t* const trackingKind = L"Hidden object";
const int keyHandlerPriority = 5;
const int resetKey = 114;
const int firstHobBubble = 4;
const int plantBubble = 6;
const char* const plantBubbleRound = "round1";

// Falls back to the manager's default texture when the path gives none; null only when there is no
// texture manager.
boost::intrusive_ptr<Texture> textureOrDefault(const std::string& path)
{
    if (!textureMan)
        return nullptr;
    if (boost::intrusive_ptr<Texture> texture = textureMan->get(path))
        return texture;
    return textureMan->getDefaultResource();
}

void render(SceneGame& scene)
{
    if (SceneCamera* camera = scene.getCamera())
        camera->render(1.0f);
}
}

// Handed to the next entry of this state and emptied by it; clearSlots also empties the inner
// states' slots.
Gamecore::Hob* FsmStates::Hob::nextHob = nullptr;
std::uint32_t FsmStates::Hob::nextReturnZone = 0;
std::uint32_t FsmStates::Hob::nextReturnLocation = 0;

void FsmStates::Hob::clearSlots()
{
    nextHob = nullptr;
    nextReturnZone = 0;
    nextReturnLocation = 0;
    HobStates::Found::nextPart = nullptr;
    HobStates::Apply::nextObject = nullptr;
    HobStates::Penalty::nextPoint = boost::none;
}

// hob may be null, and each use below checks it.
FsmStates::Hob::Hob(my_context entry)
    : my_base(entry), hob(nextHob), returnZone(nextReturnZone), returnLocation(nextReturnLocation)
{
    nextHob = nullptr;
    nextReturnZone = 0;
    nextReturnLocation = 0;
    Fsm& machine = outermost_context();
    overlay.reset(new SceneGame(*machine.window, "", true));
    machine.postDeferredEvent(HudEvents::RedrawInventory());
    // The config fills in the layout and font that createItemTexts places, and redrawItemList
    // writes into those texts, so this order must hold.
    readConfig();
    createItemTexts();
    redrawItemList();
    machine.postDeferredEvent(HudEvents::DisableInventory());
    machine.removeTextMessage(true);
    if (hob && hob->enterScript)
        machine.postDeferredEvent(FsmEvents::ExecuteScript(*hob->enterScript));
    if (hob && !hob->tallycode.empty())
        machine.postDeferredEvent(FsmEvents::TallyhookEnterLevel(makeTallyhookLevelName(hob->tallycode), trackingKind,
                                                                 context<Game>().getPlayTime()));
    // Posted rather than shown here; this state's own reaction shows each bubble.
    post_event(EventShowHintBubble(firstHobBubble));
    if (hob && hob->roundName == plantBubbleRound)
        post_event(EventShowHintBubble(plantBubble));
}

FsmStates::Hob::~Hob()
{
    disconnectAll();
    // The overlay's nodes go with it; the round keeps its own scene.
    panel = fadeSheet = hintPointer = nullptr;
    itemTexts.fill(nullptr);
    strikeLines.fill(nullptr);
    overlay.reset();
}

void FsmStates::Hob::exit()
{
    Fsm& machine = outermost_context();
    // exitReason is set (to 0) only by finish, so tracking reports 0 for a finished round and
    // nothing otherwise.
    if (hob && !hob->tallycode.empty())
    {
        if (gameData && gameData->hobRegistry)
            gameData->hobRegistry->recordHob(hob->roundName, hob->name.index, hob->name.instance);
        machine.postDeferredEvent(FsmEvents::TallyhookExitLevel(makeTallyhookLevelName(hob->tallycode), trackingKind,
                                                                context<Game>().getPlayTime(),
                                                                exitReason ? boost::optional<int>(0) : boost::none));
    }
    machine.postDeferredEvent(HudEvents::EnableInventory());
    if (exitReason && hob && gameData && gameData->hobRegistry)
    {
        // The registry deletes the round: its key is copied first, and nothing of it is touched afterwards.
        const std::string roundName = hob->roundName;
        const Name<Gamecore::Hob> name = hob->name;
        hob = nullptr;
        gameData->hobRegistry->finishHob(roundName, name.index, name.instance);
    }
}

void FsmStates::Hob::readConfig()
{
    // Among the values read are the panel, fade sheet and hint pointer nodes, which the destructor
    // nulls before it releases the overlay.
    const HobScreenConfig config = HobScreenConfig::read(*overlay, configPath);
    left = config.left;
    top = config.top;
    strideX = config.strideX;
    strideY = config.strideY;
    columnObjects = config.columnObjects;
    font = config.font;
    color = config.color;
    hiddenColor = config.hiddenColor;
    strikethrough = config.strikethrough;
    panel = config.panel;
    fadeSheet = config.fadeSheet;
    hintPointer = config.hintPointer;
    hintTime = config.hintTime;
}

void FsmStates::Hob::createItemTexts()
{
    boost::intrusive_ptr<Font> textFont = fontMan && !font.empty() ? fontMan->get(font) : nullptr;
    if (!textFont && fontMan)
        textFont = fontMan->getDefaultResource();
    boost::intrusive_ptr<Material> material = materialMan ? materialMan->get(textMaterial) : nullptr;
    if (!material && materialMan)
        material = materialMan->getDefaultResource();
    rowAscent = textFont ? std::floor(textFont->getAscent()) : 0.0f;
    // No divisor: one single column.
    const unsigned int perColumn = columnObjects > 0 ? static_cast<unsigned int>(columnObjects) : itemTexts.size();
    for (unsigned int i = 0; i < itemTexts.size(); ++i)
    {
        char name[32];
        // Names run "hob_group_text_00", "hob_group_text_01" and so on.
        std::snprintf(name, sizeof name, "hob_group_text_%02u", i);
        SceneText* text = SceneText::create(overlay.get(), Name<SceneNode>(name));
        overlay->getRoot()->addChild(text);
        text->setMaterial(material.get());
        text->setFont(textFont.get());
        const unsigned int column = i / perColumn;
        const unsigned int row = i % perColumn;
        text->setPosition(Math::Vector3(std::floor(static_cast<float>(column) * strideX + left),
                                        std::floor(static_cast<float>(row) * strideY + top) + rowAscent, -10.0f));
        itemTexts[i] = text;
    }
}

// The round must hold at least as many groups as there are item texts, since groups are read by
// the same index.
void FsmStates::Hob::redrawItemList()
{
    if (!hob)
        return;
    for (unsigned int i = 0; i < itemTexts.size(); ++i)
    {
        SceneText* text = itemTexts[i];
        const Gamecore::HobGroup& group = hob->groups[i];
        const std::size_t remaining = group.parts.size();
        // Three parts left shows the translated name followed by " (3)"; one shows the plain name;
        // none shows it in the hidden color with a strike line.
        if (remaining >= 2)
        {
            const std::wstring label =
                GetTextExt::instance().expandText(group.name) + L" (" + std::to_wstring(remaining) + L")";
            text->setWideText(label, color, text->getLineSpacing());
        }
        else if (remaining == 1)
            text->setTextAndColor(group.name, color);
        else
        {
            text->setTextAndColor(group.name, hiddenColor);
            if (!strikethrough)
                continue;
            SceneObject2d*& line = strikeLines[i];
            if (!line)
            {
                line = SceneObject2d::create(overlay.get(), Name<SceneNode>(""));
                text->addChild(line);
                if (boost::intrusive_ptr<Texture> picture = textureOrDefault(strikethrough->picture))
                    line->setPicture(createTextureInst(picture));
            }
            line->setPosition(Math::Vector3(strikethrough->offsetX, strikethrough->offsetY - rowAscent, 0.0f));
            line->setHeight(static_cast<float>(strikethrough->thickness));
            line->setWidth(text->getWidth() + static_cast<float>(strikethrough->extraLength));
        }
    }
}

bool FsmStates::Hob::isMissClickPenalty()
{
    const double now = frameTimer ? frameTimer->totalSeconds() : 0.0;
    // The window keeps the last missClickCount times, dropping the oldest before the new one is
    // added.
    while (missClicks.size() >= missClickCount)
        missClicks.pop_front();
    missClicks.push_back(now);
    // With 3 clicks in 2 seconds, misses at 0, 0.5 and 1.2 seconds are a penalty; the window is
    // emptied, so the next penalty needs a full new set.
    if (missClicks.size() == missClickCount && now - missClicks.front() < missClickSeconds)
    {
        missClicks.clear();
        return true;
    }
    return false;
}

bool FsmStates::Hob::isOverPanel(unsigned int x, unsigned int y) const
{
    // False when the config gave no panel.
    return panel && panel->hitTest(static_cast<float>(x), static_cast<float>(y));
}

void FsmStates::Hob::setHintEmission(bool on)
{
    if (hintPointer)
        enableParticleEmitters(hintPointer, on);
}

bool FsmStates::Hob::isHintEmitting() const
{
    return hintPointer && isAnyParticleEmitterEnabled(hintPointer);
}

void FsmStates::Hob::finish()
{
    // Once per round: the cheat after the last piece, or during the fade, changes nothing.
    if (exitReason)
        return;
    // Marks the round as finished; exit reads this mark.
    exitReason = 0;
    Fsm& machine = outermost_context();
    playSoundFx(machine.effectsSounds, soundFxList(), finishSound);
    // The dialog names this screen as its listener through a link, so a screen left before the
    // dialog closes is never called.
    machine.processEvent(DialogEvents::OpenDialog(congratulationsKind, hob ? messageText(hob->congratulations) : std::string(),
                                                  hob ? hob->congratulationsImage : std::string(), std::string(),
                                                  hob && hob->completeScript ? *hob->completeScript : std::string(),
                                                  std::string(), this, false));
}

std::string FsmStates::Hob::messageText(const std::string& key)
{
    // The key itself comes back when there is no string base or when the key has no text; an empty
    // key stays empty.
    if (!stringBase || key.empty())
        return key;
    const std::string& text = stringBase->get(Name<StringBase>(key));
    return text.empty() ? key : text;
}

// Reached through the congratulations dialog's link when it closes.
void FsmStates::Hob::onDialogClosed()
{
    outermost_context().postDeferredEvent(HobEvents::FadeOut());
}

void FsmStates::Hob::leave(bool fadeFromBlack)
{
    // The exit script and fade are handed over through Location's static slots before the move is
    // posted.
    if (hob && hob->exitScript)
        Location::pendingScript = *hob->exitScript;
    Location::fadeInOnEntry = fadeFromBlack;
    outermost_context().postDeferredEvent(FsmEvents::GotoInZoneLocation(returnZone, returnLocation));
}

void FsmStates::Hob::reloadFile(const std::string&)
{
    // A reload of any file this screen watches restarts the round.
    outermost_context().postDeferredEvent(EventReset());
}

FsmStates::sc::result FsmStates::Hob::react(const FsmEvents::RenderGame&)
{
    if (hob && hob->scene)
        render(*hob->scene);
    render(*overlay);
    return forward_event();
}

FsmStates::sc::result FsmStates::Hob::react(const FsmEvents::GotoInZoneLocation& event)
{
    // Leaving for a location goes through the common transiter.
    return TransiterToLocation<Hob>::transit(*this, event.zone, event.location);
}

FsmStates::sc::result FsmStates::Hob::react(const EventReset&)
{
    // What the inner states were handed for their next entry belongs to the round that goes now (a
    // press on a piece in the same frame as the reset key).
    HobStates::Found::nextPart = nullptr;
    HobStates::Apply::nextObject = nullptr;
    HobStates::Penalty::nextPoint = boost::none;
    if (foundState)
        foundState->dropPart();
    if (hob && gameData && gameData->hobRegistry)
    {
        Gamecore::HobRegistry& registry = *gameData->hobRegistry;
        const std::string roundName = hob->roundName;
        const Name<Gamecore::Hob> name = hob->name;
        registry.removeHob(roundName, name.index, name.instance);
        // The replacement round comes from the registry under the same round name, index and
        // instance, with a random number passed along.
        hob = registry.getHob(roundName, static_cast<unsigned int>(Random::rand()), name.index, name.instance);
    }
    // The new round is not finished, whatever became of the old one: the exit must not hand it to
    // the registry as finished.
    exitReason = boost::none;
    // transit<Hob> re-enters this state, and its constructor takes the new round and the same
    // return point from these slots.
    nextHob = hob;
    nextReturnZone = returnZone;
    nextReturnLocation = returnLocation;
    return transit<Hob>();
}

FsmStates::sc::result FsmStates::Hob::react(const FsmEvents::HintRequested&)
{
    // Hint requests are dropped on this screen.
    return discard_event();
}

FsmStates::sc::result FsmStates::Hob::react(const FsmEvents::CheatSkipCurrentActivity&)
{
    // A skipped round looks as found under its congratulations as a played one.
    if (!exitReason)
    {
        takeEveryPiece();
        // An object held on the cursor goes back, so that the search takes the fade after the dialog.
        if (state_downcast<const HobStates::Apply*>())
        {
            outermost_context().processEvent(HudEvents::ClearInventoryObjectSelection());
            outermost_context().postDeferredEvent(HobStates::Apply::EventGotoSeek());
        }
    }
    finish();
    return discard_event();
}

void FsmStates::Hob::takeEveryPiece()
{
    if (!hob)
        return;
    // The piece a find handed on, or the one whose animation plays, goes with the others.
    HobStates::Found::nextPart = nullptr;
    if (foundState)
        foundState->dropPart();
    Fsm& machine = outermost_context();
    for (Gamecore::HobGroup& group : hob->groups)
        while (!group.parts.empty())
        {
            // A piece taken with an object that it uses up takes that object too, as its find would.
            const boost::optional<Gamecore::HobGroup::InventoryUse>& use = group.parts.front().inventoryUse;
            if (use && use->remove && gameData && gameData->inventory && gameData->inventory->isCarried(use->object))
                machine.removeInventoryObject(use->object);
            // The loop ends only because takeObject removes the front part from its group.
            SceneObject2d* object = hob->takeObject(&group.parts.front());
            if (object)
                object->markForDeletion();
        }
    // Every row now shows as found.
    redrawItemList();
}

FsmStates::sc::result FsmStates::Hob::react(const FsmEvents::Update& event)
{
    // One record for every instance: the screen re-enters itself within a frame.
    static boost::optional<std::uint32_t> lastFrame;
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    if (hob && hob->scene)
        hob->scene->update(event.seconds);
    overlay->update(event.seconds);
    return forward_event();
}

FsmStates::sc::result FsmStates::Hob::react(const FsmEvents::KeyboardEvent& event)
{
    const int type = event.type;
    const int key = event.key;
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(keyHandlerPriority, liveness, [this, type, key]() { return onKey(type, key); }));
    return forward_event();
}

bool FsmStates::Hob::onKey(int type, int key)
{
    Fsm& machine = outermost_context();
    // Only event type 0 of the reset key counts, and only with cheats enabled.
    if (!machine.cheatsEnabled || type != 0 || key != resetKey)
        return false;
    // The reset is deferred rather than done inside the handler.
    machine.postDeferredEvent(EventReset());
    return true;
}

FsmStates::sc::result FsmStates::Hob::react(const EventShowHintBubble& event)
{
    // The bubbles posted by the entry arrive here.
    outermost_context().showHintBubble(event.type);
    return discard_event();
}
