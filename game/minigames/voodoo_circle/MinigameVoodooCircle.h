#pragma once

#include "game/minigames/voodoo_circle/VoodooCircleEvents.h"
#include "game/minigames/voodoo_circle/VoodooCircleRecord.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"

#include "engine/scene/AnimationFxCallback.h"
#include "game/fsm/FsmEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class SceneObject2d;
class ScenePatch2d;

namespace FsmStates
{
namespace VoodooCircleStates
{
struct Control;
}

// The voodoo circle: the circle on the ground is cleared, its chalk shapes are drawn over their faint
// outlines, and the spell items go into their slots. The frame's top state with the chalk patches of
// the layout, the control points of every shape and the painting of the chalk on the patches.
struct MinigameVoodooCircle
    : MinigameTopState<MinigameVoodooCircle, VoodooCircleStates::Control,
                       Gamecore::Minigames::Puzzles::VoodooCircle::Minigame, VoodooCircleEvents::Finish,
                       VoodooCircleEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::VoodooCircle::Minigame Record;
    // A control point in scene pixels.
    typedef std::pair<int, int> Point;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();
    // "/minigames/voodoo_circle/shapes/%02d.xml".
    static const char* const shapePathFormat;
    static const char* const flashSound;

    explicit MinigameVoodooCircle(my_context context);

    // The frame's reactions but the Finish, which plays no sound and leaves by itself.
    using MinigameTopState::react;
    sc::result react(const VoodooCircleEvents::Finish& event);

    // The skip is offered once the spell is known and every item that comes from the inventory was
    // taken at least once.
    bool isSkipOffered() const;
    bool isSkipAllowed() const { return isSkipOffered(); }
    // Completes every step in the record and starts the Control over: its Init plays the final effect,
    // which finishes. False on a solved circle.
    bool cheatSolve();
    // The scene object with the id of the name table; null when the layout lacks it.
    SceneObject2d* objectById(std::uint32_t id) const;
    // "moss" in the inventory.
    static const Name<Gamecore::InventoryObject>& moss();
    // The layout's "patch" elements below "scene_root", then the shapes.
    void prepareScene();
    // Reads the control points of every configured shape, each placed at its patch; the reading ends at
    // the first shape whose file or patch fails, which keeps no points, nor do the shapes after it.
    void loadShapes();
    // The circle's flash: one burst of "fx_voodoo_circle_flash" and its sound.
    void playCircleFlash();

    // The patch of shape c; null when the layout lacks it.
    ScenePatch2d* shapePatch(std::size_t c) const;
    // The patch vertex of point (x, y) of shape c is made opaque, and with `block` the 3 x 3 vertices
    // around it; nothing outside the grid.
    void paintPoint(std::size_t c, const Point& point, bool block);
    // Every point of a drawn shape, or every visited one of an undrawn shape, painted as a block.
    void repaintShapes();

    // The control points of each configured shape, in file order.
    std::vector<std::vector<Point>> controlPoints;

private:
    bool readPatches();
    // Every object the configured counts need is in the layout.
    bool hasEveryObject() const;
};

namespace VoodooCircleStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: clicks on the garbage, the moss, the spell items lying in the circle and the slots
// become the circle's events; "exit" leaves.
struct Control : MinigameControl<Control, MinigameVoodooCircle, ControlStates::Init, VoodooCircleEvents::IdleClick>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<VoodooCircleEvents::Reinit>>
        reactions;

    explicit Control(my_context context) : MinigameControl(context) {}

    using MinigameControl::react;

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    // "interact" over the moss, the garbage, the items lying in the circle and the slots.
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
    // Clicks here leave a hint bubble alone.
    bool keepsHintOnRelease() const { return true; }
};

namespace ControlStates
{
// Shows the circle as the record has it once the record and both files were read, then goes on to
// Idle, or, when the last item was just placed, plays the final effect and finishes the puzzle;
// without the files it stays, holding back the inventory clicks.
struct Init : sc::state<Init, Control>, AnimationFxCallback
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<EventContinue>, sc::deferral<FsmEvents::InventoryObjectClicked>> reactions;

    static const char* const dollAnimation;
    static const char* const finalSounds[3];
    // Seconds of the fader's fade-in.
    static const double fadeSeconds;

    explicit Init(my_context context);
    void exit();

    sc::result react(const EventContinue& event);
    // The doll's animation ended: the spirits stop and the fader fades in; then the fade ended: Finish.
    void finished(AnimationFx* effect) override;

    bool isFading() const { return fading; }

private:
    void showGarbage();
    void showSpellItems();
    void updateAmbient();
    void startFinalEffect();

    MinigameVoodooCircle& top;
    MinigameVoodooCircle::Record& data;
    bool fading = false;
};
}
}
}
