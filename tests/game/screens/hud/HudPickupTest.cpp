/*
 * Tests the HUD's pick-up flights: an object taken with the effect flies from the pointer to the
 * first inventory slot, may hold a record from a pool of trail particles, lands, and then shows a
 * name tooltip in one of a fixed set of arrival records that fades and ends. A Listener records
 * the flight notices in order; fixture helpers find slot one on the screen, fly an object with
 * that listener and step until nothing flies. Tests set the frame time and the pointer first,
 * since the flight starts at the pointer and timings are counted in frames.
 */
#include "HudRig.h"

#include "engine/core/StringBase.h"
#include "engine/gui/Button.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/RenderableComponent.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneNodeComponent.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/AddInventoryObjectFxCallback.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Tooltip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using FsmStates::HudStates::Visible;
typedef Name<Gamecore::InventoryObject> ObjectName;

// Hears the pick-up effect's notices, in order: "arrived <name>" and "shown <name>".
class Listener : public AddInventoryObjectFxCallback
{
public:
    // Each notice is appended as text, so a test compares the whole order of arrivals and shown
    // tooltips at once.
    void onObjectArrived(const ObjectName& object) override { calls.push_back("arrived " + object.str()); }
    void onArrivalShown(const ObjectName& object) override { calls.push_back("shown " + object.str()); }
    std::vector<std::string> calls;
};

// Alpha of the first renderable component on the tooltip's back; -1 when there is none, a value no
// fade check accepts.
float backAlpha(const Visible::ArrivalTooltip& record)
{
    for (SceneNodeComponent* component : record.tooltip->backObject().getComponents())
        if (const RenderableComponent* renderable = component->asRenderable())
            return renderable->getAlpha();
    return -1.0f;
}

// The objects whose arrival tooltips show, in record order.
std::vector<std::string> tooltipObjects()
{
    // An empty record gives an empty string, so the list always has arrivalTooltipCount entries
    // and index k is record k.
    std::vector<std::string> names;
    for (unsigned k = 0; k < Visible::arrivalTooltipCount; ++k)
    {
        const Visible::ArrivalTooltip& record = Visible::live()->getArrivalTooltip(k);
        names.push_back(record.object ? record.object->str() : std::string());
    }
    return names;
}
}

class HudPickupTest : public HudTest
{
protected:
    // Slot 1's top-left corner on the screen.
    static std::pair<int, int> slotOneCorner()
    {
        const Gui::Widget& slot = widget("inventory_object_1");
        int x = 0;
        int y = 0;
        // Sums the offsets of the slot and all its parents.
        for (const Gui::Widget* at = &slot; at; at = at->getParent())
        {
            x += at->getX();
            y += at->getY();
        }
        return {x, y};
    }

    // Steps until nothing flies any more.
    void landAll()
    {
        // Bounded at 300 frames; the assertion fails if anything still flies then.
        for (unsigned k = 0; k < 300 && hud().objectsInFlight() > 0; ++k)
            game->step();
        ASSERT_EQ(hud().objectsInFlight(), 0u);
    }

    // Takes the object without effect, then flies it in with the listener.
    void fly(const std::string& name, Listener& listener)
    {
        // Taken without effect, so the explicit event starts the flight with this listener rather
        // than the machine.
        game->machine().addInventoryObject(ObjectName(name), false);
        game->machine().processEvent(HudEvents::PlayAddInventoryObjectFx(ObjectName(name), &listener));
    }
};

TEST_F(HudPickupTest, AnObjectFlies550PixelsInOneSecondAndStaysOutOfTheStripMeanwhile)
{
    Fsm& machine = playIntoSquare();
    // 0.02 s per frame; at 550 pixels per second the flight needs about 50 frames.
    game->frameTime = 1.0 / 50.0;
    take(8);
    const std::pair<int, int> corner = slotOneCorner();
    // The pointer sits 550 pixels straight above slot one's corner, so the flight covers that
    // distance.
    game->moveMouse(corner.first, corner.second - 550);
    game->step();
    // Taken with the effect, so the machine itself is the flight's listener.
    ASSERT_TRUE(machine.addInventoryObject(ObjectName("rope"), true));
    game->step();
    ASSERT_TRUE(hud().isInFlight(ObjectName("rope")));
    const Visible::Flight& flight = *hud().getFlights().at(ObjectName("rope"));
    EXPECT_EQ(flight.listener, &machine);
    EXPECT_EQ(slotNames().front(), "lantern") << "the strip leaves the flying object out";
    EXPECT_FALSE(widget("arrow_right").isEnabled()) << "eight objects shown: nothing to scroll to";

    // One frame already ran, so 47 frames, 0.94 s, have passed here; five more reach 1.04 s.
    game->step(46);
    ASSERT_TRUE(hud().isInFlight(ObjectName("rope"))) << "still in the air at 0.94 s";
    game->step(5);
    EXPECT_FALSE(hud().isInFlight(ObjectName("rope"))) << "landed by 1.04 s";
    EXPECT_EQ(slotNames().front(), "rope");
    EXPECT_EQ(hud().getFirstVisible(), 0u);
    EXPECT_EQ(tooltipObjects().front(), "rope");
}

TEST_F(HudPickupTest, SixFlightsShareFiveTrailsAndTheTrailsComeBackWhenTheirSparksDie)
{
    playIntoSquare();
    Listener listener;
    const std::vector<std::string> names = sampleObjects();
    for (unsigned k = 0; k < 6; ++k)
        fly(names[k], listener);
    // Six objects in flight at once.
    EXPECT_EQ(hud().objectsInFlight(), 6u);
    unsigned withTrail = 0;
    for (const auto& entry : hud().getFlights())
        withTrail += entry.second->carrier ? 1 : 0;
    EXPECT_EQ(withTrail, 5u) << "five pool records, the sixth flies bare";
    // All pool records are taken while the flights last, each with its particles.
    for (const Visible::PoolRecord& record : hud().getItemFoundPool())
    {
        EXPECT_TRUE(record.busy);
        EXPECT_NE(record.particles, nullptr);
    }

    // Three seconds land every flight, six arrivals in all.
    game->stepSeconds(3.0);
    EXPECT_EQ(hud().objectsInFlight(), 0u);
    EXPECT_EQ(std::count_if(listener.calls.begin(), listener.calls.end(),
                  [](const std::string& call) { return call.compare(0, 7, "arrived") == 0; }),
        6);
    // Bounded at 600 frames while the trails' last sparks die out.
    for (unsigned k = 0; k < 600 && !hud().getDyingParticles().empty(); ++k)
        game->step();
    EXPECT_TRUE(hud().getDyingParticles().empty()) << "the trails' sparks die out";
    for (const Visible::PoolRecord& record : hud().getItemFoundPool())
        EXPECT_FALSE(record.busy);

    // A seventh flight after all records are free must get a trail again.
    fly(names[6], listener);
    EXPECT_NE(hud().getFlights().at(ObjectName(names[6]))->carrier, nullptr) << "a freed record flies again";
}

TEST_F(HudPickupTest, OnlyCarriedObjectsFlyAndEachOnlyOnceAtATime)
{
    playIntoSquare();
    Listener listener;
    // The coin is not carried yet, so the event starts nothing.
    game->machine().processEvent(HudEvents::PlayAddInventoryObjectFx(ObjectName("coin"), &listener));
    EXPECT_EQ(hud().objectsInFlight(), 0u) << "not carried";

    fly("coin", listener);
    // A second event for the coin while it flies starts no second flight.
    game->machine().processEvent(HudEvents::PlayAddInventoryObjectFx(ObjectName("coin"), &listener));
    EXPECT_EQ(hud().objectsInFlight(), 1u);
    landAll();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"arrived coin"}) << "one landing; its tooltip still shows";
    EXPECT_EQ(slotNames().front(), "coin");
}

TEST_F(HudPickupTest, ASelectedObjectInFlightIsLeftOutOfTheCountOnce)
{
    playIntoSquare();
    take(9);
    Listener listener;
    fly("coin", listener);
    game->machine().processEvent(HudEvents::SelectInventoryObject(ObjectName("coin")));
    // Ten carried, coin both selected and flying: nine shown, so the strip scrolls one step.
    EXPECT_TRUE(widget("arrow_right").isEnabled());
    // Opens the strip so the right arrow can be clicked; one click scrolls one step.
    game->machine().processEvent(HudEvents::OpenInventory(false));
    game->step();
    game->clickOn(hud().getGui(), "arrow_right");
    game->step();
    EXPECT_EQ(hud().getFirstVisible(), 1u);
}

TEST_F(HudPickupTest, WithTheStripClosedANewerArrivalEndsTheOlderTooltipAndTheMachineOffersTheBubbles)
{
    Fsm& machine = playIntoSquare();
    gameData->tutorialsEnabled = true;
    gameData->shownTutorialBubbles.clear();
    // Taken with the effect, so the machine hears the arrival and decides on the bubbles.
    ASSERT_TRUE(machine.addInventoryObject(ObjectName("candle"), true));
    game->step();
    landAll();
    ASSERT_EQ(slotNames().front(), "candle");
    EXPECT_EQ(tooltipObjects().front(), "candle");
    const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
    ASSERT_NE(scenario, nullptr);
    EXPECT_FALSE(scenario->getBubble().type) << "no bubble while the tooltip shows";

    ASSERT_TRUE(machine.addInventoryObject(ObjectName("lard"), true));
    game->step();
    ASSERT_TRUE(hud().isInFlight(ObjectName("lard")));
    landAll();
    game->step();
    // Candle left slot 1: its tooltip ended at once, and lard took the freed record.
    EXPECT_EQ(tooltipObjects()[0], "lard");
    const std::vector<std::string> showing = tooltipObjects();
    EXPECT_EQ(std::count(showing.begin(), showing.end(), "candle"), 0);
    ASSERT_TRUE(scenario->getBubble().type);
    EXPECT_EQ(*scenario->getBubble().type, 0);

    // Later arrivals offer the next inventory bubbles.
    machine.onArrivalShown(ObjectName("lard"));
    game->step();
    EXPECT_EQ(*scenario->getBubble().type, 2);
    machine.onArrivalShown(ObjectName("lard"));
    game->step();
    EXPECT_EQ(*scenario->getBubble().type, 3);
}

TEST_F(HudPickupTest, AnArrivalTooltipShowsOverItsSlotThenFadesAndEnds)
{
    playIntoSquare();
    // 0.025 s per frame, so 20 frames are 0.5 s.
    game->frameTime = 1.0 / 40.0;
    Listener listener;
    const std::pair<int, int> corner = slotOneCorner();
    // The pointer on slot one's corner leaves no distance to fly.
    game->moveMouse(corner.first, corner.second);
    game->step();
    fly("bone", listener);
    // No way to fly: the set ends in the first frame, its end is told in the next.
    game->step(2);
    ASSERT_EQ(listener.calls, std::vector<std::string>{"arrived bone"});
    const Visible::ArrivalTooltip& record = hud().getArrivalTooltip(0);
    ASSERT_TRUE(record.object);
    EXPECT_TRUE(record.tooltip->isBoxVisible());
    EXPECT_EQ(record.tooltip->getShownText(), stringBase->get(Name<StringBase>("inventory/bone")));

    game->step(20); // 0.5 s
    EXPECT_FLOAT_EQ(backAlpha(record), 1.0f);
    game->step(25); // 1.125 s
    EXPECT_NEAR(backAlpha(record), 0.5f, 0.05f);
    EXPECT_EQ(listener.calls.size(), 1u);
    game->step(20); // 1.625 s
    EXPECT_FALSE(record.object) << "faded out";
    EXPECT_FALSE(record.tooltip->isBoxVisible());
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"arrived bone", "shown bone"}));
}

TEST_F(HudPickupTest, WithTheStripOpenANinthArrivalTakesTheTooltipOfTheOldest)
{
    playIntoSquare();
    Listener listener;
    const std::vector<std::string> names = sampleObjects();
    const std::pair<int, int> corner = slotOneCorner();
    // The pointer first: a move off the HUD closes an unpinned strip.
    game->moveMouse(corner.first + 100, corner.second - 200);
    game->step();
    game->machine().processEvent(HudEvents::OpenInventory(false));
    for (unsigned k = 0; k < 8; ++k)
        fly(names[k], listener);
    landAll();
    // Sorted, since the record order need not follow the order of the flights.
    std::vector<std::string> shown = tooltipObjects();
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> eight(names.begin(), names.begin() + 8);
    std::sort(eight.begin(), eight.end());
    ASSERT_EQ(shown, eight);
    listener.calls.clear();

    fly(names[8], listener);
    landAll();
    // The ninth arrival takes the record of the oldest, names[0], whose end is told as shown.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"arrived " + names[8], "shown " + names[0]}));
    shown = tooltipObjects();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), names[0]), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), names[8]), 1);
}

TEST_F(HudPickupTest, NameTooltipsOfObjectsLandingTogetherNeverCoverOneAnother)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> objects;
    };
    const std::vector<std::string> names = sampleObjects();
    const std::vector<Case> cases = {
        {"the three blood oranges", {"orange_1", "orange_2", "orange_3"}},
        {"two objects", {names[0], names[1]}},
        {"eight objects", std::vector<std::string>(names.begin(), names.begin() + 8)},
    };
    playIntoSquare();
    const std::pair<int, int> corner = slotOneCorner();
    game->moveMouse(corner.first + 100, corner.second - 200);
    game->step();
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        Listener listener;
        // The strip is opened again for each row, so the tooltips show over open slots.
        game->machine().processEvent(HudEvents::OpenInventory(false));
        for (const std::string& object : row.objects)
            fly(object, listener);
        landAll();
        // Three more frames after landing before the boxes are measured.
        game->step(3);

        // Each shown box with the arrow that hangs from it, in screen pixels.
        struct Box
        {
            std::string object;
            float left, top, right, bottom;
        };
        std::vector<Box> boxes;
        for (unsigned k = 0; k < Visible::arrivalTooltipCount; ++k)
        {
            const Visible::ArrivalTooltip& record = hud().getArrivalTooltip(k);
            if (!record.object || !record.tooltip->isBoxVisible())
                continue;
            // piece(0)'s position is the box's top-left; the arrow's position is relative to it.
            const Math::Vector3& at = record.tooltip->piece(0).getPosition();
            const SceneObject2d& arrow = record.tooltip->arrow();
            const float arrowBottom = at.y + arrow.getPosition().y + arrow.getHeight();
            const float arrowTop = at.y + arrow.getPosition().y;
            // A box spans from the higher of its top and the arrow's top to the lower of its
            // bottom and the arrow's bottom.
            boxes.push_back({record.object->str(), at.x, std::min(at.y, arrowTop), at.x + record.tooltip->boxWidth(),
                             std::max(at.y + record.tooltip->boxHeight(), arrowBottom)});
        }
        ASSERT_EQ(boxes.size(), row.objects.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
            {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                // Two rectangles are apart when one lies wholly left of, right of, above or below
                // the other; edges that touch count as apart.
                const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                EXPECT_TRUE(apart) << a.object << " (" << a.left << "," << a.top << ")-(" << a.right << "," << a.bottom
                                   << ") covers " << b.object << " (" << b.left << "," << b.top << ")-(" << b.right
                                   << "," << b.bottom << ")";
                // Neither box may be lifted above the top of the screen.
                EXPECT_GE(std::min(a.top, b.top), 0.0f) << "a box lifted off the screen";
            }
        // The next row starts with every name faded.
        const auto anyShown = [] {
            const std::vector<std::string> shown = tooltipObjects();
            return std::any_of(shown.begin(), shown.end(), [](const std::string& name) { return !name.empty(); });
        };
        // Waits up to 300 frames for every tooltip to fade before the next row.
        for (unsigned k = 0; k < 300 && anyShown(); ++k)
            game->step();
    }
}
