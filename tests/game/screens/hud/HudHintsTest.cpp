/*
 * Drives the HUD's hint features through the rig's game: the bottle filling and ringing, the usage
 * effect, the hint selection dialog's layout and affordability states, choosing hints and
 * replaying used ones, the dialog's hold on the mouse, the layout constants file and the drawn
 * pixels. Helpers in the anonymous namespace build hint descriptions and read widget state. The
 * fixture's openWith pins the bottle's charge against a cost of 0.25 and opens the dialog as a
 * bottle click does, so each dialog check starts from a known charge. The on-screen test disables
 * each shape's hints again, so the next shape starts from an empty registry.
 */
#include "HudRig.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/StringBase.h"
#include "engine/gui/Button.h"
#include "engine/scene/SceneText.h"
#include "engine/gui/Label.h"
#include "engine/gui/ProgressIndicator.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/SceneNode.h"
#include "game/data/HintBottle.h"
#include "game/data/HintRegistry.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"
#include "game/screens/HudResources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
using FsmStates::HudStates::Visible;
// Sound key counted in the game's played-sounds list to tell how often the bottle rang.
const char* const readySound = "sound/sfx/sfx_hint_ready";

// The count is cast to long so EXPECT_EQ can compare it with plain integer literals.
long count(const std::vector<std::string>& list, const std::string& item)
{
    return static_cast<long>(std::count(list.begin(), list.end(), item));
}

// Builds a description whose three names nest: hint("a", "x", "1") gives "a", "a/x" and "a/x/1".
// The dialog test compares a hint button's label with the string-table entry for the group/section
// name.
Gamecore::HintDesc hint(const std::string& group, const std::string& section, const std::string& text)
{
    const std::string s = group + "/" + section;
    return Gamecore::HintDesc(Name<StringBase>(group), Name<StringBase>(s), Name<StringBase>(s + "/" + text));
}

// A string-table text as a bubble shows it.
std::wstring shownText(const char* key)
{
    // Passed through GetTextExt's expansion so it equals what the bubble holds, not the raw table
    // entry.
    return GetTextExt::instance().expandText(stringBase->get(Name<StringBase>(key)));
}

// False both when no button of that name is found and when it is disabled, so a hidden name fails
// the check instead of dereferencing null.
bool enabledButton(const char* name)
{
    const Gui::Button* button = Visible::live()->find<Gui::Button>(name);
    return button && button->getState() != Gui::WidgetState::Disabled;
}
}

class HudHintsTest : public HudTest
{
protected:
    Gamecore::HintBottle& bottle() { return *gameData->hintBottle; }
    Gamecore::HintRegistry& registry() { return *gameData->hintRegistry; }

    // The charge, held still, then the dialog opened as a bottle click opens it.
    void openWith(float charge)
    {
        // A zero recharge rate keeps the charge fixed through the step, so what can be afforded
        // depends only on the given charge; the step lets the toggle event reach the widgets
        // before a test reads them.
        bottle().charge = charge;
        bottle().costPerHint = 0.25f;
        bottle().rechargeRate = 0.0f;
        game->machine().processEvent(HudEvents::ToggleHintSelectionDialog(&registry()));
        game->step();
    }

    static int yOf(const char* name) { return widget(name).getY(); }
};

TEST_F(HudHintsTest, TheBottleFillsAndRingsOnceWhenItReachesTheCost)
{
    playIntoSquare();
    bottle().costPerHint = 0.25f;
    // From 0.2 the cost of 0.25 is about five such frames away; the 100-frame bound ends the loop
    // if the bottle never fills.
    bottle().rechargeRate = 0.6f; // 0.01 per frame at 60 frames per second
    bottle().charge = 0.2f;
    const std::size_t before = game->sounds().size();
    unsigned frames = 0;
    while (bottle().charge < 0.25f && frames < 100)
    {
        // Every frame before the crossing must be silent, so the single ring is tied to the frame
        // that reaches the cost.
        EXPECT_EQ(count(game->sounds(), readySound), 0);
        game->step();
        ++frames;
    }
    EXPECT_EQ(count(game->sounds(), readySound), 1) << "in the frame it reached the cost";
    // Thirty more frames with the charge still rising past the cost add no second ring: it rings
    // on the crossing only.
    game->step(30);
    EXPECT_EQ(count(game->sounds(), readySound), 1);
    EXPECT_GT(game->sounds().size(), before);

    // With recharge off the charge stays above the cost, so no new crossing happens; 0.999 is
    // expected to show as 99, not rounded up to 100.
    bottle().charge = 0.999f;
    bottle().rechargeRate = 0.0f;
    game->step();
    EXPECT_EQ(hud().find<Gui::ProgressIndicator>("hint_bottle")->getProgress(), 99u);
    EXPECT_EQ(count(game->sounds(), readySound), 1) << "a bottle above the cost never rings";
}

TEST_F(HudHintsTest, TheUsageEffectShowsUntilItsSparksDie)
{
    playIntoSquare();
    ASSERT_NE(hudResources, nullptr);
    // The usage root starts disabled; the HintBottleUsed event enables it and starts its animation
    // set and emitters.
    SceneNode* usage = hudResources->hintBottleUsageRoot();
    EXPECT_FALSE(usage->isEnabled());
    game->machine().processEvent(HudEvents::HintBottleUsed());
    EXPECT_TRUE(usage->isEnabled());
    EXPECT_TRUE(usage->isAnimationSetPlaying("bottle_active"));
    EXPECT_TRUE(isAnyParticleEmitterEnabled(usage));
    // Bounded at 1200 frames; the effect disables its own root when done, and by then every spark
    // must be dead.
    for (unsigned k = 0; k < 1200 && usage->isEnabled(); ++k)
        game->step();
    EXPECT_FALSE(usage->isEnabled());
    EXPECT_TRUE(areParticlesDead(usage));
}

// {enabled hints by group, charge} -> shown widgets, label y values and button states.
TEST_F(HudHintsTest, TheDialogListsUpToThreeHintsOfUpToThreeObjectives)
{
    playIntoSquare();
    // The layout constants come from the sample resources; a non-zero hint step shows they were
    // read, so the y sums below are not all zero.
    const Visible::HintLayout layout = hud().getHintLayout();
    ASSERT_GT(layout.hintStepY, 0u) << "the sample's constants are read";

    // Two groups: one hint, then two (groups come in the registry's order).
    registry().enableHint(hint("a", "x", "1"));
    registry().enableHint(hint("b", "x", "1"));
    // The registry's group order is not fixed by the test, so whichever group comes first keeps
    // one hint and the other gets a second: objective 1 then has one hint and objective 2 has two.
    const bool aFirst = registry().getEnabledHintGroup(0).matches(Name<StringBase>("a"));
    const std::string second = aFirst ? "b" : "a";
    registry().enableHint(hint(second, "y", "1"));
    openWith(0.5f);
    EXPECT_TRUE(hud().isHintDialogOpen());
    EXPECT_TRUE(currentCursorRequest().overlayOpen);
    EXPECT_TRUE(shown("select_hint"));
    EXPECT_FALSE(shown("no_hints_available"));
    EXPECT_TRUE(shown("label_hint_list_title"));
    EXPECT_FALSE(shown("label_hint_list_title_cant_afford"));
    // Worked: objective 2 sits below objective 1's single hint line and one objective step, at
    // firstObjectiveY + hintStepY + nextObjectiveStepY.
    EXPECT_EQ(yOf("label_hint_objective_1"), static_cast<int>(layout.firstObjectiveY));
    EXPECT_EQ(yOf("label_hint_objective_2"),
        static_cast<int>(layout.firstObjectiveY + layout.hintStepY + layout.nextObjectiveStepY));
    EXPECT_FALSE(shown("label_hint_objective_3"));
    // button_hint_i_j is hint j of objective i; only slots that hold a hint show.
    EXPECT_TRUE(shown("button_hint_1_1"));
    EXPECT_FALSE(shown("button_hint_1_2"));
    EXPECT_FALSE(shown("button_hint_1_3"));
    EXPECT_TRUE(shown("button_hint_2_2"));
    EXPECT_FALSE(shown("button_hint_2_3"));
    EXPECT_TRUE(enabledButton("button_hint_2_2"));
    EXPECT_EQ(hud().find<Gui::Label>("label_hint_2_2")->getText(), stringBase->get(Name<StringBase>(second + "/y")));
    // Three hint lines and two objective steps in all; the back must end bottomMargin below that.
    const int end = static_cast<int>(layout.firstObjectiveY + 3 * layout.hintStepY + 2 * layout.nextObjectiveStepY);
    Gui::Widget& back = widget("select_hint_bg");
    EXPECT_EQ(back.getY() + back.getContentHeight(), end + static_cast<int>(layout.bottomMargin));
    EXPECT_FALSE(shown("button_view_activated_hints")) << "no hint used yet";

    // Below the cost: the can't-afford texts, every hint button disabled.
    game->machine().processEvent(HudEvents::ToggleHintSelectionDialog(&registry()));
    EXPECT_FALSE(hud().isHintDialogOpen());
    EXPECT_FALSE(currentCursorRequest().overlayOpen);
    // 0.2 is below the cost of 0.25, so the dialog shows its can't-afford texts.
    openWith(0.2f);
    EXPECT_FALSE(shown("label_hint_list_title"));
    EXPECT_TRUE(shown("label_hint_list_title_cant_afford"));
    EXPECT_TRUE(shown("label_hint_selection_close_cant_afford"));
    for (const char* name : {"button_hint_1_1", "button_hint_2_1", "button_hint_2_2"})
        EXPECT_FALSE(enabledButton(name)) << name;
    // Closes the dialog before the registry changes, so the next openWith reopens it with the new
    // hints.
    game->machine().processEvent(HudEvents::ToggleHintSelectionDialog(nullptr));

    // Four groups of four: three by three are offered.
    for (const char* group : {"a", "b", "c", "d"})
        for (const char* section : {"x", "y", "z", "w"})
            registry().enableHint(hint(group, section, "1"));
    ASSERT_EQ(registry().countEnabledGroups(), 4u);
    openWith(0.5f);
    for (const char* name : {"label_hint_objective_3", "button_hint_1_3", "button_hint_3_3"})
        EXPECT_TRUE(shown(name)) << name;
    // The view button follows nine hint lines and three objective steps.
    EXPECT_EQ(yOf("button_view_activated_hints"),
        static_cast<int>(layout.firstObjectiveY + 9 * layout.hintStepY + 3 * layout.nextObjectiveStepY));
}

// Whatever the choice lists, from one hint to three places of three, its back lies wholly on the screen and
// backs the title and every hint button listed.
TEST_F(HudHintsTest, TheChoiceStaysOnTheScreenForOneToNineHints)
{
    playIntoSquare();
    // Adds the y offsets of the widget and all its parents, giving its top on the screen.
    const auto top = [](const char* name) {
        int y = 0;
        for (const Gui::Widget* at = &widget(name); at; at = at->getParent())
            y += at->getY();
        return y;
    };
    // Hints per place.
    const std::vector<std::vector<unsigned>> shapes = {{1}, {3}, {1, 1, 1}, {3, 1}, {3, 3, 3}};
    for (const std::vector<unsigned>& shape : shapes)
    {
        std::string name;
        for (unsigned count : shape)
            name += std::to_string(count);
        SCOPED_TRACE("hints per place " + name);
        std::vector<Gamecore::HintDesc> hints;
        for (unsigned place = 0; place < shape.size(); ++place)
            for (unsigned k = 0; k < shape[place]; ++k)
                hints.push_back(hint(std::string("place") + std::to_string(place), "thing" + std::to_string(k), "1"));
        for (const Gamecore::HintDesc& each : hints)
            registry().enableHint(each);
        openWith(1.0f);
        ASSERT_TRUE(shown("select_hint"));

        Gui::Widget& back = widget("select_hint_bg");
        const int backTop = top("select_hint_bg");
        const int backBottom = backTop + back.getContentHeight();
        EXPECT_GE(backTop, 0);
        // 768 is the screen height the test checks against.
        EXPECT_LE(backBottom, 768);
        EXPECT_LE(backTop, top("label_hint_list_title"));
        for (unsigned place = 1; place <= 3; ++place)
            for (unsigned k = 1; k <= 3; ++k)
            {
                const std::string button = "button_hint_" + std::to_string(place) + "_" + std::to_string(k);
                const std::string heading = "label_hint_objective_" + std::to_string(place);
                // Only buttons shown under a shown heading are checked against the back's bottom.
                if (!shown(heading.c_str()) || !shown(button.c_str()))
                    continue;
                EXPECT_LE(top(button.c_str()) + static_cast<int>(widget(button.c_str()).getHeight()), backBottom)
                    << button;
            }

        game->machine().processEvent(HudEvents::ToggleHintSelectionDialog(nullptr));
        // Disabled again so the next shape starts with an empty registry.
        for (const Gamecore::HintDesc& each : hints)
            registry().disableHint(each);
    }
}

TEST_F(HudHintsTest, WithoutHintsOnlyTheNoHintsNoticeShows)
{
    playIntoSquare();
    // No hint is enabled; a full charge rules out the can't-afford page.
    openWith(1.0f);
    EXPECT_TRUE(shown("no_hints_available"));
    EXPECT_FALSE(shown("select_hint"));
    EXPECT_FALSE(shown("cant_afford_hint"));
    const Gui::Widget* group = hud().find("no_hints_available");
    // The view button is looked up inside the no-hints page, since the layout holds one under each
    // page.
    const Gui::Widget* view =
        const_cast<Gui::Widget*>(group)->findWidget(Name<Gui::Widget>("button_view_activated_hints"), false);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    // "View used hints" with none used does nothing.
    hud().onClick(Name<Gui::Widget>("button_view_activated_hints"));
    // With no hint used the click changes nothing and the dialog stays open.
    EXPECT_TRUE(hud().isHintDialogOpen());
}

TEST_F(HudHintsTest, ChoosingAHintShowsItPaysForItAndTheUsedHintsCanBeWalkedAgain)
{
    Fsm& machine = playIntoSquare();
    registry().enableHint(hint("hints/square", "lantern", "where"));
    registry().enableHint(hint("hints/square", "graveyard", "way"));
    // A charge of 0.3 pays one hint of 0.25 and leaves 0.05.
    openWith(0.3f);
    const std::size_t before = game->sounds().size();
    // The second button of objective 1 is the graveyard hint, the second one enabled in that
    // group.
    game->clickOn(hud().getGui(), "button_hint_1_2");
    EXPECT_FALSE(hud().isHintDialogOpen());
    EXPECT_FALSE(currentCursorRequest().overlayOpen);
    EXPECT_NEAR(bottle().charge, 0.05f, 1e-6f);
    ASSERT_EQ(registry().getUsedHints().size(), 1u);
    EXPECT_EQ(registry().getUsedHints()[0], hint("hints/square", "graveyard", "way"));
    // Only the sounds played since the click; sfx_hint must come first and sfx_hint_active
    // somewhere after it.
    const std::vector<std::string> played(game->sounds().begin() + static_cast<long>(before), game->sounds().end());
    const auto hintAt = std::find(played.begin(), played.end(), "sound/sfx/sfx_hint");
    ASSERT_NE(hintAt, played.end());
    EXPECT_NE(std::find(hintAt, played.end(), "sound/sfx/sfx_hint_active"), played.end());
    // One step lets the scenario show the chosen hint's description and the deferred usage effect
    // start.
    game->step();
    const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
    ASSERT_NE(scenario, nullptr);
    EXPECT_TRUE(scenario->getHintDescription().isShown());
    EXPECT_EQ(scenario->getHintDescription().text().getText(), shownText("hints/square/graveyard/way"));
    EXPECT_TRUE(hudResources->hintBottleUsageRoot()->isEnabled()) << "the deferred usage effect plays";

    // A second hint at a charge clamped at zero.
    openWith(0.3f);
    game->clickOn(hud().getGui(), "button_hint_1_1");
    EXPECT_NEAR(bottle().charge, 0.05f, 1e-6f);

    // The walk: newest first, then older, then round again.
    std::vector<std::wstring> walk;
    // Both hints are used, so each opening shows the no-hints page with its view button; every
    // click shows one used hint and closes the dialog.
    for (unsigned k = 0; k < 3; ++k)
    {
        machine.processEvent(HudEvents::ToggleHintSelectionDialog(&registry()));
        game->step();
        ASSERT_TRUE(shown("no_hints_available")) << "both hints used";
        hud().onClick(Name<Gui::Widget>("button_view_activated_hints"));
        game->step();
        walk.push_back(scenario->getHintDescription().text().getText());
        EXPECT_FALSE(hud().isHintDialogOpen());
    }
    const std::wstring lantern = shownText("hints/square/lantern/where");
    const std::wstring graveyard = shownText("hints/square/graveyard/way");
    EXPECT_EQ(walk, (std::vector<std::wstring>{lantern, graveyard, lantern}));
}

TEST_F(HudHintsTest, TheOpenDialogTakesEveryMouseEventAndABottleClickClosesIt)
{
    Fsm& machine = playIntoSquare();
    // Tutorials on with no bubbles yet shown, so the first opening offers bubble type 8.
    gameData->tutorialsEnabled = true;
    gameData->shownTutorialBubbles.clear();
    game->clickOn(hud().getGui(), "hint_bottle_button");
    game->step();
    EXPECT_TRUE(hud().isHintDialogOpen());
    const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
    ASSERT_TRUE(scenario->getBubble().type);
    EXPECT_EQ(*scenario->getBubble().type, 8);
    // While the dialog is open handleMouse returns true for each of the three event codes tried,
    // at a point away from the dialog.
    EXPECT_TRUE(hud().handleMouse(6, 500, 100)) << "modal for the mouse, also outside the dialog";
    EXPECT_TRUE(hud().handleMouse(0, 500, 100));
    EXPECT_TRUE(hud().handleMouse(1, 500, 100));
    machine.hideHintBubble();
    game->step();
    game->clickOn(hud().getGui(), "hint_bottle_button");
    game->step();
    EXPECT_FALSE(hud().isHintDialogOpen());
    // After the bottle click closes the dialog the HUD stops taking the mouse.
    EXPECT_FALSE(hud().handleMouse(6, 500, 100));
    game->clickOn(hud().getGui(), "hint_bottle_button");
    game->step();
    EXPECT_TRUE(hud().isHintDialogOpen());
    EXPECT_FALSE(scenario->getBubble().type) << "bubble 8 is offered while it is due only";
}

// {file text, or none} -> the constants read (the earlier ones stay when the file is not complete).
TEST_F(HudHintsTest, TheLayoutConstantsAreTakenOnlyWhenAllFourRead)
{
    // The temporary folder joins the search list and the game is rebuilt with it, so a file
    // written there overrides the sample's.
    TempDir data;
    const std::string folder = data.path() + "/hud/common";
    std::filesystem::create_directories(folder);
    folders.push_back(data.path());
    game.reset();
    game.reset(new GameDriver(folders));
    playIntoSquare();
    const char* const path = "/hud/common/_select_hint_config.xml";
    const std::string file = folder + "/_select_hint_config.xml";
    // The sample's values, read before any override exists.
    const Visible::HintLayout sample = hud().getHintLayout();

    struct Case
    {
        const char* text;
        unsigned expectedFirst;
    };
    // Without a file of its own the sample's shows through; what is not complete keeps the sample's.
    const unsigned kept = sample.firstObjectiveY;
    const Case cases[] = {
        {R"(<constants first_objective_y="7" hint_step_y="8" next_objective_step_y="9" bottom_margin="10"/>)", 7},
        {nullptr, kept},
        {"<constants first_objective_y=", kept},
        {R"(<other first_objective_y="1" hint_step_y="1" next_objective_step_y="1" bottom_margin="1"/>)", kept},
        {R"(<constants first_objective_y="1" hint_step_y="1" next_objective_step_y="1"/>)", kept},
        {R"(<constants first_objective_y="1" hint_step_y="-1" next_objective_step_y="1" bottom_margin="1"/>)", kept},
        // Beyond any screen: the positions added up would overflow.
        {R"(<constants first_objective_y="40" hint_step_y="2147483647" next_objective_step_y="10" bottom_margin="48"/>)",
         kept},
        {R"(<constants first_objective_y="1" hint_step_y="1" next_objective_step_y="1" bottom_margin="65536"/>)", kept},
        {R"(<constants first_objective_y="3" hint_step_y="4" next_objective_step_y="5" bottom_margin="6"/>)", 3},
    };
    for (const Case& c : cases)
    {
        // The file is removed each round, so a case with no text runs without an override.
        std::remove(file.c_str());
        if (c.text)
            std::ofstream(file) << c.text;
        hud().reloadFile(path);
        EXPECT_EQ(hud().getHintLayout().firstObjectiveY, c.expectedFirst) << (c.text ? c.text : "no file");
    }
    // The last valid case set bottom_margin to 6, which must be in force after the loop.
    EXPECT_EQ(hud().getHintLayout().bottomMargin, 6u);
    EXPECT_NE(sample.firstObjectiveY, 0u);
    game->shutDown();
}

namespace
{
// Whether the colour lies within the tolerance of the expected one, channel by channel.
bool near(std::uint32_t rgb, int r, int g, int b, int tolerance)
{
    // Unpacks 0xRRGGBB; 0x3C2E22 gives 60, 46 and 34.
    const int red = static_cast<int>((rgb >> 16) & 0xFF);
    const int green = static_cast<int>((rgb >> 8) & 0xFF);
    const int blue = static_cast<int>(rgb & 0xFF);
    return std::abs(red - r) <= tolerance && std::abs(green - g) <= tolerance && std::abs(blue - b) <= tolerance;
}
}

TEST_F(HudHintsTest, TheOpenDialogIsDrawnWithItsBackAndItsHintButtons)
{
    playIntoSquare();
    registry().enableHint(hint("hints/square", "lantern", "where"));
    openWith(1.0f);
    // Keeps the pointer off the hint button, whose normal look the second check expects.
    game->moveMouse(100, 100);
    game->step(2);
    const ReadbackFrame frame = game->frame();
    const std::pair<int, int> button = middleOf("button_hint_1_1");
    Gui::Widget& back = widget("select_hint_bg");
    int backX = 0;
    int backY = 0;
    // The back's screen position, summed through its parents.
    for (const Gui::Widget* at = &back; at; at = at->getParent())
    {
        backX += at->getX();
        backY += at->getY();
    }
    // Inside the back's rim, below the hint lines: the back's brown, nearly opaque.
    const std::uint32_t inBack = DrawRig::rgb(frame.at(static_cast<unsigned>(backX + 12),
        static_cast<unsigned>(backY + back.getContentHeight() - 12)));
    EXPECT_TRUE(near(inBack, 60, 46, 34, 16)) << std::hex << inBack;
    // The hint button's left end, left of its label: the normal button's brown.
    const std::uint32_t inButton = DrawRig::rgb(frame.at(static_cast<unsigned>(button.first - 170),
        static_cast<unsigned>(button.second)));
    EXPECT_TRUE(near(inButton, 92, 70, 48, 8)) << std::hex << inButton;
}

// The largest constants the file may hold place every line of a full dialog without overflowing.
TEST(HintSelectionConstants, TheLargestAcceptedValuesPlaceAFullDialog)
{
    // All four constants set to maxConstant, called M below.
    const std::string largest = std::to_string(Visible::HintLayout::maxConstant);
    const std::string text = "<constants first_objective_y='" + largest + "' hint_step_y='" + largest +
                             "' next_objective_step_y='" + largest + "' bottom_margin='" + largest + "'/>";
    Visible::HintLayout layout;
    ASSERT_TRUE(Visible::HintLayout::read(text.c_str(), layout));
    int y = static_cast<int>(layout.firstObjectiveY);
    for (int objective = 0; objective < 3; ++objective)
        y = layout.nextObjectiveY(y, 3);
    EXPECT_EQ(y, 13 * static_cast<int>(Visible::HintLayout::maxConstant));
    // 13M plus a bottom margin of M, less the height of 100, gives 14M - 100.
    EXPECT_EQ(layout.backgroundY(y, 100), 14 * static_cast<int>(Visible::HintLayout::maxConstant) - 100);
}
