/*
 * Exercises the visible HUD state of a game played into the square. It covers the inventory
 * strip's slots, scrolling and selection, and its timed opening and closing with graves, fades and
 * particles. It also covers the pin and its saved flag, how mouse releases are handed on, the
 * cursor the HUD asks for, rebuilding on ShowHud, the plant and spell books, the effect scenes and
 * the drawn pixels. Tests send HudEvents and FsmEvents to the machine, or drive the pointer and
 * keys through the game driver, then read the HUD and location states back. Slots list the newest
 * carried object first, so after take(n) slot 1 holds the nth sample object.
 */
#include "HudRig.h"

#include "engine/gui/Button.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/RenderableResource.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"
#include "game/screens/HudResources.h"
#include "game/screens/hud/WidgetPosition.h"
#include "game/screens/location/LocationModes.h"
#include "game/screens/pausemenu/PauseMenu.h"
#include "game/data/Inventory.h"

#include <gtest/gtest.h>


namespace
{
using FsmStates::HudStates::Visible;

// An empty list gives an empty string, so reading the last sound never reaches past an empty
// record.
std::string last(const std::vector<std::string>& list)
{
    return list.empty() ? std::string() : list.back();
}

// A name that finds no button reads as Normal, so in the tests' comparisons it counts as enabled.
Gui::WidgetState stateOf(const char* name)
{
    Gui::Button* button = Visible::live()->find<Gui::Button>(name);
    return button ? button->getState() : Gui::WidgetState::Normal;
}
}

TEST_F(HudTest, TheHudShowsAfterTheFirstDeliveryWithItsStripClosed)
{
    playIntoSquare();
    EXPECT_EQ(game->state<FsmStates::HudStates::Invisible>(), nullptr);
    ASSERT_NE(game->state<Visible>(), nullptr);
    EXPECT_FALSE(hud().isOpen());
    EXPECT_FALSE(hud().isPinned());
    EXPECT_TRUE(shown("inventory_object_1")) << "the closed strip keeps its first slot";
    EXPECT_TRUE(shown("inventory_image"));
    // Everything the open strip, the books, the inset and the hint selection add stays hidden
    // while the strip is closed.
    for (const char* hidden : {"inventory_object_2", "inventory_object_8", "inventory_graves", "arrow_left",
                               "arrow_right", "spell_book", "plant_book", "button_close_inset", "select_hint"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(shown("button_menu"));
    EXPECT_TRUE(shown("hint_bottle"));
    EXPECT_TRUE(hud().getCandles()->isVisible());
    EXPECT_FALSE(hud().getWeb()->isVisible());
    ASSERT_NE(hudResources, nullptr);
    EXPECT_TRUE(hudResources->inventoryOpenRoot()->isEnabled()) << "the strip's effect roots show with the HUD";
    EXPECT_TRUE(hudResources->inventoryCloseRoot()->isEnabled());
    // Nothing is carried yet, so all eight slots read empty.
    EXPECT_EQ(slotNames(), std::vector<std::string>(8, ""));
}

// {carried, newest on the cursor, scroll steps to the right, objects removed} ->
// {firstVisible, slot 1, slot 8, arrow_left enabled, arrow_right enabled}
TEST_F(HudTest, TheStripShowsTheNewestObjectsFromItsScrollPosition)
{
    // One row per strip layout. With ten carried, slot 1 shows index 9 (coin) and slot 8 shows
    // index 2 (lard). Each scroll moves one step older, up to carried minus eight, so a third
    // scroll of ten stays at 2, and arrow_right turns off there. The selected newest object leaves
    // the strip, so twelve carried with herb on the cursor leave eleven and a limit of 3. Removing
    // the oldest after scrolling lowers the limit: nine left clamp the position to 1, and eight
    // clamp it to 0.
    struct Case
    {
        unsigned carried;
        bool newestSelected;
        unsigned scrolls;
        unsigned removedOldest;
        unsigned firstVisible;
        const char* slot1;
        const char* slot8;
        bool left;
        bool right;
    };
    const Case cases[] = {
        {10, false, 0, 0, 0, "coin", "lard", false, true},
        {10, false, 1, 0, 1, "rope", "candle", true, true},
        {10, false, 2, 0, 2, "lantern", "crowbar", true, false},
        {10, false, 3, 0, 2, "lantern", "crowbar", true, false},
        {12, true, 5, 0, 3, "lantern", "crowbar", true, false},
        {8, false, 1, 0, 0, "lantern", "crowbar", false, false},
        {10, false, 2, 1, 1, "rope", "candle", true, false},
        {10, false, 2, 2, 0, "coin", "lard", false, false},
    };
    Fsm& machine = playIntoSquare();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.carried << " carried, " << c.scrolls << " scrolls, " << c.removedOldest
                                        << " removed");
        // Each row starts from an empty strip with no selection. Removing an object that is not
        // carried returns false, which is ignored here.
        for (const std::string& name : sampleObjects())
            machine.removeInventoryObject(ObjectName(name));
        machine.processEvent(HudEvents::ClearInventoryObjectSelection());
        take(c.carried);
        if (c.newestSelected)
            machine.processEvent(HudEvents::SelectInventoryObject(ObjectName(sampleObjects()[c.carried - 1])));
        for (unsigned i = 0; i < c.scrolls; ++i)
            hud().onClick(Name<Gui::Widget>("arrow_right"));
        for (unsigned i = 0; i < c.removedOldest; ++i)
            machine.removeInventoryObject(ObjectName(sampleObjects()[i]));
        // One step delivers the redraw before the row is checked.
        game->step();
        EXPECT_EQ(hud().getFirstVisible(), c.firstVisible);
        EXPECT_EQ(slotNames().front(), c.slot1);
        EXPECT_EQ(slotNames().back(), c.slot8);
        EXPECT_EQ(stateOf("arrow_left") != Gui::WidgetState::Disabled, c.left);
        EXPECT_EQ(stateOf("arrow_right") != Gui::WidgetState::Disabled, c.right);
    }
}

TEST_F(HudTest, ScrollingBackAndTheResetWaitForTheirRedraw)
{
    Fsm& machine = playIntoSquare();
    // Ten are carried. Two scrolls right and one back leave position 1 with rope in slot 1,
    // visible at once without a step.
    take(10);
    hud().onClick(Name<Gui::Widget>("arrow_right"));
    hud().onClick(Name<Gui::Widget>("arrow_right"));
    hud().onClick(Name<Gui::Widget>("arrow_left"));
    EXPECT_EQ(hud().getFirstVisible(), 1u);
    EXPECT_EQ(slotNames().front(), "rope");

    // ScrollInventory(0) sets only the position. RedrawInventory then refills the slots from it,
    // which brings the coin back.
    machine.processEvent(HudEvents::ScrollInventory(0));
    EXPECT_EQ(hud().getFirstVisible(), 0u);
    EXPECT_EQ(slotNames().front(), "rope") << "nothing changes on screen before the redraw";
    machine.processEvent(HudEvents::RedrawInventory());
    EXPECT_EQ(slotNames().front(), "coin");

    // A slot shows the object's picture in its normal state only.
    Gui::Button* slot = hud().find<Gui::Button>("inventory_object_1");
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->getResource(Gui::WidgetState::Normal));
    EXPECT_FALSE(slot->getResource(Gui::WidgetState::Hover));
}

TEST_F(HudTest, TheObjectOnTheCursorLeavesTheStripAndComesBackIntoSlotOne)
{
    Fsm& machine = playIntoSquare();
    take(4);
    machine.processEvent(HudEvents::SelectInventoryObject(ObjectName("candle")));
    // Four taken read grave_soil, lard, candle, crowbar, newest first. With the candle on the
    // cursor, the rest close up with no step needed.
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"grave_soil", "lard", "crowbar", "", "", "", "", ""}));
    ASSERT_TRUE(hud().getSelection());

    // Selecting another object first puts the candle back in front.
    machine.processEvent(HudEvents::SelectInventoryObject(ObjectName("lard")));
    game->step();
    EXPECT_EQ(hud().getSelection()->str(), "lard");
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"candle", "grave_soil", "crowbar", "", "", "", "", ""}));

    machine.processEvent(HudEvents::ClearInventoryObjectSelection());
    game->step();
    EXPECT_FALSE(hud().getSelection());
    // Clearing the selection puts the lard back at the front and pushes the others along.
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"lard", "candle", "grave_soil", "crowbar", "", "", "", ""}));

    // Leaving the HUD drops the selection without moving the object.
    machine.processEvent(HudEvents::SelectInventoryObject(ObjectName("crowbar")));
    // ShowHud is sent while the crowbar is still selected and rebuilds the HUD. The crowbar stays
    // last.
    machine.processEvent(HudEvents::ShowHud("/hud/location/hud.gui"));
    game->step();
    EXPECT_FALSE(hud().getSelection());
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"lard", "candle", "grave_soil", "crowbar", "", "", "", ""}));
}

TEST_F(HudTest, ASlotClickPutsItsObjectOnTheCursorAndARightClickPutsItBackIntoSlotOne)
{
    playIntoSquare();
    // Three taken put lard, the newest, in slot 1. Clicking that slot enters the location's Apply
    // state holding lard and takes the lard off the strip.
    take(3);
    game->clickOn(hud().getGui(), "inventory_object_1");
    game->step();
    const auto* apply = game->state<FsmStates::LocationStates::Apply>();
    ASSERT_NE(apply, nullptr) << "the location holds the chosen object";
    ASSERT_NE(apply->getInventoryObject(), nullptr);
    EXPECT_EQ(apply->getInventoryObject()->name.str(), "lard");
    ASSERT_TRUE(hud().getSelection());
    EXPECT_EQ(hud().getSelection()->str(), "lard");
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"candle", "crowbar", "", "", "", "", "", ""}));

    // A right click on the scene at (500, 300) returns the location to Normal; two steps pass
    // before the checks.
    game->rightClick(500, 300);
    game->step(2);
    EXPECT_EQ(game->state<FsmStates::LocationStates::Apply>(), nullptr);
    EXPECT_NE(game->state<FsmStates::LocationStates::Normal>(), nullptr);
    EXPECT_FALSE(hud().getSelection());
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"lard", "candle", "crowbar", "", "", "", "", ""}));

    // An empty slot chooses nothing.
    hud().onClick(Name<Gui::Widget>("inventory_object_5"));
    EXPECT_EQ(game->state<FsmStates::LocationStates::Apply>(), nullptr);
}

TEST_F(HudTest, HoverOpensTheStripWithTheGravesThenTheSlotFadeAndLeavingClosesIt)
{
    playIntoSquare();
    take(10);
    // The sound count is taken before the hover so the opening sound shows as a new entry.
    const std::size_t soundsBefore = game->sounds().size();
    // The open zone reaches above the strip's back.
    game->moveMouse(middleOf("inventory_open_zone").first, 665);
    EXPECT_TRUE(hud().isOpening());
    EXPECT_FALSE(hud().isOpen());
    EXPECT_EQ(last(game->sounds()), "sound/sfx/sfx_inv_on");
    EXPECT_GT(game->sounds().size(), soundsBefore);
    SceneNode* openRoot = hudResources->inventoryOpenRoot();
    EXPECT_TRUE(isAnyParticleEmitterEnabled(openRoot));
    EXPECT_TRUE(openRoot->isAnimationSetPlaying("graves_up"));

    // The graves rise for a third of a second, the slots fade in from the moment they stand, and the strip
    // is open once the 0.15 s fade is over.
    game->stepSeconds(0.3);
    // Times are counted from the hover. At 0.3 s the third-of-a-second rise is still going. At 0.4
    // s the fade has begun, the particles are off, and the web and the slot copies are shown. At
    // 0.45 s the strip is not yet open. At 0.55 s, past 0.333 + 0.15 ≈ 0.48, it is open.
    EXPECT_FALSE(hud().isOpenFadeRunning()) << "the graves still rise";
    EXPECT_FALSE(hud().getWeb()->isVisible());
    game->stepSeconds(0.1);
    EXPECT_TRUE(hud().isOpenFadeRunning());
    EXPECT_FALSE(isAnyParticleEmitterEnabled(openRoot));
    EXPECT_TRUE(hud().getWeb()->isVisible());
    EXPECT_TRUE(hud().slotCopy(1)->isVisible());
    EXPECT_FALSE(shown("inventory_object_2")) << "the copies stand in for the slots while they fade";
    game->stepSeconds(0.05);
    EXPECT_FALSE(hud().isOpen());
    game->stepSeconds(0.1);
    EXPECT_TRUE(hud().isOpen());
    EXPECT_FALSE(hud().isOpening());
    EXPECT_TRUE(shown("inventory_object_8"));
    EXPECT_TRUE(shown("arrow_right"));
    EXPECT_FALSE(hud().getWeb()->isVisible());
    EXPECT_FALSE(hud().slotCopy(1)->isVisible());

    // Off the HUD the unpinned strip closes: the graves sink and the slots fade out.
    game->moveMouse(500, 300);
    EXPECT_TRUE(hud().isClosing());
    EXPECT_FALSE(hud().isOpen());
    EXPECT_EQ(last(game->sounds()), "sound/sfx/sfx_inv_off");
    EXPECT_TRUE(hudResources->inventoryCloseRoot()->isAnimationSetPlaying("graves_dn"));
    EXPECT_TRUE(hud().getWeb()->isVisible());
    EXPECT_FALSE(shown("inventory_object_8"));

    // An open request while closing waits for the end of the closing.
    game->machine().processEvent(HudEvents::OpenInventory(false));
    EXPECT_FALSE(hud().isOpen());
    // Half a second covers the closing, and two more frames let the queued open request run.
    game->stepSeconds(0.5);
    EXPECT_FALSE(hud().isClosing());
    EXPECT_FALSE(hud().getWeb()->isVisible());
    game->step(2);
    EXPECT_TRUE(hud().isOpen()) << "the waiting request ran after the closing";
}

// However few frames a second the game draws, the strip opens in its own time: open half a second after
// the pointer came onto it (its graves rise for a third of a second, its slots fade in for 0.15 s). A press
// on its second slot while it still opens takes that slot's thing, and the strip stays open under the
// press held off the HUD.
TEST_F(HudTest, TheStripOpensInItsOwnTimeAndTakesAPressWhileItOpensAtThreeFourAndSixtyFramesASecond)
{
    playIntoSquare();
    take(3);
    const int zoneX = middleOf("inventory_open_zone").first;
    // Moves the pointer off and steps, for at most 120 frames, until the strip is neither open,
    // opening nor closing. It then reports whether it got there.
    const auto shut = [this]() {
        for (unsigned frame = 0; frame < 120 && (hud().isOpen() || hud().isOpening() || hud().isClosing()); ++frame)
        {
            game->moveMouse(500, 300);
            game->step();
        }
        return !hud().isOpen() && !hud().isOpening() && !hud().isClosing();
    };
    for (const double framesPerSecond : {3.0, 4.0, 60.0})
    {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        ASSERT_TRUE(shut());
        // The pointer enters the open zone and waits half a second, the strip's opening time,
        // played at the given rate. At 3 frames a second that is only a frame and a half.
        GameDriver::Hand comes(zoneX, 665);
        comes.wait(0.5);
        game->play(comes, framesPerSecond);
        EXPECT_TRUE(hud().isOpen());

        ASSERT_TRUE(shut());
        // slotContents(1) is the second slot, inventory_object_2; its name is taken before the
        // press.
        ASSERT_TRUE(hud().slotContents(1));
        const ObjectName second = *hud().slotContents(1);
        const Gui::Widget& slot = widget("inventory_object_2");
        const Math::Vector3 corner = absolutePosition(slot);
        GameDriver::Hand presses(static_cast<int>(corner.x) + static_cast<int>(slot.getWidth()) / 2,
                                 static_cast<int>(corner.y) + static_cast<int>(slot.getHeight()) / 2);
        // The press comes 0.2 s after the pointer arrives, while the strip still opens. The
        // pointer then moves off the HUD over 0.3 s with the button held.
        presses.wait(0.2).press().moveTo(500, 300, 0.3);
        game->play(presses, framesPerSecond);
        const auto* apply = game->state<FsmStates::LocationStates::Apply>();
        EXPECT_TRUE(apply && apply->getInventoryObject() && apply->getInventoryObject()->name.matches(second))
            << "the press took " << second.str();
        EXPECT_TRUE(hud().isOpen() && !hud().isClosing()) << "the strip stays open under the press";
        // Releases the held button and lets three frames pass before the next rate.
        game->leftUp(500, 300);
        game->step(3);
    }
}

TEST_F(HudTest, APointerThatComesStraightOntoTheClosedStripsBackOpensIt)
{
    playIntoSquare();
    take(3);
    // The pointer starts off the HUD and the strip is not opening, so the next move comes straight
    // onto the strip's back.
    game->moveMouse(500, 300);
    ASSERT_FALSE(hud().isOpening());
    // Left of slot 1's frame, below the band above the strip: the open zone lies over the strip's back too.
    const auto back = middleOf("inventory_image");
    game->moveMouse(back.first - 300, back.second + 20);
    EXPECT_TRUE(hud().isOpening());
}

// What a slot shows takes a press all over the slot: every object's picture covers the slot around its
// middle, not only the object's own strokes.
TEST_F(HudTest, EveryInventoryPictureTakesAPressAllOverItsSlot)
{
    Fsm& machine = playIntoSquare();
    const auto slot = middleOf("inventory_object_1");
    Gui::Widget& button = widget("inventory_object_1");
    // The points lie on an 8-pixel grid within 24 pixels of the middle and are kept when inside a
    // radius of 26, 37 in all. (16, 24) is left out because 256 + 576 = 832 exceeds 676.
    std::vector<std::pair<int, int>> points;
    for (int dy = -24; dy <= 24; dy += 8)
        for (int dx = -24; dx <= 24; dx += 8)
            if (dx * dx + dy * dy <= 26 * 26)
                points.emplace_back(slot.first + dx, slot.second + dy);
    // Taking an object moves its definition into the carried list: the names are read first.
    std::vector<ObjectName> names;
    for (const auto& definition : gameData->inventory->getDefinitions())
        names.push_back(definition.first);
    ASSERT_FALSE(names.empty());
    for (const ObjectName& name : names)
    {
        // Each new object becomes the newest, so it lands in slot 1, the slot under test.
        ASSERT_TRUE(machine.addInventoryObject(name, false)) << name.str();
        game->step();
        ASSERT_EQ(slotNames().front(), name.str());
        unsigned missed = 0;
        // Every point must hit; each point that misses is counted.
        for (const auto& point : points)
            missed += button.hitTest(point.first, point.second) ? 0 : 1;
        EXPECT_EQ(missed, 0u) << name.str() << ": points of its slot that take no press, of " << points.size();
    }
}

// The grave soil lies low in its slot: a press on the upper half of the slot still picks it up.
TEST_F(HudTest, APressOnTheUpperHalfOfTheGraveSoilsSlotDragsIt)
{
    playIntoSquare();
    ASSERT_TRUE(game->machine().addInventoryObject(ObjectName("grave_soil"), false));
    game->step();
    const auto slot = middleOf("inventory_object_1");
    const int x = slot.first;
    // Twenty pixels above the slot's middle lies in its upper half; holding the press for 0.2 s
    // starts the drag.
    const int y = slot.second - 20;
    game->moveMouse(x, y);
    game->leftDown(x, y);
    game->stepSeconds(0.2);
    const auto* apply = game->state<FsmStates::LocationStates::Apply>();
    ASSERT_NE(apply, nullptr) << "the press started a drag of the grave soil";
    EXPECT_EQ(apply->getInventoryObject()->name.str(), "grave_soil");
    game->leftUp(x, y);
}

TEST_F(HudTest, EscapePressesTheMenuButtonAndOpensThePauseMenu)
{
    playIntoSquare();
    // Key code 27, Escape, goes down and up; the pause menu must open within ten frames.
    game->keyDown(27);
    game->keyUp(27);
    EXPECT_TRUE(game->runUntil<FsmStates::PauseMenuStates::Open>(10));
}

TEST_F(HudTest, ACloseRequestWhileOpeningRunsAfterTheOpening)
{
    Fsm& machine = playIntoSquare();
    // The close request arrives while the strip is still opening. 0.6 s and two frames cover the
    // opening and then the close.
    machine.processEvent(HudEvents::OpenInventory(true));
    machine.processEvent(HudEvents::CloseInventory(false));
    EXPECT_TRUE(hud().isOpening());
    game->stepSeconds(0.6);
    game->step(2);
    EXPECT_FALSE(hud().isOpen());
    EXPECT_FALSE(hud().isOpening());
}

TEST_F(HudTest, ThePinKeepsTheStripOpenAndIsSavedInTheGameData)
{
    Fsm& machine = playIntoSquare();
    // With the strip disabled, the pin click opens it at once and sets the saved flag in gameData.
    machine.processEvent(HudEvents::DisableInventory());
    EXPECT_TRUE(shown("inventory_image")) << "the disabled strip keeps its back";
    hud().onClick(Name<Gui::Widget>("button_pin_inventory"));
    EXPECT_TRUE(hud().isPinned());
    EXPECT_TRUE(gameData->inventoryPinned);
    EXPECT_TRUE(hud().isOpen()) << "disabled: opened without animation";
    EXPECT_FALSE(hud().isOpening());
    EXPECT_FALSE(shown("inventory_object_2")) << "a disabled strip shows only its first slot";
    EXPECT_EQ(last(game->sounds()), "sound/sfx/sfx_m_click_idle");
    Gui::CheckBox* pin = hud().find<Gui::CheckBox>("button_pin_inventory");
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(pin->isChecked());

    // Enabling reveals the other slots of the pinned strip.
    machine.processEvent(HudEvents::EnableInventory());
    EXPECT_TRUE(shown("inventory_object_2"));
    EXPECT_TRUE(shown("inventory_image"));
    game->moveMouse(500, 300);
    EXPECT_TRUE(hud().isOpen()) << "a pinned strip stays open off the HUD";

    // A new HUD comes back pinned and open.
    machine.processEvent(HudEvents::ShowHud("/hud/location/hud.gui"));
    EXPECT_TRUE(hud().isPinned());
    EXPECT_TRUE(hud().isOpen());
    EXPECT_TRUE(shown("inventory_object_2"));

    // Unpinning while disabled shuts the strip at once, without a closing animation, and clears
    // the saved flag.
    machine.processEvent(HudEvents::DisableInventory());
    hud().onClick(Name<Gui::Widget>("button_pin_inventory"));
    EXPECT_FALSE(gameData->inventoryPinned);
    EXPECT_FALSE(hud().isOpen());
    EXPECT_FALSE(hud().isClosing());
}

TEST_F(HudTest, MouseReleasesOnPassiveAreasAndOutsideTheHud)
{
    Fsm& machine = playIntoSquare();
    const auto passive = middleOf("inventory_image");
    // Left of slot 1's frame the strip's back is a passive area.
    game->leftDown(passive.first - 300, passive.second + 20);
    game->leftUp(passive.first - 300, passive.second + 20);
    // The passive release is deferred, so one event waits in the machine until the step.
    EXPECT_EQ(machine.pendingDeferredEvents<FsmEvents::NonInteractiveHudAreaClicked>().size(), 1u);
    game->step();
    // The strip's back lies under its open zone: the pointer that came there opened the strip.
    game->stepSeconds(1.0);
    EXPECT_TRUE(hud().isOpen());

    // With the strip open, a press and release at (500, 300), off the HUD, hand on no passive
    // event and start the closing.
    machine.processEvent(HudEvents::OpenInventory(false));
    game->leftDown(500, 300);
    game->leftUp(500, 300);
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmEvents::NonInteractiveHudAreaClicked>().empty());
    EXPECT_TRUE(hud().isClosing()) << "a release off the HUD closes the open strip";

    // A press and a release on the text message take the bubbles away; a release alone does not.
    machine.showTextMessage("hello");
    game->step();
    const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
    ASSERT_NE(scenario, nullptr);
    ASSERT_TRUE(scenario->getTextMessage().isShown());
    // Scans the screen on a 4-pixel grid for the first point inside the message and not over any
    // HUD widget, so the clicks reach only the message.
    int bx = -1;
    int by = -1;
    for (int y = 0; y < 768 && bx < 0; y += 4)
        for (int x = 0; x < 1024 && bx < 0; x += 4)
            if (scenario->getTextMessage().hitTest(x, y) && !hud().getGui().getRootWidget().findWidgetAt(x, y, false))
            {
                bx = x;
                by = y;
            }
    ASSERT_GE(bx, 0);
    // A release alone leaves the message shown; a full press and release removes it.
    game->leftUp(bx, by);
    game->step();
    EXPECT_TRUE(scenario->getTextMessage().isShown());
    game->leftDown(bx, by);
    game->leftUp(bx, by);
    game->step();
    EXPECT_FALSE(scenario->getTextMessage().isShown());
}

TEST_F(HudTest, ASlotDraggedOntoTheSceneClicksThereAndOntoTheHudIsPassive)
{
    Fsm& machine = playIntoSquare();
    take(3);
    // A press held 0.2 s on slot 1 (lard, the newest of three) starts a drag into Apply.
    const auto slot = middleOf("inventory_object_1");
    game->moveMouse(slot.first, slot.second);
    game->leftDown(slot.first, slot.second);
    game->stepSeconds(0.2);
    const auto* apply = game->state<FsmStates::LocationStates::Apply>();
    ASSERT_NE(apply, nullptr) << "the drag start chose the object";
    EXPECT_EQ(apply->getInventoryObject()->name.str(), "lard");
    game->moveMouse(400, 300);
    game->leftUp(400, 300);
    // Dropped on the scene at (400, 300), the drag is handed on as two deferred events at the drop
    // point, typed 0 then 1, and no passive event is raised.
    const auto handed = machine.pendingDeferredEvents<FsmEvents::DeferredMouseEvent>();
    ASSERT_EQ(handed.size(), 2u) << "one press and one release, the drop's own release is not handed on";
    EXPECT_EQ(handed[0].type, 0);
    EXPECT_EQ(handed[1].type, 1);
    EXPECT_EQ(handed[0].x, 400);
    EXPECT_EQ(handed[1].y, 300);
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmEvents::NonInteractiveHudAreaClicked>().empty());
    game->step();

    // The second drag starts the same way but ends on the menu button. Nothing goes to the scene,
    // and the release counts as one passive HUD click.
    game->moveMouse(slot.first, slot.second);
    game->leftDown(slot.first, slot.second);
    game->stepSeconds(0.2);
    const auto menu = middleOf("button_menu");
    game->moveMouse(menu.first, menu.second);
    game->leftUp(menu.first, menu.second);
    EXPECT_TRUE(machine.pendingDeferredEvents<FsmEvents::DeferredMouseEvent>().empty());
    EXPECT_EQ(machine.pendingDeferredEvents<FsmEvents::NonInteractiveHudAreaClicked>().size(), 1u);
}

TEST_F(HudTest, TheCursorIsInteractOverAFilledSlotAndIdleOverTheHud)
{
    playIntoSquare();
    take(2);
    const auto slot = middleOf("inventory_object_1");
    const auto menu = middleOf("button_menu");
    // handleCursor returns true where the HUD sets the cursor: interact over a filled slot and
    // idle over the menu. Over the scene it returns false.
    EXPECT_TRUE(hud().handleCursor(slot.first, slot.second));
    EXPECT_EQ(currentCursorRequest().cursor, interactCursor);
    EXPECT_TRUE(hud().handleCursor(menu.first, menu.second));
    EXPECT_EQ(currentCursorRequest().cursor.str(), "idle");
    EXPECT_FALSE(hud().handleCursor(500, 300)) << "the scene below chooses";
}

TEST_F(HudTest, ShowHudRebuildsTheHudAndAnUpdateCountsOncePerFrame)
{
    Fsm& machine = playIntoSquare();
    // The rebuilt HUD may take the freed one's address: a widget hidden on the old layout tells them apart.
    ASSERT_TRUE(shown("button_menu"));
    // The menu button is hidden on the old layout, so finding it shown again proves the HUD was
    // built anew.
    widget("button_menu").setVisible(false);
    machine.processEvent(HudEvents::ShowHud("/hud/location/hud.gui"));
    EXPECT_TRUE(shown("button_menu")) << "built anew";
    EXPECT_TRUE(hudResources->inventoryOpenRoot()->isEnabled());

    machine.processEvent(HudEvents::OpenInventory(true));
    // Steps at most 120 frames until the opening fade begins.
    for (unsigned frames = 0; frames < 120 && !hud().isOpenFadeRunning(); ++frames)
        game->step();
    ASSERT_TRUE(hud().isOpenFadeRunning());
    // Two updates with one frame number move the 0.15 s fade once. An animation tells of its end in
    // the update after the one that reached it: had the second update run, the third would end it.
    const std::uint32_t frame = 0xFFFFFF00u;
    // The updates come as frame, the same frame again, then frame + 1. The repeat adds nothing, so
    // the fade has 0.2 s against its 0.15 and is past its end yet still reported running. Frame +
    // 2 reports the end.
    machine.processEvent(FsmEvents::Update(frame, 0.1));
    machine.processEvent(FsmEvents::Update(frame, 0.1));
    machine.processEvent(FsmEvents::Update(frame + 1, 0.1));
    EXPECT_TRUE(hud().isOpenFadeRunning());
    machine.processEvent(FsmEvents::Update(frame + 2, 0.1));
    EXPECT_TRUE(hud().isOpen());

    // The inset's close button is shown, with its anchor placed at the given (600, 120).
    machine.processEvent(HudEvents::ShowInsetHud(600, 120));
    EXPECT_TRUE(shown("button_close_inset"));
    EXPECT_EQ(widget("anchor_close_inset").getX(), 600);
    EXPECT_EQ(widget("anchor_close_inset").getY(), 120);
    machine.processEvent(HudEvents::HideInsetHud());
    EXPECT_FALSE(shown("button_close_inset"));
}

TEST_F(HudTest, ThePlantBookAppearsWithItsEffectThenItsButtonShows)
{
    Fsm& machine = playIntoSquare();
    SceneNode* root = hudResources->plantBookAppearRoot();
    // The appear root starts disabled, with back_right shown.
    EXPECT_FALSE(root->isEnabled());
    EXPECT_TRUE(shown("back_right"));
    // Enabling the plant book starts the environment animation and the particles and hides
    // back_right, while the book button stays hidden.
    machine.processEvent(HudEvents::EnablePlantBook());
    EXPECT_TRUE(root->isEnabled());
    EXPECT_TRUE(root->isAnimationSetPlaying("environment"));
    EXPECT_TRUE(isAnyParticleEmitterEnabled(root));
    EXPECT_FALSE(shown("back_right"));
    EXPECT_FALSE(shown("plant_book"));
    // Waits up to 120 frames for the animation to end, then steps once more before checking that
    // the emitters have stopped.
    unsigned frames = 0;
    while (root->isAnimationSetPlaying("environment") && frames++ < 120)
        game->step();
    game->step();
    EXPECT_FALSE(isAnyParticleEmitterEnabled(root));
    frames = 0;
    // Steps up to 600 frames until the root disables itself. The button must stay hidden all that
    // time and show, enabled, once the root is off.
    while (root->isEnabled() && frames++ < 600)
    {
        EXPECT_FALSE(shown("plant_book"));
        game->step();
    }
    EXPECT_FALSE(root->isEnabled());
    EXPECT_TRUE(shown("plant_book"));
    EXPECT_NE(stateOf("plant_book"), Gui::WidgetState::Disabled);

    // The spell book shows, enabled, straight after its event without a step.
    machine.processEvent(HudEvents::EnableSpellBook());
    EXPECT_TRUE(shown("spell_book"));
    EXPECT_NE(stateOf("spell_book"), Gui::WidgetState::Disabled);
}

TEST_F(HudTest, TheHudResourcesHoldFourHiddenScenesWithSilentParticles)
{
    playIntoSquare();
    // The visible HUD shows the strip's two roots; the other two stay hidden.
    EXPECT_FALSE(hudResources->hintBottleUsageRoot()->isEnabled());
    EXPECT_FALSE(hudResources->plantBookAppearRoot()->isEnabled());
    // Each of these two roots must hold exactly one _left marker with one unnamed child carrying a
    // single particle component, and no emitter may be running.
    for (SceneNode* root : {hudResources->inventoryOpenRoot(), hudResources->hintBottleUsageRoot()})
    {
        std::vector<SceneNode*> markers;
        root->findAll(Name<SceneNode>("_left"), markers);
        ASSERT_EQ(markers.size(), 1u);
        ASSERT_EQ(markers[0]->getChildren().size(), 1u) << "the particles hang on an unnamed child";
        const SceneNode* carrier = markers[0]->getChildren()[0];
        EXPECT_EQ(carrier->getNameText(), "");
        ASSERT_EQ(carrier->getComponents().size(), 1u);
        EXPECT_TRUE(isParticleComponent(*carrier->getComponents()[0]));
        EXPECT_FALSE(isAnyParticleEmitterEnabled(root));
    }
    // The close root holds the graves, and the appear root holds the plant book object.
    EXPECT_NE(hudResources->inventoryCloseRoot()->findChild(Name<SceneNode>("graves")), nullptr);
    EXPECT_NE(hudResources->plantBookAppearRoot()->findChild(Name<SceneNode>("plant_book_object")), nullptr);
}

TEST_F(HudTest, TheOpenStripIsDrawnWithItsSlotPicturesOverTheGraves)
{
    Fsm& machine = playIntoSquare();
    take(10);
    // Pinning opens the strip. Frames step until it is open, then the pointer moves off and two
    // frames are drawn.
    machine.processEvent(HudEvents::TogglePinInventory());
    for (unsigned frames = 0; frames < 120 && !hud().isOpen(); ++frames)
        game->step();
    ASSERT_TRUE(hud().isOpen());
    game->moveMouse(500, 300);
    game->step(2);
    const ReadbackFrame frame = game->frame();
    ASSERT_EQ(frame.width, 1024u);
    // Slot 1 holds the coin (a gold disc), slot 2 the rope (a brown ring, open in the middle).
    const auto coin = middleOf("inventory_object_1");
    // Exact colours are read at the middle of slot 1 and 20 pixels right of slot 2's middle, which
    // falls on the rope's ring.
    EXPECT_EQ(DrawRig::rgb(frame.at(coin.first, coin.second)), 0xDCBE46u);
    const auto rope = middleOf("inventory_object_2");
    EXPECT_EQ(DrawRig::rgb(frame.at(rope.first + 20, rope.second)), 0xAA8250u);
    // The graves' floor below the slots, and a stone's face between slots 1 and 2.
    const auto graves = middleOf("inventory_graves");
    // Two more exact colours are read at fixed screen points, one below the slots and one between
    // slots 1 and 2.
    EXPECT_EQ(DrawRig::rgb(frame.at(graves.first, 672 + 90)), 0x34281Eu);
    EXPECT_EQ(DrawRig::rgb(frame.at(232 + 12 + 68 + 30, 672 + 14)), 0x787880u);
}


TEST_F(HudTest, TheInventoryOperationsOfTheMachineTellTheStrip)
{
    Fsm& machine = playIntoSquare();
    // Added with true, both objects fly to the strip first, so slot 1 is still empty one step
    // later. After 3 s the lard, added last, leads.
    EXPECT_TRUE(machine.addInventoryObject(ObjectName("candle"), true));
    EXPECT_TRUE(machine.addInventoryObject(ObjectName("lard"), true));
    game->step();
    EXPECT_EQ(slotNames().front(), "") << "both fly into the strip first";
    game->stepSeconds(3.0);
    EXPECT_EQ(slotNames().front(), "lard");
    EXPECT_EQ(slotNames()[1], "candle");
    // Adding an object already carried, adding an unknown object and removing one not carried each
    // return false.
    EXPECT_FALSE(machine.addInventoryObject(ObjectName("candle"), false)) << "carried already";
    EXPECT_FALSE(machine.addInventoryObject(ObjectName("no_such_object"), false));
    EXPECT_FALSE(machine.removeInventoryObject(ObjectName("bowl"))) << "not carried";

    // Moving the candle to position 0 brings it to slot 1. Removing it leaves the lard alone in
    // front.
    machine.moveInventoryObject(ObjectName("candle"), 0);
    game->step();
    EXPECT_EQ(slotNames().front(), "candle");
    EXPECT_TRUE(machine.removeInventoryObject(ObjectName("candle")));
    game->step();
    EXPECT_EQ(slotNames().front(), "lard");
    EXPECT_EQ(slotNames()[1], "");
}
