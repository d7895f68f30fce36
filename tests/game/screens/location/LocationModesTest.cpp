/*
 * Tests the location screen's input modes (FadeIn, Normal and Apply) on the "modes" data, where a
 * note overlaps a stall. The fixture records the type of every processed event and keeps read
 * cursors over probe calls and one-shot sounds, so each check sees only what happened since the
 * last look. Mouse input is fed by type code straight into processMouseInput. Taking a carried
 * object enters Apply. A release, a cancel, or taking another object then applies, returns or
 * replaces the held object.
 */
#include "LocationRig.h"

#include "engine/render/TextureInst.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/screens/HudEvents.h"
#include "game/screens/location/LocationModes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace
{
// The square of "modes": the note stands in front of the stall's awning; both report every mouse
// event and every carried object applied to them.
class LocationModes : public LocationScreenTest
{
protected:
    // Replaces the last folder entry instead of appending, so the modes data takes that entry's
    // place.
    LocationModes() { folders.back() = MW_TEST_DATA_DIR "/game/location/modes"; }

    // Over the note, which covers the stall there.
    static constexpr int bothX = 515, bothY = 290;
    // Over the stall only.
    static constexpr int stallX = 420, stallY = 280;
    // Over the background, which takes no input.
    static constexpr int emptyX = 100, emptyY = 100;

    // Into the square, its modes settled in `Normal`; every event processed at once is noted.
    Fsm& playIntoModes()
    {
        Fsm& machine = playIntoSquare();
        // Installed after the square is entered, so the entry's own events are not recorded.
        machine.processedEventListener = [this](const boost::statechart::event_base& event) {
            processed.push_back(&typeid(event));
        };
        // Discards the probes from entering the square, so tests start with none pending.
        newProbes();
        return machine;
    }

    // Every probe call since the last look, each as its arguments joined by spaces.
    std::vector<std::string> newCalls()
    {
        std::vector<std::string> calls;
        const auto& all = game->probes();
        // seenCalls persists between calls, so each call returns only the entries added since the
        // previous one.
        for (; seenCalls < all.size(); ++seenCalls)
        {
            std::string joined;
            for (const std::string& argument : all[seenCalls])
                joined += (joined.empty() ? "" : " ") + argument;
            calls.push_back(joined);
        }
        return calls;
    }

    template <class E>
    bool wasProcessed() const
    {
        // Matches by type_info address among the recorded events; tests clear processed to limit
        // the check to later events.
        return std::find(processed.begin(), processed.end(), &typeid(E)) != processed.end();
    }

    // The one-shot sounds played since the last look.
    std::vector<std::string> newSounds()
    {
        const std::vector<std::string>& all = game->sounds();
        // If the list is shorter than seenSounds, min clamps the start to its end, so nothing is
        // returned instead of reading past it.
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seenSounds, all.size())), all.end());
        seenSounds = all.size();
        return fresh;
    }

    static const Gamecore::InventoryObject* item(const char* name)
    {
        return gameData->inventory->find(Name<Gamecore::InventoryObject>(name));
    }

    const FsmStates::LocationStates::Apply* apply() const { return game->state<FsmStates::LocationStates::Apply>(); }
    const FsmStates::LocationStates::Normal* normal() const { return game->state<FsmStates::LocationStates::Normal>(); }

    // Takes a carried object as the HUD's strip will, at once.
    void take(const char* name)
    {
        // Processed at once, not deferred, so Apply is already active when this returns.
        game->machine().processEvent(FsmEvents::InventoryObjectClicked(Name<Gamecore::InventoryObject>(name)));
    }

    // The type of each event processed since playIntoModes installed the listener.
    std::vector<const std::type_info*> processed;

private:
    // How many probe calls and sounds newCalls and newSounds have already returned.
    std::size_t seenCalls = 0;
    std::size_t seenSounds = 0;
};
}

TEST_F(LocationModes, ALocationEnteredWithoutTheFadeTakesInputFromTheFirstDelivery)
{
    Fsm& machine = playIntoModes();
    ASSERT_NE(normal(), nullptr);
    // Re-entering with no fade: FadeIn holds no fade and gives way to Normal once deferred events
    // are delivered.
    go("village", "square");
    EXPECT_NE(game->state<FsmStates::LocationStates::FadeIn>(), nullptr);
    EXPECT_EQ(game->state<FsmStates::LocationStates::FadeIn>()->getFade(), nullptr);
    machine.flushDeferredEvents();
    EXPECT_NE(normal(), nullptr);
    EXPECT_FALSE(screen()->getBlackOverlay()->isEnabled());
}

TEST_F(LocationModes, TheFadeFromBlackTakesASecondAndKeepsClicksFromTheObjects)
{
    Fsm& machine = playIntoModes();
    // A static flag read on location entry, so it is set before go.
    FsmStates::Location::fadeInOnEntry = true;
    go("village", "square");
    machine.flushDeferredEvents();
    const auto* fade = game->state<FsmStates::LocationStates::FadeIn>();
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->getFade(), nullptr);
    SceneObject2d* overlay = screen()->getBlackOverlay();
    EXPECT_TRUE(overlay->isEnabled());
    EXPECT_FLOAT_EQ(overlay->getAlpha(), 1.0f);

    game->click(bothX, bothY);
    // Half a second in, alpha is expected within 0.05 of 0.5.
    game->stepSeconds(0.5);
    EXPECT_NEAR(overlay->getAlpha(), 0.5f, 0.05f);
    game->click(stallX, stallY);
    EXPECT_TRUE(newCalls().empty()) << "no object hears input during the fade";
    EXPECT_NE(game->state<FsmStates::LocationStates::FadeIn>(), nullptr);

    // Another 0.6 s takes the total past one second, so the fade ends and Normal takes over.
    game->stepSeconds(0.6);
    ASSERT_NE(normal(), nullptr);
    EXPECT_TRUE(overlay->isEnabled()) << "the overlay stays, transparent";
    EXPECT_FLOAT_EQ(overlay->getAlpha(), 0.0f);
    EXPECT_TRUE(overlay->getAnimationSetSlots().empty());
    game->click(stallX, stallY);
    // One click arrives as a move, a press and a release, all at the stall.
    EXPECT_EQ(newCalls(), (std::vector<std::string>{"stall onMouseMove", "stall onLMouseDown", "stall onLMouseUp"}));
}

TEST_F(LocationModes, EachMouseEventReachesTheObjectInFrontByItsType)
{
    Fsm& machine = playIntoModes();
    struct Case
    {
        int type;
        int x, y;
        const char* expected;
    };
    // Type codes as the table shows: 0/1 left press/release, 2/3 right, 4/5 middle, 6 move. The
    // note wins at the overlap, and the background gets nothing.
    const Case cases[] = {
        {0, bothX, bothY, "note onLMouseDown"},   {1, bothX, bothY, "note onLMouseUp"},
        {2, bothX, bothY, "note onRMouseDown"},   {3, bothX, bothY, "note onRMouseUp"},
        {4, bothX, bothY, "note onMMouseDown"},   {5, bothX, bothY, "note onMMouseUp"},
        {6, bothX, bothY, "note onMouseMove"},    {6, stallX, stallY, "stall onMouseMove"},
        {1, stallX, stallY, "stall onLMouseUp"},  {0, emptyX, emptyY, nullptr},
        {1, emptyX, emptyY, nullptr},             {6, emptyX, emptyY, nullptr},
    };
    for (const Case& c : cases)
    {
        machine.processMouseInput(c.type, c.x, c.y);
        const std::vector<std::string> expected = c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
        EXPECT_EQ(newCalls(), expected) << "type " << c.type << " at " << c.x << "," << c.y;
        // No mouse event of any type leaves Normal.
        EXPECT_NE(normal(), nullptr);
    }
}

TEST_F(LocationModes, AReleaseLeftOverFromAnEndedModeIsSwallowedOnceOnAnObject)
{
    Fsm& machine = playIntoModes();
    // A static slot that Normal reads and clears on entry, so it is set before go.
    FsmStates::LocationStates::Normal::swallowNextLeftUp = true;
    go("village", "square");
    game->step();
    ASSERT_NE(normal(), nullptr);
    EXPECT_TRUE(normal()->isSwallowingLeftUp());
    EXPECT_FALSE(FsmStates::LocationStates::Normal::swallowNextLeftUp) << "the slot is read once";

    // A release on empty space does not use up the swallow.
    machine.processMouseInput(1, emptyX, emptyY);
    EXPECT_TRUE(normal()->isSwallowingLeftUp()) << "a release on empty space keeps the flag";
    machine.processMouseInput(0, stallX, stallY);
    // The press gets through; the release is swallowed and clears the flag.
    machine.processMouseInput(1, stallX, stallY);
    EXPECT_EQ(newCalls(), std::vector<std::string>{"stall onLMouseDown"});
    EXPECT_FALSE(normal()->isSwallowingLeftUp());
    // The next release reaches the stall as usual.
    machine.processMouseInput(1, stallX, stallY);
    EXPECT_EQ(newCalls(), std::vector<std::string>{"stall onLMouseUp"});
}

TEST_F(LocationModes, TakingACarriedObjectPutsItOnTheCursor)
{
    Fsm& machine = playIntoModes();
    // Drops the sounds played so far so that only the pick sound is compared.
    newSounds();
    take("candle");
    EXPECT_TRUE(wasProcessed<HudEvents::SelectInventoryObject>());
    ASSERT_NE(apply(), nullptr);
    EXPECT_EQ(apply()->getInventoryObject(), item("candle"));
    ASSERT_NE(machine.attachedCursorSprite, nullptr);
    ASSERT_NE(machine.attachedCursorSprite->getPicture(), nullptr);
    EXPECT_EQ(machine.attachedCursorSprite->getPicture()->getTexture(), item("candle")->texture);
    EXPECT_TRUE(machine.attachedCursorAllowed);
    EXPECT_TRUE(currentCursorRequest().objectHeld);
    EXPECT_EQ(newSounds(), std::vector<std::string>{"sound/sfx/sfx_inv_item_pick"});

    // A name the inventory does not know changes nothing.
    take("no_such_thing");
    EXPECT_EQ(apply()->getInventoryObject(), item("candle"));
}

TEST_F(LocationModes, AReleaseAppliesTheObjectToTheObjectInFrontOrKeepsItOverEmptySpace)
{
    Fsm& machine = playIntoModes();
    take("candle");
    newSounds();
    processed.clear();
    // Over empty space the object stays held, and no retry of the release is queued.
    machine.processMouseInput(1, emptyX, emptyY);
    EXPECT_NE(apply(), nullptr) << "a release on empty space keeps the object";
    EXPECT_TRUE(currentCursorRequest().objectHeld);
    EXPECT_TRUE(newCalls().empty());
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmEvents::DeferredMouseEvent>().empty());

    machine.processMouseInput(0, bothX, bothY);
    EXPECT_TRUE(newCalls().empty()) << "a press does nothing while an object is held";
    machine.processMouseInput(1, bothX, bothY);
    EXPECT_EQ(newCalls(), std::vector<std::string>{"note onInventoryApplied candle"});
    EXPECT_TRUE(wasProcessed<HudEvents::ClearInventoryObjectSelection>());
    ASSERT_NE(normal(), nullptr);
    EXPECT_FALSE(currentCursorRequest().objectHeld);
    EXPECT_FALSE(machine.attachedCursorAllowed);
    // The sprite stays but is hidden once the object is put down.
    EXPECT_FALSE(machine.attachedCursorSprite->isVisible());
    EXPECT_EQ(newSounds(), std::vector<std::string>{"sound/sfx/sfx_inv_item_put"});
}

TEST_F(LocationModes, AnApplyAnywhereScriptTakesPrecedenceAndAsksForTheInteractCursor)
{
    Fsm& machine = playIntoModes();
    // A script registered for the candle on this location at runtime; it beats the object under
    // the pointer.
    screen()->getCurrentLocation()->anywhereAppliable[Name<Gamecore::InventoryObject>("candle")] = "/scripts/anywhere";
    take("candle");
    // Moving and stepping let the cursor request be worked out again.
    game->moveMouse(emptyX, emptyY);
    game->step();
    EXPECT_TRUE(currentCursorRequest().cursor.matches(interactCursor)) << "over empty space too";

    machine.processMouseInput(1, bothX, bothY);
    EXPECT_EQ(newCalls(), std::vector<std::string>{"anywhere"}) << "the object under the pointer is not asked";
    EXPECT_TRUE(wasProcessed<HudEvents::ClearInventoryObjectSelection>());
    EXPECT_NE(normal(), nullptr);

    // Another object has no such script: the location's own handler picks the cursor.
    take("lard");
    game->step();
    EXPECT_TRUE(currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>("idle")));
}

TEST_F(LocationModes, TheObjectGoesBackOnARightReleaseOrABareHudClickAndAnotherReplacesIt)
{
    Fsm& machine = playIntoModes();
    take("candle");
    processed.clear();
    // Type 3, a right release, cancels the held object without reaching the note.
    machine.processMouseInput(3, bothX, bothY);
    EXPECT_TRUE(newCalls().empty());
    EXPECT_TRUE(wasProcessed<HudEvents::ClearInventoryObjectSelection>());
    ASSERT_NE(normal(), nullptr);

    take("candle");
    processed.clear();
    // A click on a non-interactive HUD area cancels too.
    machine.processEvent(FsmEvents::NonInteractiveHudAreaClicked());
    EXPECT_TRUE(wasProcessed<HudEvents::ClearInventoryObjectSelection>());
    ASSERT_NE(normal(), nullptr);

    take("candle");
    newSounds();
    // Taking lard while holding the candle swaps it in directly: a put sound, then a pick sound,
    // and Apply stays.
    take("lard");
    ASSERT_NE(apply(), nullptr);
    EXPECT_EQ(apply()->getInventoryObject(), item("lard"));
    EXPECT_EQ(machine.attachedCursorSprite->getPicture()->getTexture(), item("lard")->texture);
    EXPECT_TRUE(machine.attachedCursorAllowed) << "Normal's entry did not run in between";
    EXPECT_TRUE(currentCursorRequest().objectHeld);
    EXPECT_EQ(newSounds(), (std::vector<std::string>{"sound/sfx/sfx_inv_item_put", "sound/sfx/sfx_inv_item_pick"}));
}

TEST_F(LocationModes, AReleaseWhileTheHeldObjectIsNotShownIsOfferedOnceMore)
{
    Fsm& machine = playIntoModes();
    take("candle");
    // Marks the held object as not shown, so a release is queued as a deferred mouse event instead
    // of being handled.
    currentCursorRequest().overlayOpen = true;
    machine.processMouseInput(1, emptyX, emptyY);
    const auto offered = machine.pendingDeferredEvents<FsmEvents::DeferredMouseEvent>();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].type, 1);
    EXPECT_EQ(offered[0].x, emptyX);

    // Delivered as mouse input, it reaches the handlers again, and is not offered a third time.
    machine.flushDeferredEvents();
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmEvents::DeferredMouseEvent>().empty());
    EXPECT_NE(apply(), nullptr);

    // A release offered while the object is shown again is not offered a further time.
    machine.processMouseInput(1, emptyX, emptyY);
    ASSERT_EQ(machine.pendingDeferredEvents<FsmEvents::DeferredMouseEvent>().size(), 1u);
    // Shown again before delivery, so the delivered release is not queued once more.
    currentCursorRequest().overlayOpen = false;
    machine.flushDeferredEvents();
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmEvents::DeferredMouseEvent>().empty());
    // With the object shown, a release on the note applies it.
    machine.processMouseInput(1, bothX, bothY);
    EXPECT_EQ(newCalls(), std::vector<std::string>{"note onInventoryApplied candle"});
}
