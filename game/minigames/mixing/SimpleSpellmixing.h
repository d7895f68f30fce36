#pragma once

#include "engine/core/Name.h"
#include "game/fsm/StateLiveness.h"
#include "game/minigames/mixing/MixingServices.h"
#include "game/minigames/mixing/SceneOperations.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"

#include <boost/optional.hpp>
#include <boost/statechart/event.hpp>

#include <cstdint>

class Fsm;

namespace FsmEvents
{
struct MouseEvent;
struct SetCursor;
}

namespace Gamecore
{
class Spell;
class SpellIngredient;
}

namespace SpellmixingEvents
{
struct SceneObjectClicked;
struct WrongAction;
}

namespace SpellmixingUtils
{
class HintProvider;

// The running game as the mortar minigames ask for it: the gameplay scenario's text message, the
// carried inventory and the effects group.
class GameMixingServices final : public MixingServices
{
public:
    explicit GameMixingServices(Fsm& machine) : machine(machine) {}

    void showTextMessage(const std::string& text) override;
    void removeTextMessage(bool honourMinimumTime) override;
    bool isTextMessageShown(const std::string& text) const override;
    void playSoundFx(const std::string& name) override;
    bool isCarried(const Name<Gamecore::InventoryObject>& item) const override;
    void removeInventoryObject(const Name<Gamecore::InventoryObject>& item) override;

private:
    Fsm& machine;
};
}

namespace FsmStates
{
struct MinigameReturnTarget;

// What the three simple potions (graveyard grease, spirit-revealing mixture, aconite antidote) and
// banish spirits share beyond their type: the scene ("scene_ssm" for the simple ones) with the layout
// and the two circle-count texts, the model and configuration, the mortar's loops, the skip meter,
// and the steps of leaving, skipping and cheating. The typed top state (SimpleSpellmixingTyped) drives
// it.
class SimpleSpellmixing : public MinigameFrame
{
public:
    typedef Gamecore::Minigames::Spellmixing::ModelBase Model;
    typedef Gamecore::Minigames::Spellmixing::Config Config;

    // A spell-page ingredient that the skip meter does not wait for (the player never collects it).
    typedef bool (*SpellExemption)(const Gamecore::SpellIngredient& ingredient, const Config& config);

    // The minigame starts over from its model (its files were read again).
    struct EventReinit : boost::statechart::event<EventReinit> {};

    // The entry: scene, layout, the model entered, and the skip meter when the potion is unfinished
    // and its spell known. The hint provider is the default one when none is given. The return target
    // is handed to the location on the way out and emptied when the state goes for good.
    SimpleSpellmixing(Fsm& machine, const MinigameSettings& settings, const char* spellName, Model& model,
                      const Config& config, const SpellmixingUtils::HintProvider* hints,
                      MinigameReturnTarget& returnTarget, SpellExemption exemption = nullptr);
    ~SimpleSpellmixing() override;

    // Left by a transition: the level's exit record, the meter's level kept in the model, the meter
    // hidden.
    void exitAction();

    // Builds the layout's objects under the scene's root and the two count texts under their arrows;
    // `layoutLoaded` tells whether the layout was read.
    void loadLayout();
    // Every ingredient of the spell's page has been found, but those the exemption lets off. A spell
    // book without the page (or no book) counts as not known: the meter is not offered and skips do
    // nothing.
    bool isSpellKnown() const;
    // Solves an unfinished potion: the finish and the way out are posted. False when finished.
    bool finishBySolving();
    // Called by `finishBySolving` between the solution and the posts: what else the potion takes away.
    virtual void afterSolved() {}
    // The return target handed to the location and the exit script run, before leaving.
    void prepareExit();
    void runExitScript() const;

    void noteWin();
    void noteSkip();

    const Name<Gamecore::Spell> spell;
    const SpellmixingUtils::HintProvider* hintProvider;
    SpellmixingUtils::GameMixingServices services;
    SpellmixingUtils::MixingSounds mixingSounds;
    Model* model;
    const Config* config;
    MinigameReturnTarget& returnTarget;
    const SpellExemption exemption;
    bool reinitializing = false;
};

namespace SimpleSpellmixingStates
{
// The rules region of a simple potion, without its type: clicks on the scene become
// `SpellmixingEvents::SceneObjectClicked` (a press and hold on an ingredient of the loa or on the
// ready mixture takes it once the drag delay has run out), tooltips and cursors, the hints of the
// situations the inner states report, and the finish.
class Control
{
public:
    static const int handlerPriority = 6;

    Control(Fsm& machine, SimpleSpellmixing& owner);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void registerMouseHandler(const FsmEvents::MouseEvent& event);
    void registerCursorHandler(const FsmEvents::SetCursor& event);
    // Once per frame number: a hold that ran out by the frame's moment.
    void update(std::uint32_t frameNumber, double seconds);
    // The provider's hint, then `SpellmixingEvents::WrongAction` with the object's name processed at
    // once (the inner state or the wrong-action hint answers it before this returns).
    void onUnusedClick(const SpellmixingEvents::SceneObjectClicked& event);
    void onWrongAction(const SpellmixingEvents::WrongAction& event);
    // Shows the string-table text of the key, when there is one.
    void showHint(const boost::optional<Name<StringBase>>& key);
    // The potion is made: meter off, model finished, sound and finish script; a win is noted when
    // `notesWin` is set.
    void onFinish(bool notesWin = true);

    Fsm& fsm;
    SimpleSpellmixing& owner;
    bool pressed = false;
    int lastMouseX = 10000;
    int lastMouseY = 10000;
    boost::optional<unsigned int> pendingClick;
    // The moment of the press on an object taken by holding it, while its hold runs (see InputMoment).
    boost::optional<double> holdPressed;
    // A hold that has lasted past the drag delay by `moment` runs out: the held object counts as clicked.
    void holdUntil(double moment);

protected:
    // Hooks of a potion with objects of its own in the scene, asked before the picked object's id is
    // looked up (and after the exit object where the handler tests it). The press, release, move and
    // cursor hooks answer whether they took the object; the cursor hook sets the answer of the cursor
    // handler. `onHoldRunOut` runs when the hold countdown runs out, before the pending click is
    // delivered; `onHoldCleared` at the end of every release.
    virtual bool onPressObject(const SceneObject2d& /*picked*/) { return false; }
    virtual bool onReleaseObject(const SceneObject2d& /*picked*/) { return false; }
    virtual bool onMoveOverObject(const SceneObject2d& /*picked*/, int /*x*/, int /*y*/) { return false; }
    virtual bool onCursorOverObject(const SceneObject2d& /*picked*/, bool& /*answer*/) { return false; }
    virtual void onHoldRunOut() {}
    virtual void onHoldCleared() {}

private:
    bool onMouse(const FsmEvents::MouseEvent& event);
    void onMousePassedOver(const FsmEvents::MouseEvent& event);
    bool onSetCursor(const FsmEvents::SetCursor& event);
    void onPress(int x, int y);
    void onRelease(int x, int y);
    void onMove(int x, int y);
    // The picked object's id in the configuration; none for nothing or an object without one.
    boost::optional<unsigned int> idOf(const SceneObject2d* picked) const;
    bool isExit(const SceneObject2d* picked) const;

    boost::optional<std::uint32_t> lastFrame;
    StateLiveness liveness;
};
}
}
