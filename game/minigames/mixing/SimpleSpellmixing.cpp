/*
 * Forwards the mortar minigames' service calls (text message, sound effects, inventory) to the
 * state machine, and holds the top state shared by the simple potions and its Control rules
 * region. On entry the state creates the mixing loops, reads the layout, marks the model entered
 * and offers the skip meter when the potion is unfinished and its spell known. On exit it saves
 * the meter's progress back into the model. Control registers prioritized handlers for mouse and
 * cursor events. A press on an object taken by holding starts a countdown, which each frame and
 * each later input check; when it runs out, the pending click is posted. Release posts a click, an
 * exit or a wrong action, and always clears the hold state.
 */
#include "game/minigames/mixing/SimpleSpellmixing.h"

#include "engine/core/InputMoment.h"
#include "engine/core/StringBase.h"
#include "engine/render/FontMan.h"
#include "engine/render/MaterialMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/HintProvider.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/minigames/mixing/SceneObjectIds.h"
#include "game/minigames/mixing/SpellmixingEvents.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/screens/Hint.h"
#include "game/screens/HudEvents.h"

#include <algorithm>

namespace
{
namespace Ids = Gamecore::Minigames::Spellmixing::SceneObjectIds;

// Mouse event type codes compared with `event.type` in `onMouse` and `onMousePassedOver`.
const int leftDown = 0;
const int leftUp = 1;
const int mouseMove = 6;
const char* const glowSound = "sound/sfx/mg/mg_glow";

// A half-open range: ids from `firstIngredient` up to, but not including, `firstIngredient +
// maxIngredients`.
bool isIngredientOnLoa(unsigned int id)
{
    return id >= Ids::firstIngredient && id < Ids::firstIngredient + Ids::maxIngredients;
}

// The objects a press and hold takes: an ingredient on the loa, the ready mixture.
bool takesOnHold(unsigned int id)
{
    return isIngredientOnLoa(id) || id == Ids::mortarMixtureReady;
}
}

void SpellmixingUtils::GameMixingServices::showTextMessage(const std::string& text)
{
    machine.showTextMessage(text);
}

void SpellmixingUtils::GameMixingServices::removeTextMessage(bool honourMinimumTime)
{
    machine.removeTextMessage(honourMinimumTime);
}

bool SpellmixingUtils::GameMixingServices::isTextMessageShown(const std::string& text) const
{
    const FsmStates::GameplayScenario* scenario = machine.findGameplayScenario();
    // True only when a gameplay scenario exists, its message is showing and the machine's last
    // message equals `text`. A removed message therefore never matches, even though its text is
    // still the last one.
    return scenario && scenario->getTextMessage().isShown() && machine.lastTextMessage() == text;
}

void SpellmixingUtils::GameMixingServices::playSoundFx(const std::string& name)
{
    ::playSoundFx(machine.effectsSounds, soundFxList(), name);
}

bool SpellmixingUtils::GameMixingServices::isCarried(const Name<Gamecore::InventoryObject>& item) const
{
    // Without game data or an inventory nothing counts as carried.
    return gameData && gameData->inventory && gameData->inventory->isCarried(item);
}

void SpellmixingUtils::GameMixingServices::removeInventoryObject(const Name<Gamecore::InventoryObject>& item)
{
    machine.removeInventoryObject(item);
}

FsmStates::SimpleSpellmixing::SimpleSpellmixing(Fsm& machine, const MinigameSettings& settings,
                                                const char* spellName, Model& model, const Config& config,
                                                const SpellmixingUtils::HintProvider* hints,
                                                MinigameReturnTarget& returnTarget, SpellExemption exemption)
    : MinigameFrame(machine, settings)
    , spell(Name<Gamecore::Spell>(spellName).withInstance(-1))
    , hintProvider(hints ? hints : &SpellmixingUtils::defaultHintProvider())
    , services(machine)
    , model(&model)
    , config(&config)
    , returnTarget(returnTarget)
    , exemption(exemption)
{
    SpellmixingUtils::createMixingSounds(mixingSounds, machine.ambientSounds);
    loadLayout();
    model.entered = true;
    // The meter is reset to the progress saved in the model and shown only for an unfinished
    // potion whose spell is known. Otherwise the HUD gets neither event.
    if (!model.finished && isSpellKnown())
    {
        machine.postDeferredEvent(HudEvents::ResetSkipPuzzleProgress(model.skipProgress));
        machine.postDeferredEvent(HudEvents::ActivateSkipPuzzleHud());
    }
}

FsmStates::SimpleSpellmixing::~SimpleSpellmixing()
{
    // A reinitializing state keeps its return target for the state that replaces it; only a state
    // leaving for good empties it.
    if (!reinitializing)
        returnTarget.clear();
    // Each loop instance is released in the destructor body, before the members and the base frame
    // are destroyed.
    for (std::unique_ptr<SoundInst>& sound : mixingSounds)
        sound.reset();
}

void FsmStates::SimpleSpellmixing::exitAction()
{
    postExitLevel();
    // The meter's progress is stored in the model, so the next entry's `ResetSkipPuzzleProgress`
    // resumes from that value.
    model->skipProgress = machine().skipMeterProgress;
    machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
}

void FsmStates::SimpleSpellmixing::loadLayout()
{
    // Cleared first, so a configuration that is not loaded, or a layout read that fails, leaves it
    // false and no count texts are built.
    layoutLoaded = false;
    SceneGame& scene = getScene();
    // The same layout file as the puzzles' frame reads, with the objects straight under the scene's root.
    if (!config->loaded || !MinigameFrame::readLayoutFile(layoutPath(), scene, *scene.getRoot()))
        return;
    layoutLoaded = true;

    const struct
    {
        unsigned int arrow;
        const char* name;
        Config::Point offset;
    } texts[2] = {{Ids::hintCw, Ids::hintTextCwName, config->hintTextCwOffset},
                  {Ids::hintCcw, Ids::hintTextCcwName, config->hintTextCcwOffset}};
    // A missing material or font manager gives a null material or font; the texts are still
    // created with it.
    boost::intrusive_ptr<Material> material = materialMan ? materialMan->get("materials/quad_tex") : nullptr;
    boost::intrusive_ptr<Font> font = fontMan ? fontMan->get(config->hintTextFont) : nullptr;
    for (const auto& entry : texts)
    {
        // A layout without the arrow has no place for its count: the arrows are shown without it.
        SceneNode* arrow = SpellmixingUtils::findSceneNodeById(entry.arrow, *config, scene);
        if (!arrow)
            continue;
        SceneText* text = SceneText::create(&scene, Name<SceneNode>(entry.name).withInstance(-1));
        text->setMaterial(material.get());
        text->setFont(font.get());
        // The text keeps its own alpha byte and takes its colour from the configuration. For
        // example, 0x80112233 with a configured 0x00AABBCC gives 0x80AABBCC.
        text->setTextAndColor(std::string(), (text->getColor() & 0xFF000000u) | (config->hintTextColour & 0x00FFFFFFu));
        text->setPosition(
            Math::Vector3(static_cast<float>(entry.offset.x), static_cast<float>(entry.offset.y), 0.0f));
        arrow->addChild(text);
    }
}

bool FsmStates::SimpleSpellmixing::isSpellKnown() const
{
    // Without game data, a spell book or the page, the spell counts as unknown.
    const Gamecore::Spell* page = gameData && gameData->spellBook ? gameData->spellBook->findSpell(spell) : nullptr;
    if (!page)
        return false;
    // `all_of` on an empty range is true, so a page that lists no ingredients counts as known.
    return std::all_of(page->ingredients.begin(), page->ingredients.end(),
                       [this](const std::unique_ptr<Gamecore::SpellIngredient>& ingredient) {
                           // With no exemption, only ingredients that have been found count.
                           return ingredient->found || (exemption && exemption(*ingredient, *config));
                       });
}

bool FsmStates::SimpleSpellmixing::finishBySolving()
{
    // A second skip or cheat on a finished potion does nothing and reports false.
    if (model->finished)
        return false;
    // Order: the model is solved, then the potion's own removals run, then the meter, finish and
    // exit events are posted in that order.
    model->solve(services);
    afterSolved();
    // The meter goes before the way back: the location's first frame draws no skip panel.
    machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    machine().postDeferredEvent(SpellmixingEvents::Finish());
    machine().postDeferredEvent(FsmEvents::ExitMinigame());
    return true;
}

void FsmStates::SimpleSpellmixing::prepareExit()
{
    // The location receives the return target before the exit script runs.
    returnTarget.handToLocation();
    runExitScript();
}

void FsmStates::SimpleSpellmixing::runExitScript() const
{
    runScript(config->onExitScript);
}

void FsmStates::SimpleSpellmixing::noteWin()
{
    // A reason already noted is kept: a skip noted first (1) is not overwritten by a later win,
    // while `noteSkip` always overwrites.
    if (!exitReason)
        exitReason = 0;
}

void FsmStates::SimpleSpellmixing::noteSkip()
{
    exitReason = 1;
}

FsmStates::SimpleSpellmixingStates::Control::Control(Fsm& machine, SimpleSpellmixing& owner)
    : fsm(machine), owner(owner)
{
}

FsmStates::SimpleSpellmixingStates::Control::~Control() = default;

void FsmStates::SimpleSpellmixingStates::Control::registerMouseHandler(const FsmEvents::MouseEvent& event)
{
    // These coordinates are the ones a click posted by a hold that runs out carries.
    lastMouseX = event.x;
    lastMouseY = event.y;
    fsm.addPrioritizedHandler(makePrioritizedHandler(
        handlerPriority, liveness, [this, event]() { return onMouse(event); },
        [this, event]() { onMousePassedOver(event); }));
}

void FsmStates::SimpleSpellmixingStates::Control::registerCursorHandler(const FsmEvents::SetCursor& event)
{
    fsm.addPrioritizedHandler(
        makePrioritizedHandler(handlerPriority, liveness, [this, event]() { return onSetCursor(event); }));
}

void FsmStates::SimpleSpellmixingStates::Control::update(std::uint32_t frameNumber, double)
{
    // A repeated frame number runs the hold check only once; the first call always passes because
    // `lastFrame` starts empty.
    if (lastFrame && *lastFrame == frameNumber)
        return;
    lastFrame = frameNumber;
    holdUntil(InputMoment::now());
}

void FsmStates::SimpleSpellmixingStates::Control::holdUntil(double moment)
{
    const double delay = gameData ? gameData->dragStartDelay : 0.0;
    // Does nothing while no hold is running or while it has not yet lasted past the delay.
    if (!holdPressed || !InputMoment::heldLongerThan(*holdPressed, delay, moment))
        return;
    // The hold is cleared before the hook runs and the click is posted, so one hold delivers at
    // most one click. Clearing `pendingClick` afterwards keeps it from being posted again.
    holdPressed = boost::none;
    onHoldRunOut();
    if (pendingClick)
    {
        fsm.postDeferredEvent(SpellmixingEvents::SceneObjectClicked(*pendingClick, lastMouseX, lastMouseY));
        pendingClick = boost::none;
    }
}

void FsmStates::SimpleSpellmixingStates::Control::onUnusedClick(const SpellmixingEvents::SceneObjectClicked& event)
{
    showHint(owner.hintProvider->hintForUnusedClick(event));
    // Processed at once rather than posted, so the inner state or the wrong-action hint answers it
    // before this returns.
    fsm.processEvent(SpellmixingEvents::WrongAction(owner.config->sceneObjectName(event.id)));
}

void FsmStates::SimpleSpellmixingStates::Control::onWrongAction(const SpellmixingEvents::WrongAction& event)
{
    SpellmixingUtils::showWrongActionHint(event, *owner.model, *owner.hintProvider, owner.services);
}

void FsmStates::SimpleSpellmixingStates::Control::showHint(const boost::optional<Name<StringBase>>& key)
{
    // With no key, nothing is shown and any current message stays.
    if (key)
        fsm.showTextMessage(SpellmixingUtils::stringText(*key));
}

void FsmStates::SimpleSpellmixingStates::Control::onFinish(bool notesWin)
{
    if (notesWin)
        owner.noteWin();
    // The meter is hidden and the model marked finished before the finish sound and script run.
    fsm.postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    owner.model->finished = true;
    owner.playSound(MinigameFrame::finishSound);
    MinigameFrame::runScript(owner.config->onFinishScript);
}

boost::optional<unsigned int> FsmStates::SimpleSpellmixingStates::Control::idOf(const SceneObject2d* picked) const
{
    if (!picked)
        return boost::none;
    // The configuration's lookup by scene-object name; an object it does not know gives none.
    return owner.config->findSceneObjectId(picked->getName());
}

bool FsmStates::SimpleSpellmixingStates::Control::isExit(const SceneObject2d* picked) const
{
    return picked && picked->getName().matches(Gamecore::Minigames::Spellmixing::exitObjectName);
}

bool FsmStates::SimpleSpellmixingStates::Control::onMouse(const FsmEvents::MouseEvent& event)
{
    // A hold that ran out before this input, however seldom the frames come, did so before it is handled.
    if (event.type != leftDown)
        holdUntil(InputMoment::now());
    if (event.type == leftDown)
        onPress(event.x, event.y);
    else if (event.type == leftUp && pressed)
        onRelease(event.x, event.y);
    else if (event.type == mouseMove)
        onMove(event.x, event.y);
    // The handler always reports the event as handled.
    return true;
}

void FsmStates::SimpleSpellmixingStates::Control::onPress(int x, int y)
{
    pressed = true;
    const SceneObject2d* picked = owner.pick(x, y);
    // When a potion hook takes the object, the press ends there, but `pressed` stays set for the
    // release.
    if (picked && onPressObject(*picked))
        return;
    const boost::optional<unsigned int> id = idOf(picked);
    if (id && takesOnHold(*id))
    {
        // Without a delay nothing is taken by holding.
        if (gameData && gameData->dragStartDelay > 0.0)
            holdPressed = InputMoment::now();
        // The pending click is recorded even when no countdown starts.
        pendingClick = *id;
    }
}

void FsmStates::SimpleSpellmixingStates::Control::onRelease(int x, int y)
{
    pressed = false;
    const SceneObject2d* picked = owner.pick(x, y);
    if (picked)
    {
        if (isExit(picked))
            fsm.postDeferredEvent(FsmEvents::ExitMinigame());
        else if (!onReleaseObject(*picked))
        {
            if (const boost::optional<unsigned int> id = idOf(picked))
            {
                // An object taken by holding is clicked on release only while its hold still runs.
                // Once the hold has run out, `holdUntil` has already posted that click.
                if (!takesOnHold(*id) || holdPressed)
                    fsm.postDeferredEvent(SpellmixingEvents::SceneObjectClicked(*id, x, y));
            }
            else
                fsm.postDeferredEvent(SpellmixingEvents::WrongAction(picked->getName()));
        }
    }
    // Cleared on every release, including a release over nothing, so no hold outlives its button.
    holdPressed = boost::none;
    pendingClick = boost::none;
    onHoldCleared();
}

void FsmStates::SimpleSpellmixingStates::Control::onMove(int x, int y)
{
    const SceneObject2d* picked = owner.pick(x, y);
    if (picked && onMoveOverObject(*picked, x, y))
        return;
    const boost::optional<unsigned int> id = idOf(picked);
    // Without game data or an inventory there are no tooltips.
    if (!id || !gameData || !gameData->inventory)
        return;
    const std::string& tooltip = SpellmixingUtils::tooltipForSceneObject(*id, *owner.config, *gameData->inventory);
    // Only ingredient ids the inventory defines give a key; for every other id the tooltip is left
    // unchanged.
    if (!tooltip.empty())
        fsm.setTooltip(x, y, SpellmixingUtils::stringText(Name<StringBase>(tooltip)));
}

void FsmStates::SimpleSpellmixingStates::Control::onMousePassedOver(const FsmEvents::MouseEvent& event)
{
    // A left-up that reaches only this callback still ends the press, so a later release is not
    // taken as the end of it.
    if (pressed && event.type == leftUp)
        pressed = false;
}

bool FsmStates::SimpleSpellmixingStates::Control::onSetCursor(const FsmEvents::SetCursor& event)
{
    CursorRequest& request = currentCursorRequest();
    // The idle cursor is the default for nothing picked, for unknown objects and for objects that
    // no hook takes.
    request.cursor = MinigameFrame::idleCursor();
    const SceneObject2d* picked = owner.pick(event.x, event.y);
    if (isExit(picked))
    {
        // The exit object always wins and reports the cursor handled.
        request.cursor = MinigameFrame::exitCursor();
        return true;
    }
    bool answer = false;
    if (picked && onCursorOverObject(*picked, answer))
        return answer;
    if (const boost::optional<unsigned int> id = idOf(picked))
        request.cursor = SpellmixingUtils::cursorForSceneObject(*owner.model, *id);
    return false;
}
