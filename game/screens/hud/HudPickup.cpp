/*
 * Flies a newly carried object from the pointer to the first slot and then names it over its slot.
 * startFlight creates the flyer and its motion, takes a particle effect from a small pool and
 * registers the flight under both the object and the motion; when the motion ends, finished()
 * calls landFlight, which tells the listener, puts the object back on the strip and starts an
 * arrival tooltip. Tooltips fade out, are placed so that they do not overlap, and are ended when
 * faded or no longer over a shown slot, telling the listener then. A pool record stays busy until
 * its particles have died and freeDyingParticles takes the effect back.
 */
#include "game/screens/hud/Hud.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/StringBase.h"
#include "engine/gui/Widget.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/RenderWnd.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/RenderableComponent.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneNodeComponent.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/Fsm.h"
#include "game/screens/Tooltip.h"
#include "game/screens/hud/WidgetPosition.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
const char* const itemFoundParticles = "/particles_ready/item_found/item_found.psysl";
const char* const tooltipFadeOutName = "tooltip_fade_out";
// Screen pixels per second: a flight of 1100 pixels takes 2.0 s, whatever its length.
const double flightSpeed = 550.0;
const Math::Vector3 itemFoundOffset(37.5f, 42.0f, 0.0f);
const double tooltipHoldSeconds = 0.75;
const double tooltipFadeSeconds = 0.75;
// Pixels added to the slot's top to give a tooltip's anchor point.
const int tooltipRise = 20;
// Between a name lifted over another and the one beneath it.
const int tooltipGap = 2;

// A shown tooltip's box with the arrow that hangs from it, in screen pixels.
struct TooltipBox
{
    float left;
    float top;
    float right;
    float bottom;

    // Overlap with strict comparisons: boxes that only share an edge, as one ending at 100 and
    // another starting at 100, do not cover each other.
    bool covers(const TooltipBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// The box spans the tooltip's first piece and its arrow, whose position is relative to that piece;
// the top is the higher of the two tops and the bottom the lower of the two bottoms.
TooltipBox boxOf(const Tooltip& tooltip)
{
    const Math::Vector3& at = tooltip.piece(0).getPosition();
    const SceneObject2d& arrow = tooltip.arrow();
    const float arrowTop = at.y + arrow.getPosition().y;
    return TooltipBox{at.x, std::min(at.y, arrowTop), at.x + tooltip.boxWidth(),
        std::max(at.y + tooltip.boxHeight(), arrowTop + arrow.getHeight())};
}

const Gamecore::Inventory* playerInventory()
{
    return gameData ? gameData->inventory.get() : nullptr;
}

void playOnce(SceneNode& node, const boost::intrusive_ptr<AnimationSet<SceneNode>>& set,
    AnimationSetCallback<SceneNode>* listener)
{
    AnimationSetSlotList& slots = node.getAnimationSetSlots();
    addAnimationSetInst(slots, set->createInstance(listener, false), 1.0f);
    startAnimationSetSlot(slots, set.get(), true, false);
}

// The alpha the fade drives: that of the node's own renderables.
float subtreeAlpha(const SceneNode& node)
{
    // The alpha of the first renderable component on the node itself, or 1 when it has none.
    for (SceneNodeComponent* component : node.getComponents())
        if (const RenderableComponent* renderable = component->asRenderable())
            return renderable->getAlpha();
    return 1.0f;
}

std::string pickupSlotName(unsigned slot)
{
    return "inventory_object_" + std::to_string(slot + 1);
}
}

void FsmStates::HudStates::Visible::loadItemFoundPool()
{
    // A load that gives no system leaves its record empty; flights using it fly without particles.
    for (PoolRecord& record : itemFoundPool)
        record.particles = loadParticleSystem(0.0, itemFoundParticles);
}

void FsmStates::HudStates::Visible::createArrivalTooltips()
{
    for (ArrivalTooltip& record : arrivalTooltips)
    {
        // Each record gets its tooltip at the start, fully transparent until an arrival shows it.
        record.tooltip.reset(new Tooltip(*overlayScene, false));
        SceneObject2d& back = record.tooltip->backObject();
        back.setAlphaRecursive(0.0f);
        back.setAlpha(0.0f);
    }
    tooltipFadeOutSet.reset(new AnimationSet<SceneNode>(tooltipFadeOutName));
    addFadeOutTrack(*tooltipFadeOutSet, tooltipFadeSeconds, false, 1.0f, tooltipHoldSeconds);
}

void FsmStates::HudStates::Visible::releasePickupEffect()
{
    // A carrier owns the component on it and goes with the overlay scene.
    dyingParticles.clear();
    flightsByMotion.clear();
    flightsByObject.clear();
    for (PoolRecord& record : itemFoundPool)
    {
        // A busy record's component is still on a carrier; a free one is deleted here.
        if (!record.busy)
            delete asSceneNodeComponent(record.particles);
        record = PoolRecord();
    }
    tooltipFadeOutSet.reset();
    for (ArrivalTooltip& record : arrivalTooltips)
        record = ArrivalTooltip();
}

bool FsmStates::HudStates::Visible::isInFlight(const ObjectName& object) const
{
    return flightsByObject.count(object) != 0;
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::PlayAddInventoryObjectFx& event)
{
    startFlight(event.object, event.listener);
    return discard_event();
}

// Does nothing for an object that is not carried, or that is already flying.
void FsmStates::HudStates::Visible::startFlight(const ObjectName& name, AddInventoryObjectFxCallback* listener)
{
    const Gamecore::Inventory* carried = playerInventory();
    if (!carried || !carried->isCarried(name))
        return;
    // One record per object: a second flight would land without one.
    if (isInFlight(name))
        return;
    const Gamecore::InventoryObject* object = carried->find(name);

    auto flight = std::make_shared<Flight>();
    flight->object = name;
    flight->listener = listener;
    SceneNode* root = overlayScene->getRoot();
    flight->flyer = SceneObject2d::create(overlayScene.get(), Name<SceneNode>(""));
    root->addChild(flight->flyer);
    if (object && object->texture)
        flight->flyer->setPicture(createTextureInst(object->texture));
    // Before the HUD has seen a mouse event the flight starts where the pointer is now.
    int x = lastPointerX;
    int y = lastPointerY;
    if (x == -1 && y == -1)
    {
        x = outermost_context().window->getMouseX();
        y = outermost_context().window->getMouseY();
    }
    const Math::Vector3 start(static_cast<float>(x), static_cast<float>(y), 0.0f);
    flight->flyer->setPosition(start);
    const Gui::Widget* slot = find(pickupSlotName(0).c_str());
    // The flight ends at the absolute position of the first slot, or at the origin when that
    // widget is missing.
    const Math::Vector3 target = slot ? absolutePosition(*slot) : Math::Vector3(0.0f, 0.0f, 0.0f);
    const double duration = std::sqrt(static_cast<double>(lengthSquared(target - start))) / flightSpeed;
    flight->motion.reset(new AnimationSet<SceneNode>(""));
    addLinearPositionTrack(*flight->motion, start, target, duration);

    // Takes the first free pool record; when all are busy, poolIndex stays empty and the flight
    // has no particles.
    for (unsigned k = 0; k < poolSize; ++k)
    {
        if (itemFoundPool[k].busy)
            continue;
        itemFoundPool[k].busy = true;
        flight->poolIndex = k;
        // A record without a particle system is still marked busy but gets no carrier; landFlight
        // then frees it at once.
        if (itemFoundPool[k].particles)
        {
            flight->carrier = SceneNode::create(overlayScene.get(), Name<SceneNode>(""));
            root->addChild(flight->carrier);
            flight->carrier->setPosition(start + itemFoundOffset);
            flight->carrier->addComponent(asSceneNodeComponent(itemFoundPool[k].particles));
            enableParticleEmitters(flight->carrier, true);
        }
        break;
    }

    // Registered under both keys: isInFlight uses the object, landFlight the motion.
    flightsByObject[name] = flight;
    flightsByMotion[flight->motion.get()] = flight;
    // This is the motion's listener, so its end reaches finished() and then landFlight.
    playOnce(*flight->flyer, flight->motion, this);
    if (flight->carrier)
    {
        boost::intrusive_ptr<AnimationSet<SceneNode>> trail(new AnimationSet<SceneNode>(""));
        addLinearPositionTrack(*trail, flight->carrier->getPosition(), target + itemFoundOffset, duration);
        playOnce(*flight->carrier, trail, nullptr);
    }
    // The redraw leaves the flying object out of the strip.
    redrawInventory();
}

void FsmStates::HudStates::Visible::landFlight(const AnimationSet<SceneNode>* motion)
{
    const auto found = flightsByMotion.find(motion);
    if (found == flightsByMotion.end())
        return;
    const std::shared_ptr<Flight> flight = found->second;
    // The notice comes from the flyer's own update: the scene deletes it after the update.
    flight->flyer->markForDeletion();
    // A carrier is kept until its particles die, and its record stays busy until then.
    if (flight->poolIndex)
    {
        if (flight->carrier)
        {
            enableParticleEmitters(flight->carrier, false);
            dyingParticles.push_back(DyingParticles{flight->carrier, *flight->poolIndex});
        }
        else
        {
            itemFoundPool[*flight->poolIndex].busy = false;
        }
    }
    // Erased before the listener runs, so the redraw below shows the object again in its slot.
    flightsByMotion.erase(found);
    flightsByObject.erase(flight->object);

    const std::weak_ptr<const void> alive = liveness.watch();
    if (flight->listener)
        flight->listener->onObjectArrived(flight->object);
    // The listener processes events at once; one of them may have ended the HUD.
    if (alive.expired())
        return;
    redrawInventory();
    stepArrivalTooltips();

    // The first record that is free, or whose tooltip has finished, is taken; a finished one is
    // ended first, which tells its own listener. When every record is still in use, the listener
    // hears at once that the arrival was shown.
    for (ArrivalTooltip& record : arrivalTooltips)
    {
        if (record.object && !isArrivalFinished(record))
            continue;
        if (record.object)
            endArrivalTooltip(record);
        startArrivalTooltip(record, flight->object, flight->listener);
        return;
    }
    if (flight->listener)
        flight->listener->onArrivalShown(flight->object);
}

void FsmStates::HudStates::Visible::freeDyingParticles()
{
    // Walks from the back so that erasing an entry does not skip the next one; the entry is copied
    // before it is erased.
    for (std::size_t k = dyingParticles.size(); k-- > 0;)
    {
        DyingParticles dying = dyingParticles[k];
        if (!areParticlesDead(dying.carrier))
            continue;
        // The component goes back to the pool for the next flight.
        PoolRecord& record = itemFoundPool[dying.poolIndex];
        if (record.particles)
            dying.carrier->removeComponent(asSceneNodeComponent(record.particles));
        record.busy = false;
        dying.carrier->markForDeletion();
        dyingParticles.erase(dyingParticles.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

boost::optional<unsigned> FsmStates::HudStates::Visible::shownSlotOf(const ObjectName& object) const
{
    // While the strip is shut only slot 0 counts as shown.
    const unsigned counted = open || opening || closing ? slotCount : 1;
    for (unsigned k = 0; k < counted; ++k)
        if (slots[k] && slots[k]->matches(object))
            return k;
    return boost::none;
}

// A tooltip is finished when its object no longer stands in a shown slot or its fade has reached
// zero alpha.
bool FsmStates::HudStates::Visible::isArrivalFinished(const ArrivalTooltip& record) const
{
    return !shownSlotOf(*record.object) || subtreeAlpha(record.tooltip->backObject()) <= 0.0f;
}

void FsmStates::HudStates::Visible::startArrivalTooltip(
    ArrivalTooltip& record, const ObjectName& object, AddInventoryObjectFxCallback* listener)
{
    record.object = object;
    record.listener = listener;
    const Gamecore::InventoryObject* definition = playerInventory() ? playerInventory()->find(object) : nullptr;
    const std::string text =
        definition && stringBase ? stringBase->get(Name<StringBase>(definition->tooltip)) : std::string();
    // Shown at (0, 0) for its size; placeArrivalTooltips then moves it over its slot.
    record.tooltip->show(0, 0, text);
    placeArrivalTooltips();
    SceneObject2d& back = record.tooltip->backObject();
    back.setAlpha(1.0f);
    back.setAlphaRecursive(1.0f);
    playOnce(back, tooltipFadeOutSet, nullptr);
}

void FsmStates::HudStates::Visible::placeArrivalTooltips()
{
    // Slot by slot from the first, each box clear of those placed before it, so that names over
    // neighbouring slots never cover one another.
    std::vector<std::pair<unsigned, ArrivalTooltip*>> shown;
    for (ArrivalTooltip& record : arrivalTooltips)
        if (record.object && record.tooltip->isBoxVisible())
            if (const boost::optional<unsigned> slot = shownSlotOf(*record.object))
                shown.emplace_back(*slot, &record);
    std::sort(shown.begin(), shown.end(),
        [](const std::pair<unsigned, ArrivalTooltip*>& a, const std::pair<unsigned, ArrivalTooltip*>& b) {
            return a.first < b.first;
        });
    std::vector<TooltipBox> placed;
    // The anchor is the middle of the slot's width, tooltipRise pixels below its top.
    for (const auto& entry : shown)
    {
        const Gui::Widget* widget = find(pickupSlotName(entry.first).c_str());
        if (!widget)
            continue;
        Tooltip& tooltip = *entry.second->tooltip;
        const Math::Vector3 at = absolutePosition(*widget);
        const int x = static_cast<int>(at.x) + static_cast<int>(widget->getWidth()) / 2;
        int y = static_cast<int>(at.y) + tooltipRise;
        tooltip.show(x, y, tooltip.getShownText());
        TooltipBox box = boxOf(tooltip);
        // Lifted over each box it would cover, as long as it still stands above its point.
        for (std::size_t tries = 0; tries < placed.size(); ++tries)
        {
            const auto covered = std::find_if(
                placed.begin(), placed.end(), [&box](const TooltipBox& other) { return box.covers(other); });
            if (covered == placed.end())
                break;
            // With y 100, the box's bottom at 130 and the covered box's top at 110, ceil(20) = 20
            // and the lift is to 100 - 20 - 2 = 78.
            const int lifted = y - static_cast<int>(std::ceil(box.bottom - covered->top)) - tooltipGap;
            tooltip.show(x, lifted, tooltip.getShownText());
            const TooltipBox liftedBox = boxOf(tooltip);
            // If the lifted box reaches more than half a pixel below its new anchor, the lift is
            // undone.
            if (liftedBox.bottom > static_cast<float>(lifted) + 0.5f)
            {
                tooltip.show(x, y, tooltip.getShownText()); // no room above: it keeps its own place
                break;
            }
            y = lifted;
            box = liftedBox;
        }
        placed.push_back(box);
    }
}

void FsmStates::HudStates::Visible::endArrivalTooltip(ArrivalTooltip& record)
{
    SceneObject2d& back = record.tooltip->backObject();
    removeAnimationSetSlot(back.getAnimationSetSlots(), tooltipFadeOutSet.get());
    back.setAlphaRecursive(0.0f);
    back.setAlpha(0.0f);
    record.tooltip->hide();
    // The object and listener are copied and the record cleared before the call, so the record is
    // already free when the listener runs.
    const ObjectName object = *record.object;
    AddInventoryObjectFxCallback* listener = record.listener;
    record.listener = nullptr;
    record.object.reset();
    if (listener)
        listener->onArrivalShown(object);
}

// Ends every finished tooltip, then places the rest again.
void FsmStates::HudStates::Visible::stepArrivalTooltips()
{
    for (ArrivalTooltip& record : arrivalTooltips)
    {
        if (!record.object)
            continue;
        if (isArrivalFinished(record))
            endArrivalTooltip(record);
    }
    placeArrivalTooltips();
}
