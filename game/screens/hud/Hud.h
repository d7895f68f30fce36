#pragma once

#include "engine/anim/AnimationSetCallback.h"
#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"
#include "engine/gui/WidgetEventCallback.h"
#include "game/fsm/StateLiveness.h"
#include "game/fsm/states/GameplayInteractive.h"
#include "game/screens/HudEvents.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/vector/vector30.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SceneGame;
class SceneNode;
class Tooltip;
namespace ParticleMesh
{
class Component;
}
class SceneObject2d;
template <class N>
class AnimationSet;

namespace Gui
{
class GuiRoot;
class Widget;
}
namespace Gamecore
{
class HintRegistry;
struct InventoryObject;
}

namespace FsmStates
{
namespace HudStates
{
struct Invisible;
}

// The region of the HUD over the interactive gameplay.
struct Hud : sc::simple_state<Hud, GameplayInteractive::orthogonal<1>, HudStates::Invisible>
{
};

namespace HudStates
{
// The HUD shows nothing; every event but ShowHud goes past it.
struct Invisible : sc::simple_state<Invisible, Hud>
{
    typedef sc::custom_reaction<HudEvents::ShowHud> reactions;

    Invisible();
    ~Invisible();

    sc::result react(const HudEvents::ShowHud& event);

    // The invisible HUD while it exists, else null.
    static Invisible* live();
};

// The HUD over the game scene: the inventory strip, the hint bottle, the book, menu and close-inset
// buttons. Input goes through its three handlers of priority 4; it draws in the HUD render pass. A
// widget that the layout lacks is looked up as nothing, and what would act on it does nothing.
struct Visible : sc::state<Visible, Hud>,
                 Gui::WidgetEventCallback,
                 AnimationSetCallback<SceneNode>,
                 ResourceUpdateCallback
{
    typedef Name<Gamecore::InventoryObject> ObjectName;
    static const unsigned slotCount = 8;

    typedef mpl::vector26<
        sc::custom_reaction<HudEvents::ShowHud>, sc::custom_reaction<FsmEvents::Update>,
        sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
        sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<HudEvents::RenderHud>,
        sc::custom_reaction<HudEvents::RedrawInventory>, sc::custom_reaction<HudEvents::SelectInventoryObject>,
        sc::custom_reaction<HudEvents::ClearInventoryObjectSelection>,
        sc::custom_reaction<HudEvents::TogglePinInventory>, sc::custom_reaction<HudEvents::DisableInventory>,
        sc::custom_reaction<HudEvents::EnableInventory>, sc::custom_reaction<HudEvents::OpenInventory>,
        sc::custom_reaction<HudEvents::CloseInventory>, sc::custom_reaction<HudEvents::ScrollInventory>,
        sc::custom_reaction<HudEvents::EnableSpellBook>, sc::custom_reaction<HudEvents::EnablePlantBook>,
        sc::custom_reaction<HudEvents::PlayAddInventoryObjectFx>,
        sc::custom_reaction<HudEvents::ActivateSkipPuzzleHud>,
        sc::custom_reaction<HudEvents::DeactivateSkipPuzzleHud>,
        sc::custom_reaction<HudEvents::ResetSkipPuzzleProgress>, sc::custom_reaction<HudEvents::ShowInsetHud>,
        sc::custom_reaction<HudEvents::HideInsetHud>, sc::custom_reaction<HudEvents::ToggleHintSelectionDialog>,
        sc::custom_reaction<HudEvents::UpdateHintSelectionDialog>, sc::custom_reaction<HudEvents::HintBottleUsed>>
        reactions;

    // The layout path for the next entry, filled by the ShowHud reaction just before its transition.
    static boost::optional<std::string> nextLayout;

    explicit Visible(my_context context);
    ~Visible() override;

    sc::result react(const HudEvents::ShowHud& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const HudEvents::RenderHud& event);
    sc::result react(const HudEvents::RedrawInventory& event);
    sc::result react(const HudEvents::SelectInventoryObject& event);
    sc::result react(const HudEvents::ClearInventoryObjectSelection& event);
    sc::result react(const HudEvents::TogglePinInventory& event);
    sc::result react(const HudEvents::DisableInventory& event);
    sc::result react(const HudEvents::EnableInventory& event);
    sc::result react(const HudEvents::OpenInventory& event);
    sc::result react(const HudEvents::CloseInventory& event);
    sc::result react(const HudEvents::ScrollInventory& event);
    sc::result react(const HudEvents::EnableSpellBook& event);
    sc::result react(const HudEvents::EnablePlantBook& event);
    sc::result react(const HudEvents::PlayAddInventoryObjectFx& event);
    sc::result react(const HudEvents::ActivateSkipPuzzleHud& event);
    sc::result react(const HudEvents::DeactivateSkipPuzzleHud& event);
    sc::result react(const HudEvents::ResetSkipPuzzleProgress& event);
    sc::result react(const HudEvents::ShowInsetHud& event);
    sc::result react(const HudEvents::HideInsetHud& event);
    sc::result react(const HudEvents::ToggleHintSelectionDialog& event);
    sc::result react(const HudEvents::UpdateHintSelectionDialog& event);
    sc::result react(const HudEvents::HintBottleUsed& event);

    // Widget notices.
    void onClick(const Name<Gui::Widget>& name) override;
    void onDragStart(const Name<Gui::Widget>& name) override;
    void onDrop(const Name<Gui::Widget>& name, int x, int y) override;
    void onMouseEnter(const Name<Gui::Widget>& name, int x, int y) override;
    void onMouseEvent(const Name<Gui::Widget>& name, int x, int y) override;
    // The slot fades, and the flights of taken objects.
    void finished(AnimationSetInst<SceneNode>* instance) override;
    // The game data's file read again: the slots take its drag start delay; the hint selection's file
    // read again: its layout constants.
    void reloadFile(const std::string& path) override;

    // The inventory strip.
    void redrawInventory();
    void applyInventoryVisibility();
    void selectInventoryObject(const ObjectName& object);
    void clearInventoryObjectSelection();
    void startOpeningInventory();
    void startClosingInventory();
    // The set played on the slot copies and the web, `startAt` seconds into it.
    void startSlotFade(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set, double startAt = 0.0);
    // Whether a taken object is still flying into the strip.
    bool isInFlight(const ObjectName& object) const;
    unsigned objectsInFlight() const { return static_cast<unsigned>(flightsByObject.size()); }

    // The pick-up effect: a taken object flies from the pointer into slot 1, then its name shows over
    // its slot for a while.
    void startFlight(const ObjectName& object, AddInventoryObjectFxCallback* listener);
    void landFlight(const AnimationSet<SceneNode>* motion);
    void freeDyingParticles();
    void stepArrivalTooltips();
    void loadItemFoundPool();
    void releasePickupEffect();
    void createArrivalTooltips();

    // The hint bottle and the hint selection.
    void updateHintBottle(double seconds);
    void openHintSelectionDialog(Gamecore::HintRegistry* registry);
    void closeHintSelectionDialog();
    void updateHintSelectionDialog();
    void chooseHint(unsigned objective, unsigned hint);
    void viewUsedHint();
    void readHintSelectionConfig();

    // The skip meter.
    void updateSkipMeter(double seconds);
    void readSkipMeterWidths();
    // A skip may be offered: the meter is on, and neither the hint selection nor a scenario text
    // message or hint description shows.
    bool canSkipPuzzle() const;
    // Whether a scenario text message or hint description shows.
    static bool isScenarioBubbleShown();

    // The three input handlers; true when the input is consumed.
    bool handleMouse(int type, int x, int y);
    bool handleKeyboard(int type, int code);
    bool handleCursor(int x, int y);

    Gui::GuiRoot& getGui() const { return *layout; }
    SceneGame& getOverlayScene() const { return *overlayScene; }
    // The widget of that name (any instance) when the layout has one of that kind, else null.
    template <class W = Gui::Widget>
    W* find(const char* name) const
    {
        return dynamic_cast<W*>(findWidget(name));
    }
    const boost::optional<ObjectName>& slotContents(unsigned slot) const { return slots[slot]; }
    SceneObject2d* slotCopy(unsigned slot) const { return slotCopies[slot]; }
    SceneObject2d* getWeb() const { return web; }
    SceneObject2d* getCandles() const { return candles; }
    const boost::optional<ObjectName>& getSelection() const { return selection; }
    unsigned getFirstVisible() const { return firstVisible; }
    bool isPinned() const { return pinned; }
    bool isDisabled() const { return disabled; }
    bool isOpen() const { return open; }
    bool isOpening() const { return opening; }
    bool isOpenFadeRunning() const { return openFadeRunning; }
    bool isClosing() const { return closing; }
    bool isSkipActive() const { return skipActive; }
    float getSkipProgress() const { return skipProgress; }
    bool isHintDialogOpen() const { return hintDialogOpen; }
    unsigned getUsedHintCursor() const { return usedHintCursor; }
    struct HintLayout
    {
        unsigned firstObjectiveY = 0;
        unsigned hintStepY = 0;
        unsigned nextObjectiveStepY = 0;
        unsigned bottomMargin = 0;

        // The largest value a constant may have, in pixels.
        static constexpr unsigned maxConstant = 65535;

        // Reads the text of the constants file: all four values, each at most `maxConstant`, or none
        // (false) with the layout as it was.
        static bool read(const char* text, HintLayout& layout);
        // Where the next objective's label stands below one at `y` that shows that many hints.
        int nextObjectiveY(int y, unsigned hints) const;
        // Where a background of that height stands to end the margin below the line at `y`.
        int backgroundY(int y, int height) const;
    };
    const HintLayout& getHintLayout() const { return hintLayout; }
    SceneObject2d* getBottleVeil() const { return bottleVeil; }

    // One object flying into the strip.
    struct Flight
    {
        ObjectName object;
        SceneObject2d* flyer = nullptr;
        boost::intrusive_ptr<AnimationSet<SceneNode>> motion;
        SceneNode* carrier = nullptr;
        boost::optional<unsigned> poolIndex;
        AddInventoryObjectFxCallback* listener = nullptr;
    };
    // One of the name tooltips over newly arrived objects.
    struct ArrivalTooltip
    {
        // Shared only so that this header needs no complete Tooltip.
        std::shared_ptr<Tooltip> tooltip;
        boost::optional<ObjectName> object;
        AddInventoryObjectFxCallback* listener = nullptr;
    };
    struct PoolRecord
    {
        ParticleMesh::Component* particles = nullptr;
        bool busy = false;
    };
    struct DyingParticles
    {
        SceneNode* carrier;
        unsigned poolIndex;
    };
    static const unsigned poolSize = 5;
    static const unsigned arrivalTooltipCount = 8;
    const std::map<ObjectName, std::shared_ptr<Flight>>& getFlights() const { return flightsByObject; }
    const std::array<PoolRecord, poolSize>& getItemFoundPool() const { return itemFoundPool; }
    const std::vector<DyingParticles>& getDyingParticles() const { return dyingParticles; }
    const ArrivalTooltip& getArrivalTooltip(unsigned index) const { return arrivalTooltips[index]; }

    // The visible HUD while it exists, else null: states and scripts ask it during their own
    // transitions without searching the active states.
    static Visible* live();

private:
    Gui::Widget* findWidget(const char* name) const;
    static void show(Gui::Widget* widget, bool on);
    void enable(Gui::Widget* widget, bool on);
    void playSound(const char* name);
    void stepStripAnimation();
    // The opening strip as it stands at that moment: the slots fade in from the moment the graves have
    // risen, and the strip is open from the moment the fade ends, at any frame rate.
    void followOpening(double moment);
    void finishOpening();
    // Whether the point lies on one of the slots the opening strip shows only as their fading copies.
    bool isOverFadingSlot(int x, int y) const;
    // Whether the left button is held since a press on a slot: the strip does not close under it.
    bool isSlotHeld() const;
    void stepPlantBookAppearing();
    void render();
    // The slot widgets' index of that name, or none.
    static boost::optional<unsigned> slotIndex(const Name<Gui::Widget>& name);
    // The carried objects that the strip shows, newest first.
    unsigned shownCount() const;
    void createInventoryOverlay();
    void applyDragStartDelay();
    void hideSlotCopies();
    // The widget of that name below the named parent (names that occur more than once), or null.
    Gui::Widget* findBelow(const char* name, const char* parent) const;
    void createBottleVeil();
    // A click on a widget of the hint selection; false for other widgets.
    bool hintWidgetClicked(const Name<Gui::Widget>& name);
    // A click on the skip button (enabled: at full) or on the disabled one beneath it.
    void skipWidgetClicked(bool enabledButton);
    // The slot that shows the object among those that count now (all while the strip is open or
    // moving, else slot 1).
    boost::optional<unsigned> shownSlotOf(const ObjectName& object) const;
    bool isArrivalFinished(const ArrivalTooltip& record) const;
    void startArrivalTooltip(ArrivalTooltip& record, const ObjectName& object, AddInventoryObjectFxCallback* listener);
    void placeArrivalTooltips();
    void endArrivalTooltip(ArrivalTooltip& record);

    StateLiveness liveness;
    std::unique_ptr<SceneGame> overlayScene;
    std::unique_ptr<Gui::GuiRoot> layout;
    std::array<SceneObject2d*, slotCount> slotCopies{};
    SceneObject2d* web = nullptr;
    SceneObject2d* candles = nullptr;
    std::array<boost::optional<ObjectName>, slotCount> slots;
    bool pinned = false;
    bool disabled = false;
    bool open = false;
    bool opening = false;
    bool openFadeRunning = false;
    bool closing = false;
    // When the opening began, on the input clock, and how long its graves take to rise.
    double openingFrom = 0.0;
    double riseSeconds = 0.0;
    unsigned firstVisible = 0;
    boost::optional<ObjectName> selection;
    Gamecore::HintRegistry* hintDialogRegistry = nullptr;
    bool hintDialogOpen = false;
    int lastPointerX = -1;
    int lastPointerY = -1;
    boost::intrusive_ptr<AnimationSet<SceneNode>> fadeInSet;
    boost::intrusive_ptr<AnimationSet<SceneNode>> fadeOutSet;
    bool skipActive = false;
    float skipProgress = 0.0f;
    float skipBarWidth = 0.0f;
    unsigned skipPositionWidth = 0;
    bool dropPending = false;
    bool bubblePressed = false;
    unsigned usedHintCursor = 0;
    HintLayout hintLayout;
    SceneObject2d* bottleVeil = nullptr;
    std::array<ArrivalTooltip, arrivalTooltipCount> arrivalTooltips;
    boost::intrusive_ptr<AnimationSet<SceneNode>> tooltipFadeOutSet;
    std::array<PoolRecord, poolSize> itemFoundPool{};
    std::map<ObjectName, std::shared_ptr<Flight>> flightsByObject;
    std::map<const AnimationSet<SceneNode>*, std::shared_ptr<Flight>> flightsByMotion;
    std::vector<DyingParticles> dyingParticles;
};
}
}
