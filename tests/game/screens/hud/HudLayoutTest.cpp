/*
 * Checks the HUD's layout file and how the HUD copes with incomplete resources. A recursive walk
 * of the sample hud.gui records each id with the set of ids above it, and the first test compares
 * that against the ids the HUD looks up. Two fixtures add a test-data folder to the rig's search
 * list, one with a layout lacking widgets and one with broken effect files, then drive HUD events
 * to show that the screen keeps running and still opens its strip.
 */
#include "HudRig.h"
#include "support/DrawRig.h"

#include "engine/scene/SceneNode.h"
#include "game/screens/HudResources.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <set>
#include <string>

namespace
{
// Every widget id of the layout, each with the ids of the widgets above it.
void collectIds(const TiXmlElement* element, std::set<std::string> above,
                std::multimap<std::string, std::set<std::string>>& found)
{
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        std::set<std::string> path = above;
        if (const char* id = child->Attribute("id"))
        {
            // Stored with its ancestors only; the id itself joins the path handed to its children.
            found.emplace(id, above);
            path.insert(id);
        }
        collectIds(child, path, found);
    }
}

// 26 fixed ids, 8 inventory slots and 3 objective headings with 3 buttons and 3 labels each: 55
// ids in all.
std::vector<std::string> hudWidgetIds()
{
    std::vector<std::string> ids = {"spell_book", "plant_book", "hint_bottle", "hint_bottle_button", "arrow_left",
        "arrow_right", "inventory_graves", "inventory_open_zone", "button_pin_inventory", "inventory_image",
        "no_hints_available", "cant_afford_hint", "select_hint", "select_hint_bg", "label_hint_list_title",
        "label_hint_list_title_cant_afford", "label_hint_selection_close", "label_hint_selection_close_cant_afford",
        "button_menu", "anchor_close_inset", "button_close_inset", "skip_puzzle", "skip_puzzle_progress",
        "button_skip_puzzle", "button_skip_puzzle_disabled", "skip_puzzle_progress_position"};
    for (int k = 1; k <= 8; ++k)
        ids.push_back("inventory_object_" + std::to_string(k));
    for (int i = 1; i <= 3; ++i)
    {
        ids.push_back("label_hint_objective_" + std::to_string(i));
        for (int j = 1; j <= 3; ++j)
        {
            ids.push_back("button_hint_" + std::to_string(i) + "_" + std::to_string(j));
            ids.push_back("label_hint_" + std::to_string(i) + "_" + std::to_string(j));
        }
    }
    return ids;
}
}

TEST(HudLayout, TheSampleLayoutHasEveryWidgetOfTheHud)
{
    TiXmlDocument document(DrawRig::sampleResources() + "/hud/location/hud.gui");
    ASSERT_TRUE(document.LoadFile());
    std::multimap<std::string, std::set<std::string>> found;
    collectIds(document.RootElement(), {}, found);
    // Each expected id must appear exactly once in the layout.
    for (const std::string& id : hudWidgetIds())
        EXPECT_EQ(found.count(id), 1u) << id;
    // The dialog's two buttons exist once below each of the dialog's two pages.
    for (const char* shared : {"button_view_activated_hints", "button_hints_close"})
    {
        std::set<std::string> parents;
        const auto range = found.equal_range(shared);
        // Collects which of the two pages lies above each occurrence; two occurrences with both
        // pages seen means one copy per page, not two under one page.
        for (auto it = range.first; it != range.second; ++it)
            for (const char* page : {"select_hint", "no_hints_available"})
                if (it->second.count(page))
                    parents.insert(page);
        EXPECT_EQ(found.count(shared), 2u) << shared;
        EXPECT_EQ(parents.size(), 2u) << shared;
    }
    // find gives that id's only entry, already counted once above, and its ancestors must include
    // the anchor.
    EXPECT_TRUE(found.count("button_close_inset") && found.find("button_close_inset")->second.count("anchor_close_inset"));
}

namespace
{
class SparseHudTest : public HudTest
{
protected:
    // The sparse layout's folder joins the rig's search list.
    SparseHudTest() { folders.push_back(MW_TEST_DATA_DIR "/game/hud/sparse"); }
};
}

TEST_F(SparseHudTest, AHudWithoutPinArrowsAndDialogsStillRuns)
{
    Fsm& machine = playIntoSquare();
    ASSERT_EQ(hud().find("button_pin_inventory"), nullptr);
    ASSERT_EQ(hud().find("arrow_left"), nullptr);
    // With ten objects taken a click on the right arrow scrolls one step, even though the left
    // arrow is missing.
    take(10);
    hud().onClick(Name<Gui::Widget>("arrow_right"));
    EXPECT_EQ(hud().getFirstVisible(), 1u);
    // The pin toggles by event although the layout has no pin button.
    machine.processEvent(HudEvents::TogglePinInventory());
    EXPECT_TRUE(hud().isPinned());
    game->stepSeconds(0.6);
    EXPECT_TRUE(hud().isOpen());
    machine.processEvent(HudEvents::TogglePinInventory());
    // These clicks and events meet missing widgets and carry no assertions of their own; the
    // checks that follow show the HUD still runs.
    game->click(500, 300);
    game->click(600, 740);
    machine.processEvent(HudEvents::EnableSpellBook());
    machine.processEvent(HudEvents::EnablePlantBook());
    machine.processEvent(HudEvents::ShowInsetHud(100, 100));
    machine.processEvent(HudEvents::HideInsetHud());
    machine.processEvent(HudEvents::DisableInventory());
    game->stepSeconds(0.6);
    EXPECT_FALSE(hud().isOpen());
    EXPECT_NE(game->state<FsmStates::HudStates::Visible>(), nullptr);

    // A layout that does not load gives an empty HUD that runs as well.
    machine.processEvent(HudEvents::ShowHud("/hud/location/missing.gui"));
    EXPECT_EQ(hud().find("inventory_object_1"), nullptr);
    machine.processEvent(HudEvents::RedrawInventory());
    machine.processEvent(HudEvents::OpenInventory(true));
    game->click(500, 300);
    game->stepSeconds(0.6);
    EXPECT_TRUE(hud().isOpen());
    EXPECT_NE(game->state<FsmStates::HudStates::Visible>(), nullptr);
}

namespace
{
// The effect files are there but only the rising graves load: the other documents are no COLLADA or
// cut off, the graves' particle layout has an XML error, the plant-book file has no "objects".
class BrokenEffectsTest : public HudTest
{
protected:
    BrokenEffectsTest() { folders.push_back(MW_TEST_DATA_DIR "/game/hud/broken"); }
};
}

TEST_F(BrokenEffectsTest, TheStartGoesOnWithEmptyEffectScenesAndTheStripStillOpens)
{
    Fsm& machine = playIntoSquare();
    ASSERT_NE(hudResources, nullptr);
    // Each broken file leaves its effect root without the node it would have held.
    EXPECT_EQ(hudResources->inventoryCloseRoot()->findChild(Name<SceneNode>("graves")), nullptr);
    EXPECT_EQ(hudResources->hintBottleUsageRoot()->findChild(Name<SceneNode>("bottle")), nullptr);
    EXPECT_EQ(hudResources->plantBookAppearRoot()->findChild(Name<SceneNode>("plant_book_object")), nullptr);
    SceneNode* marker = hudResources->inventoryOpenRoot()->findChild(Name<SceneNode>("_left"));
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->getChildren().empty()) << "a layout that gives no system adds no carrier";
    EXPECT_FALSE(hudResources->plantBookAppearRoot()->isEnabled());

    // Empty effects count as finished: the strip opens through its fade, the plant book shows at once.
    machine.processEvent(HudEvents::OpenInventory(true));
    game->step(40);
    EXPECT_TRUE(hud().isOpen());
    machine.processEvent(HudEvents::CloseInventory(true));
    game->step(2);
    EXPECT_FALSE(hud().isClosing()) << "no sinking graves to wait for";
    machine.processEvent(HudEvents::EnablePlantBook());
    game->step();
    EXPECT_TRUE(hud().find("plant_book")->isVisible());
    EXPECT_FALSE(hudResources->plantBookAppearRoot()->isEnabled());
}
